#!/usr/bin/env python3
"""Puts a language key on every caption of the scenes and templates: a label whose scene text
(or whose Korean/default pair's default) is the English text of a key in
tools/localize/translations.json gets a LocalizeText with that key, in place of the pair, and
shrinks to fit its box (a translation may be longer than the English). Run it after any tool
that writes scenes or templates; it changes nothing on a second run.
  tools/scene_localize.py [--check]   (--check: only say whether every document is keyed)"""

import argparse
import glob
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_language_tables  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "resources")
PAIRS = ("MiniLocalizeText", "LocalizeText")


def documents():
    out = []
    for folder in ("Scene", "Prefab"):
        out += sorted(glob.glob(os.path.join(RESOURCES, folder, "**", "*.json"), recursive=True))
    return out


def key_label(obj, keys, korean, problems, where):
    comps = obj.get("components")
    if not isinstance(comps, list):
        return
    text = next((c for c in comps if isinstance(c, dict) and c.get("type") == "Text"), None)
    if text is None:
        return
    pair = next((c for c in comps if isinstance(c, dict) and c.get("type") in PAIRS), None)
    english = (pair or {}).get("Str_Default") or text.get("text", "")
    key = (pair or {}).get("Key_Localize") or keys.get(english)
    if not key:
        return
    kr = (pair or {}).get("Str_KR")
    if kr and kr != korean.get(key):
        problems.append("{0}: the label's Korean '{1}' is not the table's '{2}' for {3}".format(
            where, kr, korean.get(key), key))
        return
    text["shrink_to_fit"] = True
    comps[:] = [c for c in comps if not (isinstance(c, dict) and c.get("type") in PAIRS)]
    comps.append({"type": "LocalizeText", "Key_Localize": key})


def walk(node, keys, korean, problems, where):
    if isinstance(node, dict):
        name = node.get("name")
        here = where + "/" + name if isinstance(name, str) else where
        key_label(node, keys, korean, problems, here)
        for k, v in node.items():
            if k != "components":
                walk(v, keys, korean, problems, here)
    elif isinstance(node, list):
        for v in node:
            walk(v, keys, korean, problems, where)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    source = make_language_tables.load_source()
    keys = {texts["en"]: key for key, texts in source["texts"].items()}
    korean = {key: texts["ko"] for key, texts in source["texts"].items()}
    problems, stale = [], []
    for path in documents():
        with open(path, encoding="utf-8") as f:
            original = f.read()
        doc = json.loads(original)
        walk(doc, keys, korean, problems, os.path.relpath(path, RESOURCES))
        ascii_only = "Prefab" + os.sep not in path
        text = json.dumps(doc, indent=1, ensure_ascii=ascii_only)
        if original.endswith("\n"):
            text += "\n"
        if text == original:
            continue
        stale.append(os.path.relpath(path))
        if not args.check:
            tmp = path + ".tmp"
            with open(tmp, "w", encoding="utf-8") as f:
                f.write(text)
            os.replace(tmp, path)
    for p in problems:
        print("scene_localize: " + p, file=sys.stderr)
    if args.check and stale:
        print("scene_localize: unkeyed captions in {0}; run tools/scene_localize.py".format(
            ", ".join(stale)), file=sys.stderr)
        return 1
    for s in stale:
        print("keyed: " + s)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
