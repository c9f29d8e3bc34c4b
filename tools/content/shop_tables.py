"""The demo's shop tables: the store catalogue (config/store.inf), the refreshing shops (config/shopConfig.inf:
the refresh fees, each shop's refresh conditions, pool, goods count and refresh hours, which the local world
draws from, server/features/ShopFeature.h) and the prices and stack sizes the shops read from the item
rows."""

# Per item code: the shop keys its row gets ("properties" keys merge into the row's own properties).
PRICES = {
    "potionRed": {"stackSize": 99, "goldPrice": 20, "moneyPrice": 2, "integralPrice": 10, "expeGoldPrice": 4},
    "potionBlue": {"stackSize": 99, "goldPrice": 30, "moneyPrice": 3, "integralPrice": 15, "expeGoldPrice": 6},
    "potionGreat": {"stackSize": 10, "goldPrice": 200, "moneyPrice": 10, "properties": {"recruitBeerNum": 2}},
    "oreIron": {"stackSize": 50, "goldPrice": 10, "integralPrice": 5, "expeGoldPrice": 2},
    "oreGold": {"stackSize": 50, "goldPrice": 80, "moneyPrice": 8, "integralPrice": 40},
    "gemRuby": {"stackSize": 20, "moneyPrice": 20, "integralPrice": 60, "expeGoldPrice": 15},
    "bookFire": {"goldPrice": 500, "integralPrice": 200},
    "cardKnight": {"integralPrice": 100, "properties": {"recruitBeerNum": 5}},
}

GOLD, MONEY, POINTS, BEER, EXPEDITION = 1, 2, 0, 5, 6


def _pool(rows, mode):
    return [{"code": code, "count": count, "buyMode": mode} for code, count in rows]


def shop_config():
    return {
        "refreshCost": [10, 20, 50],
        "normalShop": {
            "refreshCondition": {"playerLevelGE": 1}, "goodsCount": 6, "refreshHours": [9, 12, 18, 21],
            "pool": _pool([("potionRed", 5), ("potionBlue", 5), ("oreIron", 10), ("bookFire", 1)], GOLD) +
            _pool([("oreGold", 3), ("gemRuby", 2), ("potionGreat", 2)], MONEY),
        },
        "integralShop": {
            "refreshCondition": {"moneyGE": 10}, "goodsCount": 7, "refreshHours": [12],
            "pool": _pool([("potionRed", 10), ("potionBlue", 10), ("oreIron", 20), ("oreGold", 5), ("gemRuby", 3),
                           ("bookFire", 1), ("cardKnight", 1)], POINTS),
        },
        "recruitMercShop": {
            "goodsCount": 2, "refreshHours": [0, 12],
            "pool": _pool([("cardKnight", 3), ("potionGreat", 5)], BEER),
        },
        "expeditionShop": {
            "goodsCount": 4, "refreshHours": [6],
            "pool": _pool([("potionRed", 10), ("potionBlue", 10), ("oreIron", 20), ("gemRuby", 2)], EXPEDITION),
        },
    }


def store():
    return {
        "hotItemList": [{"code": "potionGreat"}, {"code": "gemRuby"}],
        "normalItemList": [
            {"kind": "potions", "items": [{"code": "potionRed"}, {"code": "potionBlue"}]},
            {"kind": "ores", "items": [{"code": "oreIron"}, {"code": "oreGold"}]},
        ],
    }


def priced(rows):
    """The item rows with the shop keys of their codes."""
    out = []
    for row in rows:
        extra = PRICES.get(row.get("code"))
        if extra:
            row = dict(row)
            for key, value in extra.items():
                if key == "properties":
                    row["properties"] = dict(row.get("properties", {}), **value)
                else:
                    row[key] = value
        out.append(row)
    return out


TABLES = {"store": store, "shopConfig": shop_config}
