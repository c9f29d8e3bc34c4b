"""The lottery table (config/lotteryConfig.inf) and the server-launch events the local world pushes
(config/openServerEvents.json: the world dates each activity from its opening day by "days" and fills in its
"dateLimit").

Lottery: three brackets (player levels up to 20, 40 and 60, the last also above), three lottery levels each; a
spin costs "coinCost" premium currency by the spins made today and adds "addIntegral" points. The world draws the
reels from "itemPool" and the award items from "award2"/"award3"; the client reads only the prices.

Events: level rewards, seven-day logins and money spent. A row's "condition" names what the world checks on its
own records ("playerLevelGE", the variables "$osLoginDays" and "$osSpent"); its "finishedCondition" is the
variable the world sets when it pays the row ("$osDone" + code + "_" + index)."""

ICON_RES = "ui/openServer/openServer.atf#"

POOLS = [
    ["potionRed", "potionBlue", "oreIron", "oreGold", "gemRuby", "bookFire", "potionGreat"],
    ["potionBlue", "oreGold", "gemRuby", "bookFire", "potionGreat", "helmSteel", "giftBag"],
    ["gemRuby", "potionGreat", "helmSteel", "swordBronze", "giftBag", "oreGold", "bookFire"],
]


def lottery_entry(level, bracket):
    step = bracket + 1
    return {
        "goldCost": 0,
        "coinCost": [c * step * (level + 1) for c in (10, 20, 50)],
        "addIntegral": 5 * step * (level + 1),
        "itemPool": POOLS[level],
        "award2": ["potionGreat", "oreGold"],
        "award3": ["giftBag"],
        "reelSize": 6,
    }


def lottery_config():
    return {
        "name": "lotteryConfig",
        "openLevel": 1,
        "playerLevels": [
            {"level": level, "lotteryLevel": [lottery_entry(i, b) for i in range(3)]}
            for b, level in enumerate((20, 40, 60))
        ],
    }


def done(code, index):
    return {"playerIntGE": {"$osDone%s_%d" % (code, index): 1}}


def rows(code, rows_of):
    return [dict(row, finishedCondition=done(code, i)) for i, row in enumerate(rows_of)]


def level_rows():
    out = []
    for level, items in ((1, {"potionRed": 5, "oreIron": 3, "gemRuby": 1}), (5, {"potionBlue": 5, "oreGold": 2}),
                         (10, {"potionGreat": 2, "bookFire": 1, "gemRuby": 2, "giftBag": 1}),
                         (20, {"helmSteel": 1, "gemRuby": 3})):
        out.append({"title": "%%playerName%% 达到 %d 级" % level, "condition": {"playerLevelGE": level},
                    "onFinished": {"receiveItems": items}})
    return out


def login_rows():
    return [{"title": "累计登录 %d 天" % day, "condition": {"playerIntGE": {"$osLoginDays": day}},
             "onFinished": {"receiveItems": {("potionRed" if day % 2 else "oreGold"): day * 2}}}
            for day in range(1, 8)]


def spend_rows():
    return [{"title": "累计消费 %d 钻石" % money, "condition": {"playerIntGE": {"$osSpent": money}},
             "showChargeBtn": True, "onFinished": {"receiveItems": items}}
            for money, items in ((10, {"gemRuby": 2}), (100, {"potionGreat": 3, "oreGold": 5}),
                                 (500, {"giftBag": 2, "helmSteel": 1}))]


def open_server_events():
    return {"activityList": [
        {"activityCode": "101", "iconRes": ICON_RES + "icon_level", "ActivityTitle": "冲级奖励",
         "activityName": "冲级有礼", "remark": "开服七天内，角色等级达到要求即可领取奖励。", "days": 7,
         "visibleDone": True, "actList": rows("101", level_rows())},
        {"activityCode": "102", "iconRes": ICON_RES + "icon_login", "ActivityTitle": "七日登录",
         "activityName": "七日登录", "remark": "开服七天内每天登录，累计天数即可领取奖励。", "days": 7,
         "actList": rows("102", login_rows())},
        {"activityCode": "103", "iconRes": ICON_RES + "icon_spend", "ActivityTitle": "消费返利",
         "activityName": "消费返利", "remark": "活动期间累计消费钻石，即可领取返利。", "days": 7,
         "visibleDownTime": False, "actList": rows("103", spend_rows())},
        # The first-charge tab shows the gift's text and no countdown: its time is hidden.
        {"activityCode": "firstGift", "iconRes": ICON_RES + "icon_first", "ActivityTitle": "首充礼包", "days": 30,
         "visibleDownTime": True},
    ]}


TABLES = {"lotteryConfig": lottery_config}
# Files of the content folder this module writes besides the tables: (path, body).
FILES = [("config/openServerEvents.json", open_server_events)]
