"""The drawing kit every sprite module shares: PNG output, shapes as signed distances on an
anti-aliased canvas, atlas packing, the palette, and the HUD's shared pieces (buttons, icons,
badges, panels). It imports none of its users.

Everything is plain arithmetic in a fixed order, so two runs write identical bytes.
"""

import math
import struct
import zlib

# ---------------------------------------------------------------------------------------------
# 1. PNG output
# ---------------------------------------------------------------------------------------------


def png_bytes(width, height, rgba):
    """RGBA8 PNG from a bytes-like of width * height * 4; filter 0 rows, fixed zlib level."""
    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# 2. Shapes and canvas
# ---------------------------------------------------------------------------------------------
# A shape answers sdf(x, y): the signed distance in pixels to its edge, negative inside, and
# bbox(): (x0, y0, x1, y1). Coverage of a pixel is clamp(0.5 - d): a one-pixel analytic ramp.


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def hexc(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0,
            alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1) version of a colour, alpha kept."""
    if k <= 1.0:
        return (c[0] * k, c[1] * k, c[2] * k, c[3])
    t = k - 1.0
    return (c[0] + (1 - c[0]) * t, c[1] + (1 - c[1]) * t, c[2] + (1 - c[2]) * t, c[3])


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def sdf(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r

    def bbox(self):
        return (self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r)


class Ellipse:
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry

    def sdf(self, x, y):
        # Distance scaled by the local radius: exact on the axes, close enough for soft art.
        dx, dy = (x - self.cx) / self.rx, (y - self.cy) / self.ry
        k = math.hypot(dx, dy)
        if k == 0.0:
            return -min(self.rx, self.ry)
        gx, gy = dx / self.rx, dy / self.ry
        grad = math.hypot(gx, gy) / k
        return (k - 1.0) / grad if grad > 0 else 0.0

    def bbox(self):
        return (self.cx - self.rx, self.cy - self.ry, self.cx + self.rx, self.cy + self.ry)


class RoundRect:
    def __init__(self, x0, y0, x1, y1, r):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.r = min(r, (x1 - x0) / 2.0, (y1 - y0) / 2.0)
        self.cx, self.cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        self.hx, self.hy = (x1 - x0) / 2.0 - self.r, (y1 - y0) / 2.0 - self.r

    def sdf(self, x, y):
        qx = abs(x - self.cx) - self.hx
        qy = abs(y - self.cy) - self.hy
        out = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return out + min(max(qx, qy), 0.0) - self.r

    def bbox(self):
        return (self.x0, self.y0, self.x1, self.y1)


class Ring:
    def __init__(self, cx, cy, r_in, r_out):
        self.cx, self.cy = cx, cy
        self.mid, self.half = (r_in + r_out) / 2.0, (r_out - r_in) / 2.0
        self.r_out = r_out

    def sdf(self, x, y):
        return abs(math.hypot(x - self.cx, y - self.cy) - self.mid) - self.half

    def bbox(self):
        return (self.cx - self.r_out, self.cy - self.r_out, self.cx + self.r_out,
                self.cy + self.r_out)


class Segment:
    """A stroke from a to b with round ends, radius r."""

    def __init__(self, ax, ay, bx, by, r):
        self.ax, self.ay, self.bx, self.by, self.r = ax, ay, bx, by, r
        self.dx, self.dy = bx - ax, by - ay
        self.len2 = self.dx * self.dx + self.dy * self.dy or 1e-9

    def sdf(self, x, y):
        px, py = x - self.ax, y - self.ay
        t = clamp01((px * self.dx + py * self.dy) / self.len2)
        return math.hypot(px - self.dx * t, py - self.dy * t) - self.r

    def bbox(self):
        return (min(self.ax, self.bx) - self.r, min(self.ay, self.by) - self.r,
                max(self.ax, self.bx) + self.r, max(self.ay, self.by) + self.r)


class Polygon:
    """Any simple polygon (even-odd inside test), exact edge distance."""

    def __init__(self, points):
        self.p = [(float(x), float(y)) for x, y in points]
        self.edges = []
        n = len(self.p)
        for i in range(n):
            ax, ay = self.p[i]
            bx, by = self.p[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            self.edges.append((ax, ay, bx, by, dx, dy, dx * dx + dy * dy or 1e-9))

    def sdf(self, x, y):
        best = 1e18
        inside = False
        for ax, ay, bx, by, dx, dy, l2 in self.edges:
            px, py = x - ax, y - ay
            t = (px * dx + py * dy) / l2
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            ex, ey = px - dx * t, py - dy * t
            d = ex * ex + ey * ey
            if d < best:
                best = d
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        d = math.sqrt(best)
        return -d if inside else d

    def bbox(self):
        xs = [q[0] for q in self.p]
        ys = [q[1] for q in self.p]
        return (min(xs), min(ys), max(xs), max(ys))


class Union:
    def __init__(self, *shapes):
        self.shapes = shapes

    def sdf(self, x, y):
        return min(s.sdf(x, y) for s in self.shapes)

    def bbox(self):
        boxes = [s.bbox() for s in self.shapes]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes),
                max(b[3] for b in boxes))


class Cut:
    """a minus b."""

    def __init__(self, a, b):
        self.a, self.b = a, b

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), -self.b.sdf(x, y))

    def bbox(self):
        return self.a.bbox()


class Clip:
    """a intersected with b."""

    def __init__(self, a, b):
        self.a, self.b = a, b

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), self.b.sdf(x, y))

    def bbox(self):
        a, b = self.a.bbox(), self.b.bbox()
        return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


class Grow:
    """The shape inflated by w pixels (negative w shrinks): outlines and bevels."""

    def __init__(self, shape, w):
        self.shape, self.w = shape, w

    def sdf(self, x, y):
        return self.shape.sdf(x, y) - self.w

    def bbox(self):
        b = self.shape.bbox()
        return (b[0] - self.w, b[1] - self.w, b[2] + self.w, b[3] + self.w)


class Moved:
    def __init__(self, shape, dx, dy):
        self.shape, self.dx, self.dy = shape, dx, dy

    def sdf(self, x, y):
        return self.shape.sdf(x - self.dx, y - self.dy)

    def bbox(self):
        b = self.shape.bbox()
        return (b[0] + self.dx, b[1] + self.dy, b[2] + self.dx, b[3] + self.dy)


def regular(cx, cy, r, n, start_deg=-90.0):
    return [(cx + r * math.cos(math.radians(start_deg + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start_deg + 360.0 * i / n))) for i in range(n)]


def star(cx, cy, r_out, r_in, n, start_deg=-90.0, wobble=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        if wobble and i % 4 == 0:
            r *= 1.0 - wobble
        a = math.radians(start_deg + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Linear:
    """Paint: gradient along (x0, y0) -> (x1, y1) through colour stops [(t, colour)]."""

    def __init__(self, x0, y0, x1, y1, stops):
        self.x0, self.y0 = x0, y0
        dx, dy = x1 - x0, y1 - y0
        l2 = dx * dx + dy * dy or 1e-9
        self.ux, self.uy = dx / l2, dy / l2
        self.stops = stops

    def __call__(self, x, y):
        t = clamp01((x - self.x0) * self.ux + (y - self.y0) * self.uy)
        stops = self.stops
        for i in range(1, len(stops)):
            if t <= stops[i][0]:
                t0, c0 = stops[i - 1]
                t1, c1 = stops[i]
                return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0.0)
        return stops[-1][1]


class Radial(Linear):
    def __init__(self, cx, cy, r, stops):
        self.cx, self.cy, self.r, self.stops = cx, cy, r, stops

    def __call__(self, x, y):
        t = clamp01(math.hypot(x - self.cx, y - self.cy) / self.r)
        return Linear.__call__(self._at(t), 0.0, 0.0)

    def _at(self, t):
        # Reuse the stop lookup with a gradient that maps x=0 to t.
        g = Linear.__new__(Linear)
        g.x0, g.y0, g.ux, g.uy, g.stops = -t, 0.0, 1.0, 0.0, self.stops
        return g


class Canvas:
    """Premultiplied RGBA floats, (0, 0) at the top-left, pixel centres at +0.5."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        n = w * h
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    BLOCK = 8  # pixels per side of the blocks that are tested whole

    def fill(self, shape, paint, opacity=1.0, blur=0.0):
        """Draws shape over the canvas. paint: colour or callable(x, y) -> colour. blur widens
        the edge ramp to that many pixels (soft shadows and glows)."""
        x0, y0, x1, y1 = shape.bbox()
        pad = 1.0 + blur
        ix0, iy0 = max(0, int(math.floor(x0 - pad))), max(0, int(math.floor(y0 - pad)))
        ix1, iy1 = min(self.w, int(math.ceil(x1 + pad))), min(self.h, int(math.ceil(y1 + pad)))
        ramp = max(1.0, 2.0 * blur)
        # The distances are never more than the true distance, so a block whose centre is
        # further from the edge than its half diagonal plus half the ramp is all in or all out.
        n = self.BLOCK
        reach = n * 0.7072 + ramp * 0.5
        for by in range(iy0, iy1, n):
            for bx in range(ix0, ix1, n):
                bw, bh = min(n, ix1 - bx), min(n, iy1 - by)
                d = shape.sdf(bx + bw * 0.5, by + bh * 0.5)
                if d >= reach:
                    continue
                self._fill_block(shape, paint, opacity, ramp, bx, by, bw, bh, d <= -reach)

    def _fill_block(self, shape, paint, opacity, ramp, bx, by, bw, bh, inside):
        solid = not callable(paint)
        R, G, B, A, w = self.r, self.g, self.b, self.a, self.w
        if solid:
            pr, pg, pb, pa = paint
            if inside and pa * opacity >= 1.0:
                for y in range(by, by + bh):
                    i = y * w + bx
                    R[i:i + bw], G[i:i + bw] = [pr] * bw, [pg] * bw
                    B[i:i + bw], A[i:i + bw] = [pb] * bw, [1.0] * bw
                return
        sdf = shape.sdf
        cov = 1.0
        for y in range(by, by + bh):
            fy = y + 0.5
            row = y * w
            for x in range(bx, bx + bw):
                fx = x + 0.5
                if not inside:
                    cov = 0.5 - sdf(fx, fy) / ramp
                    if cov <= 0.0:
                        continue
                    if cov > 1.0:
                        cov = 1.0
                if not solid:
                    pr, pg, pb, pa = paint(fx, fy)
                sa = pa * cov * opacity
                k = 1.0 - sa
                i = row + x
                R[i] = pr * sa + R[i] * k
                G[i] = pg * sa + G[i] * k
                B[i] = pb * sa + B[i] * k
                A[i] = sa + A[i] * k

    def blit(self, src, dx, dy):
        """Composites another canvas over this one at an integer offset."""
        for y in range(src.h):
            ty = y + dy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(src.w):
                tx = x + dx
                if tx < 0 or tx >= self.w:
                    continue
                j = y * src.w + x
                sa = src.a[j]
                if sa <= 0.0:
                    continue
                i = ty * self.w + tx
                k = 1.0 - sa
                self.r[i] = src.r[j] + self.r[i] * k
                self.g[i] = src.g[j] + self.g[i] * k
                self.b[i] = src.b[j] + self.b[i] * k
                self.a[i] = sa + self.a[i] * k

    def rgba8(self):
        """Straight (not premultiplied) 8-bit RGBA, as PNG stores it."""
        inv = [1.0 / a if a > 0.0 else 0.0 for a in self.a]
        out = bytearray(self.w * self.h * 4)
        for k, ch in enumerate((self.r, self.g, self.b)):
            out[k::4] = bytes([int((v * i if v * i < 1.0 else 1.0) * 255.0 + 0.5) if i else 0
                               for v, i in zip(ch, inv)])
        out[3::4] = bytes([int((a if a < 1.0 else 1.0) * 255.0 + 0.5) if a > 0.0 else 0
                           for a in self.a])
        return out


