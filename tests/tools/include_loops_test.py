#!/usr/bin/env python3
"""Tests of tools/include_loops.py on small trees made in a temporary folder."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools" / "include_loops.py"


def run(files, loops_ceiling=0, upward_ceiling=0):
    """(exit code, output) of the check over a tree of {path: [included paths]}."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        (root / "docs").mkdir()
        (root / "docs" / "design.md").write_text(
            f"Include loops ceiling: {loops_ceiling}\n\nUpward includes ceiling: {upward_ceiling}\n")
        for path, includes in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text("".join(f'#include "{target}"\n' for target in includes))
        done = subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True, check=False)
        return done.returncode, done.stdout


class IncludeLoopsTest(unittest.TestCase):
    def test_a_header_and_its_source_are_one_unit(self):
        # A.cpp includes B.h and B.cpp includes A.h: no file loop, but a loop of the units A and B.
        tree = {"engine/A.h": [], "engine/A.cpp": ["engine/A.h", "engine/B.h"], "engine/B.h": [],
                "engine/B.cpp": ["engine/B.h", "engine/A.h"]}
        code, out = run(tree, loops_ceiling=0)
        self.assertEqual(code, 1, out)
        self.assertIn("include loops: 1", out)
        code, out = run(tree, loops_ceiling=1)
        self.assertEqual(code, 0, out)

    def test_a_class_s_internal_header_is_of_its_unit(self):
        # The parts of a split source share one internal header that includes the class's own header.
        tree = {"items/A.h": [], "items/AInternal.h": ["items/A.h"], "items/A.cpp": ["items/AInternal.h"],
                "items/AParts.cpp": ["items/AInternal.h"]}
        code, out = run(tree)
        self.assertEqual(code, 0, out)
        # Another class's header including it is still a loop with that class.
        tree["items/A.h"] = ["items/B.h"]
        tree.update({"items/B.h": [], "items/B.cpp": ["items/AInternal.h"]})
        self.assertEqual(run(tree)[0], 1)

    def test_a_loop_across_folders_fails_whatever_the_ceiling(self):
        tree = {"engine/A.h": ["kit/B.h"], "kit/B.h": [], "kit/B.cpp": ["engine/A.h"]}
        code, out = run(tree, loops_ceiling=10)
        self.assertEqual(code, 1, out)
        self.assertIn("across engine, kit", out)

    def test_an_include_back_up_the_ui_layering_counts_against_its_ceiling(self):
        tree = {"ui/text/T.h": [], "ui/texture/X.h": [], "ui/text/T.cpp": ["ui/texture/X.h"]}
        code, out = run(tree, upward_ceiling=0)
        self.assertEqual(code, 1, out)
        self.assertIn("ui/text/T.cpp: includes ui/texture/X.h", out)
        self.assertEqual(run(tree, upward_ceiling=1)[0], 0)
        # Downward is allowed.
        self.assertEqual(run({"ui/texture/X.cpp": ["ui/text/T.h"], "ui/text/T.h": []})[0], 0)

    def test_a_ui_subfolder_the_order_does_not_place_fails(self):
        code, out = run({"ui/newfolder/N.h": []}, upward_ceiling=5)
        self.assertEqual(code, 1, out)
        self.assertIn("ui/newfolder/ has no place", out)

    def test_tests_and_tools_are_left_out(self):
        tree = {"tests/A.h": ["tests/B.h"], "tests/B.h": ["tests/A.h"], "tools/C.h": ["tools/D.h"],
                "tools/D.h": ["tools/C.h"]}
        code, out = run(tree)
        self.assertEqual(code, 0, out)
        self.assertIn("include loops: 0", out)


if __name__ == "__main__":
    unittest.main()
