#!/usr/bin/env python3
"""Draws the game's 2D art and packs it into texture atlases under resources/Atlas/.

    python3 tools/gen_sprites.py [--out DIR] [--resources DIR]

Writes ui_hud.png/.json (every HUD sprite), atlas_boot.png/.json (the boot scene) and atlas_boat_icon.png/.json (an icon and a locked
icon per row of Json/JSONboat_list). Boat icons are drawn from the boat's prefab document when it
exists (its MeshRenderer parts, flat-shaded, seen from the side with z to the right), otherwise
from a built-in model picked by the row, so the atlas is always complete.

The drawing lives in tools/lib/sprites/ (kit, the shared tools; one module per atlas or
screen); this file is the command line.

Everything is plain arithmetic in a fixed order, so two runs write identical bytes.
"""

import argparse
import json
import os
import sys

from lib.sprites import ads, boats, boot, hud, kit, ranking


def write_atlas(out_dir, base, sprites):
    png, doc = kit.pack_atlas(base + ".png", sprites)
    with open(os.path.join(out_dir, base + ".png"), "wb") as f:
        f.write(png)
    with open(os.path.join(out_dir, base + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", default=os.path.join(here, "..", "resources"))
    parser.add_argument("--out", default=None, help="default: RESOURCES/Atlas")
    parser.add_argument("--only", choices=("hud", "boats", "boot", "ads", "country"), default=None)
    args = parser.parse_args(argv)
    out_dir = args.out or os.path.join(args.resources, "Atlas")
    os.makedirs(out_dir, exist_ok=True)

    def warn(msg):
        print("gen_sprites: " + msg, file=sys.stderr)

    if args.only in (None, "boats"):
        list_file = os.path.join(args.resources, "Json", "JSONboat_list.json")
        try:
            with open(list_file, encoding="utf-8") as f:
                rows = json.load(f)
        except (OSError, ValueError) as e:
            warn("{0}: {1}".format(list_file, e))
            return 1
        if not isinstance(rows, list):
            warn(list_file + ": not a list of rows")
            return 1
        write_atlas(out_dir, "atlas_boat_icon", boats.boat_icon_sprites(args.resources, rows, warn))
    if args.only in (None, "hud"):
        write_atlas(out_dir, "ui_hud", hud.hud_sprites())
    if args.only in (None, "boot"):
        write_atlas(out_dir, "atlas_boot", boot.boot_sprites())
    if args.only in (None, "ads"):
        write_atlas(out_dir, "atlas_house_ads", ads.ad_sprites())
    if args.only in (None, "country"):
        write_atlas(out_dir, "atlas_country", ranking.country_sprites())
    return 0


if __name__ == "__main__":
    sys.exit(main())
