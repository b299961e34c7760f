#!/usr/bin/env python3
"""Writes the game's language tables (resources/Json/JSONlocalize.json: table name -> key -> text)
from the one source of translations, tools/localize/translations.json. Every key must have a
text in every language, as many lines as the English one and no empty text.
  tools/make_language_tables.py [--check]   (--check: only say whether the file is up to date)"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "localize", "translations.json")
TABLES = os.path.join(HERE, "..", "resources", "Json", "JSONlocalize.json")


def load_source(path=SOURCE):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def problems_of(source):
    out = []
    languages = source.get("languages", {})
    if "en" not in languages:
        out.append("no English ('en') in languages")
    for key, texts in source.get("texts", {}).items():
        english = texts.get("en", "")
        for code in languages:
            text = texts.get(code)
            if not isinstance(text, str) or not text.strip():
                out.append("{0}: no {1} text".format(key, code))
            elif text.count("\n") != english.count("\n"):
                out.append("{0}: the {1} text has {2} lines, the English {3}".format(
                    key, code, text.count("\n") + 1, english.count("\n") + 1))
        for code in texts:
            if code not in languages:
                out.append("{0}: {1} is not a language of the game".format(key, code))
    return out


def tables_of(source):
    tables = {}
    for code, name in source["languages"].items():
        tables[name] = {key: texts[code] for key, texts in source["texts"].items()}
    return tables


def render(source):
    return json.dumps(tables_of(source), ensure_ascii=False, indent=1) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    try:
        source = load_source()
    except (OSError, ValueError) as e:
        print("make_language_tables: {0}: {1}".format(SOURCE, e), file=sys.stderr)
        return 1
    problems = problems_of(source)
    for p in problems:
        print("make_language_tables: " + p, file=sys.stderr)
    if problems:
        return 1
    text = render(source)
    if args.check:
        try:
            with open(TABLES, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            print("make_language_tables: {0} is not made from {1}; run tools/make_language_tables.py"
                  .format(os.path.relpath(TABLES), os.path.relpath(SOURCE)), file=sys.stderr)
            return 1
        return 0
    tmp = TABLES + ".tmp"
    try:
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, TABLES)
    except OSError as e:
        print("make_language_tables: {0}: {1}".format(TABLES, e), file=sys.stderr)
        return 1
    print("{0}: {1} tables of {2} texts".format(os.path.relpath(TABLES), len(source["languages"]),
                                                len(source["texts"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
