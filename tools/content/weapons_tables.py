"""The demo's weapons: the weapon table (config/weaponConfig.inf), the weapon equips and their fragments
(config/itemWeaponEquip.inf, config/itemFragment.inf) and the icons they show in the item atlas. The number
settings' weaponSetting names the same ids; the world reads the table to charge the level-ups."""

import item_art
from art import Canvas, solid, vertical

# (weapon id, number, role code, body model prefix, colour, drawing)
WEAPONS = [
    ("DaJian", 1, 0, "player_", 0xB8C8E0, "sword"),
    ("JuFu", 2, 0, "player_axe_", 0xC8783A, "axe"),
    ("FaZhang", 3, 2, "player_staff_", 0x8A5AD8, "staff"),
    ("GongJian", 4, 1, "player_", 0x5AA85A, "bow"),
]
NAMES = {"DaJian": "大剑", "JuFu": "巨斧", "FaZhang": "法杖", "GongJian": "弓箭"}
# The skill the weapon teaches (config/skillConfig.inf) and the levels that raise it.
SKILLS = {"DaJian": "10013", "JuFu": "10001", "FaZhang": "10007", "GongJian": "10011"}
# The picture of the skill icon atlas each weapon's skill shows in the weapon's detail.
SKILL_ICONS = {"10013": "guard", "10001": "fire", "10007": "ice", "10011": "heal"}


def with_skill_icons(rows):
    """The skill rows, the weapons' skills given their icons."""
    return [dict(row, iconRes=item_art.SKILL_RES + "#" + SKILL_ICONS[row["skillCode"]])
            if row.get("skillCode") in SKILL_ICONS and "iconRes" not in row else row for row in rows]


def equip_code(weapon_id):
    return "wp" + weapon_id


def fragment_code(weapon_id):
    return "fg" + weapon_id


def weapon_rows():
    rows = []
    for weapon_id, number, laterality, model, _colour, _kind in WEAPONS:
        rows.append({
            "weaponId": weapon_id, "weaponName": NAMES[weapon_id], "weaponNumber": number,
            "laterality": laterality, "remark": NAMES[weapon_id], "roleModel": model,
            "upgradeGold": [100 + 50 * i for i in range(30)],
            "healthInitValue": str(100 + 20 * number), "healthUpRate": 2000 + 200 * number,
            "attackMinInitValue": str(40 + 5 * number), "attackMinUpRate": 600,
            "attackMaxInitValue": str(60 + 5 * number), "attackMaxUpRate": 800,
            "defInitValue": str(20 + 3 * number), "defUpRate": 300,
            "weaponLevelItem": {"1": equip_code(weapon_id)},
            "skills": [{"skillCode": SKILLS[weapon_id], "upgradeAtLevel": [1, 10, 20]}],
            "weaponEquip": [{"itemCode": equip_code(weapon_id), "fragmentItemCode": {fragment_code(weapon_id): 10}}],
            "openNeedEquipRank": min(number - 1, 2),
        })
    return rows


# Equips listed while none of their fragments is held, so a player can go robbing for them.
ROB_FIRST = {"JuFu"}


def equip_rows():
    rows = []
    for w, n, _l, _m, _c, _k in WEAPONS:
        properties = {"weaponId": w, "baseAttr": [{"attr": 170, "value": 50 * n}, {"attr": 140, "value": 10 * n},
                                                  {"attr": 150, "value": 5 * n}]}
        if w in ROB_FIRST:
            properties["robNotNeedFragment"] = True
        rows.append({"code": equip_code(w), "icon": item_art.ITEM_RES + "#" + equip_code(w), "name": NAMES[w],
                     "type": 128, "subtype": 0x8001, "rank": 2 + n, "starNum": 0, "canRecycle": False,
                     "remark": NAMES[w], "properties": properties})
    return rows


def fragment_rows():
    return [{"code": fragment_code(w), "icon": item_art.ITEM_RES + "#" + fragment_code(w),
             "name": NAMES[w] + "碎片", "type": 64, "subtype": 0x4001, "rank": 2 + n, "starNum": 0,
             "canRecycle": False, "remark": NAMES[w], "properties": {"weaponId": w, "snatchChance": 0.6}}
            for w, n, _l, _m, _c, _k in WEAPONS]


TABLES = {"weaponConfig": weapon_rows, "itemWeaponEquip": equip_rows, "itemFragment": fragment_rows}


def weapon_icon(colour, kind, fragment=False):
    c = Canvas(100, 100)
    c.rrect(8, 8, 92, 92, 12, vertical(item_art.shade(colour, -0.55), item_art.shade(colour, -0.8), 8, 92))
    dark, light = solid(0x2A2E3A), vertical(0xF4F8FF, item_art.shade(colour, 0.1), 18, 82)
    if kind == "sword":
        c.strokes([("seg", 28, 74, 76, 22)], 11, dark)
        c.strokes([("seg", 28, 74, 76, 22)], 7, light)
        c.strokes([("seg", 20, 62, 40, 82)], 7, solid(0xD7AE5C))
    elif kind == "axe":
        c.strokes([("seg", 30, 84, 64, 20)], 8, solid(0x6A4424))
        c.polygon([(52, 16), (84, 26), (80, 54), (58, 44)], dark)
        c.polygon([(55, 20), (80, 29), (77, 50), (60, 42)], light)
    elif kind == "staff":
        c.strokes([("seg", 34, 86, 62, 28)], 7, solid(0x7A5230))
        c.ellipse(64, 24, 13, 13, dark)
        c.ellipse(64, 24, 10, 10, vertical(0xFFFFFF, colour, 14, 34))
    else:
        c.strokes([("seg", 30, 20, 70, 50), ("seg", 70, 50, 30, 80)], 6, solid(0x7A5230))
        c.strokes([("seg", 30, 20, 30, 80)], 2, solid(0xF4ECD0))
        c.strokes([("seg", 20, 50, 80, 50)], 4, light)
    if fragment:
        c.polygon([(8, 8), (40, 8), (8, 40)], solid(0xF4ECD0))
    return c


def icon_frames():
    frames = []
    for w, _n, _l, _m, colour, kind in WEAPONS:
        frames.append((equip_code(w), 100, 100, lambda colour=colour, kind=kind: weapon_icon(colour, kind)))
        frames.append((fragment_code(w), 100, 100, lambda colour=colour, kind=kind: weapon_icon(colour, kind, True)))
    return frames


def atlases():
    return [(item_art.ITEM_RES[:-4], (512, 512), icon_frames())]
