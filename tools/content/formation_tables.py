"""The demo world's heroes (config/mercenaryConfig.inf) and their link skills (config/armoryConfig.inf): eight
hero types whose facing sides share colours, so the starting formation already links and every new hero
placed next to it shows what a link looks like. Each hero wears one of the demo's hero models (model_art.py)."""
import model_art


HEAD_ATLAS = "ui/continualSkill/continualSkill.atf"
NAMES = ["苍狼", "赤焰", "青岚", "玄甲", "白羽", "紫电", "金锋", "碧波"]
# Colours of the sides up, down, left, right of each type, and the equipment rank each side needs.
SIDES = [
    ((1, 0), (2, 0), (3, 0), (4, 2)),
    ((2, 0), (1, 0), (3, 0), (4, 0)),
    ((2, 0), (2, 0), (4, 0), (3, 0)),
    ((1, 0), (3, 0), (4, 0), (2, 1)),
    ((3, 1), (1, 0), (2, 0), (3, 0)),
    ((4, 0), (3, 0), (1, 0), (3, 0)),
    ((2, 0), (4, 0), (3, 0), (1, 0)),
    ((1, 0), (4, 0), (2, 0), (3, 0)),
]
DIRECTIONS = ["up", "down", "left", "right"]
DIRECTION_NAMES = ["上", "下", "左", "右"]
COLOUR_NAMES = {1: "红", 2: "蓝", 3: "绿", 4: "金"}


# Growth each star needs (index 0: the summon) and its gold, by the hero's place in the table.
STAR_GROWTH = [50, 80, 120, 170, 230]
STAR_GOLD = [1000, 3000, 6000, 10000, 15000]


def growth_columns(t):
    """The star rules, growth cap, score factors and gains per level of a hero type."""
    return {"starSetting": {"starGrowthList": [g + 10 * (t % 3) for g in STAR_GROWTH],
                            "starGoldCostList": STAR_GOLD, "maxStar": 5},
            "maxGrowth": 300 + 20 * t,
            "hpScoreX": 40 + 5 * t, "minDamageScoreX": 8 + t, "maxDamageScoreX": 12 + t, "defenseScoreX": 6 + t,
            "hpAdd": 30 + 2 * t, "minDamageAdd": 4, "maxDamageAdd": 6, "defenseAdd": 3,
            "fitMercenaryIds": ["m%02d" % t]}


def heroes():
    rows = []
    for i, name in enumerate(NAMES):
        t = i + 1
        row = {"id": "m%02d" % t, "type": t, "rank": 1, "row": i % 3, "name": name,
               "leaderSkill": "ls%02d" % t, "headIconRes": "%s#head%d" % (HEAD_ATLAS, t),
               "maxLevel": 60, "modelId": model_art.hero_model(t), "laterality": i % 3}
        row.update(growth_columns(t))
        rows.append(row)
    # A hero the tables keep but the game does not offer yet: its second version is disabled too.
    rows.append({"id": "m09", "type": 9, "rank": 1, "row": 0, "name": "无名", "isDisabled": True,
                 "headIconRes": "%s#head1" % HEAD_ATLAS})
    # Second versions of the first three heroes, reached by rank-up.
    for t in (1, 2, 3):
        base = dict(rows[t - 1])
        base.update({"id": "m%02d_2" % t, "rank": 2})
        rows.append(base)
    rows.append({"id": "m09_2", "type": 9, "rank": 2, "row": 0, "name": "无名", "isDisabled": True,
                 "headIconRes": "%s#head1" % HEAD_ATLAS})
    return rows


def links():
    rows = []
    for i, sides in enumerate(SIDES):
        t = i + 1
        direction = {}
        skill_set = {}
        for d, (colour, rank) in enumerate(sides):
            direction[DIRECTIONS[d]] = {"color": colour, "equipRank": rank, "junctionId": "j%02d%d" % (t, d)}
            need = "装备品阶达到%d" % rank if rank else "无需装备"
            skill_set[str(d)] = {
                "condition": "<font color='#ffd36b'>%s</font>：%s方与%s色相连，%s" % (
                    NAMES[i], DIRECTION_NAMES[d], COLOUR_NAMES[colour], need),
                "result": "<font color='#7dff6b'>%s</font>：攻击提升%d%%" % (NAMES[i], 5 + 5 * d),
            }
        rows.append({"mType": t, "direction": direction, "skillSet": skill_set})
    return rows