# ---------------------------------------------------------------------------------------------
# 3. Atlas packing
# ---------------------------------------------------------------------------------------------

PADDING = 2  # pixels between sprites, filled by repeating each sprite's edge


class Sprite:
    def __init__(self, name, canvas, border=None):
        self.name, self.canvas, self.border = name, canvas, border
        self.x = self.y = 0


POW2 = [64 << i for i in range(8)]  # 64 .. 8192


def shelf_pack(sprites, width, height):
    """Places sprites on rows, tallest first; False when they do not fit."""
    order = sorted(sprites, key=lambda s: (-s.canvas.h, -s.canvas.w, s.name))
    x = y = PADDING
    shelf = 0
    for s in order:
        w, h = s.canvas.w, s.canvas.h
        if x + w + PADDING > width:
            x, y = PADDING, y + shelf + 2 * PADDING
            shelf = 0
        if x + w + PADDING > width or y + h + PADDING > height:
            return False
        s.x, s.y = x, y
        x += w + 2 * PADDING
        shelf = max(shelf, h)
    return True


def pack_atlas(image_name, sprites):
    """Smallest image that holds every sprite, a power of two wide and a multiple of 64 high
    (no higher than wide): a texture costs its area in memory; (png bytes, json dict)."""
    names = [s.name for s in sprites]
    if len(set(names)) != len(names):
        raise ValueError("duplicate sprite names in " + image_name)
    sizes = sorted(((w, h) for w in POW2 for h in range(64, w + 1, 64)),
                   key=lambda s: (s[0] * s[1], s[0]))
    for width, height in sizes:
        if shelf_pack(sprites, width, height):
            break
    else:
        raise ValueError(image_name + ": sprites do not fit in 8192 x 8192")
    pixels = bytearray(width * height * 4)
    for s in sprites:
        src = s.canvas.rgba8()
        w, h = s.canvas.w, s.canvas.h
        # Each sprite row, and the edge rows, extended into the padding on every side.
        for yy in range(-PADDING, h + PADDING):
            sy = min(max(yy, 0), h - 1)
            row = src[sy * w * 4:(sy + 1) * w * 4]
            left, right = row[0:4] * PADDING, row[-4:] * PADDING
            line = left + row + right
            o = ((s.y + yy) * width + s.x - PADDING) * 4
            pixels[o:o + len(line)] = line
    doc = {"image": image_name, "width": width, "height": height, "sprites": []}
    for s in sorted(sprites, key=lambda q: q.name):
        entry = {"name": s.name, "rect": [s.x, s.y, s.canvas.w, s.canvas.h]}
        if s.border:
            entry["border"] = list(s.border)
        doc["sprites"].append(entry)
    return png_bytes(width, height, pixels), doc


