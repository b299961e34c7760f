"""The ranking dialog's art: the country flags of the list rows and the rows' two highlights.

tools/gen_sprites.py writes these as the atlas "atlas_country". Flags are named by the resource path
the game asks for ("Atlas/Country/" and the lower-case code), under the two-letter code and the
three-letter one; "Atlas/Country/neutral" stands in for every other code. Drawn simplified, with
the kit's shapes, in a fixed order.
"""

from . import kit as g

W, H = 96, 64  # pixels of one flag
PREFIX = "Atlas/Country/"


def hexes(*codes):
    return [g.hexc(c) for c in codes]


def band(c, x0, y0, x1, y1, colour):
    c.fill(g.RoundRect(x0, y0, x1, y1, 0), colour)


def horizontal(*colours, weights=None):
    weights = weights or [1] * len(colours)
    def draw(c):
        total, y = float(sum(weights)), 0.0
        for colour, wt in zip(colours, weights):
            h = H * wt / total
            band(c, 0, y, W, y + h + 0.5, colour)
            y += h
    return draw


def vertical(*colours):
    def draw(c):
        w = W / float(len(colours))
        for i, colour in enumerate(colours):
            band(c, i * w, 0, (i + 1) * w + 0.5, H, colour)
    return draw


def nordic(field, cross, inner=None):
    def draw(c):
        band(c, 0, 0, W, H, field)
        band(c, 26, 0, 42, H, cross)
        band(c, 0, 24, W, 40, cross)
        if inner:
            band(c, 30, 0, 38, H, inner)
            band(c, 0, 28, W, 36, inner)
    return draw


def disc(field, dot, r=18, dx=0):
    def draw(c):
        band(c, 0, 0, W, H, field)
        c.fill(g.Circle(W / 2 + dx, H / 2, r), dot)
    return draw


def star_on(field, colour, cx=W / 2, cy=H / 2, r=20, small=False):
    def draw(c):
        band(c, 0, 0, W, H, field)
        c.fill(g.Polygon(g.star(cx, cy, r, r * 0.4, 5)), colour)
        if small:
            for sx, sy in ((34, 8), (40, 16), (40, 27), (34, 34)):
                c.fill(g.Polygon(g.star(sx, sy, 4, 1.6, 5)), colour)
    return draw


def usa(c):
    red, white, blue = hexes("b22234", "ffffff", "3c3b6e")
    for i in range(13):
        band(c, 0, i * H / 13.0, W, (i + 1) * H / 13.0 + 0.5, red if i % 2 == 0 else white)
    band(c, 0, 0, 42, H * 7 / 13.0, blue)
    for row in range(4):
        for col in range(5):
            c.fill(g.Circle(5 + col * 8 + (row % 2) * 3, 5 + row * 8, 1.7), white)


def korea(c):
    band(c, 0, 0, W, H, g.WHITE)
    red, blue, black = hexes("cd2e3a", "0047a0", "000000")
    c.fill(g.Circle(W / 2, H / 2, 15), blue)
    c.fill(g.Clip(g.Circle(W / 2, H / 2, 15), g.RoundRect(0, 0, W, H / 2, 0)), red)
    c.fill(g.Circle(W / 2 - 7.5, H / 2, 7.5), red)
    c.fill(g.Circle(W / 2 + 7.5, H / 2, 7.5), blue)
    for x, y in ((18, 14), (78, 14), (18, 50), (78, 50)):
        for k in (-4, 0, 4):
            c.fill(g.Segment(x - 6, y + k, x + 6, y + k, 1.2), black)


def britain(c):
    blue, red = hexes("012169", "c8102e")
    band(c, 0, 0, W, H, blue)
    c.fill(g.Union(g.Segment(0, 0, W, H, 7), g.Segment(W, 0, 0, H, 7)), g.WHITE)
    c.fill(g.Union(g.Segment(0, 0, W, H, 2.5), g.Segment(W, 0, 0, H, 2.5)), red)
    band(c, 40, 0, 56, H, g.WHITE)
    band(c, 0, 24, W, 40, g.WHITE)
    band(c, 43, 0, 53, H, red)
    band(c, 0, 27, W, 37, red)


def swiss(c):
    band(c, 0, 0, W, H, g.hexc("da291c"))
    band(c, 42, 14, 54, 50, g.WHITE)
    band(c, 30, 26, 66, 38, g.WHITE)


def canada(c):
    red = g.hexc("d52b1e")
    vertical(red, g.WHITE, g.WHITE, red)(c)
    c.fill(g.Polygon(g.star(W / 2, H / 2 + 2, 15, 7, 7)), red)


def turkey(c):
    band(c, 0, 0, W, H, g.hexc("e30a17"))
    c.fill(g.Cut(g.Circle(38, H / 2, 16), g.Circle(42, H / 2, 13)), g.WHITE)
    c.fill(g.Polygon(g.star(60, H / 2, 8, 3.2, 5, start_deg=180)), g.WHITE)


def brazil(c):
    band(c, 0, 0, W, H, g.hexc("009c3b"))
    c.fill(g.Polygon([(W / 2, 6), (W - 8, H / 2), (W / 2, H - 6), (8, H / 2)]), g.hexc("ffdf00"))
    c.fill(g.Circle(W / 2, H / 2, 13), g.hexc("002776"))


