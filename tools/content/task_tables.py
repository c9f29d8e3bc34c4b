"""The demo's task and achievement tables (config/taskList.inf, config/successList.inf).

The tasks count what the local world counts (server/features/TaskFeature.h): each counted thing is an int
variable over the whole game ("task" + what) and one for the day ("taskDay" + what). The main tasks form a
chain in table order, each opened by the one before; the dailies start over every day.
"""

import equipbag_content

ATLAS = "ui/task/taskUI.atf"

# (what is counted, the icon frame of the task atlas).
ICONS = {"Wins": "iconBattle", "Arena": "iconArena", "Buys": "iconShop", "Praises": "iconFriend",
         "Logins": "iconLogin", "Level": "iconLevel"}


def _icon(what):
    return "%s#%s" % (ATLAS, ICONS[what])


def _task(task_id, kind, name, detail, condition, awards, icon, macro=None, after=None):
    row = {"taskId": task_id, "kind": kind, "taskName": name, "detail": detail, "condition": condition,
           "iconRes": _icon(icon), "onFinished": awards}
    if after:
        row["receiveCondition"] = {"finishedTaskIds": [after]}
    if macro:
        row["clientMacro"] = macro
    return row


def _awards(money=0, gold=0, exp=0, items=None):
    out = {}
    if money:
        out["addMoney"] = money
    if gold:
        out["addGold"] = gold
    if exp:
        out["addRoleExp"] = exp
    if items:
        out["receiveItems"] = items
    return out


FORMATION = ["SHOWUI ContinualSkill true"]


def tasks():
    return [
        _task(1001, 1, "初战告捷", "赢得一场战斗", {"playerIntGE": {"taskWins": 1}},
              _awards(money=50, gold=20, exp=10), "Wins", FORMATION),
        _task(1002, 1, "小有名气", "角色达到3级", {"playerLevelGE": 3}, _awards(gold=200, exp=30), "Level",
              FORMATION, after=1001),
        _task(1003, 1, "百战之师", "累计赢得五场战斗", {"playerIntGE": {"taskWins": 5}},
              _awards(money=20, gold=300, exp=60), "Wins", FORMATION, after=1002),
        _task(1004, 1, "竞技新星", "挑战一次竞技场", {"playerIntGE": {"taskArena": 1}},
              _awards(gold=300, exp=80), "Arena", ["SHOWUI arenaUI true true"], after=1003),
        _task(1005, 1, "广结善缘", "赞美一位好友", {"playerIntGE": {"taskPraises": 1}},
              _awards(money=30, exp=100), "Praises", ["SHOWUI FriendNewUI true true"], after=1004),
        _task(2001, 0, "每日一胜", "今天赢得一场战斗", {"playerIntGE": {"taskDayWins": 1}},
              _awards(gold=50, exp=20), "Wins", FORMATION),
        _task(2002, 0, "每日签到", "今天登录游戏", {"playerIntGE": {"taskDayLogins": 1}},
              _awards(gold=30, items={"potionRed": 1}), "Logins"),
        _task(2003, 0, "每日竞技", "今天挑战一次竞技场", {"playerIntGE": {"taskDayArena": 1}},
              _awards(gold=80, exp=20), "Arena", ["SHOWUI arenaUI true true"]),
        _task(2004, 0, "每日采购", "今天在商店购买一次", {"playerIntGE": {"taskDayBuys": 1}},
              _awards(money=5, gold=20), "Buys", ["SHOWUI shopRandomUI true true"]),
    ]


def successes():
    # Three levels of one cover group over battles won, one over logins, one kept for later (disabled), and a
    # row of another kind that the client leaves out.
    return [
        {"successId": 1, "kind": "IconShow", "coverFlag": 7, "coverLevel": 1, "titleIndex": 1,
         "detail": "赢得一场战斗", "condition": {"playerIntGE": {"taskWins": 1}}},
        {"successId": 2, "kind": "IconShow", "coverFlag": 7, "coverLevel": 2, "titleIndex": 2,
         "detail": "赢得五场战斗", "condition": {"playerIntGE": {"taskWins": 5}}},
        {"successId": 3, "kind": "IconShow", "coverFlag": 7, "coverLevel": 3, "titleIndex": 3,
         "detail": "赢得二十场战斗", "condition": {"playerIntGE": {"taskWins": 20}}},
        {"successId": 10, "kind": "IconShow", "titleIndex": 4, "detail": "登录三次",
         "condition": {"playerIntGE": {"taskLogins": 3}}},
        {"successId": 20, "kind": "IconShow", "isDisabled": True, "titleIndex": 5, "detail": "敬请期待",
         "condition": {}},
        {"successId": 30, "kind": "TitleOnly", "titleIndex": 6, "detail": "称号"},
    ]


def all_successes():
    return successes() + equipbag_content.title_rows()


TABLES = {"taskList": tasks, "successList": all_successes}
