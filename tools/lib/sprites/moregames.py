"""The more-games popup's art for the HUD atlas: its frame (a 9-slice panel with a teal header
band that holds the title) and its round close button.

hud.hud_sprites() adds these, drawn with its shapes and palette so the popup matches the
dialogs. Plain arithmetic in a fixed order, like the rest.
"""

from . import kit as g


def frame():
    # Navy body, teal header; the 9-slice keeps the header band 112 px tall at any height.
    w, h = 192, 224
    c = g.canvas_for(w, h)
    shape = g.RoundRect(8, 6, w - 8, h - 14, 40)
    c.fill(g.Moved(shape, 0, 6), g.SHADOW, blur=3.0)
    c.fill(g.Grow(shape, 4), g.NAVY_DARK)
    c.fill(g.Moved(g.Grow(shape, -2), 0, 4), g.NAVY_DARK)
    body = g.Clip(shape, g.Moved(shape, 0, -6))
    c.fill(body, g.hexc("2a3c6e"))
    c.fill(g.Clip(body, g.RoundRect(0, 0, w, 112, 0)), g.TEAL_DARK)
    c.fill(g.Clip(body, g.RoundRect(0, 104, w, 112, 0)), g.TEAL)
    return c, (56, 56, 56, 120)  # left, bottom, right, top


def moregame_sprites():
    """The popup's sprites as (name, canvas or (canvas, border)) pairs, in a fixed order."""
    return [
        ("moregame_frame", frame()),
        ("moregame_close", g.icon_button(g.icon_close, g.RED, g.RED_DARK, size=96)),
    ]
