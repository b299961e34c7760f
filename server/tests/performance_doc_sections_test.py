#!/usr/bin/env python3
"""docs/performance.md has one section per measuring script (measure_all.sh, server_load.sh):
rewriting either leaves the other, and the text around both, as it was."""
import pathlib
import shutil
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from reliability_doc import replace_section  # noqa: E402

SECTIONS = ("measure-all", "server-load")


def split(text: str, name: str) -> tuple[str, str, str]:
    begin, end = f"<!-- {name}:begin -->", f"<!-- {name}:end -->"
    assert text.count(begin) == 1 and text.count(end) == 1, f"{name}: markers not there once"
    head, rest = text.split(begin)
    body, tail = rest.split(end)
    return head, body, tail


def main() -> int:
    doc = ROOT / "docs" / "performance.md"
    original = doc.read_text()
    for name in SECTIONS:
        split(original, name)
    with tempfile.TemporaryDirectory() as work:
        copy = pathlib.Path(work) / "performance.md"
        shutil.copy(doc, copy)
        for name in SECTIONS:
            before = copy.read_text()
            replace_section(name, f"new figures of {name}\n", copy)
            after = copy.read_text()
            head, body, tail = split(after, name)
            old_head, _, old_tail = split(before, name)
            assert (head, tail) == (old_head, old_tail), f"{name} touched text outside it"
            assert body == f"\nnew figures of {name}\n", f"{name}: body not replaced"
            for other in SECTIONS:
                if other != name:
                    assert split(after, other)[1] == split(before, other)[1], f"{name} hit {other}"
    print("both sections rewritten apart")
    return 0


if __name__ == "__main__":
    sys.exit(main())
