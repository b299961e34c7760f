#!/usr/bin/env python3
"""Adds the dialogs, the developer panel and the first-run hints to the game scene.

    python3 tools/scene_dialogs.py [--scene resources/Scene/in_game.json]

Builds the settings, pause, quit and review dialogs, the lobby's settings button, the run's
pause button, the developer panel (hidden unless a development setting turns it on) and the
hint labels, and wires them into the UI hub. It replaces what an earlier run of this script
added and leaves every other object as it stands, so it can run again on a scene that others
have changed. Same input, same bytes out.
"""

import sys

from lib import scene_kit as k
from lib.scene_kit import CAPTION, GREY_TEXT, MIDDLE_LEFT, NAVY_TEXT, WHITE, button, dim, image, node, rect, text

DIALOGS = ("Setting", "Pause", "Quit", "Review")
LOBBY_ADDED = ("btn_setting", "Cheat")
IN_GAME_ADDED = ("btn_pause", "hints")

T = k.Captions({
    "SETTINGS": "설정", "SOUND": "사운드", "VIBRATION": "진동", "ACHIEVEMENTS": "업적",
    "LEADERBOARDS": "리더보드", "GAME CENTER": "게임 센터", "RATE US": "평가하기", "PAUSED": "일시정지",
    "The run waits for you": "레이스가 기다리고 있어요", "RESUME": "계속하기", "HOME": "홈",
    "NO": "아니오", "ENJOYING THE RIDE?": "재미있나요?",
    "Would you rate us in the store?": "스토어에서 평가해 주시겠어요?", "RATE NOW": "평가하기", "LATER": "나중에",
})


def switch_row(panel, name, y, icon, key, default):
    row = panel + "/" + name
    return node(name, [rect((0.5, 0.5), (0, y), (520, 112)), image("dialog_row")], [
        node("icon", [rect((0, 0.5), (62, 0), (72, 72)), image(icon)]),
        T.label("label", key, default, 40, (210, 0), (220, 80), align=MIDDLE_LEFT, anchor=(0, 0.5)),
        button(row, "opt_on", "toggle_on", (-90, 0), (136, 72), anchor=(1, 0.5)),
        button(row, "opt_off", "toggle_off", (-90, 0), (136, 72), anchor=(1, 0.5), active=False),
    ])


def icon_with_caption(group, name, sprite, x, key, default):
    return button(group, name, sprite, (x, 20), (128, 138), [
        T.label("caption", key, default, 26, (0, -96), (220, 40), anchor=(0.5, 0.5))])


def setting_dlg():
    root = "Canvas/Setting"
    panel = root + "/panel"
    android = panel + "/android_group"
    ios = panel + "/ios_group"
    review = panel + "/btn_review"
    dlg = node("Setting", [rect(stretch=True), {
        "type": "SettingDlg",
        "sound_opt_on_": panel + "/sound/opt_on", "sound_opt_off_": panel + "/sound/opt_off",
        "vive_opt_on_": panel + "/vibration/opt_on", "vive_opt_off_": panel + "/vibration/opt_off",
        "ios_group_": ios, "android_group_": android, "txt_ver_": panel + "/txt_ver",
        "btn_close_": panel + "/btn_close", "btn_review_": review,
        "btn_achievements_": android + "/btn_achievements", "btn_leader_boards_": android + "/btn_leader_boards",
        "btn_game_center_": ios + "/btn_game_center"}], [
        dim(),
        node("panel", [rect((0.5, 0.5), (0, 20), (620, 860)), image("panel_dialog")], [
            T.title("setting_title", "SETTINGS", 620),
            button(panel, "btn_close", "btn_close", (-22, -22), (88, 88), anchor=(1, 1)),
            switch_row(panel, "sound", 230, "icon_sound_on", "setting_sound", "SOUND"),
            switch_row(panel, "vibration", 100, "icon_vibrate", "setting_vibration", "VIBRATION"),
            node("android_group", [rect((0.5, 0.5), (0, -70), (520, 200))], [
                icon_with_caption(android, "btn_achievements", "btn_achievements", -120, "setting_achievements",
                                  "ACHIEVEMENTS"),
                icon_with_caption(android, "btn_leader_boards", "btn_leader_boards", 120, "setting_leader_boards",
                                  "LEADERBOARDS")]),
            node("ios_group", [rect((0.5, 0.5), (0, -70), (520, 200))], [
                icon_with_caption(ios, "btn_game_center", "btn_leader_boards", 0, "setting_game_center",
                                  "GAME CENTER")], active=False),
            button(panel, "btn_review", "btn_upgrade", (0, -250), (400, 116), [
                node("icon", [rect((0, 0.5), (58, 4), (64, 64)), image("icon_star_big")]),
                T.label("caption", "setting_rate_us", "RATE US", 44, (30, 4), (300, 80), color=CAPTION)]),
            node("txt_ver", [rect((0.5, 0), (0, 46), (500, 40)), text("VER : ", 28, GREY_TEXT)]),
        ]),
    ], active=False)
    return dlg




