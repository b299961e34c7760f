#!/usr/bin/env python3
"""Replaces one measured section of docs/reliability.md, or of another document given (between
the section's begin and end markers), so each script rewrites only what it measured. Used by
kill_test.py and fuzz.sh, and for docs/performance.md by measure_all.sh and server_load.sh."""
import argparse
import pathlib
import sys

DOC = pathlib.Path(__file__).resolve().parent.parent / "docs" / "reliability.md"


def replace_section(name: str, body: str, doc: pathlib.Path = DOC) -> None:
    begin, end = f"<!-- {name}:begin -->", f"<!-- {name}:end -->"
    text = doc.read_text()
    start, stop = text.find(begin), text.find(end)
    if start < 0 or stop < start:
        raise SystemExit(f"{doc}: no section {name} (markers {begin} ... {end})")
    doc.write_text(text[: start + len(begin)] + "\n" + body.rstrip() + "\n" + text[stop:])


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0],
                                     epilog="The new body is read from standard input.")
    parser.add_argument("section", help="the section's marker name, such as fuzz")
    parser.add_argument("document", nargs="?", type=pathlib.Path, default=DOC,
                        help="the document (default docs/reliability.md)")
    args = parser.parse_args()
    replace_section(args.section, sys.stdin.read(), args.document)