# ---------------------------------------------------------------------------------------------
# 4. HUD pieces: palette, buttons, icons, badges
# ---------------------------------------------------------------------------------------------

NAVY = hexc("1d2b53")
NAVY_DARK = hexc("111a36")
TEAL = hexc("19c8b9")
TEAL_DARK = hexc("0e8f8a")
ORANGE = hexc("ff8a1f")
ORANGE_DARK = hexc("d8560f")
YELLOW = hexc("ffd43b")
YELLOW_DARK = hexc("e0a100")
RED = hexc("ff4d5e")
RED_DARK = hexc("c21f3a")
CORAL = hexc("ff6b6b")  # a red light enough for a navy caption
MAGENTA = hexc("d63cf0")
MAGENTA_DARK = hexc("8c1fb0")
GREEN = hexc("4cd964")
GREEN_DARK = hexc("22a03c")
BLUE = hexc("3aa0ff")
BLUE_DARK = hexc("1f63c9")
WHITE = (1.0, 1.0, 1.0, 1.0)
GREY = hexc("8d94a6")
GREY_DARK = hexc("50576a")
SHADOW = (0.05, 0.08, 0.2, 0.35)
GLOSS = (1.0, 1.0, 1.0, 0.28)


def vgrad(y0, y1, top, bottom):
    return Linear(0.0, y0, 0.0, y1, [(0.0, top), (1.0, bottom)])


def glossy(c, shape, colour, dark, outline=NAVY, outline_w=4.0, lip=6.0, shadow=True):
    """The house style of buttons and badges: soft drop shadow, navy outline, a darker lip
    under the face, a vertical gradient face and a gloss band on its top half."""
    x0, y0, x1, y1 = shape.bbox()
    if shadow:
        c.fill(Moved(Grow(shape, outline_w), 0, lip + 3), SHADOW, blur=3.0)
    if outline:
        c.fill(Moved(Grow(shape, outline_w), 0, lip / 2), outline)
        c.fill(Grow(shape, outline_w), outline)
    if lip:
        c.fill(Moved(shape, 0, lip), dark)
    c.fill(shape, vgrad(y0, y1, shade(colour, 1.18), colour))
    gloss = Clip(shape, Moved(Grow(shape, -3.0), 0, -(y1 - y0) * 0.48))
    c.fill(Clip(Grow(shape, -3.0), gloss), GLOSS)


