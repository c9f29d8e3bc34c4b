#!/usr/bin/env python3
"""Writes the demo world's start-up content: the resource configuration, the word list, the two map
configurations and a minimal configuration table of the shape each owner expects (array or object).

Run from anywhere: tools/content/make_demo_content.py [CONTENT_DIR] (default: demo/world/content).
The language pack (config/idc.json) and the window layouts (ui/layout/*.json) are written by hand and only
listed here.
"""
import json
import pathlib
import sys

ARRAY = "array"
OBJECT = "object"

# Every table of the bag "config" with its kind, in the bag's order.
TABLES = [
    ("effectConfig", ARRAY), ("particleEffectConfig", ARRAY), ("modelConfig", ARRAY), ("weaponConfig", ARRAY),
    ("skillConfig", ARRAY), ("itemEquipment", ARRAY), ("itemExpendable", ARRAY), ("itemCollection", ARRAY),
    ("itemMercenary", ARRAY), ("itemWeaponEquip", ARRAY), ("itemFragment", ARRAY), ("buffConfig", ARRAY),
    ("battleConfig", OBJECT), ("numberSetting", OBJECT), ("soulConfig", OBJECT), ("talentConfig", ARRAY),
    ("mercenaryConfig", ARRAY), ("arenaConfig", OBJECT), ("battlePlotConfig", ARRAY), ("battleInfo", ARRAY),
    ("noviceGuideConfig", ARRAY), ("musicConfig", OBJECT), ("monsterConfig", ARRAY), ("heroChallenge", OBJECT),
    ("lotteryConfig", OBJECT), ("loginBonus", OBJECT), ("taskList", ARRAY), ("actMapConfig", OBJECT),
    ("assembleRule", ARRAY), ("store", OBJECT), ("activityConfig", OBJECT), ("successList", ARRAY),
    ("shopConfig", OBJECT), ("gemConfig", OBJECT), ("openServerConfig", OBJECT), ("armoryConfig", ARRAY),
    ("soulTempleConfig", OBJECT), ("expeditionConfig", OBJECT),
]
MAPS = ["login", "x00"]
WORDS = ["badword", "坏词"]


def table_body(name, kind):
    if kind == ARRAY:
        return [{"id": 1, "name": name + "1"}]
    if name == "musicConfig":
        return {"login": {"url": "sound/music/login.mp3"}}
    return {"name": name}


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("utf-8"))


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "demo" / "world" / "content"
    resources = [
        {"id": "idc", "url": "config/idc.json", "type": "txt"},
        {"id": "idw", "url": "config/idw.txt", "type": "txt"},
    ]
    for name, kind in TABLES:
        url = "config/%s.inf" % name
        write(root / url, json.dumps(table_body(name, kind), ensure_ascii=False) + "\n")
        resources.append({"id": url, "url": url, "type": "bin"})
    for code in MAPS:
        url = "mapConfig/%s.inf" % code
        write(root / url, json.dumps({"code": code, "width": 2304, "height": 1536}) + "\n")
        resources.append({"id": url, "url": url, "type": "bin"})
    # The window layouts are written by hand and only listed here.
    for layout in sorted((root / "ui" / "layout").glob("*.json")):
        url = "ui/layout/" + layout.name
        resources.append({"id": url, "url": url, "type": "txt"})
    write(root / "config" / "idw.txt", "\r\n".join(WORDS))
    config = {"isReleaseVersion": False, "resources": resources}
    write(root / "res" / "resConfig.json", json.dumps(config, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
