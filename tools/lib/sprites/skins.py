"""The skin window's and the level-up show's HUD art, drawn with the kit.

hud.hud_sprites() adds them through skin_sprites(add); plain arithmetic in a fixed order, like
the rest of the atlas.
"""
import math

from . import kit as g


def tile(selected):
    """A dark tile, so the gold (chosen) and sky-blue (other) captions of the window read on it."""
    w, h = 128, 144
    c = g.canvas_for(w, h)
    shape = g.RoundRect(8, 6, w - 8, h - 12, 26)
    c.fill(g.Moved(shape, 0, 5), g.SHADOW, blur=2.5)
    edge = g.ORANGE if selected else g.hexc("3a5a9a")
    c.fill(g.Grow(shape, 5 if selected else 3), g.NAVY_DARK)
    c.fill(g.Grow(shape, 3 if selected else 1.5), edge)
    top = g.hexc("35508f") if selected else g.hexc("2a3c6e")
    c.fill(shape, g.vgrad(6, h - 12, top, g.hexc("1d2b53")))
    if selected:
        c.fill(g.Clip(shape, g.Moved(g.Grow(shape, -2), 0, -(h - 18) * 0.55)), (1.0, 0.85, 0.3, 0.16))
    return c, (40, 40, 40, 40)


def icon_frame():
    """The light inset behind a boat icon; the game tints it (owned) or leaves it white (locked)."""
    w, h = 96, 80
    c = g.canvas_for(w, h)
    shape = g.RoundRect(4, 4, w - 4, h - 4, 18)
    c.fill(shape, g.vgrad(4, h - 4, (1, 1, 1, 0.95), (0.82, 0.86, 0.92, 0.95)))
    c.fill(g.Clip(shape, g.Moved(shape, 0, h * 0.55)), (0.0, 0.05, 0.2, 0.12))
    return c, (26, 26, 26, 26)


def window_bg():
    c, border = g.panel(g.hexc("24365f"), g.NAVY_DARK, w=160, h=160, outline=g.NAVY_DARK,
                        header=g.hexc("2f4a86"))
    return c, border


def random_icon(size=112):
    """Two tumbling dice: the random skin."""
    c = g.canvas_for(size, size)
    for (cx, cy, ang, face) in ((40, 64, -14, g.hexc("ff8a1f")), (72, 46, 12, g.hexc("19c8b9"))):
        r = 24
        a = math.radians(ang)
        pts = [(cx + r * 1.05 * math.cos(a + k * math.pi / 2 + math.pi / 4) * math.sqrt(2) / 1.4,
                cy + r * 1.05 * math.sin(a + k * math.pi / 2 + math.pi / 4) * math.sqrt(2) / 1.4)
               for k in range(4)]
        die = g.Polygon(pts)
        c.fill(g.Moved(g.Grow(die, 4), 0, 4), g.SHADOW, blur=1.5)
        c.fill(g.Grow(die, 4), g.NAVY)
        c.fill(die, g.vgrad(cy - r, cy + r, g.shade(face, 1.2), face))
        for px, py in ((-0.45, -0.45), (0.45, 0.45), (0, 0), (0.45, -0.45), (-0.45, 0.45)):
            x = cx + r * 0.75 * (px * math.cos(a) - py * math.sin(a))
            y = cy + r * 0.75 * (px * math.sin(a) + py * math.cos(a))
            c.fill(g.Circle(x, y, 4.2), g.WHITE)
    return c


def skin_button(size=128):
    """The lobby's skin button: a boat on a teal disc with a hanger-like gold ring."""
    c = g.canvas_for(size, size + 10)
    m = size / 2.0
    face = g.Circle(m, m - 2, m - 12)
    g.glossy(c, face, g.TEAL, g.TEAL_DARK)
    c.fill(g.Circle(m, m - 2, m - 24), (1, 1, 1, 0.12))
    g.icon_boat(c, m, m - 4, m * 0.56, g.WHITE)
    c.fill(g.Polygon(g.star(m + m * 0.5, m - m * 0.52, 13, 6, 5)), g.YELLOW)
    return c


def level_star(size=104):
    c = g.canvas_for(size, size)
    m = size / 2.0
    pts = g.star(m, m + 2, m - 6, m * 0.56, 5)
    shape = g.Polygon(pts)
    g.glossy(c, shape, g.YELLOW, g.YELLOW_DARK, outline_w=3.5, lip=4.0)
    return c


def level_up_banner():
    """A gold ribbon with rays behind it; the game writes "LEVEL UP!" across it."""
    w, h = 300, 120
    c = g.canvas_for(w, h)
    cx, cy = w / 2.0, h / 2.0
    for i in range(16):
        a = math.radians(360.0 * (i + 0.5) / 16)
        tip = (cx + 150 * math.cos(a), cy + 62 * math.sin(a))
        c.fill(g.Polygon([(cx, cy), (cx + 40 * math.cos(a - 0.16), cy + 18 * math.sin(a - 0.16)), tip,
                          (cx + 40 * math.cos(a + 0.16), cy + 18 * math.sin(a + 0.16))]),
               (1.0, 0.95, 0.6, 0.35))
    tails = g.Union(g.Polygon([(4, 40), (50, 40), (50, 96), (4, 96), (20, 68)]),
                    g.Polygon([(w - 4, 40), (w - 50, 40), (w - 50, 96), (w - 4, 96), (w - 20, 68)]))
    c.fill(g.Grow(tails, 4), g.NAVY)
    c.fill(tails, g.ORANGE_DARK)
    g.glossy(c, g.RoundRect(30, 22, w - 30, h - 26, 20), g.ORANGE, g.ORANGE_DARK, outline_w=5.0, lip=5.0)
    for sx in (48, w - 48):
        c.fill(g.Polygon(g.star(sx, 48, 12, 5, 5)), g.YELLOW)
    return c, (60, 40, 60, 40)


def skin_sprites(add):
    add("btn_skins", skin_button())
    add("skin_tile_selected", tile(True))
    add("skin_tile_unselected", tile(False))
    add("skin_icon_frame", icon_frame())
    add("skin_window_bg", window_bg())
    add("skin_random", random_icon())
    add("skin_level_star", level_star())
    add("skin_level_up_banner", level_up_banner())
