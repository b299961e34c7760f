"""The dialogs' own art for the HUD atlas: answer buttons, the dialog title ribbon and the icons
of the settings, pause, quit and review dialogs and of the developer panel.

hud.hud_sprites() adds these; they are drawn with its shapes and palette, so the
dialogs match the rest of the HUD. Plain arithmetic in a fixed order, like the rest.
"""

from . import kit as g


def icon_home(c, cx, cy, r, colour):
    roof = g.Polygon([(cx, cy - r * 0.95), (cx + r * 0.95, cy - r * 0.05), (cx - r * 0.95, cy - r * 0.05)])
    body = g.RoundRect(cx - r * 0.62, cy - r * 0.25, cx + r * 0.62, cy + r * 0.8, r * 0.08)
    door = g.RoundRect(cx - r * 0.2, cy + r * 0.2, cx + r * 0.2, cy + r * 0.85, r * 0.06)
    c.fill(g.Cut(g.Union(roof, body), door), colour)


def icon_star(c, cx, cy, r, colour):
    c.fill(g.Polygon(g.star(cx, cy + r * 0.06, r, r * 0.45, 5)), colour)


def icon_podium(c, cx, cy, r, colour):
    # Leaderboards: three steps, the winner in the middle.
    c.fill(g.Union(g.RoundRect(cx - r * 0.95, cy - r * 0.05, cx - r * 0.35, cy + r * 0.8, r * 0.06),
                   g.RoundRect(cx - r * 0.3, cy - r * 0.55, cx + r * 0.3, cy + r * 0.8, r * 0.06),
                   g.RoundRect(cx + r * 0.35, cy + r * 0.2, cx + r * 0.95, cy + r * 0.8, r * 0.06)), colour)
    icon_star(c, cx, cy - r * 0.85, r * 0.28, colour)


def icon_medal(c, cx, cy, r, colour):
    # Achievements: a medal on its ribbon.
    ribbon = g.Union(g.Polygon([(cx - r * 0.55, cy - r), (cx - r * 0.15, cy - r), (cx + r * 0.2, cy - r * 0.1),
                                (cx - r * 0.15, cy - r * 0.05)]),
                     g.Polygon([(cx + r * 0.55, cy - r), (cx + r * 0.15, cy - r), (cx - r * 0.2, cy - r * 0.1),
                                (cx + r * 0.15, cy - r * 0.05)]))
    c.fill(ribbon, colour)
    c.fill(g.Ring(cx, cy + r * 0.3, r * 0.3, r * 0.6), colour)
    icon_star(c, cx, cy + r * 0.3, r * 0.28, colour)


def icon_exit(c, cx, cy, r, colour):
    # Leaving: a door with an arrow out of it.
    frame = g.Cut(g.RoundRect(cx - r * 0.85, cy - r * 0.85, cx + r * 0.2, cy + r * 0.85, r * 0.1),
                  g.RoundRect(cx - r * 0.65, cy - r * 0.65, cx + r * 0.2, cy + r * 0.65, 0))
    c.fill(frame, colour)
    c.fill(g.Segment(cx - r * 0.25, cy, cx + r * 0.55, cy, r * 0.14), colour)
    c.fill(g.Polygon([(cx + r * 0.95, cy), (cx + r * 0.45, cy - r * 0.45), (cx + r * 0.45, cy + r * 0.45)]), colour)


def title_ribbon():
    # A navy banner across the top of a dialog, stretched to the panel's width.
    w, h = 160, 96
    c = g.canvas_for(w, h)
    g.glossy(c, g.RoundRect(8, 8, w - 8, h - 18, 30), g.hexc("2a3c6e"), g.NAVY_DARK, outline=g.NAVY_DARK, lip=5.0)
    return c, (44, 40, 44, 40)


def row_strip():
    # The light band behind one settings row.
    w, h = 96, 96
    c = g.canvas_for(w, h)
    c.fill(g.RoundRect(4, 4, w - 4, h - 4, 26), g.hexc("e9eef7"))
    return c, (30, 30, 30, 30)


def dialog_sprites():
    """The dialogs' sprites as (name, canvas or (canvas, border)) pairs, in a fixed order."""
    return [
        ("btn_red", g.button_9slice(g.CORAL, g.RED_DARK)),
        ("btn_green", g.button_9slice(g.GREEN, g.GREEN_DARK)),
        ("btn_grey", g.button_9slice(g.hexc("c3c9d6"), g.GREY_DARK)),
        ("btn_home", g.icon_button(icon_home, g.ORANGE, g.ORANGE_DARK)),
        ("btn_resume", g.icon_button(g.icon_play, g.GREEN, g.GREEN_DARK)),
        ("btn_rate", g.icon_button(icon_star, g.YELLOW, g.YELLOW_DARK)),
        ("btn_achievements", g.icon_button(icon_medal, g.MAGENTA, g.MAGENTA_DARK)),
        ("btn_leader_boards", g.icon_button(icon_podium, g.TEAL, g.TEAL_DARK)),
        ("btn_exit", g.icon_button(icon_exit, g.RED, g.RED_DARK)),
        ("dialog_title", title_ribbon()),
        ("dialog_row", row_strip()),
        ("icon_star_big", g.icon_sprite(lambda c, x, y, r: icon_star(c, x, y, r * 1.3, g.YELLOW), size=96)),
    ]
