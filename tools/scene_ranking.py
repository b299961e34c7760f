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


PANEL_W = 660
ROW_W = PANEL_W - 60
# Columns of a row and of the own record, left edge and width: the rank, the flag, the nickname
# and the distance side by side with gaps between, never over each other. A nickname is up to
# 18 characters and ".." and a distance up to 1,000,000.00 m; labels of such outside text shrink
# to their box when the text is wider than it.
RANK_COL = (8, 76)
FLAG_COL = (92, 60)
NICK_COL = (162, 250)
DIST_COL = (420, ROW_W - 16 - 420)


def plain(name, value, size, col, y=0, align=d.MIDDLE_CENTER, h=70):
    # Names, ranks and distances from the server: never translated, never markup.
    x, w = col
    return d.node(name, [d.rect((0, 0.5), (x, y), (w, h), pivot=(0, 0.5)),
                         d.text(value, size, d.NAVY_TEXT, align) | {"shrink_to_fit": True}])


def row(path):
    x, w = FLAG_COL
    return d.node("item", [d.rect((0.5, 1), (0, 0), (ROW_W, ROW_H), pivot=(0.5, 1)),
                           {"type": "LayoutElement", "min_height": ROW_H},
                           d.image("dialog_row"), {
        "type": "RankDefaultItem", "country_": path + "/flag", "bg_image_": path + "/top_bg",
        "my_record_bg_": path + "/my_bg", "rank_": path + "/rank", "nick_": path + "/nick",
        "distance_": path + "/distance"}], [
        d.node("top_bg", [d.rect(stretch=True), d.image("rank_top_bg")], active=False),
        d.node("my_bg", [d.rect(stretch=True), d.image("rank_my_bg")], active=False),
        plain("rank", "-", 36, RANK_COL),
        d.node("flag", [d.rect((0, 0.5), (x, 0), (w, 40), pivot=(0, 0.5)), d.image("Atlas/Country/neutral")]),
        plain("nick", "-", 30, NICK_COL, align=d.MIDDLE_LEFT),
        plain("distance", "-", 30, DIST_COL, align=d.MIDDLE_RIGHT),
    ])


def my_record():
    # No flag here: the nickname takes the flag's column too.
    nick_col = (FLAG_COL[0], NICK_COL[0] + NICK_COL[1] - FLAG_COL[0])
    return d.node("my_record", [d.rect((0.5, 0), (0, 200), (ROW_W, 130)), d.image("rank_my_bg")], [
        T.label("caption", "ranking_my_record", "MY RECORD", 26, (0, 42), (300, 36), color=d.GREY_TEXT),
        plain("my_rank", "-", 36, RANK_COL, y=-12),
        plain("my_nick", "-", 30, nick_col, y=-12, align=d.MIDDLE_LEFT),
        plain("my_dist", "-", 30, DIST_COL, y=-12, align=d.MIDDLE_RIGHT),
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
        d.node("panel", [d.rect((0.5, 0.5), (0, 10), (PANEL_W, 1060)), d.image("panel_dialog")], [
            T.title("ranking_title", "RANKING", PANEL_W),
            d.button(PANEL, "btn_close", "btn_close", (-22, -22), (88, 88), anchor=(1, 1)),
            # The list's clear face takes the touches, so a drag anywhere on it, rows included,
            # reaches the scroll list.
            d.node("list", [d.rect((0.5, 1), (0, -130), (ROW_W + 12, 640), pivot=(0.5, 1)),
                            d.image("", True, [1, 1, 1, 0]), {"type": "RectMask2D"},
                            {"type": "ScrollRect", "content": CONTENT}], [
                d.node("content", [d.rect((0, 1), (0, 0), (0, 0), pivot=(0.5, 1)) | {"anchor_max": [1, 1]},
                                   {"type": "VerticalLayoutGroup", "spacing": 8, "padding_left": 6,
                                    "padding_right": 6, "padding_top": 6, "padding_bottom": 6,
                                    "fit_height": True}],
                       [row(CONTENT + "/item")])]),
            d.node("net_error", [d.rect((0.5, 0), (0, 300), (ROW_W, 50)),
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
