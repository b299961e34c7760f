"""The command line shared by the scene patchers: read the game scene, let one patcher replace
what it owns, write the scene back atomically in the one layout every patcher uses."""

import argparse
import json
import os
import sys


def run(name, doc, patch, argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--scene", default=os.path.join(here, "..", "resources", "Scene", "in_game.json"))
    args = parser.parse_args(argv)
    try:
        with open(args.scene, encoding="utf-8") as f:
            scene = json.load(f)
    except (OSError, ValueError) as e:
        print("{0}: {1}: {2}".format(name, args.scene, e), file=sys.stderr)
        return 1
    patch(scene)
    tmp = args.scene + ".tmp"
    try:
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(json.dumps(scene, indent=1) + "\n")
        os.replace(tmp, args.scene)
    except OSError as e:
        print("{0}: {1}: {2}".format(name, args.scene, e), file=sys.stderr)
        return 1
    return 0
