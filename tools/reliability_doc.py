#!/usr/bin/env python3
"""Replaces one measured section of docs/reliability.md (between its begin and end markers),
so each script rewrites only what it measured. Used by kill_test.py and fuzz.sh."""
import pathlib
import sys

DOC = pathlib.Path(__file__).resolve().parent.parent / "docs" / "reliability.md"


def replace_section(name: str, body: str) -> None:
    begin, end = f"<!-- {name}:begin -->", f"<!-- {name}:end -->"
    text = DOC.read_text()
    start, stop = text.find(begin), text.find(end)
    if start < 0 or stop < start:
        raise SystemExit(f"{DOC}: no section {name} (markers {begin} ... {end})")
    DOC.write_text(text[: start + len(begin)] + "\n" + body.rstrip() + "\n" + text[stop:])


if __name__ == "__main__":
    # reliability_doc.py SECTION < body
    replace_section(sys.argv[1], sys.stdin.read())