def canvas_for(w, h):
    return Canvas(w, h)


# --- buttons (9-slice where the game stretches them) -----------------------------------------

def button_9slice(colour, dark, w=160, h=120, r=34):
    c = canvas_for(w, h)
    face = RoundRect(8, 6, w - 8, h - 20, r)
    glossy(c, face, colour, dark)
    return c, (44, 44, 44, 40)


def round_button(colour, dark, size=128):
    c = canvas_for(size, size + 10)
    face = Circle(size / 2.0, size / 2.0 - 2, size / 2.0 - 12)
    glossy(c, face, colour, dark)
    return c


def icon_gear(c, cx, cy, r, colour):
    teeth = []
    n = 8
    for i in range(n * 4):
        a = math.radians(360.0 * i / (n * 4) - 90.0 + 360.0 / (n * 8))
        rr = r if i % 4 in (1, 2) else r * 0.78
        teeth.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.fill(Cut(Polygon(teeth), Circle(cx, cy, r * 0.33)), colour)


def icon_play(c, cx, cy, r, colour):
    tri = Polygon([(cx - r * 0.55, cy - r * 0.8), (cx + r * 0.85, cy), (cx - r * 0.55, cy + r * 0.8)])
    c.fill(Grow(tri, -r * 0.08), colour)
    c.fill(Grow(Grow(tri, -r * 0.2), r * 0.12), colour)


def icon_pause(c, cx, cy, r, colour):
    c.fill(RoundRect(cx - r * 0.6, cy - r * 0.7, cx - r * 0.15, cy + r * 0.7, r * 0.12), colour)
    c.fill(RoundRect(cx + r * 0.15, cy - r * 0.7, cx + r * 0.6, cy + r * 0.7, r * 0.12), colour)


def icon_close(c, cx, cy, r, colour):
    k = r * 0.55
    c.fill(Union(Segment(cx - k, cy - k, cx + k, cy + k, r * 0.17),
                 Segment(cx - k, cy + k, cx + k, cy - k, r * 0.17)), colour)


def icon_check(c, cx, cy, r, colour, width=0.17):
    c.fill(Union(Segment(cx - r * 0.55, cy + r * 0.02, cx - r * 0.15, cy + r * 0.42, r * width),
                 Segment(cx - r * 0.15, cy + r * 0.42, cx + r * 0.6, cy - r * 0.42, r * width)),
           colour)


def icon_video(c, cx, cy, r, colour):
    body = RoundRect(cx - r * 0.8, cy - r * 0.5, cx + r * 0.3, cy + r * 0.5, r * 0.16)
    lens = Polygon([(cx + r * 0.2, cy), (cx + r * 0.85, cy - r * 0.45), (cx + r * 0.85, cy + r * 0.45)])
    c.fill(Grow(Union(body, lens), 0.0), colour)
    c.fill(Polygon([(cx - r * 0.45, cy - r * 0.25), (cx - r * 0.05, cy), (cx - r * 0.45, cy + r * 0.25)]),
           NAVY)


def icon_trophy(c, cx, cy, r, colour):
    cup = Union(RoundRect(cx - r * 0.55, cy - r * 0.75, cx + r * 0.55, cy - r * 0.6, r * 0.05),
                Clip(Circle(cx, cy - r * 0.62, r * 0.55), RoundRect(cx - r, cy - r * 0.65, cx + r, cy + r, 0)))
    handles = Union(Ring(cx - r * 0.55, cy - r * 0.35, r * 0.14, r * 0.28),
                    Ring(cx + r * 0.55, cy - r * 0.35, r * 0.14, r * 0.28))
    stem = Union(RoundRect(cx - r * 0.12, cy - r * 0.1, cx + r * 0.12, cy + r * 0.45, 0),
                 RoundRect(cx - r * 0.45, cy + r * 0.45, cx + r * 0.45, cy + r * 0.72, r * 0.08))
    c.fill(Union(cup, handles, stem), colour)


def icon_boat(c, cx, cy, r, colour):
    hull = Polygon([(cx - r * 0.9, cy + r * 0.1), (cx + r * 0.9, cy + r * 0.1), (cx + r * 0.55, cy + r * 0.55),
                    (cx - r * 0.6, cy + r * 0.55)])
    sail = Polygon([(cx - r * 0.05, cy - r * 0.8), (cx - r * 0.05, cy - r * 0.02), (cx - r * 0.65, cy - r * 0.02)])
    sail2 = Polygon([(cx + r * 0.08, cy - r * 0.65), (cx + r * 0.08, cy - r * 0.02), (cx + r * 0.6, cy - r * 0.02)])
    c.fill(Union(Grow(hull, r * 0.05), Grow(sail, r * 0.04), Grow(sail2, r * 0.04)), colour)


def icon_bolt(c, cx, cy, r, colour):
    c.fill(Grow(Polygon([(cx + r * 0.15, cy - r * 0.9), (cx - r * 0.55, cy + r * 0.12), (cx - r * 0.02, cy + r * 0.12),
                         (cx - r * 0.2, cy + r * 0.9), (cx + r * 0.55, cy - r * 0.15), (cx + r * 0.02, cy - r * 0.15)]),
                r * 0.05), colour)


def icon_flame(c, cx, cy, r, colour, inner=None):
    outer = Union(Circle(cx, cy + r * 0.3, r * 0.55),
                  Polygon([(cx - r * 0.52, cy + r * 0.2), (cx - r * 0.05, cy - r * 0.95), (cx + r * 0.15, cy - r * 0.35),
                           (cx + r * 0.35, cy - r * 0.6), (cx + r * 0.54, cy + r * 0.2)]))
    c.fill(outer, colour)
    if inner:
        c.fill(Union(Circle(cx, cy + r * 0.45, r * 0.28),
                     Polygon([(cx - r * 0.27, cy + r * 0.4), (cx, cy - r * 0.2), (cx + r * 0.27, cy + r * 0.4)])),
               inner)


