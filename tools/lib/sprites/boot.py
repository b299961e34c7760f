"""The boot scene's art, packed into atlas_boot by tools/gen_sprites.py: the full-screen background,
the title artwork (a skiff leaping a wave at sunset) and the logo ribbon the title sits on.

Drawn with the kit's shapes and palette; plain arithmetic in a fixed order, so two runs
write identical bytes.
"""

import math

from . import kit as g


def background():
    # Stretched over the whole screen: a gradient survives any stretch without banding edges.
    w, h = 90, 160
    c = g.canvas_for(w, h)
    c.fill(g.RoundRect(0, 0, w, h, 0), g.Linear(0, 0, 0, h, [
        (0.0, g.hexc("2b2f77")), (0.45, g.hexc("e86f68")), (0.62, g.hexc("ffb36b")),
        (0.63, g.hexc("1b7fb8")), (1.0, g.hexc("0b2a5a"))]))
    return c


def wave(x0, x1, y, amp, length, phase, bottom):
    pts = [(x0, bottom)]
    steps = 48
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        pts.append((x, y + amp * math.sin((x / length + phase) * 2.0 * math.pi)))
    pts.append((x1, bottom))
    return g.Polygon(pts)


def skiff(cx, cy, s, tilt_deg):
    """A small speed boat, bow up, as a list of (shape, colour) from back to front."""
    a = math.radians(tilt_deg)
    ca, sa = math.cos(a), math.sin(a)

    def p(x, y):
        return (cx + (x * ca - y * sa) * s, cy + (x * sa + y * ca) * s)

    hull = g.Polygon([p(-1.0, -0.1), p(0.75, -0.1), p(1.15, -0.35), p(0.95, 0.2), p(-0.9, 0.25)])
    stripe = g.Polygon([p(-0.95, 0.05), p(0.95, 0.05), p(0.9, 0.14), p(-0.92, 0.16)])
    cabin = g.Polygon([p(-0.55, -0.1), p(0.1, -0.1), p(-0.05, -0.45), p(-0.45, -0.45)])
    glass = g.Polygon([p(-0.08, -0.12), p(0.06, -0.12), p(-0.06, -0.4), p(-0.18, -0.4)])
    return [(g.Grow(hull, 4.0), g.NAVY), (hull, g.WHITE), (stripe, g.RED),
            (g.Grow(cabin, 3.0), g.NAVY), (cabin, g.hexc("ffd43b")), (glass, g.hexc("9fe6ff"))]


def title_art():
    w, h = 520, 400
    c = g.canvas_for(w, h)
    card = g.RoundRect(10, 10, w - 10, h - 10, 48)
    c.fill(g.Moved(card, 0, 8), g.SHADOW, blur=6.0)
    c.fill(g.Grow(card, 5.0), g.NAVY)
    c.fill(card, g.Linear(0, 10, 0, h - 10, [
        (0.0, g.hexc("3b3f8f")), (0.55, g.hexc("ff9a6b")), (0.7, g.hexc("ffd08a")), (1.0, g.hexc("ffd08a"))]))
    c.fill(g.Clip(card, g.Circle(w * 0.68, h * 0.58, 70)), g.hexc("fff1b8"))
    c.fill(g.Clip(card, g.Circle(w * 0.68, h * 0.58, 100)), (1.0, 0.95, 0.7, 0.25), blur=12.0)
    c.fill(g.Clip(card, wave(0, w, h * 0.66, 9, 170, 0.1, h)), g.hexc("1b7fb8"))
    c.fill(g.Clip(card, wave(0, w, h * 0.74, 12, 130, 0.45, h)), g.hexc("14639a"))
    c.fill(g.Clip(card, wave(0, w, h * 0.84, 14, 110, 0.8, h)), g.hexc("0c4478"))
    # The jump: a wake arcing up from the water to the skiff.
    for i in range(7):
        t = i / 6.0
        x = w * (0.18 + 0.22 * t)
        y = h * (0.8 - 0.28 * t + 0.1 * t * t)
        c.fill(g.Circle(x, y, 14 - i * 1.4), (1.0, 1.0, 1.0, 0.75 - 0.08 * i))
    for shape, colour in skiff(w * 0.5, h * 0.42, 78, -16):
        c.fill(shape, colour)
    for k, (dx, dy, r) in enumerate([(-95, 40, 7), (-120, 18, 5), (-70, 62, 6), (-140, 50, 4)]):
        c.fill(g.Circle(w * 0.5 + dx, h * 0.42 + dy, r), (1.0, 1.0, 1.0, 0.9 - 0.1 * k))
    return c


def logo_ribbon():
    w, h = 560, 150
    c = g.canvas_for(w, h)
    tail_l = g.Polygon([(8, 50), (80, 50), (80, 120), (8, 120), (36, 85)])
    tail_r = g.Polygon([(w - 8, 50), (w - 80, 50), (w - 80, 120), (w - 8, 120), (w - 36, 85)])
    c.fill(g.Grow(tail_l, 4.0), g.NAVY)
    c.fill(g.Grow(tail_r, 4.0), g.NAVY)
    c.fill(tail_l, g.ORANGE_DARK)
    c.fill(tail_r, g.ORANGE_DARK)
    g.glossy(c, g.RoundRect(50, 20, w - 50, h - 26, 30), g.ORANGE, g.ORANGE_DARK, outline=g.NAVY, lip=6.0)
    return c


def boot_sprites():
    """The boot scene's sprites, by the names its scene uses."""
    return [
        g.Sprite("boot_bg", background()),
        g.Sprite("boot_title_art", title_art()),
        g.Sprite("boot_logo", logo_ribbon()),
    ]
