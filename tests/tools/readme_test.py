#!/usr/bin/env python3
"""The README's list of what the client does not do stays short and names every seam the code leaves open:
each source file with a `FIXME:` marker is named in that list."""
import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SECTION = re.compile(r"^## What it does not do\n(.*?)(?=^## )", re.M | re.S)
SOURCES = (".cpp", ".h", ".py")
SKIPPED = {"build", "demo", ".git"}


def open_seams(root: Path):
    found = []
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root)
        if rel.parts[0] in SKIPPED or path.suffix not in SOURCES or not path.is_file() or path == Path(__file__):
            continue
        if "FIXME:" in path.read_text(encoding="utf-8", errors="replace"):
            found.append(rel.as_posix())
    return found


class ReadmeTest(unittest.TestCase):
    def setUp(self):
        match = SECTION.search((ROOT / "README.md").read_text(encoding="utf-8"))
        self.assertIsNotNone(match, "README.md has no '## What it does not do' section")
        self.section = match.group(1)

    def test_the_list_is_short(self):
        self.assertLess(len(self.section.split()), 300)

    def test_every_open_seam_is_named(self):
        for seam in open_seams(ROOT):
            with self.subTest(seam):
                self.assertIn(seam, self.section, f"{seam} marks a FIXME the README's list does not name")


if __name__ == "__main__":
    unittest.main()
