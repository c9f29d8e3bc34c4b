#!/usr/bin/env python3
"""No English on a screen of the demo: the names and texts its content shows are Chinese.

Read are the configuration tables and the language pack under demo/world/content/config/ and the texts and
captions of the window layouts under demo/world/content/ui/layout/. A shown text (a name, a remark, a title, a
skill's detail, a caption) may hold no ASCII word of three letters or more once its markup, its placeholders
and its numbers are taken out; a few abbreviations the game prints as they are (VIP) stand. Any other value
that reads as words (two or more ASCII words with a space) is prose where a code belongs, and fails as well."""
import json
import re
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "demo" / "world" / "content"
# Keys whose values the player reads, in the tables, the events and the layouts.
SHOWN = {"name", "remark", "title", "skillName", "detail", "teamName", "txtHtml", "funIntro", "condition",
         "result", "text", "label", "content", "desc", "des", "tips", "prompt", "htmlText", "defaultText"}
# Values that are a machine's words: client macros (a command and a window's name).
MACHINE = {"clientMacro"}
# The names some tables give themselves, which no screen shows.
TABLE_NAMES = {"loginBonus", "lotteryConfig", "openServerConfig", "talentConfig1"}
# Printed as they are.
ABBREVIATIONS = {"VIP"}
WORD = re.compile(r"[A-Za-z]{3,}")
MARKUP = [re.compile(p) for p in (r"<[^>]*>", r"&[a-z]+;", r"_%\d+_", r"%\w+%", r"\$\w+\$", r"&[\d.]+&",
                                  r"#[0-9A-Fa-f]{6}")]


def words(text):
    """The ASCII words of three letters or more left in a text once markup and placeholders are out."""
    for pattern in MARKUP:
        text = pattern.sub(" ", text)
    return [w for w in WORD.findall(text) if w not in ABBREVIATIONS]


def strings(value, key=""):
    """(key, text) for every string in a JSON value, the key being the nearest object member's name."""
    stack = [(key, value)]
    while stack:
        key, value = stack.pop()
        if isinstance(value, dict):
            stack.extend((k, v) for k, v in value.items())
        elif isinstance(value, list):
            stack.extend((key, v) for v in value)
        elif isinstance(value, str):
            yield key, value


def faults(where, document, pack=False):
    """What reads as English in one document."""
    found = []
    for key, text in strings(document):
        if key in MACHINE or (key == "name" and text in TABLE_NAMES):
            continue
        shown = pack or key in SHOWN
        english = words(text)
        if (shown and english) or (not shown and len(english) >= 2 and " " in text.strip()):
            found.append(f"{where}: {key}: {text}")
    return found


def demo_faults(content=CONTENT):
    found = []
    config = content / "config"
    for path in sorted(config.glob("*.inf")) + sorted(config.glob("*.json")):
        document = json.loads(path.read_text(encoding="utf-8"))
        found += faults(path.name, document, pack=path.name == "idc.json")
    for path in sorted((content / "ui" / "layout").glob("*.json")):
        document = json.loads(path.read_text(encoding="utf-8"))
        for child in document.get("children", []):
            texts = {"text": child.get("text")}
            texts.update({k: v for k, v in (child.get("params") or {}).items() if k in SHOWN})
            found += faults(f"{path.name} {child.get('name')}", {k: v for k, v in texts.items() if v is not None})
    return found


class DemoWordsTest(unittest.TestCase):
    def test_the_demo_shows_no_english(self):
        self.assertEqual(demo_faults(), [])

    def test_what_counts_as_english(self):
        cases = [
            ("name", "Red Potion", True),
            ("name", "红色药水", False),
            ("name", "rank1", True),
            ("title", "%playerName% 达到 5 级", False),
            ("remark", "造成 &1.5& 倍伤害。", False),
            ("txtHtml", "再抽<font color='#ffd84a'>$number$</font>次", False),
            ("title", "VIP_%0_ 礼包", False),
            ("detail", "Deals &1.5& damage.", True),
            ("icon", "icon/item.atf#potionRed", False),
            ("code", "potionRed", False),
            ("kind", "Restores your health", True),
            ("clientMacro", "SHOWUI arenaUI true true", False),
            ("name", "lotteryConfig", False),
        ]
        for key, text, english in cases:
            with self.subTest(key=key, text=text):
                self.assertEqual(bool(faults("t", {key: text})), english)

    def test_the_pack_is_read_whole(self):
        self.assertTrue(faults("idc.json", {"Section": {"anyKey": "Press Start"}}, pack=True))
        self.assertFalse(faults("idc.json", {"Section": {"anyKey": "当前等级：VIP _%0_"}}, pack=True))


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    unittest.main()
