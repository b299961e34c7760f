"""The upgrade shop's 2D art, packed into ui_hud by tools/gen_sprites.py.

White faces are tinted by the game (the tab and body by the stat's colour, the arrow by the
button state), so they are drawn light with a navy outline that keeps them readable. Plain
arithmetic in a fixed order: two runs write identical bytes.
"""

from . import kit as g
def shop_sprites():
    """The shop's sprites, by the names the shop prefab uses."""
    return [
        g.Sprite("shop_tab", *tab()),
        g.Sprite("shop_tab_dim", *tab_dim()),
        g.Sprite("shop_body", *body()),
        g.Sprite("shop_title_bar", *title_bar()),
        g.Sprite("shop_btn_buy", *buy_button()),
        g.Sprite("shop_btn_cover", *button_cover()),
        g.Sprite("shop_btn_video", *video_button()),
        g.Sprite("shop_up_arrow", up_arrow()),
        g.Sprite("shop_video_marker", video_marker()),
    ]


# A tab is open at the bottom, where it joins the body below it.
def tab_shape(w, h):
    return g.Clip(g.RoundRect(6, 6, w - 6, h + 40, 28), g.RoundRect(0, 0, w, h, 0))


def tab():
    w, h = 128, 104
    c = g.canvas_for(w, h)
    c.fill(g.Clip(g.Grow(g.RoundRect(6, 6, w - 6, h + 40, 28), 4), g.RoundRect(0, 0, w, h, 0)),
           g.NAVY)
    c.fill(tab_shape(w, h), g.vgrad(6, h, g.WHITE, g.hexc("e8ecf4")))
    c.fill(g.Clip(tab_shape(w, h), g.RoundRect(0, 0, w, 30, 0)), g.GLOSS)
    return c, (40, 8, 40, 40)


def tab_dim():
    w, h = 128, 104
    c = g.canvas_for(w, h)
    c.fill(tab_shape(w, h), (0.05, 0.08, 0.2, 0.45))
    return c, (40, 8, 40, 40)


def body():
    w, h = 128, 128
    c = g.canvas_for(w, h)
    shape = g.RoundRect(6, -40, w - 6, h - 12, 30)
    clip = g.RoundRect(0, 0, w, h, 0)
    c.fill(g.Clip(g.Moved(shape, 0, 6), clip), g.SHADOW, blur=3.0)
    c.fill(g.Clip(g.Grow(shape, 4), clip), g.NAVY)
    c.fill(g.Clip(shape, clip), g.WHITE)
    return c, (40, 44, 40, 8)


def title_bar():
    w, h = 96, 56
    c = g.canvas_for(w, h)
    c.fill(g.RoundRect(4, 4, w - 4, h - 4, 18), g.WHITE)
    c.fill(g.RoundRect(4, h - 14, w - 4, h - 4, 8), (0.0, 0.0, 0.0, 0.12))
    return c, (24, 20, 24, 20)


def buy_button():
    # A navy band on top carries the white caption; the cream face below, the gold price.
    w, h = 160, 120
    c = g.canvas_for(w, h)
    face = g.RoundRect(8, 6, w - 8, h - 20, 30)
    g.glossy(c, face, g.hexc("fffaf0"), g.hexc("d9c9a8"))
    c.fill(g.Clip(face, g.RoundRect(0, 0, w, 44, 0)), g.NAVY)
    return c, (44, 44, 44, 46)


def button_cover():
    w, h = 160, 120
    c = g.canvas_for(w, h)
    c.fill(g.Grow(g.RoundRect(8, 6, w - 8, h - 20, 30), 4), (0.35, 0.37, 0.42, 0.45))
    return c, (44, 44, 44, 40)


def video_button():
    w, h = 160, 120
    c = g.canvas_for(w, h)
    g.glossy(c, g.RoundRect(8, 6, w - 8, h - 20, 30), g.GREEN, g.GREEN_DARK)
    return c, (44, 44, 44, 40)


def up_arrow():
    c = g.canvas_for(48, 56)
    arrow = g.Polygon([(24, 4), (44, 26), (32, 26), (32, 50), (16, 50), (16, 26), (4, 26)])
    c.fill(g.Grow(arrow, 3.0), g.WHITE)
    return c


def video_marker():
    size = 56
    c = g.canvas_for(size, size)
    m = size / 2.0
    g.glossy(c, g.Circle(m, m - 2, m - 8), g.ORANGE, g.ORANGE_DARK, outline_w=3.0, lip=3.0,
             shadow=False)
    g.icon_video(c, m, m - 2, m * 0.55, g.WHITE)
    return c