def icon_bounce(c, cx, cy, r, colour):
    c.fill(Circle(cx, cy - r * 0.45, r * 0.32), colour)
    path = [(-0.85, 0.55), (-0.45, 0.15), (-0.05, 0.6), (0.3, 0.25), (0.7, 0.6)]
    for i in range(len(path) - 1):
        (ax, ay), (bx, by) = path[i], path[i + 1]
        c.fill(Segment(cx + ax * r, cy + ay * r, cx + bx * r, cy + by * r, r * 0.1), colour)
    c.fill(RoundRect(cx - r * 0.9, cy + r * 0.72, cx + r * 0.9, cy + r * 0.88, r * 0.08), colour)


def icon_clock(c, cx, cy, r, colour, hands=NAVY):
    c.fill(Circle(cx, cy, r * 0.82), colour)
    c.fill(Segment(cx, cy, cx, cy - r * 0.52, r * 0.09), hands)
    c.fill(Segment(cx, cy, cx + r * 0.38, cy + r * 0.1, r * 0.09), hands)
    c.fill(Circle(cx, cy, r * 0.12), hands)
    c.fill(Ring(cx, cy, r * 0.82, r * 0.96), colour)


def icon_speaker(c, cx, cy, r, colour, on=True):
    c.fill(Polygon([(cx - r * 0.8, cy - r * 0.3), (cx - r * 0.4, cy - r * 0.3), (cx + r * 0.05, cy - r * 0.75),
                    (cx + r * 0.05, cy + r * 0.75), (cx - r * 0.4, cy + r * 0.3), (cx - r * 0.8, cy + r * 0.3)]),
           colour)
    if on:
        for rr in (0.45, 0.75):
            arc = Clip(Ring(cx + r * 0.05, cy, r * rr - r * 0.08, r * rr + r * 0.08),
                       Polygon([(cx + r * 0.2, cy), (cx + r * 1.3, cy - r * 1.1), (cx + r * 1.3, cy + r * 1.1)]))
            c.fill(arc, colour)
    else:
        icon_close(c, cx + r * 0.55, cy, r * 0.5, colour)


def icon_vibrate(c, cx, cy, r, colour):
    c.fill(Ring(cx, cy, 0, 1) if False else Cut(RoundRect(cx - r * 0.35, cy - r * 0.7, cx + r * 0.35, cy + r * 0.7, r * 0.14),
                                              RoundRect(cx - r * 0.22, cy - r * 0.5, cx + r * 0.22, cy + r * 0.45, r * 0.04)),
           colour)
    for side in (-1, 1):
        for k, (a, b) in enumerate(((0.55, 0.3), (0.8, 0.5))):
            x = cx + side * r * a
            c.fill(Segment(x, cy - r * b, x, cy + r * b, r * 0.07), colour)


def icon_question(c, cx, cy, r, colour):
    arc = Cut(Ring(cx, cy - r * 0.3, r * 0.26, r * 0.5),
              Polygon([(cx - r, cy - r * 0.2), (cx - r * 0.1, cy - r * 0.05), (cx - r * 0.1, cy + r), (cx - r, cy + r)]))
    c.fill(arc, colour)
    c.fill(Segment(cx, cy + r * 0.1, cx, cy + r * 0.3, r * 0.12), colour)
    c.fill(Circle(cx, cy + r * 0.65, r * 0.14), colour)


def icon_coin(c, cx, cy, r):
    c.fill(Moved(Circle(cx, cy, r), 0, r * 0.12), ORANGE_DARK)
    c.fill(Circle(cx, cy, r), YELLOW_DARK)
    c.fill(Circle(cx, cy, r * 0.84), Linear(cx - r, cy - r, cx + r, cy + r,
                                           [(0.0, hexc("fff3a0")), (0.5, YELLOW), (1.0, hexc("f5a623"))]))
    c.fill(Ring(cx, cy, r * 0.6, r * 0.68), (0.85, 0.52, 0.0, 0.55))
    c.fill(Polygon(star(cx, cy, r * 0.42, r * 0.18, 5)), hexc("f08c00"))
    c.fill(Clip(Circle(cx, cy, r * 0.84), Ellipse(cx - r * 0.25, cy - r * 0.45, r * 0.55, r * 0.25)),
           (1, 1, 1, 0.45))


def icon_lock(c, cx, cy, r, body=YELLOW, dark=YELLOW_DARK, outline=NAVY):
    shackle = Cut(Clip(Ring(cx, cy - r * 0.25, r * 0.3, r * 0.52), RoundRect(cx - r, cy - r * 1.2, cx + r, cy - r * 0.05, 0)),
                  Circle(cx, cy + 10 * r, 0.1))
    legs = Union(RoundRect(cx - r * 0.52, cy - r * 0.3, cx - r * 0.3, cy + r * 0.1, 0),
                 RoundRect(cx + r * 0.3, cy - r * 0.3, cx + r * 0.52, cy + r * 0.1, 0))
    metal = Union(shackle, legs)
    box = RoundRect(cx - r * 0.75, cy - r * 0.1, cx + r * 0.75, cy + r * 0.85, r * 0.2)
    if outline:
        c.fill(Grow(Union(metal, box), r * 0.12), outline)
    c.fill(metal, hexc("d7dde8"))
    c.fill(box, vgrad(cy - r * 0.1, cy + r * 0.85, shade(body, 1.15), dark))
    c.fill(Union(Circle(cx, cy + r * 0.3, r * 0.15),
                 Polygon([(cx - r * 0.08, cy + r * 0.3), (cx + r * 0.08, cy + r * 0.3), (cx + r * 0.12, cy + r * 0.62),
                          (cx - r * 0.12, cy + r * 0.62)])), outline or NAVY_DARK)


