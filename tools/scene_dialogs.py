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

import scene_patch

NAVY_TEXT = [0.11, 0.17, 0.33, 1]
WHITE = [1, 1, 1, 1]
GREY_TEXT = [0.45, 0.5, 0.6, 1]
YELLOW_TEXT = [1.0, 0.85, 0.2, 1]
# Captions on the bright, glossy buttons are navy: white on them reads at under 2:1.
CAPTION = NAVY_TEXT
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
MIDDLE_RIGHT = 5

DIALOGS = ("Setting", "Pause", "Quit", "Review")
LOBBY_ADDED = ("btn_setting", "Cheat")
IN_GAME_ADDED = ("btn_pause", "hints")


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
                "anchored_position": [0, 0], "size_delta": [0, 0]}
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "anchored_position": list(pos), "size_delta": list(size)}


def image(sprite, raycast=False, color=None):
    c = {"type": "Image", "sprite": sprite, "raycast_target": raycast}
    if color:
        c["color"] = color
    return c


def text(value, size, color=NAVY_TEXT, align=MIDDLE_CENTER):
    return {"type": "Text", "text": value, "font_size": size, "alignment": align, "color": color,
            "rich_text": False}


# Dialog captions: English, or Korean on a Korean device, as the scene's other captions.
KOREAN = {
    "SETTINGS": "설정", "SOUND": "사운드", "VIBRATION": "진동", "ACHIEVEMENTS": "업적",
    "LEADERBOARDS": "리더보드", "GAME CENTER": "게임 센터", "RATE US": "평가하기", "PAUSED": "일시정지",
    "The run waits for you": "레이스가 기다리고 있어요", "RESUME": "계속하기", "HOME": "홈", "QUIT": "종료",
    "Leave the game now?": "게임을 종료할까요?", "NO": "아니오", "YES": "예", "ENJOYING THE RIDE?": "재미있나요?",
    "Would you rate us in the store?": "스토어에서 평가해 주시겠어요?", "RATE NOW": "평가하기", "LATER": "나중에",
}


def localized(default):
    return {"type": "MiniLocalizeText", "Str_Default": default, "Str_KR": KOREAN[default]}


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def label(name, key, default, size, pos=(0, 0), box=(0, 0), color=NAVY_TEXT, align=MIDDLE_CENTER,
          anchor=(0.5, 0.5), stretch=False):
    del key  # named for readers of this script; the captions are not keyed
    return node(name, [rect(anchor, pos, box, stretch=stretch), text(default, size, color, align),
                       localized(default)])


def button(path, name, sprite, pos, size, children=None, anchor=(0.5, 0.5), active=True):
    return node(name, [rect(anchor, pos, size), image(sprite, True), {"type": "Button", "target_graphic": path + "/" + name}],
                children, active)


def dim():
    # Takes every touch that misses the panel, so nothing behind a dialog reacts.
    return node("dim", [rect(stretch=True), image("overlay_dim", True, [0, 0, 0, 0.6])])


def title(key, default, panel_w):
    return node("title", [rect((0.5, 1), (0, -10), (panel_w - 60, 96)), image("dialog_title")],
                [label("caption", key, default, 46, stretch=True, color=WHITE)])


def switch_row(panel, name, y, icon, key, default):
    row = panel + "/" + name
    return node(name, [rect((0.5, 0.5), (0, y), (520, 112)), image("dialog_row")], [
        node("icon", [rect((0, 0.5), (62, 0), (72, 72)), image(icon)]),
        label("label", key, default, 40, (210, 0), (220, 80), align=MIDDLE_LEFT, anchor=(0, 0.5)),
        button(row, "opt_on", "toggle_on", (-90, 0), (136, 72), anchor=(1, 0.5)),
        button(row, "opt_off", "toggle_off", (-90, 0), (136, 72), anchor=(1, 0.5), active=False),
    ])


def icon_with_caption(group, name, sprite, x, key, default):
    return button(group, name, sprite, (x, 20), (128, 138), [
        label("caption", key, default, 26, (0, -96), (220, 40), anchor=(0.5, 0.5))])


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
            title("setting_title", "SETTINGS", 620),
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
                label("caption", "setting_rate_us", "RATE US", 44, (30, 4), (300, 80), color=CAPTION)]),
            node("txt_ver", [rect((0.5, 0), (0, 46), (500, 40)), text("VER : ", 28, GREY_TEXT)]),
        ]),
    ], active=False)
    return dlg


def wide_button(panel, name, sprite, y, key, default, icon=None, x=0, w=420):
    children = [label("caption", key, default, 48, (24 if icon else 0, 4), (w - 120, 90), color=CAPTION)]
    if icon:
        children.insert(0, node("icon", [rect((0, 0.5), (64, 4), (76, 80)), image(icon)]))
    return button(panel, name, sprite, (x, y), (w, 124), children)


