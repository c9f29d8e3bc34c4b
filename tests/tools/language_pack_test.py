#!/usr/bin/env python3
"""Every text the client asks the language pack for by a fixed section and key is in the demo's pack.

A missing key shows the player an empty box or label; keys built at run time (a prefix plus a number) are the
tables' business and not checked here."""
import json
import re
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PACK = ROOT / "demo" / "world" / "content" / "config" / "idc.json"
SOURCES = ["app", "battle", "engine", "events", "game", "heroes", "hud", "items", "kit", "layouts", "shell", "shop",
           "social", "ui", "world"]
# getString("Section", "key") or getString("Section", "key", args): the key's literal must end the argument.
CALL = re.compile(r'getString\(\s*"([^"\\]+)"\s*,\s*"([^"\\]+)"\s*[,)]')


def asked(root):
    """(file, section, key) for each fixed lookup in the client's sources under root."""
    for folder in SOURCES:
        for path in sorted((root / folder).rglob("*.cpp")):
            for match in CALL.finditer(path.read_text(encoding="utf-8")):
                yield path.relative_to(root), match.group(1), match.group(2)


class LanguagePackTest(unittest.TestCase):
    def test_every_fixed_key_is_in_the_pack(self):
        pack = json.loads(PACK.read_text(encoding="utf-8"))
        missing = sorted({f"{where}: {section}/{key}" for where, section, key in asked(ROOT)
                          if not isinstance(pack.get(section), dict) or key not in pack[section]})
        self.assertEqual(missing, [])

    def test_the_pattern_takes_whole_literal_keys_only(self):
        cases = [('getString("Common", "gainedSp", args)', [("Common", "gainedSp")]),
                 ('getString("A", "b")', [("A", "b")]),
                 ('getString("playerSetting", "txt_" + std::to_string(i))', []),
                 ('getString("Condition", need ? "need" : "not")', []),
                 ('getString(section, "key")', [])]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual([m.groups() for m in CALL.finditer(text)], expected)


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
