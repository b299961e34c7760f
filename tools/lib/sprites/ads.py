"""The house ads' art: the posters of the splash, interstitial and rewarded-video ads, the
close control over them and the notice popup's video icon, in their own atlas (atlas_house_ads).

tools/gen_sprites.py writes it; the shapes and palette are the kit's own, so the ads look like
the rest of the game. Plain arithmetic in a fixed order, like the rest.
"""

from . import kit as g
POSTER_W, POSTER_H = 320, 480  # drawn at half the overlay's reference size


def waves(c, frame, y, colour, amp=10.0, step=40.0):
    # A band of round crests from y down to the bottom.
    pts = [(0.0, float(POSTER_H))]
    x = 0.0
    while x <= POSTER_W:
        pts.append((x, y))
        pts.append((x + step / 2.0, y - amp))
        x += step
    pts.append((float(POSTER_W), float(POSTER_H)))
    c.fill(g.Clip(frame, g.Polygon(pts)), colour)


def poster(sky_top, sky_bottom, sun, sea, sea_dark, badge):
    c = g.canvas_for(POSTER_W, POSTER_H)
    frame = g.RoundRect(4, 4, POSTER_W - 4, POSTER_H - 4, 28)
    c.fill(frame, g.vgrad(0, POSTER_H, sky_top, sky_bottom))
    c.fill(g.Clip(frame, g.Circle(POSTER_W * 0.72, POSTER_H * 0.28, 54)), sun)
    c.fill(g.Clip(frame, g.Circle(POSTER_W * 0.72, POSTER_H * 0.28, 74)), (1, 1, 1, 0.18))
    waves(c, frame, POSTER_H * 0.58, sea)
    waves(c, frame, POSTER_H * 0.7, sea_dark, amp=8.0, step=32.0)
    g.icon_boat(c, POSTER_W * 0.36, POSTER_H * 0.55, 70, g.WHITE)
    # A jump board on the right and the boat's spray behind it.
    c.fill(g.Polygon([(POSTER_W * 0.62, POSTER_H * 0.66), (POSTER_W * 0.92, POSTER_H * 0.66),
                      (POSTER_W * 0.92, POSTER_H * 0.58)]), g.ORANGE)
    for i in range(5):
        c.fill(g.Circle(POSTER_W * (0.12 - 0.02 * i), POSTER_H * (0.6 + 0.02 * i), 9 - i), (1, 1, 1, 0.8))
    badge(c, POSTER_W / 2.0, POSTER_H * 0.86)
    return c


def play_badge():
    def draw(c, cx, cy):
        g.glossy(c, g.RoundRect(cx - 100, cy - 34, cx + 100, cy + 30, 30), g.GREEN, g.GREEN_DARK)
        g.icon_play(c, cx, cy - 2, 26, g.WHITE)
    return draw


def coin_badge():
    def draw(c, cx, cy):
        g.glossy(c, g.RoundRect(cx - 100, cy - 34, cx + 100, cy + 30, 30), g.YELLOW, g.YELLOW_DARK)
        g.icon_coin(c, cx - 30, cy - 2, 22)
        g.icon_coin(c, cx + 30, cy - 2, 22)
    return draw


def close_button():
    c = g.canvas_for(88, 88)
    face = g.Circle(44, 42, 34)
    g.glossy(c, face, g.hexc("2a3c6e"), g.NAVY_DARK, outline=g.WHITE, lip=3.0)
    g.icon_close(c, 44, 40, 30, g.WHITE)
    return c


def video_icon():
    c = g.canvas_for(110, 110)
    g.glossy(c, g.Circle(55, 52, 46), g.MAGENTA, g.MAGENTA_DARK, lip=4.0)
    g.icon_video(c, 58, 50, 34, g.WHITE)
    return c


def ad_sprites():
    """The atlas' sprites as kit.Sprite objects, in a fixed order."""
    art = [
        ("house_ad_splash", poster(g.hexc("ff9a5a"), g.hexc("ffe2a8"), g.hexc("fff1c1"), g.hexc("3aa0ff"),
                                   g.BLUE_DARK, play_badge())),
        ("house_ad_interstitial", poster(g.hexc("1d7fd8"), g.hexc("9fe6ff"), g.YELLOW, g.TEAL, g.TEAL_DARK,
                                         play_badge())),
        ("house_ad_reward", poster(g.hexc("5b2a9c"), g.hexc("d98cf0"), g.hexc("ffd43b"), g.hexc("3aa0ff"),
                                   g.BLUE_DARK, coin_badge())),
        ("house_ad_close", close_button()),
        ("icon_video_big", video_icon()),
    ]
    return [g.Sprite(name, canvas) for name, canvas in art]
