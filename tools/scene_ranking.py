#!/usr/bin/env python3
"""Adds the ranking dialog and the lobby's ranking button to the game scene.

    python3 tools/scene_ranking.py [--scene resources/Scene/in_game.json]

Builds the dialog (top list with its template row, the player's own record, the network error
line and the sign-in button), puts the ranking button in the lobby's bottom-left corner opposite
the skin button, and wires both into the UI hub. It replaces what an earlier run added and leaves
every other object as it stands, so it can run again. Same input, same bytes out.
"""

import sys

from lib import scene_kit as d

ROOT = "Canvas/Ranking"
PANEL = ROOT + "/panel"
LIST = PANEL + "/list"
CONTENT = LIST + "/content"
ROW_H = 92
RED_TEXT = [0.85, 0.2, 0.2, 1]

T = d.Captions({"RANKING": "랭킹", "MY RECORD": "내 기록", "SIGN IN": "로그인",
                "Could not reach the ranking server": "랭킹 서버에 연결할 수 없어요"})


def plain(name, value, size, pos, box, color=d.NAVY_TEXT, align=d.MIDDLE_CENTER, anchor=(0.5, 0.5)):
    # Names, ranks and distances from the server: never translated, never markup.
    return d.node(name, [d.rect(anchor, pos, box), d.text(value, size, color, align)])


def row(path):
    return d.node("item", [d.rect((0.5, 1), (0, 0), (560, ROW_H), pivot=(0.5, 1)),
                           {"type": "LayoutElement", "min_height": ROW_H},
                           d.image("dialog_row"), {
        "type": "RankDefaultItem", "country_": path + "/flag", "bg_image_": path + "/top_bg",
        "my_record_bg_": path + "/my_bg", "rank_": path + "/rank", "nick_": path + "/nick",
        "distance_": path + "/distance"}], [
        d.node("top_bg", [d.rect(stretch=True), d.image("rank_top_bg")], active=False),
        d.node("my_bg", [d.rect(stretch=True), d.image("rank_my_bg")], active=False),
        plain("rank", "-", 36, (54, 0), (90, 70), anchor=(0, 0.5)),
        d.node("flag", [d.rect((0, 0.5), (140, 0), (66, 44)), d.image("Atlas/Country/neutral")]),
        plain("nick", "-", 32, (322, 0), (270, 70), align=d.MIDDLE_LEFT, anchor=(0, 0.5)),
        plain("distance", "-", 32, (-84, 0), (150, 70), align=d.MIDDLE_CENTER, anchor=(1, 0.5)),
    ])


def my_record():
    return d.node("my_record", [d.rect((0.5, 0), (0, 200), (560, 130)), d.image("rank_my_bg")], [
        T.label("caption", "ranking_my_record", "MY RECORD", 26, (0, 42), (300, 36), color=d.GREY_TEXT),
        plain("my_rank", "-", 36, (54, -12), (90, 70), anchor=(0, 0.5)),
        plain("my_nick", "-", 32, (300, -12), (300, 70), align=d.MIDDLE_LEFT, anchor=(0, 0.5)),
        plain("my_dist", "-", 32, (-84, -12), (150, 70), anchor=(1, 0.5)),
    ])


def ranking_dlg():
    group = PANEL + "/logon"
    return d.node("Ranking", [d.rect(stretch=True), {
        "type": "RankingDlg", "default_item_": CONTENT + "/item", "scroll_view_contents_": CONTENT,
        "logon_btn_group_": group, "net_error_msg_": PANEL + "/net_error",
        "my_rank_": PANEL + "/my_record/my_rank", "my_nick_": PANEL + "/my_record/my_nick",
        "my_dist_": PANEL + "/my_record/my_dist", "btn_close_": PANEL + "/btn_close",
        "btn_logon_": group + "/btn_logon"}], [
        d.dim(),
        d.node("panel", [d.rect((0.5, 0.5), (0, 10), (620, 1060)), d.image("panel_dialog")], [
            T.title("ranking_title", "RANKING", 620),
            d.button(PANEL, "btn_close", "btn_close", (-22, -22), (88, 88), anchor=(1, 1)),
            d.node("list", [d.rect((0.5, 1), (0, -130), (572, 640), pivot=(0.5, 1)), {"type": "RectMask2D"},
                            {"type": "ScrollRect", "content": CONTENT}], [
                d.node("content", [d.rect((0, 1), (0, 0), (0, 0), pivot=(0.5, 1)) | {"anchor_max": [1, 1]},
                                   {"type": "VerticalLayoutGroup", "spacing": 8, "padding_left": 6,
                                    "padding_right": 6, "padding_top": 6, "padding_bottom": 6,
                                    "fit_height": True}],
                       [row(CONTENT + "/item")])]),
            d.node("net_error", [d.rect((0.5, 0), (0, 300), (560, 50)),
                                 d.text("Could not reach the ranking server", 28, RED_TEXT),
                                 T.localized("Could not reach the ranking server")], active=False),
            my_record(),
            d.node("logon", [d.rect((0.5, 0), (0, 84), (360, 110))], [
                T.wide_button(group, "btn_logon", "btn_collect", 0, "ranking_sign_in", "SIGN IN", w=340)],
                   active=False),
        ]),
    ], active=False)


def patch(scene):
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    d.replace_children(canvas, ("Ranking",), [ranking_dlg()], before="Review")
    # Bottom left, the skin button's mirror: clear of the start button and the shop panel.
    d.replace_children(d.child(canvas, "Lobby"), ("btn_ranking",), [
        d.button("Canvas/Lobby", "btn_ranking", "btn_leader_boards", (16, 413), (124, 124), anchor=(0, 0))],
        before="Cheat")
    lobby_btn = d.child(d.child(canvas, "Lobby"), "btn_ranking")
    lobby_btn["components"][0]["pivot"] = [0, 0]
    hub = next(c for c in canvas["components"] if c["type"] == "InGameUIMgr")
    hub.update({"ranking_dlg_": ROOT, "btn_ranking_": "Canvas/Lobby/btn_ranking"})


def main(argv=None):
    return d.run("scene_ranking", __doc__, patch, argv)


if __name__ == "__main__":
    sys.exit(main())