def india(c):
    horizontal(*hexes("ff9933", "ffffff", "138808"))(c)
    c.fill(g.Ring(W / 2, H / 2, 6, 8), g.hexc("000080"))


def neutral(c):
    # A plain pennant: no country's colours.
    band(c, 0, 0, W, H, g.hexc("dfe5ef"))
    c.fill(g.Segment(30, 12, 30, 54, 2.2), g.hexc("7b879c"))
    c.fill(g.Polygon([(32, 12), (70, 22), (32, 32)]), g.hexc("9aa6bb"))


# (two-letter code, three-letter code, drawing), in a fixed order.
def flags():
    return [
        ("us", "usa", usa), ("kr", "kor", korea), ("jp", "jpn", disc(g.WHITE, g.hexc("bc002d"))),
        ("gb", "gbr", britain), ("de", "deu", horizontal(*hexes("000000", "dd0000", "ffce00"))),
        ("fr", "fra", vertical(*hexes("0055a4", "ffffff", "ef4135"))),
        ("it", "ita", vertical(*hexes("009246", "ffffff", "ce2b37"))),
        ("es", "esp", horizontal(*hexes("aa151b", "f1bf00", "aa151b"), weights=[1, 2, 1])),
        ("nl", "nld", horizontal(*hexes("ae1c28", "ffffff", "21468b"))),
        ("be", "bel", vertical(*hexes("000000", "fdda24", "ef3340"))),
        ("at", "aut", horizontal(*hexes("ed2939", "ffffff", "ed2939"))),
        ("ch", "che", swiss), ("ie", "irl", vertical(*hexes("169b62", "ffffff", "ff883e"))),
        ("se", "swe", nordic(g.hexc("006aa7"), g.hexc("fecc00"))),
        ("no", "nor", nordic(g.hexc("ba0c2f"), g.WHITE, g.hexc("00205b"))),
        ("dk", "dnk", nordic(g.hexc("c8102e"), g.WHITE)),
        ("fi", "fin", nordic(g.WHITE, g.hexc("002f6c"))),
        ("is", "isl", nordic(g.hexc("02529c"), g.WHITE, g.hexc("dc1e35"))),
        ("pl", "pol", horizontal(*hexes("ffffff", "dc143c"))),
        ("ua", "ukr", horizontal(*hexes("0057b7", "ffd700"))),
        ("ru", "rus", horizontal(*hexes("ffffff", "0039a6", "d52b1e"))),
        ("hu", "hun", horizontal(*hexes("cd2a3e", "ffffff", "436f4d"))),
        ("ro", "rou", vertical(*hexes("002b7f", "fcd116", "ce1126"))),
        ("id", "idn", horizontal(*hexes("ce1126", "ffffff"))),
        ("th", "tha", horizontal(*hexes("a51931", "f4f5f8", "2d2a4a", "f4f5f8", "a51931"),
                                 weights=[1, 1, 2, 1, 1])),
        ("vn", "vnm", star_on(g.hexc("da251d"), g.hexc("ffff00"))),
        ("cn", "chn", star_on(g.hexc("de2910"), g.hexc("ffde00"), cx=18, cy=18, r=10, small=True)),
        ("tr", "tur", turkey), ("br", "bra", brazil), ("in", "ind", india), ("ca", "can", canada),
        ("mx", "mex", vertical(*hexes("006847", "ffffff", "ce1126"))),
        ("ng", "nga", vertical(*hexes("008751", "ffffff", "008751"))),
        ("bd", "bgd", disc(g.hexc("006a4e"), g.hexc("f42a41"), r=16, dx=-6)),
    ]


def flag_canvas(draw):
    c = g.canvas_for(W, H)
    draw(c)
    # A thin navy edge keeps white flags apart from the white rows.
    c.fill(g.Cut(g.RoundRect(0, 0, W, H, 0), g.RoundRect(2, 2, W - 2, H - 2, 0)), g.NAVY)
    return c


def row_top():
    # The podium rows: a warm gold band.
    w, h = 96, 96
    c = g.canvas_for(w, h)
    c.fill(g.RoundRect(4, 4, w - 4, h - 4, 26), g.hexc("ffe9a8"))
    return c, (30, 30, 30, 30)


def row_mine():
    # The player's own row: a teal frame over whatever band the row has.
    w, h = 96, 96
    c = g.canvas_for(w, h)
    c.fill(g.Cut(g.RoundRect(2, 2, w - 2, h - 2, 28), g.RoundRect(8, 8, w - 8, h - 8, 22)), g.TEAL)
    return c, (30, 30, 30, 30)


def country_sprites():
    """Every sprite of the country atlas as kit.Sprite objects, in a fixed order."""
    out = [g.Sprite(PREFIX + "neutral", flag_canvas(neutral))]
    for two, three, draw in flags():
        art = flag_canvas(draw)
        out.append(g.Sprite(PREFIX + two, art))
        out.append(g.Sprite(PREFIX + three, art))
    for name, (art, border) in (("rank_top_bg", row_top()), ("rank_my_bg", row_mine())):
        out.append(g.Sprite(name, art, border))
    return out
