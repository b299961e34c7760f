"""What the scene patchers share: builders for scene-document nodes in the game's UI style, the
game's quit dialog (the boot scene and the game scene both carry it), and the command line that
reads a scene, lets one patcher replace what it owns and writes it back.

Nothing here is shared state: a patcher's translated captions live in its own Captions, so one
patcher's captions never leak into another's scene.
"""

import argparse
import json
import os
import sys
import types

from lib import caption_keys

NAVY_TEXT = (0.11, 0.17, 0.33, 1)
WHITE = (1, 1, 1, 1)
GREY_TEXT = (0.45, 0.5, 0.6, 1)
YELLOW_TEXT = (1.0, 0.85, 0.2, 1)
# Captions on the bright, glossy buttons are navy: white on them reads at under 2:1.
CAPTION = NAVY_TEXT
MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
MIDDLE_RIGHT = 5


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
                "anchored_position": [0, 0], "size_delta": [0, 0]}
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "anchored_position": list(pos), "size_delta": list(size)}


def image(sprite, raycast=False, color=None):
    c = {"type": "Image", "sprite": sprite, "raycast_target": raycast}
    if color:
        c["color"] = list(color)
    return c


def text(value, size, color=NAVY_TEXT, align=MIDDLE_CENTER):
    return {"type": "Text", "text": value, "font_size": size, "alignment": align, "color": list(color),
            "rich_text": False}


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def button(path, name, sprite, pos, size, children=None, anchor=(0.5, 0.5), active=True):
    return node(name, [rect(anchor, pos, size), image(sprite, True), {"type": "Button", "target_graphic": path + "/" + name}],
                children, active)


def dim():
    # Takes every touch that misses the panel, so nothing behind a dialog reacts.
    return node("dim", [rect(stretch=True), image("overlay_dim", True, [0, 0, 0, 0.6])])


class Captions:
    """Captions in English, or Korean on a Korean device, as the scene's other captions: the
    builders of captioned nodes, bound to one patcher's own table of translations."""

    def __init__(self, korean):
        self._korean = types.MappingProxyType(dict(korean))

    def localized(self, default):
        return {"type": "MiniLocalizeText", "Str_Default": default, "Str_KR": self._korean[default]}

    def label(self, name, key, default, size, pos=(0, 0), box=(0, 0), color=NAVY_TEXT, align=MIDDLE_CENTER,
              anchor=(0.5, 0.5), stretch=False):
        del key  # named for readers; the written scene keys captions by their English text
        return node(name, [rect(anchor, pos, box, stretch=stretch), text(default, size, color, align),
                           self.localized(default)])

    def title(self, key, default, panel_w):
        return node("title", [rect((0.5, 1), (0, -10), (panel_w - 60, 96)), image("dialog_title")],
                    [self.label("caption", key, default, 46, stretch=True, color=WHITE)])

    def wide_button(self, panel, name, sprite, y, key, default, icon=None, x=0, w=420):
        # Without an icon the caption has the face's width but for its rounded ends.
        children = [self.label("caption", key, default, 48, (24 if icon else 0, 4),
                               (w - (120 if icon else 40), 90), color=CAPTION)]
        if icon:
            children.insert(0, node("icon", [rect((0, 0.5), (64, 4), (76, 80)), image(icon)]))
        return button(panel, name, sprite, (x, y), (w, 124), children)


QUIT_CAPTIONS = Captions({"QUIT": "종료", "Leave the game now?": "게임을 종료할까요?", "NO": "아니오",
                          "YES": "예"})


def quit_dlg(root):
    """The quit dialog at the scene path root ("Canvas/Quit"), hidden until asked for."""
    t = QUIT_CAPTIONS
    panel = root + "/panel"
    return node(root.rsplit("/", 1)[-1], [rect(stretch=True), {"type": "QuitDlg", "btn_yes_": panel + "/btn_yes",
                                                                "btn_close_": panel + "/btn_close"}], [
        dim(),
        node("panel", [rect((0.5, 0.5), (0, 20), (580, 500)), image("panel_dialog")], [
            t.title("quit_title", "QUIT", 580),
            node("icon", [rect((0.5, 0.5), (0, 95), (110, 120)), image("btn_exit")]),
            t.label("txt_info", "quit_info", "Leave the game now?", 40, (0, -20), (520, 70)),
            t.wide_button(panel, "btn_close", "btn_grey", -150, "quit_no", "NO", x=-128, w=230),
            t.wide_button(panel, "btn_yes", "btn_red", -150, "quit_yes", "YES", x=128, w=230),
        ]),
    ], active=False)


def child(parent, name):
    for c in parent.get("children", []):
        if c["name"] == name:
            return c
    raise SystemExit("scene patch: no {0} under {1}".format(name, parent["name"]))


def replace_children(parent, names, new_nodes, before=None):
    kids = [c for c in parent.get("children", []) if c["name"] not in names]
    at = len(kids)
    if before:
        at = next((i for i, c in enumerate(kids) if c["name"] == before), len(kids))
    parent["children"] = kids[:at] + new_nodes + kids[at:]


def scene_text(scene):
    """The one layout every scene document is written in, its captions keyed."""
    caption_keys.key_captions(scene)
    return json.dumps(scene, indent=1) + "\n"


def write_scene(name, path, scene):
    """Writes the scene atomically; 0, or 1 with the reason on stderr."""
    tmp = path + ".tmp"
    try:
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(scene_text(scene))
        os.replace(tmp, path)
    except OSError as e:
        print("{0}: {1}: {2}".format(name, path, e), file=sys.stderr)
        return 1
    return 0


def default_scene(file_name):
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Scene", file_name)


def run(name, doc, patch, argv=None):
    """A patcher's command line: reads --scene (the game scene), patches it, writes it back."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--scene", default=default_scene("in_game.json"))
    args = parser.parse_args(argv)
    try:
        with open(args.scene, encoding="utf-8") as f:
            scene = json.load(f)
    except (OSError, ValueError) as e:
        print("{0}: {1}: {2}".format(name, args.scene, e), file=sys.stderr)
        return 1
    patch(scene)
    return write_scene(name, args.scene, scene)
