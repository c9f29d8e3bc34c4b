"""The demo's VIP and login-bonus tables: what each VIP level costs in recharge and sells as its gift
(merged into the VIP rows of config/numberSetting.inf), the seven login days (config/loginBonus.inf) and the
first-charge gift (config/openServerConfig.inf). The products themselves are the remote configuration's
"priceConfig" (res/remoteUrl, written by hand); the world reads all of them to check and pay."""
import item_art

# Recharge total (premium currency credited) that reaches each VIP level 1..10.
PAID_MONEY = [60, 300, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000]

# Each level's gift: price in premium currency and items (code -> count); the last level sells none.
GIFTS = {
    1: (30, {"potionRed": 5, "oreIron": 10}),
    2: (60, {"potionBlue": 3, "gemRuby": 2, "bookFire": 1}),
    3: (120, {"potionRed": 10, "oreGold": 5, "gemRuby": 5}),
    4: (200, {"swordBronze": 1, "potionBlue": 10}),
    5: (300, {"helmSteel": 1, "gemRuby": 10, "oreGold": 10}),
    6: (400, {"potionRed": 20, "potionBlue": 20}),
    7: (500, {"gemRuby": 20, "oreGold": 20}),
    8: (600, {"swordBronze": 1, "helmSteel": 1}),
    9: (800, {"gemRuby": 30, "bookFire": 3}),
}

PRIVILEGES = [
    "每日体力购买次数 +%d",
    "精英关卡次数 +%d",
    "金币兑换次数 +%d",
]


def fun_intro(level):
    lines = ["<font color='#F6E2A6'>VIP%d 特权</font>" % level]
    lines += [text % level for text in PRIVILEGES]
    if level >= 3:
        lines.append("可跳过战斗")
    return "<br>".join(lines)


def vip_row_extra(level):
    """The keys a VIP row adds for the recharge and privileges screens."""
    row = {"paidMoney": PAID_MONEY[level - 1], "funIntro": fun_intro(level),
           "vipGiftCondition": {"vipLevelGE": level, "playerIntLT": {"$vipGift%d" % level: 1}}}
    if level in GIFTS:
        money, items = GIFTS[level]
        row["vipGiftMacro"] = {"addMoney": -money, "receiveItems": dict(items)}
    return row


LOGIN_DAYS = [
    {"potionRed": 2, "oreIron": 5},
    {"potionBlue": 2, "oreGold": 2},
    {"gemRuby": 2, "potionRed": 3},
    {"bookFire": 1, "oreIron": 10},
    {"potionBlue": 5, "gemRuby": 3},
    {"oreGold": 5, "potionRed": 5},
    {"swordBronze": 1, "gemRuby": 5},
]


def login_bonus():
    return {
        "name": "loginBonus",
        "openLevel": 1,
        "loginAwards": [
            {"loginDays": day, "condition": {"playerLevelGE": 1}, "doMacro": {"receiveItems": dict(items)}}
            for day, items in enumerate(LOGIN_DAYS, start=1)
        ],
    }


FIRST_GIFT = {"potionRed": 10, "gemRuby": 5, "swordBronze": 1}


def open_server_config():
    # The events window's first-charge tab shows no icons of the gift, only this text: it names the gift from
    # the item table.
    names = {code: fields["name"] for code, _table, _picture, fields in item_art.ITEMS}
    depict = "首次充值任意金额，即可获得以下豪华礼包：%s。" % "、".join(
        "%s ×%d" % (names[code], count) for code, count in FIRST_GIFT.items())
    return {"name": "openServerConfig", "firstGift": {
        "activityName": "首充礼包", "activityDepict": depict, "items": dict(FIRST_GIFT)}}


TABLES = {"loginBonus": login_bonus, "openServerConfig": open_server_config}