def icon_button(icon, colour, dark, size=128, icon_colour=WHITE):
    c = round_button(colour, dark, size)
    r = size / 2.0 - 12
    icon(c, size / 2.0, size / 2.0 - 2, r * 0.62, icon_colour)
    return c


# --- gear gauge ---------------------------------------------------------------------------
# The game fills the ring images radially; every ring shares the same size and centre so the
# layers line up, and the needle's pivot is the image centre.

GAUGE = 320
GAUGE_OUT = GAUGE / 2.0 - 14
GAUGE_IN = GAUGE_OUT - 42


def gauge_bg():
    c = canvas_for(GAUGE, GAUGE)
    m = GAUGE / 2.0
    c.fill(Moved(Circle(m, m, GAUGE_OUT + 6), 0, 6), SHADOW, blur=4.0)
    c.fill(Circle(m, m, GAUGE_OUT + 6), NAVY)
    c.fill(Ring(m, m, GAUGE_IN - 6, GAUGE_OUT + 2), NAVY_DARK)
    c.fill(Circle(m, m, GAUGE_IN - 8), Radial(m, m - 30, GAUGE_IN, [(0.0, hexc("2f4480")), (1.0, NAVY)]))
    for i in range(24):
        a = math.radians(i * 15.0)
        big = i % 6 == 0
        r0 = GAUGE_IN - (30 if big else 20)
        r1 = GAUGE_IN - 14
        c.fill(Segment(m + r0 * math.sin(a), m - r0 * math.cos(a), m + r1 * math.sin(a), m - r1 * math.cos(a),
                       4.0 if big else 2.5), (1, 1, 1, 0.55 if big else 0.3))
    return c


def gauge_ring(colour, dark, glow=None):
    c = canvas_for(GAUGE, GAUGE)
    m = GAUGE / 2.0
    if glow:
        c.fill(Ring(m, m, GAUGE_IN - 4, GAUGE_OUT + 4), glow, blur=3.0)
    c.fill(Ring(m, m, GAUGE_IN, GAUGE_OUT), Radial(m, m, GAUGE_OUT, [(GAUGE_IN / GAUGE_OUT, dark), (0.93, colour),
                                                                        (1.0, shade(colour, 1.25))]))
    c.fill(Ring(m, m, GAUGE_OUT - 12, GAUGE_OUT - 6), (1, 1, 1, 0.3))
    return c


def gauge_needle():
    # Points straight up from the pivot at the image centre; the game turns it about z.
    c = canvas_for(GAUGE, GAUGE)
    m = GAUGE / 2.0
    tip = m - GAUGE_OUT + 4
    arrow = Polygon([(m, tip), (m + 16, tip + 40), (m + 7, tip + 36), (m + 5, m), (m - 5, m), (m - 7, tip + 36),
                     (m - 16, tip + 40)])
    c.fill(Moved(Grow(arrow, 4), 3, 5), SHADOW, blur=2.0)
    c.fill(Grow(arrow, 4), NAVY)
    c.fill(arrow, Linear(m - 16, 0, m + 16, 0, [(0.0, WHITE), (0.5, WHITE), (0.51, hexc("dfe6f0")), (1.0, hexc("dfe6f0"))]))
    c.fill(Circle(m, m, 26), NAVY)
    c.fill(Circle(m, m, 20), vgrad(m - 20, m + 20, hexc("ffb347"), ORANGE_DARK))
    c.fill(Circle(m - 5, m - 6, 7), (1, 1, 1, 0.45))
    return c


def limit_particle():
    c = canvas_for(64, 64)
    c.fill(Circle(32, 32, 22), (1.0, 0.9, 0.5, 0.5), blur=9.0)
    c.fill(Polygon(star(32, 32, 28, 6, 4, -90.0)), (1.0, 1.0, 0.85, 1.0), blur=0.6)
    c.fill(Circle(32, 32, 7), WHITE, blur=2.0)
    return c


# --- distance gauges and gold --------------------------------------------------------------

def bar(colour, dark, w=96, h=40, back=False):
    c = canvas_for(w, h)
    shape = RoundRect(4, 4, w - 4, h - 4, (h - 8) / 2.0)
    if back:
        c.fill(shape, NAVY)
        c.fill(Grow(shape, -4), NAVY_DARK)
        c.fill(Clip(Grow(shape, -4), RoundRect(0, h / 2.0 + 2, w, h, 0)), (1, 1, 1, 0.08))
    else:
        c.fill(shape, vgrad(4, h - 4, shade(colour, 1.25), dark))
        c.fill(Clip(Grow(shape, -3), RoundRect(0, 0, w, h / 2.0 - 1, 0)), (1, 1, 1, 0.35))
    return c, (20, 20, 20, 20)


def dist_marker(colour, dark, emblem):
    # A map pin whose tip is the marker's pivot, bottom centre.
    w, h = 72, 96
    c = canvas_for(w, h)
    head = Circle(w / 2.0, 34, 28)
    pin = Union(head, Polygon([(w / 2.0 - 20, 52), (w / 2.0, h - 6), (w / 2.0 + 20, 52)]))
    c.fill(Moved(Grow(pin, 3), 2, 3), SHADOW, blur=2.0)
    c.fill(Grow(pin, 3), NAVY)
    c.fill(pin, vgrad(6, h, shade(colour, 1.2), dark))
    c.fill(Circle(w / 2.0, 34, 19), WHITE)
    emblem(c, w / 2.0, 34, 14)
    return c


