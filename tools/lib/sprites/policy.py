"""The lobby's policy card art for the HUD atlas: an empty check box and the tick that fills it.

hud.hud_sprites() adds these; they are drawn with its shapes and palette, so the card
matches the rest of the HUD. Both are the same size, so the tick lies exactly over its box.
Plain arithmetic in a fixed order, like the rest.
"""

from . import kit as g

SIZE = 72  # pixels per side


def check_box():
    # White on the navy card, with a rim that still reads on a white panel.
    c = g.canvas_for(SIZE, SIZE)
    face = g.RoundRect(8, 8, SIZE - 8, SIZE - 8, 12)
    c.fill(g.Grow(face, 4), g.NAVY_DARK)
    c.fill(face, g.vgrad(8, SIZE - 8, g.hexc("dbe2ee"), g.WHITE))
    return c


def check_mark():
    c = g.canvas_for(SIZE, SIZE)
    m = SIZE / 2.0
    g.icon_check(c, m, m, SIZE * 0.42, g.GREEN_DARK, width=0.2)
    g.icon_check(c, m, m - 1.5, SIZE * 0.42, g.GREEN, width=0.15)
    return c


def policy_sprites():
    """The card's sprites as (name, canvas) pairs, in a fixed order."""
    return [("check_box", check_box()), ("check_mark", check_mark())]
