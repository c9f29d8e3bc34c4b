"""The demo world's battles: the battle, configured-battle, buff and monster tables, and the battle map "m00"
(a dusk sky over a grass field, with the seats of both sides) with its two layer images.

The monster table also carries the hit points and attack the local world's battle resolver reads; the client
reads only the code, model and scale. "Tstart00" is the story battle a new character plays first; it stops at once
for the opening plot "Pstart00" (plot_table.py).
"""
import item_art
from art import Canvas, mix, rgb

DESIGN_WIDTH, DESIGN_HEIGHT = 1152, 768
SCALE = 4

SKY_TOP, SKY_HORIZON = 0x243A66, 0xD9A36E
FIELD_TOP, FIELD_BOTTOM = 0x4E7A3A, 0x2B4524


def monster_config():
    return [
        {"monsterCode": "slime", "name": "史莱姆", "modelId": "mon_slime", "level": 1, "hp": 120, "attack": 14},
        {"monsterCode": "wolf", "name": "灰狼", "modelId": "mon_wolf", "level": 2, "hp": 160, "attack": 20},
        {"monsterCode": "orc", "name": "兽人首领", "modelId": "mon_orc", "level": 3, "hp": 320, "attack": 28,
         "monsterScale": 1.4},
    ]


def buff_config():
    # 1: the shield's buff (skill 10011), 2: the boss's burn.
    return [
        {"buffId": i, "iconRes": item_art.buff_icon(i), "effectCodeOnce": "", "effectCodeAlways": "", "resultStatus": 0}
        for i in (1, 2)
    ]


def battle_config():
    return {
        "battleMap": {"10": ["m00"], "99": ["m00"]},
        # The demo's chains are short (a skill of two hits): a hit counted before throws a coin.
        "battleHitGold": [{"hit": 1, "goldThrow": 1}, {"hit": 3, "goldThrow": 2}, {"hit": 6, "goldThrow": 3}],
        "fixBattleTarget": [],
        "refreshListCostGold": 10,
        "battleCost": {"spCost": 1},
        "battleAward": {"failureAward": 0},
    }


def battle_info():
    """The first battle of a new character: the player with a story companion against two slimes."""
    def target(who, damage, cs=False):
        return {"skillTarget": who, "skillDamageNumber": damage, "restoreNumber": 0, "isCS": cs}

    def skill(actor, code, targets):
        return {"battlePointType": 1, "pointTarget": actor, "skillInfo": {"skillCode": code, "targets": targets}}

    return [{
        "battleID": "Tstart00", "battleType": 90, "battleWin": True, "exp": 0, "gold": 0, "battleMap": "m00",
        "leftTeam": {"name": "%playerName%", "teamName": "见习勇者", "maxEnergy": 4,
                     "teamMember": [{"id": "%playerId%", "name": "%playerName%", "sex": -1, "roleType": 0,
                                     "level": 30, "maxHp": 900, "hp": 900, "seat": 0}]},
        "rightTeam": {"teamName": "史莱姆", "teamMember": [
            {"id": "s1", "name": "史莱姆", "roleType": 2, "roleId": "slime", "maxHp": 120, "hp": 120, "seat": 0},
            {"id": "s2", "name": "史莱姆", "roleType": 2, "roleId": "slime", "maxHp": 120, "hp": 120, "seat": 2}]},
        "battleInfo": [
            {"battlePointType": 21, "plotId": "Pstart00"},
            {"battlePointType": 15, "roundCount": 1},
            skill("%playerId%", "10013", [target("s1", 70)]),
            skill("s1", "10001", [target("%playerId%", 12)]),
            skill("s2", "10001", [target("%playerId%", 15)]),
            {"battlePointType": 15, "roundCount": 2},
            skill("%playerId%", "10013", [target("s1", 50, True)]),
            {"battlePointType": 4, "pointTarget": "s1"},
            skill("s2", "10001", [target("%playerId%", 11)]),
            {"battlePointType": 15, "roundCount": 3},
            skill("%playerId%", "10013", [target("s2", 120, True)]),
            {"battlePointType": 4, "pointTarget": "s2"},
        ],
    }]


TABLES = {
    "monsterConfig": monster_config,
    "buffConfig": buff_config,
    "battleConfig": battle_config,
    "battleInfo": battle_info,
}


def sky(width, height):
    c = Canvas(width, height)
    top, horizon = rgb(SKY_TOP), rgb(SKY_HORIZON)
    for y in range(height):
        colour = mix(top, horizon, (y + 0.5) / height)
        for x in range(width):
            c.px[y * width + x] = list(colour)
    return c


def field(width, height):
    """Grass from the horizon down, darker towards the viewer, with faint bands."""
    c = Canvas(width, height)
    top, bottom = rgb(FIELD_TOP), rgb(FIELD_BOTTOM)
    for y in range(height):
        t = (y + 0.5) / height
        colour = mix(top, bottom, t)
        band = 0.06 if (y // 3) % 2 else 0.0
        colour = mix(colour, rgb(0x000000), band)
        for x in range(width):
            c.px[y * width + x] = list(colour)
    return c


SKY_SIZE = (4, DESIGN_HEIGHT // SCALE)
FIELD_SIZE = (DESIGN_WIDTH // SCALE, 320 // SCALE)


def map_layers():
    return [("map/m00/sky.png", sky(*SKY_SIZE)), ("map/m00/field.png", field(*FIELD_SIZE))]


def map_config():
    """The map fills the screen; nine seats a side, three in each of rows 0 to 2, the left side facing right.
    A row's first seat is its middle one, its second stands behind it and its third in front, so a side of up
    to nine (the player and a full formation) has a seat for everyone."""
    def entry(res, size, scale_x, y):
        return {"frameUrd": res, "scaleX": scale_x, "scaleY": SCALE, "x": 0, "y": y}

    def seats(rows, back):
        spots = [(x + dx, y, row) for row, (x, y) in enumerate(rows) for dx in (0, back, -back)]
        return [{"id": "s%d" % i, "x": x, "y": y, "row": row} for i, (x, y, row) in enumerate(spots)]

    return {
        "mapName": "m00", "mapWidth": DESIGN_WIDTH, "mapHeight": DESIGN_HEIGHT, "mapXLayerScroll": False,
        "bgLayer1": {"scroll": False, "layerWidth": DESIGN_WIDTH, "layerHeight": DESIGN_HEIGHT,
                     "layerContent": [entry("map/m00/sky.png", SKY_SIZE, DESIGN_WIDTH / SKY_SIZE[0], 0)]},
        "bgLayer2": {"scroll": False, "layerWidth": DESIGN_WIDTH, "layerHeight": DESIGN_HEIGHT,
                     "layerContent": [entry("map/m00/field.png", FIELD_SIZE, SCALE, DESIGN_HEIGHT - 320)]},
        "battle": {
            "leftSeat": seats([(330, 500), (250, 580), (330, 660)], -100),
            "rightSeat": seats([(820, 500), (900, 580), (820, 660)], 100),
        },
    }