def emblem_boat(c, cx, cy, r):
    icon_boat(c, cx, cy + 1, r * 0.95, TEAL_DARK)


def emblem_crown(c, cx, cy, r):
    crown = Polygon([(cx - r, cy + r * 0.6), (cx - r, cy - r * 0.5), (cx - r * 0.5, cy), (cx, cy - r * 0.8),
                     (cx + r * 0.5, cy), (cx + r, cy - r * 0.5), (cx + r, cy + r * 0.6)])
    c.fill(Grow(crown, 1.0), ORANGE)


def gold_counter_bg():
    w, h = 150, 72
    c = canvas_for(w, h)
    shape = RoundRect(6, 6, w - 6, h - 10, 26)
    c.fill(Moved(shape, 0, 4), SHADOW, blur=2.0)
    c.fill(Grow(shape, 3), NAVY)
    c.fill(shape, (0.07, 0.11, 0.25, 0.85))
    c.fill(Clip(Grow(shape, -3), RoundRect(0, 0, w, 30, 0)), (1, 1, 1, 0.08))
    return c, (34, 34, 34, 34)


def coin_icon(size=64):
    c = canvas_for(size, size)
    icon_coin(c, size / 2.0, size / 2.0 - 2, size / 2.0 - 5)
    return c


# --- panels -------------------------------------------------------------------------------

def panel(face, edge, w=128, h=128, r=36, outline=NAVY, header=None):
    c = canvas_for(w, h)
    shape = RoundRect(8, 6, w - 8, h - 14, r)
    c.fill(Moved(shape, 0, 6), SHADOW, blur=3.0)
    if outline:
        c.fill(Grow(shape, 4), outline)
    c.fill(Moved(Grow(shape, -2), 0, 4), edge)
    c.fill(Clip(shape, Moved(shape, 0, -6)), face)
    if header:
        c.fill(Clip(Clip(shape, Moved(shape, 0, -6)), RoundRect(0, 0, w, 44, 0)), header)
    return c, (48, 52, 48, 48)


def tile(selected):
    c, border = panel(hexc("fff6d6") if selected else WHITE, YELLOW_DARK if selected else hexc("c8d3e6"),
                      outline=ORANGE if selected else NAVY)
    return c, border


def tab(selected):
    w, h = 128, 112
    c = canvas_for(w, h)
    shape = RoundRect(6, 6, w - 6, h + 40, 30)
    clip = RoundRect(0, 0, w, h - 4, 0)
    if selected:
        c.fill(Clip(Grow(shape, 4), clip), NAVY)
        c.fill(Clip(shape, clip), WHITE)
    else:
        c.fill(Clip(Grow(shape, 4), clip), NAVY)
        c.fill(Clip(shape, clip), vgrad(6, h, hexc("a9b6cf"), hexc("7d8aa6")))
    return c, (40, 8, 40, 40)


def overlay_dim():
    c = canvas_for(64, 64)
    c.fill(RoundRect(2, 2, 62, 62, 18), (0.05, 0.08, 0.18, 0.55))
    return c, (24, 24, 24, 24)


def toggle(on):
    w, h = 136, 72
    c = canvas_for(w, h)
    track = RoundRect(6, 8, w - 6, h - 10, (h - 18) / 2.0)
    c.fill(Grow(track, 3), NAVY)
    c.fill(track, vgrad(8, h - 10, shade(GREEN if on else GREY, 0.85), GREEN if on else GREY))
    kx = w - 6 - (h - 18) / 2.0 if on else 6 + (h - 18) / 2.0
    knob = Circle(kx, h / 2.0 - 1, (h - 18) / 2.0 - 4)
    c.fill(Moved(knob, 0, 3), SHADOW, blur=1.5)
    c.fill(knob, vgrad(8, h - 10, WHITE, hexc("dbe2ee")))
    return c


# --- grade popups and badges -------------------------------------------------------------
# Coloured backgrounds only; the game writes "ok", "good", "perfect", "crazy" over them.

def popup_ok():
    w, h = 240, 130
    c = canvas_for(w, h)
    glossy(c, RoundRect(18, 16, w - 18, h - 26, 40), BLUE, BLUE_DARK, outline_w=5.0)
    return c


def popup_good():
    w, h = 280, 150
    c = canvas_for(w, h)
    ribbon_l = Polygon([(6, 44), (54, 44), (54, 108), (6, 108), (26, 76)])
    ribbon_r = Polygon([(w - 6, 44), (w - 54, 44), (w - 54, 108), (w - 6, 108), (w - 26, 76)])
    c.fill(Grow(Union(ribbon_l, ribbon_r), 4), NAVY)
    c.fill(Union(ribbon_l, ribbon_r), GREEN_DARK)
    glossy(c, RoundRect(36, 20, w - 36, h - 28, 44), GREEN, GREEN_DARK, outline_w=5.0)
    return c


def burst(w, h, n, r_out, r_in, colour, dark, rays=None, wobble=0.0):
    c = canvas_for(w, h)
    cx, cy = w / 2.0, h / 2.0 - 4
    if rays:
        for i in range(n):
            a = math.radians(360.0 * (i + 0.5) / n)
            tip = (cx + (r_out + 22) * math.cos(a), cy + (r_out + 22) * math.sin(a) * 0.75)
            c.fill(Polygon([(cx, cy), (cx + r_in * math.cos(a - 0.12), cy + r_in * math.sin(a - 0.12) * 0.75), tip,
                            (cx + r_in * math.cos(a + 0.12), cy + r_in * math.sin(a + 0.12) * 0.75)]), rays)
    pts = [(cx + (x - cx), cy + (y - cy) * 0.75) for x, y in star(cx, cy, r_out, r_in, n, wobble=wobble)]
    shape = Polygon(pts)
    glossy(c, shape, colour, dark, outline_w=5.0, lip=7.0)
    inner = Polygon([(cx + (x - cx) * 0.72, cy + (y - cy) * 0.72) for x, y in pts])
    c.fill(inner, (1, 1, 1, 0.18))
    return c