def pause_dlg():
    panel = "Canvas/Pause/panel"
    return node("Pause", [rect(stretch=True), {"type": "PauseDlg", "btn_resume_": panel + "/btn_resume",
                                                "btn_home_": panel + "/btn_home"}], [
        dim(),
        node("panel", [rect((0.5, 0.5), (0, 20), (580, 560)), image("panel_dialog")], [
            T.title("pause_title", "PAUSED", 580),
            T.label("txt_info", "pause_info", "The run waits for you", 36, (0, 120), (520, 60)),
            T.wide_button(panel, "btn_resume", "btn_collect", -5, "pause_resume", "RESUME", "btn_resume"),
            T.wide_button(panel, "btn_home", "btn_double", -160, "pause_home", "HOME", "btn_home"),
        ]),
    ], active=False)




def review_dlg():
    panel = "Canvas/Review/panel"
    return node("Review", [rect(stretch=True), {"type": "ReviewDlg", "btn_yes_": panel + "/btn_yes",
                                                 "btn_no_": panel + "/btn_no", "btn_later_": panel + "/btn_later"}], [
        dim(),
        node("panel", [rect((0.5, 0.5), (0, 20), (600, 660)), image("panel_dialog")], [
            T.title("review_title", "ENJOYING THE RIDE?", 600),
            node("stars", [rect((0.5, 0.5), (0, 150), (300, 100))], [
                node("star%d" % i, [rect((0.5, 0.5), ((i - 1) * 100, 0), (96, 96)), image("icon_star_big")])
                for i in range(3)]),
            T.label("txt_info", "review_info", "Would you rate us in the store?", 36, (0, 50), (540, 70)),
            T.wide_button(panel, "btn_yes", "btn_collect", -60, "review_yes", "RATE NOW", w=440),
            T.wide_button(panel, "btn_later", "btn_grey", -200, "review_later", "LATER", x=-112, w=216),
            T.wide_button(panel, "btn_no", "btn_grey", -200, "review_no", "NO", x=112, w=216),
        ]),
    ], active=False)


CHEATS = [("btn_gold_add_small", "+1,000 GOLD"), ("btn_gold_add_large", "+100,000 GOLD"),
          ("btn_speed_down", "SPEED -1"), ("btn_boost_down", "BOOST -1"), ("btn_bounce_down", "BOUNCE -1"),
          ("btn_offline_down", "OFFLINE -1"), ("btn_level_up", "LEVEL +1"), ("btn_level_down", "LEVEL -1"),
          ("btn_best_score_del", "CLEAR BEST")]


def cheat_ui():
    root = "Canvas/Lobby/Cheat"
    group = root + "/group"
    fields = {"type": "CheatUI", "group_": group, "btn_cheat_open_": root + "/btn_open"}
    buttons = []
    for i, (name, words) in enumerate(CHEATS):
        fields[name + "_"] = group + "/" + name
        buttons.append(button(group, name, "btn_grey", (0, -40 - i * 78), (300, 72),
                              [node("caption", [rect(stretch=True), text(words, 28, NAVY_TEXT)])], anchor=(0.5, 1)))
    # A developer aid: plain labels, no translations.
    return node("Cheat", [rect(stretch=True), fields], [
        button(root, "btn_open", "btn_grey", (70, -210), (110, 64),
               [node("caption", [rect(stretch=True), text("DEV", 28, NAVY_TEXT)])], anchor=(0, 1)),
        node("group", [rect((0, 1), (180, -260), (320, 40 + 78 * len(CHEATS)), pivot=(0, 1)), image("panel_navy")],
             buttons),
    ])


def hint(name, y):
    # The hint component words the label from its language key when it shows.
    return node(name, [rect((0.5, 0.5), (0, y), (680, 116)), image("panel_navy", color=[1, 1, 1, 0.85])], [
        node("txt", [rect(stretch=True), text("", 28, WHITE)])], active=False)


def hints():
    root = "Canvas/InGame/hints"
    return node("hints", [rect(stretch=True), {"type": "FirstRunHintUI", "hint_gauge_": root + "/gauge",
                                                "hint_flight_": root + "/flight", "hint_landing_": root + "/landing"}], [
        # In the air the gauge is gone and the boat rides the middle: the air hints take the
        # gauge's place, clear of the boat and its balance ring.
        hint("gauge", -140), hint("flight", -430), hint("landing", -430),
    ])






def patch(scene):
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    k.replace_children(canvas, DIALOGS, [setting_dlg(), review_dlg(), pause_dlg(), k.quit_dlg("Canvas/Quit")], before="ui_camera")
    k.replace_children(k.child(canvas, "Lobby"), LOBBY_ADDED, [
        button("Canvas/Lobby", "btn_setting", "btn_settings", (70, -80), (104, 112), anchor=(0, 1)), cheat_ui()])
    k.replace_children(k.child(canvas, "InGame"), IN_GAME_ADDED, [
        hints(), button("Canvas/InGame", "btn_pause", "btn_pause", (70, -80), (104, 112), anchor=(0, 1))],
        before="Bottom")
    hub = next(c for c in canvas["components"] if c["type"] == "InGameUIMgr")
    hub.update({"quit_dlg_": "Canvas/Quit", "pause_dlg_": "Canvas/Pause", "review_dlg_": "Canvas/Review",
                "setting_dlg_": "Canvas/Setting", "cheat_": "Canvas/Lobby/Cheat",
                "btn_setting_": "Canvas/Lobby/btn_setting", "btn_pause_": "Canvas/InGame/btn_pause"})


def main(argv=None):
    return k.run("scene_dialogs", __doc__, patch, argv)


if __name__ == "__main__":
    sys.exit(main())
