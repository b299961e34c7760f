"""The HUD atlas (ui_hud): every HUD sprite by the name the game code uses, from the kit's pieces
and the screens' own art modules.
"""

from . import dialogs, moregames, policy, shop, skins
from .kit import (BLUE, BLUE_DARK, GREEN, GREEN_DARK, GREY_DARK, MAGENTA, MAGENTA_DARK, NAVY, NAVY_DARK,
                   ORANGE, ORANGE_DARK, RED, RED_DARK, Sprite, TEAL, TEAL_DARK, WHITE, YELLOW, YELLOW_DARK,
                   badge, badge_new, badge_new_record, bar, button_9slice, coin_icon, dist_marker,
                   emblem_boat, emblem_crown, gauge_bg, gauge_needle, gauge_ring, gold_counter_bg, hexc,
                   icon_boat, icon_button, icon_check, icon_close, icon_gear, icon_pause, icon_play,
                   icon_question, icon_speaker, icon_sprite, icon_trophy, icon_vibrate, icon_video,
                   limit_particle, lock_sprite, overlay_dim, panel, popup_crazy, popup_good, popup_ok,
                   popup_perfect, tab, tile, toggle, up_boost, up_bounce, up_offline, up_speed,
                   upgrade_arrow, upgrade_icon)


def hud_sprites():
    """Every HUD sprite, by the name the game code uses."""
    s = []

    def add(name, canvas_or_pair):
        if isinstance(canvas_or_pair, tuple):
            s.append(Sprite(name, canvas_or_pair[0], canvas_or_pair[1]))
        else:
            s.append(Sprite(name, canvas_or_pair))

    add("gauge_bg", gauge_bg())
    add("gauge_fill", gauge_ring(TEAL, TEAL_DARK))
    add("gauge_perfect", gauge_ring(YELLOW, ORANGE, glow=(1.0, 0.9, 0.3, 0.6)))
    add("gauge_crazy", gauge_ring(MAGENTA, MAGENTA_DARK, glow=(1.0, 0.3, 0.9, 0.6)))
    add("gauge_needle", gauge_needle())
    add("limit_particle", limit_particle())
    add("dist_bar_bg", bar(NAVY, NAVY_DARK, back=True))
    add("dist_bar_cur", bar(TEAL, TEAL_DARK))
    add("dist_bar_best", bar(YELLOW, ORANGE))
    add("dist_marker_cur", dist_marker(TEAL, TEAL_DARK, emblem_boat))
    add("dist_marker_best", dist_marker(ORANGE, ORANGE_DARK, emblem_crown))
    add("gold_counter_bg", gold_counter_bg())
    add("icon_coin", coin_icon())
    add("btn_start", button_9slice(ORANGE, ORANGE_DARK, 200, 140, 44))
    add("btn_collect", button_9slice(GREEN, GREEN_DARK))
    add("btn_double", button_9slice(ORANGE, ORANGE_DARK))
    add("btn_upgrade", button_9slice(YELLOW, YELLOW_DARK))
    add("btn_upgrade_disabled", button_9slice(hexc("c3c9d6"), GREY_DARK))
    add("btn_blue", button_9slice(BLUE, BLUE_DARK))
    add("btn_settings", icon_button(icon_gear, BLUE, BLUE_DARK))
    add("btn_pause", icon_button(icon_pause, BLUE, BLUE_DARK))
    add("btn_close", icon_button(icon_close, RED, RED_DARK, size=96))
    add("btn_ranking", icon_button(icon_trophy, YELLOW, YELLOW_DARK))
    add("btn_boat_select", icon_button(icon_boat, TEAL, TEAL_DARK))
    add("btn_play", icon_button(icon_play, GREEN, GREEN_DARK))
    add("icon_video", badge(ORANGE, ORANGE_DARK, icon_video))
    add("icon_check", badge(GREEN, GREEN_DARK, icon_check))
    add("icon_random", upgrade_icon(lambda c, x, y, r: icon_question(c, x, y, r * 1.2, WHITE), TEAL))
    add("icon_lock", lock_sprite())
    add("icon_sound_on", icon_sprite(lambda c, x, y, r: icon_speaker(c, x, y, r, WHITE, True)))
    add("icon_sound_off", icon_sprite(lambda c, x, y, r: icon_speaker(c, x, y, r, WHITE, False)))
    add("icon_vibrate", icon_sprite(lambda c, x, y, r: icon_vibrate(c, x, y, r, WHITE)))
    add("icon_upgrade_arrow", upgrade_arrow())
    add("icon_speed", upgrade_icon(up_speed, hexc("f5575d")))
    add("icon_boost", upgrade_icon(up_boost, hexc("fe9a3f")))
    add("icon_bounce", upgrade_icon(up_bounce, hexc("24b58f")))
    add("icon_offline", upgrade_icon(up_offline, hexc("a855f7")))
    add("toggle_on", toggle(True))
    add("toggle_off", toggle(False))
    add("panel_white", panel(WHITE, hexc("c8d3e6")))
    add("panel_navy", panel(hexc("2a3c6e"), NAVY_DARK, outline=NAVY_DARK))
    add("panel_dialog", panel(WHITE, hexc("c8d3e6"), w=160, h=160, header=TEAL))
    add("tile_selected", tile(True))
    add("tile_unselected", tile(False))
    add("tab_selected", tab(True))
    add("tab_unselected", tab(False))
    add("overlay_dim", overlay_dim())
    add("popup_ok", popup_ok())
    add("popup_good", popup_good())
    add("popup_perfect", popup_perfect())
    add("popup_crazy", popup_crazy())
    add("badge_new_record", badge_new_record())
    add("badge_new", badge_new())
    add("badge_in_use", badge(GREEN, GREEN_DARK, lambda c, x, y, r, col: icon_check(c, x, y, r, col, 0.2)))
    skins.skin_sprites(add)
    for name, art in dialogs.dialog_sprites():
        add(name, art)
    for name, art in moregames.moregame_sprites():
        add(name, art)
    for name, art in policy.policy_sprites():
        add(name, art)
    s.extend(shop.shop_sprites())
    return s
