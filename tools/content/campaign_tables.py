"""The demo campaign (config/actMapConfig.inf): two areas of three level maps of six acts each.

Every stage type appears, with an elite sub-type, bonus-at-once acts, plots before and after, an elite act and a
chest per level map, the walkers' settings and the robots' leaders. A pass's experience rises stage by stage so
that a new character passing the stages in order reaches level 6 within 30 passes and always has the level a
level map asks for when it gets there (the level table: 100 * n * n to go from level n to n + 1).

Keys only the local world reads: an elite act's "cdTime" (seconds its stage rests after a challenge), an act's
"monsters" (the monster codes its battle is fought against) and
"bossBattle" (a challenge whose enemy bar carries prizes at HP percentages).
"""
import plot_table

AREAS = [("area01", "绿野", 0), ("area02", "灰岩", 0)]
LEVEL_MAP_NAMES = ["绿野小径", "林间空地", "河畔古道", "灰岩山口", "碎石坡", "灰岩要塞"]
# (actType, actSubType) of the six acts of each level map, in walking order: every stage type over the campaign.
ACT_TYPES = [
    [(1, 0), (1, 0), (1, 0), (11, 0), (13, 0), (1, 1)],
    [(0, 0), (2, 0), (14, 0), (3, 0), (9, 0), (1, 1)],
    [(4, 0), (12, 0), (15, 0), (21, 0), (5, 0), (1, 1)],
    [(1, 0), (0, 0), (11, 0), (3, 0), (13, 0), (1, 1)],
    [(2, 0), (15, 0), (14, 0), (4, 0), (21, 0), (1, 1)],
    [(0, 0), (12, 0), (1, 0), (9, 0), (5, 0), (1, 1)],
]
BATTLE_TYPES = {0, 1, 2, 3, 4, 15}
MONSTERS = [["slime"], ["slime", "slime"], ["wolf"], ["slime", "wolf"], ["wolf", "wolf"], ["wolf", "orc"]]
ROLE_LEVEL_EXP = [100 * n * n for n in range(1, 61)]
# The ground of each level map in turn: lawn, tile, slate (the campaign picture of the same index goes with it).
GROUNDS = [1, 2, 3]
PIECES = [(140, 560), (300, 470), (470, 540), (640, 430), (810, 500), (980, 380)]


def pass_exp(n):
    """Experience of the n-th stage of the campaign (1-based)."""
    return 30 + 10 * n


def level_after(passes):
    exp, level = sum(pass_exp(n) for n in range(1, passes + 1)), 1
    while exp >= ROLE_LEVEL_EXP[level - 1]:
        exp -= ROLE_LEVEL_EXP[level - 1]
        level += 1
    return level


def act(code, n, act_type, sub_type, piece, first_of_map):
    row = {"actMapCode": code, "actType": act_type, "mapPieceX": piece[0], "mapPieceY": piece[1],
           "passExp": pass_exp(n), "passGold": 50 + 5 * n}
    if sub_type:
        row["actSubType"] = sub_type
    if act_type in BATTLE_TYPES:
        row["monsters"] = MONSTERS[(n - 1) % len(MONSTERS)]
    if act_type == 13:
        row["campsiteSp"] = 5
    if act_type == 5:
        row["arena"] = 1
    # Once the level map is passed, its opening battle and its gift stages pass at once.
    if act_type in (11, 13, 14, 9) or first_of_map:
        row["bonusAtOnce"] = True
    return row


def level_map(area_index, map_index):
    number = area_index * 3 + map_index + 1
    code = "lm%02d%02d" % (area_index + 1, map_index + 1)
    acts = []
    for i, (act_type, sub_type) in enumerate(ACT_TYPES[number - 1]):
        n = (number - 1) * 6 + i + 1
        acts.append(act("a%02d%02d" % (number, i + 1), n, act_type, sub_type, PIECES[i], i == 0))
    if number == 1:
        # A new player stands on the first stage and goes to the second first: that stage opens with its own
        # story (plot_table.STAGE_PLOT), the first time only. The town's welcome plays in the town.
        acts[1]["beforePlot"] = plot_table.STAGE_PLOT
        # The first level map's third stage is its boss: a challenge with prizes on the enemy's bar.
        acts[2]["monsters"] = ["slime", "wolf", "orc"]
        acts[2]["bossBattle"] = {"battleType": 25, "awardHpItems": {"75": "potionRed", "40": "oreIron",
                                                                   "0": "potionBlue"}}
    if number == 2:
        # The story on the map (plot_table.MAP_PLOT) plays when the player reaches this stage.
        acts[4]["beforePlot"] = "Pmap02"
    # The first level map's last stage ends it: the guide's word on the map (plot_table.PASS_PLOT), not the
    # town's welcome, which plays in the town.
    acts[-1]["afterPlot"] = "Pmap01" if number == 1 else ""
    if not acts[-1]["afterPlot"]:
        del acts[-1]["afterPlot"]
    return {
        "levelMapCode": code, "levelMapName": LEVEL_MAP_NAMES[number - 1],
        "playerLevel": max(1, level_after((number - 1) * 6) - 1), "battleMapCode": "m00",
        "mapRes": "map/actMap/field%d.png" % ((number - 1) % 3), "mapWidth": 1152, "mapHeight": 768,
        "groundType": GROUNDS[(number - 1) % 3],
        "onceGoldAward": 200 * number, "onceCoinAward": 5 * number, "onceItemAward": {"potionRed": number},
        "eliteAct": {"eliteActCode": "e%02d" % number, "eliteActName": LEVEL_MAP_NAMES[number - 1] + "·精英",
                     "maxTimes": 3, "spCost": 2, "cdTime": 0, "condition": {"bagSpaceGE": 2},
                     "openCondition": {"hasPassActMap": code}, "layOutCode": "potionRed",
                     "showItems": ["potionRed", "oreIron", "clearTicket"],
                     "monsterCodes": ["slime"], "middleMonsterCodes": ["wolf"], "backMonsterCodes": ["orc"]},
        "actMapList": acts,
    }


def act_map_config():
    return {
        "spCost": 1,
        "loseBattleExpRate": 0.2,
        "eliteActChallengeNum": 3,
        "eliteActBuyClearCd": [10, 20, 50],
        "robotRandomleader": ["m01", "m02", "m03"],
        "friendsSetting": {"openShow": True, "showNum": 6, "roleMoveTime": 1, "roleMoveMin": 1000,
                           "roleMoveMax": 3000,
                           "moveTimes": [{"distance": 1, "moveTime": 2, "maxTime": 3},
                                         {"distance": 3, "moveTime": 4, "maxTime": 6}]},
        "worldMap": [{"areaCode": code, "areaName": name, "openPlayerLevel": level,
                      "levelMapList": [level_map(a, m) for m in range(3)]}
                     for a, (code, name, level) in enumerate(AREAS)],
    }


TABLES = {"actMapConfig": act_map_config}
