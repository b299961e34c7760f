#!/usr/bin/env python3
"""Places the run's small read-outs where a player reads them: the gear counter beside the gauge
(not on the needle's hub, which sweeps over it) and the NEW RECORD ribbon in the free space of
the top bar between the pause button and the gold count (not under the pause button).

    python3 tools/scene_hud.py [--scene resources/Scene/in_game.json]
"""
import sys

from lib import scene_kit

# Gauge-local: right of the dial's lower half, where the needle never points at a tap.
GEAR_INFO_POS = [236, -118]
GEAR_INFO_SIZE = [150, 70]
# Top-left anchored: the pause button spans x 18..122, the gold count starts near x 440.
RIBBON_POS = [162, -6]


def find(node, name):
    if node.get("name") == name:
        return node
    for c in node.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None


def rect_of(node, name):
    if node is None:
        raise SystemExit("scene_hud: no {0} in the scene".format(name))
    return next(c for c in node["components"] if c["type"] == "RectTransform")


def patch(scene):
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    gear = rect_of(find(canvas, "gear_info"), "gear_info")
    gear.update({"anchored_position": GEAR_INFO_POS, "size_delta": GEAR_INFO_SIZE})
    ribbon = rect_of(find(find(canvas, "InGame"), "new_record"), "new_record")
    ribbon["anchored_position"] = RIBBON_POS


def main(argv=None):
    return scene_kit.run("scene_hud", __doc__, patch, argv)


if __name__ == "__main__":
    sys.exit(main())
