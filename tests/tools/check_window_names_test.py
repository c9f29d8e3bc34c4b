#!/usr/bin/env python3
"""Tests of tools/check_window_names.py: which spellings of a window's name are found, and which files count."""
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import check_window_names  # noqa: E402


def found(source):
    return [what for _, what in check_window_names.findings(source)]


class CheckWindowNamesTest(unittest.TestCase):
    def test_what_is_found(self):
        cases = [
            ("a class's name as a literal", 'static constexpr std::string_view REG_UI_NAME = "bagUI";', 1),
            ("another class's constant", "static constexpr std::string_view REG_UI_NAME = BagUI::REG_UI_NAME;", 1),
            ("the catalogue's constant, qualified or not",
             "static constexpr std::string_view REG_UI_NAME = ui::WindowName::bagUI;\n"
             "static constexpr std::string_view REG_UI_NAME = WindowName::batchUI;", 0),
            ("a registration under a literal, bare or made a string",
             'ui::KvUIManager::regUI("bagUI", w); regUI(std::string("bagUI"), w); regUnbuiltUI("x");', 3),
            ("a registration under a constant or a variable",
             "ui::KvUIManager::regUI(items::BagUI::REG_UI_NAME, w); regUI(name, w);", 0),
            ("comments and strings are not code",
             '// REG_UI_NAME = "bagUI"\nconst char* s = "regUI(\\"bagUI\\", w)";', 0),
        ]
        for what, source, count in cases:
            with self.subTest(what):
                self.assertEqual(len(found(source)), count, found(source))

    def test_tests_and_benchmarks_keep_their_fixture_windows(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for rel in ("items/BagUI.h", "tests/ui/Probe.h", "bench/Probe.h", "fuzz/entries/Probe.h"):
                (root / rel).parent.mkdir(parents=True, exist_ok=True)
                (root / rel).write_text('static constexpr std::string_view REG_UI_NAME = "probeUI";\n')
            self.assertEqual([p.relative_to(root).as_posix() for p in check_window_names.sources(root)],
                             ["items/BagUI.h"])


if __name__ == "__main__":
    unittest.main()
