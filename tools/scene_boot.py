#!/usr/bin/env python3
"""Writes the boot scene, resources/Scene/logo_intro.json.

    python3 tools/scene_boot.py [--scene resources/Scene/logo_intro.json]

The title artwork over its background, the logo and the legal line (all faded in by LogoMgr
from the transparent start they have here), the loading label, the policy-agreement panel with
its two check boxes (kept hidden: the lobby's card asks), and the boot's own quit dialog in the
game's dialog style. The art is
atlas_boot (tools/sprites_boot.py) and the dialog sprites of ui_hud. Same bytes every run.
"""

import argparse
import sys

from lib import scene_kit as d

ROOT = "BootCanvas"
CLEAR = [1, 1, 1, 0]
COPY_RIGHTS = "(c) Halyard Studio. All rights reserved."


def faded_image(name, sprite, anchor, pos, size, stretch=False):
    return d.node(name, [d.rect(anchor, pos, size, stretch=stretch), d.image(sprite, color=CLEAR)])


def check_box(path, name, pos):
    box = path + "/" + name
    return d.node(name, [d.rect((0, 0.5), pos, (72, 72)), d.image("dialog_row", True),
                         {"type": "Toggle", "is_on": False, "graphic": box + "/check", "target_graphic": box}],
                  [d.node("check", [d.rect(stretch=True), d.image("icon_check")])])


def agree_row(panel, index, y, words):
    row = panel + "/row%d" % index
    return d.node("row%d" % index, [d.rect((0.5, 0.5), (0, y), (540, 96))], [
        check_box(row, "tgl_agree", (48, 0)),
        d.node("btn_text", [d.rect((0, 0.5), (320, 0), (440, 80)), d.image("", True, CLEAR),
                            {"type": "Button", "target_graphic": row + "/btn_text"}],
               [d.node("caption", [d.rect(stretch=True), d.text(words, 28, d.NAVY_TEXT, d.MIDDLE_LEFT)])]),
    ])


def policy_panel():
    panel = ROOT + "/Policy/panel"
    return d.node("Policy", [d.rect(stretch=True)], [
        d.node("panel", [d.rect((0.5, 0), (0, 250), (620, 420), pivot=(0.5, 0)), d.image("panel_dialog")], [
            d.node("title", [d.rect((0.5, 1), (0, -10), (560, 96)), d.image("dialog_title")],
                   [d.node("caption", [d.rect(stretch=True), d.text("BEFORE YOU SAIL", 42, d.WHITE)])]),
            d.node("txt_info", [d.rect((0.5, 0.5), (0, 60), (560, 80)),
                                d.text("Tick both boxes to agree.", 30)]),
            agree_row(panel, 1, -30, "I agree to the Terms of Service"),
            agree_row(panel, 2, -130, "I agree to the Privacy Policy"),
        ]),
    ], active=False)


def scene():
    canvas = d.node(ROOT, [{"type": "Canvas", "sort_order": 0}, d.rect(stretch=True)], [
        faded_image("bg", "boot_bg", (0.5, 0.5), (0, 0), (0, 0), stretch=True),
        faded_image("title_art", "boot_title_art", (0.5, 0.5), (0, 140), (620, 477)),
        d.node("logo", [d.rect((0.5, 0.5), (0, -200), (620, 166)), d.image("boot_logo", color=CLEAR)], [
            d.node("caption", [d.rect((0.5, 0.5), (0, 6), (500, 100)), d.text("SKIFFRUN", 72, d.WHITE)])]),
        d.node("copy_rights", [d.rect((0.5, 0), (0, 60), (680, 50)),
                               d.text(COPY_RIGHTS, 24, [1, 1, 1, 0])]),
        d.node("loading", [d.rect((0.5, 0), (0, 140), (400, 60)), d.text("LOADING...", 34, d.WHITE)]),
        policy_panel(),
        d.quit_dlg(ROOT + "/Quit"),
    ])
    logo = {"type": "LogoMgr", "game_img_bg_": ROOT + "/bg", "game_img_": ROOT + "/title_art",
            "game_title_": ROOT + "/logo", "copy_rights_": ROOT + "/copy_rights",
            "pan_policy_": ROOT + "/Policy",
            "tgl_agree1_": ROOT + "/Policy/panel/row1/tgl_agree", "tgl_agree2_": ROOT + "/Policy/panel/row2/tgl_agree",
            "btn_agree1_": ROOT + "/Policy/panel/row1/btn_text", "btn_agree2_": ROOT + "/Policy/panel/row2/btn_text",
            "quit_dlg_": ROOT + "/Quit", "loading_": ROOT + "/loading"}
    return {"objects": [
        {"name": "LogoMgr", "components": [logo]},
        {"name": "EventSystem", "components": [{"type": "EventSystem", "drag_threshold": 10}]},
        canvas,
    ]}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scene", default=d.default_scene("logo_intro.json"))
    args = parser.parse_args(argv)
    return d.write_scene("scene_boot", args.scene, scene())


if __name__ == "__main__":
    sys.exit(main())
