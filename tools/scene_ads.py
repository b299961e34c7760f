#!/usr/bin/env python3
"""Adds the ad manager's popup host and its notice popup to the game scene.

    python3 tools/scene_ads.py [--scene resources/Scene/in_game.json]

Builds the root object "DialogView" (its own canvas, over the game's and under the house ads)
holding the hidden notice template "bg" shown when no rewarded video is ready. It replaces what
an earlier run added and leaves every other object as it stands. Same input, same bytes out.
"""

import sys

from lib import scene_kit
from lib.scene_kit import CAPTION, MIDDLE_CENTER, NAVY_TEXT, WHITE, button, dim, node, rect, text

ROOT_NAME = "DialogView"
SORT_ORDER = 900  # over the game's canvas; the house ads draw at 1000

T = scene_kit.Captions({
    "NO VIDEO": "영상 없음",
    "No video is ready yet.": "아직 준비된 영상이 없어요.",
    "Please try again in a moment.": "잠시 후 다시 시도해 주세요.",
    "OK": "확인",
})


def caption(name, default, size, pos, box, color=NAVY_TEXT):
    return node(name, [rect((0.5, 0.5), pos, box), text(default, size, color, MIDDLE_CENTER),
                       T.localized(default)])


def notice_template():
    panel = ROOT_NAME + "/bg/panel"
    return node("bg", [rect(stretch=True), {"type": "NoticePopup", "btn_ok_": panel + "/btn_ok"}], [
        dim(),
        node("panel", [rect((0.5, 0.5), (0, 20), (580, 480)), image_of("panel_dialog")], [
            node("title", [rect((0.5, 1), (0, -10), (520, 96)), image_of("dialog_title")],
                 [node("caption", [rect(stretch=True), text("NO VIDEO", 46, WHITE, MIDDLE_CENTER),
                                   T.localized("NO VIDEO")])]),
            node("icon", [rect((0.5, 0.5), (0, 90), (110, 110)), image_of("icon_video_big")]),
            caption("txt_info", "No video is ready yet.", 38, (0, -10), (540, 56)),
            caption("txt_retry", "Please try again in a moment.", 32, (0, -60), (540, 50)),
            button(panel, "btn_ok", "btn_collect", (0, -160), (300, 116), [
                caption("caption", "OK", 48, (0, 4), (260, 90), color=CAPTION)]),
        ]),
    ], active=False)


def image_of(sprite):
    return {"type": "Image", "sprite": sprite, "raycast_target": False}


def dialog_view():
    return node(ROOT_NAME, [{"type": "Canvas", "sort_order": SORT_ORDER}, rect(stretch=True),
                            {"type": "DialogView", "bg": ROOT_NAME + "/bg"}], [notice_template()])


def patch(scene):
    objects = [o for o in scene["objects"] if o["name"] != ROOT_NAME]
    scene["objects"] = objects + [dialog_view()]


def main(argv=None):
    return scene_kit.run("scene_ads", __doc__, patch, argv)


if __name__ == "__main__":
    sys.exit(main())