def popup_perfect():
    return burst(300, 230, 14, 138, 104, YELLOW, ORANGE_DARK, rays=(1.0, 0.95, 0.6, 0.55))


def popup_crazy():
    c = burst(330, 260, 18, 158, 104, MAGENTA, MAGENTA_DARK, rays=(1.0, 0.4, 0.7, 0.6), wobble=0.18)
    return c


def badge_new_record():
    w, h = 260, 120
    c = canvas_for(w, h)
    tails = Union(Polygon([(4, 40), (60, 40), (60, 96), (4, 96), (22, 68)]),
                  Polygon([(w - 4, 40), (w - 60, 40), (w - 60, 96), (w - 4, 96), (w - 22, 68)]))
    c.fill(Grow(tails, 4), NAVY)
    c.fill(tails, RED_DARK)
    # The body stays plain: the game writes "NEW RECORD" across all of it.
    glossy(c, RoundRect(34, 22, w - 34, h - 28, 18), RED, RED_DARK, outline_w=5.0, lip=5.0)
    return c


def badge(colour, dark, icon, w=72, h=72):
    c = canvas_for(w, h)
    shape = Circle(w / 2.0, h / 2.0 - 3, w / 2.0 - 9)
    glossy(c, shape, colour, dark, outline_w=3.5, lip=4.0)
    icon(c, w / 2.0, h / 2.0 - 3, w / 2.0 - 18, WHITE)
    return c


def badge_new():
    w, h = 96, 60
    c = canvas_for(w, h)
    glossy(c, RoundRect(10, 8, w - 10, h - 16, 16), CORAL, RED_DARK, outline_w=3.5, lip=4.0)
    return c, (20, 20, 20, 20)


def upgrade_icon(draw, colour, size=112):
    c = canvas_for(size, size)
    m = size / 2.0
    c.fill(Moved(Circle(m, m, m - 8), 0, 4), SHADOW, blur=2.0)
    c.fill(Circle(m, m, m - 6), NAVY)
    c.fill(Circle(m, m, m - 11), vgrad(10, size - 10, shade(colour, 1.2), shade(colour, 0.85)))
    c.fill(Clip(Circle(m, m, m - 14), RoundRect(0, 0, size, m - 4, 0)), (1, 1, 1, 0.2))
    draw(c, m, m, m * 0.55)
    return c


def up_speed(c, cx, cy, r):
    for dx in (-0.42, 0.22):
        chev = Polygon([(cx + (dx - 0.3) * r, cy - 0.75 * r), (cx + (dx + 0.05) * r, cy - 0.75 * r),
                        (cx + (dx + 0.55) * r, cy), (cx + (dx + 0.05) * r, cy + 0.75 * r),
                        (cx + (dx - 0.3) * r, cy + 0.75 * r), (cx + (dx + 0.2) * r, cy)])
        c.fill(Grow(chev, 1.5), WHITE)


def up_boost(c, cx, cy, r):
    icon_flame(c, cx, cy, r, WHITE, inner=hexc("ffb347"))


def up_bounce(c, cx, cy, r):
    icon_bounce(c, cx, cy, r, WHITE)


def up_offline(c, cx, cy, r):
    icon_clock(c, cx, cy, r, WHITE, hands=hexc("7a2fc9"))


def upgrade_arrow():
    c = canvas_for(48, 56)
    arrow = Polygon([(24, 4), (44, 26), (32, 26), (32, 50), (16, 50), (16, 26), (4, 26)])
    c.fill(Grow(arrow, 3.5), NAVY)
    c.fill(arrow, vgrad(4, 50, hexc("9cff9c"), GREEN_DARK))
    return c



def icon_sprite(draw, size=72):
    m = size / 2.0
    c = canvas_for(size, size)
    draw(c, m, m, m * 0.7)
    # A navy rim keeps white icons readable on light panels.
    return outlined(c, NAVY, 3)


def lock_sprite(size=72):
    c = canvas_for(size, size)
    icon_lock(c, size / 2.0, size / 2.0 - 2, size * 0.4)
    return c

def dilate(alpha, w, h, r):
    """Alpha grown by r pixels (a rounded square kernel), for outlines."""
    rows = []
    for y in range(h):
        line = alpha[y * w:(y + 1) * w]
        grown = line
        for d in range(1, r + 1):
            left = line[d:] + [0.0] * d
            right = [0.0] * d + line[:-d]
            grown = list(map(max, grown, left, right))
        rows.append(grown)
    out = []
    for y in range(h):
        col = rows[y]
        for d in range(1, r + 1):
            for yy in (y - d, y + d):
                if 0 <= yy < h:
                    col = list(map(max, col, rows[yy]))
        out.extend(col)
    return out


def outlined(c, colour, r=2):
    """Canvas c over a silhouette of it grown by r pixels in colour."""
    grown = dilate(c.a, c.w, c.h, r)
    out = Canvas(c.w, c.h)
    for i in range(c.w * c.h):
        ga = grown[i]
        if ga <= 0.0:
            continue
        sa = c.a[i]
        k = 1.0 - sa
        out.r[i] = c.r[i] + colour[0] * ga * k
        out.g[i] = c.g[i] + colour[1] * ga * k
        out.b[i] = c.b[i] + colour[2] * ga * k
        out.a[i] = sa + ga * k
    return out
