#!/usr/bin/env python3
"""Fails when a window's name is spelt outside the catalogue of window names, ui/WindowName.h.

Every name a window is registered under is one of the catalogue's constants, so a name missing there does not
compile and each name has one spelling. Found in the client's sources (not the tests', benchmarks' or fuzz
targets', whose fixture windows are their own), outside comments:
  - a `REG_UI_NAME` that is not a `WindowName::` constant,
  - a registration (`regUI`, `regUnbuiltUI`) under a string literal.

    check_window_names.py ROOT    one line per finding (file:line: what); exit 1 when there is one
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from count_statics import scan_main, strip  # noqa: E402

SKIPPED = {"build", "tests", "bench", "fuzz", "demo", ".git"}
REG_UI_NAME = re.compile(r"\bREG_UI_NAME\s*=(?!\s*(?:(?:kv\s*::\s*)?ui\s*::\s*)?WindowName\s*::\s*\w+\s*;)")
REGISTRATION = re.compile(r"\b(regUI|regUnbuiltUI)\s*\(\s*(?:std\s*::\s*string(?:_view)?\s*\(\s*)?\"\"")


def findings(source: str):
    """(line, what) for every window name spelt outside the catalogue."""
    text = strip(source)

    def line(at: int) -> int:
        return text.count("\n", 0, at) + 1

    found = [(line(m.start()), "a REG_UI_NAME that is not a ui::WindowName constant") for m in REG_UI_NAME.finditer(text)]
    found += [(line(m.start()), f"{m.group(1)} under a string literal") for m in REGISTRATION.finditer(text)]
    return sorted(found)


def sources(root: Path):
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root)
        if rel.parts[0] not in SKIPPED and path.suffix in (".h", ".cpp") and path.is_file():
            yield path


def main() -> int:
    return scan_main(__doc__, sources, findings,
                     "Name the window by its constant in ui/WindowName.h (add X(name) there for a new window).")


if __name__ == "__main__":
    sys.exit(main())
