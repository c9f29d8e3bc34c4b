"""The demo's soul: the soul table (config/soulConfig.inf) with its levels, feed prices, stars and experience
items, the soul equips of ranks 1 to 5 with their models and fragments, and the fragment items
(config/itemFragment.inf). The world reads the same table to feed, activate and wear; an experience item
gives its row's baseExp."""

import item_art

# (code, name, rank, fragment icon frame of the item atlas, fragments needed)
EQUIPS = [
    ("soulFlame", "炎之魂", 1, "gemRuby", 10),
    ("soulFrost", "霜之魂", 2, "potionBlue", 20),
    ("soulGale", "风之魂", 3, "potionGreat", 30),
    ("soulStone", "岩之魂", 4, "oreGold", 40),
    ("soulStar", "星之魂", 5, "bookFire", 50),
]
# The colour of each soul equip's aura, the model part a figure wearing it adds (model_art.py draws them).
AURA = {"soulFlame": 0xF0603A, "soulFrost": 0x5AB8F0, "soulGale": 0x7AE07A, "soulStone": 0xC8A060,
        "soulStar": 0xE8D04A}
MAX_LEVEL = 30
MAX_STARS = 5
# Soul experience: the first the bag holds is fed, five at a time.
EXP_ITEMS = ["soulCrystal", "oreIron"]


def fragment_code(code):
    return "sf" + code[0].upper() + code[1:]


def model_id(code):
    return "soulPart_" + code


def aura_models():
    """(model id, kind, spec) of every soul equip's aura, for model_art.MODELS."""
    return [(model_id(code), "aura", dict(colour=AURA[code])) for code, _n, _r, _i, _c in EQUIPS]


def level_attr(level):
    return {"baseAttr": [{"attr": 170, "value": 40 * level}, {"attr": 140, "value": 8 * level},
                         {"attr": 143, "value": 8 * level}, {"attr": 300, "value": 4 * level},
                         {"attr": 200, "value": 3 * level}, {"attr": 220, "value": level},
                         {"attr": 180, "value": 2 * level}, {"attr": 160, "value": 0.2 * level}],
            "eachStarAttr": [{"attr": 170, "value": 8 * level}, {"attr": 140, "value": 2 * level}]}


def soul_config():
    return {
        "openLevel": 1, "maxSoulLevel": MAX_LEVEL, "maxStars": MAX_STARS,
        "soulLevelExp": [50 + 25 * i for i in range(MAX_LEVEL)],
        "soulLevelUpCoin": [5 + i for i in range(MAX_LEVEL)],
        "soulExpItems": EXP_ITEMS,
        "soulEquipList": [{"soulEquipCode": code, "soulEquipName": name, "soulEquipRank": rank,
                           "modelId": model_id(code), "fragmentItemCode": fragment_code(code),
                           "enableSoulEquipFragmentCount": need,
                           "enableSoulEquipCon": {"soulLevelGE": 1}}
                          for code, name, rank, _icon, need in EQUIPS],
        "soulLevelAttr": [level_attr(level) for level in range(1, MAX_LEVEL + 1)],
        # The experience one feed paid in money gives (the world's).
        "soulCoinExp": 30,
    }


def fragment_rows():
    return [{"code": fragment_code(code), "icon": item_art.ITEM_RES + "#" + icon, "name": name + "碎片",
             "type": 64, "subtype": 0x4002, "rank": rank, "starNum": 0, "canRecycle": False, "remark": name,
             "properties": {"soulEquipCode": code}}
            for code, name, rank, icon, _need in EQUIPS]


def exp_item_rows():
    return [{"code": "soulCrystal", "icon": item_art.ITEM_RES + "#gemRuby", "name": "魂晶", "type": 2,
             "subtype": 515, "rank": 3, "iconType": 1, "canRecycle": False, "baseExp": 40,
             "remark": "喂养魂魄的晶石", "properties": {}, "stackSize": 50}]