def pause_dlg():
    panel = "Canvas/Pause/panel"
    return node("Pause", [rect(stretch=True), {"type": "PauseDlg", "btn_resume_": panel + "/btn_resume",
                                                "btn_home_": panel + "/btn_home"}], [
        dim(),
        node("panel", [rect((0.5, 0.5), (0, 20), (580, 560)), image("panel_dialog")], [
            title("pause_title", "PAUSED", 580),
            label("txt_info", "pause_info", "The run waits for you", 36, (0, 120), (520, 60)),
            wide_button(panel, "btn_resume", "btn_collect", -5, "pause_resume", "RESUME", "btn_resume"),
            wide_button(panel, "btn_home", "btn_double", -160, "pause_home", "HOME", "btn_home"),
        ]),
    ], active=False)


def quit_dlg():
    panel = "Canvas/Quit/panel"
    return node("Quit", [rect(stretch=True), {"type": "QuitDlg", "btn_yes_": panel + "/btn_yes",
                                               "btn_close_": panel + "/btn_close"}], [
        dim(),
        node("panel", [rect((0.5, 0.5), (0, 20), (580, 500)), image("panel_dialog")], [
            title("quit_title", "QUIT", 580),
            node("icon", [rect((0.5, 0.5), (0, 95), (110, 120)), image("btn_exit")]),
            label("txt_info", "quit_info", "Leave the game now?", 40, (0, -20), (520, 70)),
            wide_button(panel, "btn_close", "btn_grey", -150, "quit_no", "NO", x=-128, w=230),
            wide_button(panel, "btn_yes", "btn_red", -150, "quit_yes", "YES", x=128, w=230),
        ]),
    ], active=False)


def review_dlg():
    panel = "Canvas/Review/panel"
    return node("Review", [rect(stretch=True), {"type": "ReviewDlg", "btn_yes_": panel + "/btn_yes",
                                                 "btn_no_": panel + "/btn_no", "btn_later_": panel + "/btn_later"}], [
        dim(),
        node("panel", [rect((0.5, 0.5), (0, 20), (600, 660)), image("panel_dialog")], [
            title("review_title", "ENJOYING THE RIDE?", 600),
            node("stars", [rect((0.5, 0.5), (0, 150), (300, 100))], [
                node("star%d" % i, [rect((0.5, 0.5), ((i - 1) * 100, 0), (96, 96)), image("icon_star_big")])
                for i in range(3)]),
            label("txt_info", "review_info", "Would you rate us in the store?", 36, (0, 50), (540, 70)),
            wide_button(panel, "btn_yes", "btn_collect", -60, "review_yes", "RATE NOW", w=440),
            wide_button(panel, "btn_later", "btn_grey", -200, "review_later", "LATER", x=-112, w=216),
            wide_button(panel, "btn_no", "btn_grey", -200, "review_no", "NO", x=112, w=216),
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
        hint("gauge", -140), hint("flight", 40), hint("landing", 40),
    ])


def child(parent, name):
    for c in parent.get("children", []):
        if c["name"] == name:
            return c
    raise SystemExit("scene_dialogs: no {0} under {1}".format(name, parent["name"]))


def replace_children(parent, names, new_nodes, before=None):
    kids = [c for c in parent.get("children", []) if c["name"] not in names]
    at = len(kids)
    if before:
        at = next((i for i, c in enumerate(kids) if c["name"] == before), len(kids))
    parent["children"] = kids[:at] + new_nodes + kids[at:]


def patch(scene):
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    replace_children(canvas, DIALOGS, [setting_dlg(), review_dlg(), pause_dlg(), quit_dlg()], before="ui_camera")
    replace_children(child(canvas, "Lobby"), LOBBY_ADDED, [
        button("Canvas/Lobby", "btn_setting", "btn_settings", (70, -80), (104, 112), anchor=(0, 1)), cheat_ui()])
    replace_children(child(canvas, "InGame"), IN_GAME_ADDED, [
        hints(), button("Canvas/InGame", "btn_pause", "btn_pause", (70, -80), (104, 112), anchor=(0, 1))],
        before="Bottom")
    hub = next(c for c in canvas["components"] if c["type"] == "InGameUIMgr")
    hub.update({"quit_dlg_": "Canvas/Quit", "pause_dlg_": "Canvas/Pause", "review_dlg_": "Canvas/Review",
                "setting_dlg_": "Canvas/Setting", "cheat_": "Canvas/Lobby/Cheat",
                "btn_setting_": "Canvas/Lobby/btn_setting", "btn_pause_": "Canvas/InGame/btn_pause"})


def main(argv=None):
    return scene_patch.run("scene_dialogs", __doc__, patch, argv)


if __name__ == "__main__":
    sys.exit(main())
