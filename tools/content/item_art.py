"""The demo's item and skill pictures and the icon frames of the common atlas, drawn as plain shapes.

Item and skill pictures are 100 x 100, the size of an icon slot, with the object drawn inside a margin so
the quality frame of the slot shows around it. The item tables here and the world's bag
(server/WorldBag.cpp) name the same codes, sale prices and cells.
"""
import math

from art import Canvas, solid, vertical

WHITE = 0xFFFFFF
INK = 0x161A24

# Quality tiers by their first rank: grey, green, blue, purple, orange, red.
TIERS = [(0, 0x9AA2B0), (1, 0x5CC46A), (2, 0x4A9AF0), (4, 0xB46AF0), (7, 0xF0A040), (10, 0xF05050)]


def tier_colour(rank):
    colour = TIERS[0][1]
    for first, c in TIERS:
        if first <= rank:
            colour = c
    return colour


def shade(colour, k):
    r, g, b = (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF
    f = (lambda v: min(255, int(v + (255 - v) * k))) if k > 0 else (lambda v: int(v * (1 + k)))
    return (f(r) << 16) | (f(g) << 8) | f(b)


def rank_bg(tier_first):
    c = Canvas(96, 96)
    colour = tier_colour(tier_first)
    c.rrect(0, 0, 96, 96, 14, vertical(shade(colour, -0.55), shade(colour, -0.78), 0, 96))
    c.rrect(6, 6, 90, 90, 10, solid(shade(colour, 0.2), 0.18))
    return c


def rank_frame(rank):
    c = Canvas(100, 100)
    colour = tier_colour(rank)
    width = 3 + min(rank - max(f for f, _ in TIERS if f <= rank), 3)
    c.rrect(0, 0, 100, 100, 16, vertical(shade(colour, 0.35), shade(colour, -0.3), 0, 100))
    punch(c, width, width, 100 - width, 100 - width, 16 - width)
    return c


def punch(c, x0, y0, x1, y1, radius):
    """Clears a rounded rectangle out of what is drawn, softened over one pixel like the shapes."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    for y in range(c.height):
        for x in range(c.width):
            qx, qy = abs(x + 0.5 - cx) - hx, abs(y + 0.5 - cy) - hy
            d = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
            keep = min(max(d + 0.5, 0.0), 1.0)
            c.px[y * c.width + x][3] *= keep


def star_shape(size, top, bottom):
    c = Canvas(size, size)
    r = size / 2
    outer = [(r + (r - 1) * math.cos(math.radians(-90 + 72 * i)), r + 1 + (r - 1) * math.sin(math.radians(-90 + 72 * i)))
             for i in range(5)]
    inner = [(r + r * 0.42 * math.cos(math.radians(-54 + 72 * i)), r + 1 + r * 0.42 * math.sin(math.radians(-54 + 72 * i)))
             for i in range(5)]
    paint = vertical(top, bottom, 0, size)
    c.polygon(inner, paint)
    for i in range(5):
        c.polygon([inner[(i - 1) % 5], outer[i], inner[i]], paint)
    return c


def star_band(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, solid(INK, 0.7))
    return c


def star_max(w, h):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, h / 2, solid(0x7E5C24))
    c.rrect(0, 0, w, h, h / 2, vertical(0xFFF2A0, 0xD7AE5C, 0, h), inset=1.5)
    for i in range(3):
        cx = w / 2 + (i - 1) * h * 0.8
        r = h * 0.3
        c.polygon([(cx, h / 2 - r), (cx + r * 0.35, h / 2), (cx, h / 2 + r), (cx - r * 0.35, h / 2)], solid(0xB8541C))
        c.polygon([(cx - r, h / 2), (cx, h / 2 - r * 0.35), (cx + r, h / 2), (cx, h / 2 + r * 0.35)], solid(0xB8541C))
    return c


def material_mark(size):
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.5, 1), (s - 1, s * 0.5), (s * 0.5, s - 1), (1, s * 0.5)], solid(INK))
    c.polygon([(s * 0.5, 3.5), (s - 3.5, s * 0.5), (s * 0.5, s - 3.5), (3.5, s * 0.5)], vertical(0x9AE8FF, 0x2A8AC8, 0, s))
    return c


def common_icon_frames():
    """Frames the icons take from the common atlases: stars, quality images and the material mark."""
    frames = [
        ("starBg", 84, 24, lambda: star_band(84, 24)),
        ("star", 24, 24, lambda: star_shape(24, 0xFFF2A0, 0xF0A020)),
        ("star1", 24, 24, lambda: star_shape(24, 0x6A7288, 0x3A4258)),
        ("equipStarMax", 64, 24, lambda: star_max(64, 24)),
        ("materialSubIcon", 28, 28, lambda: material_mark(28)),
    ]
    for first, _colour in TIERS:
        frames.append(("itemRankBg%d" % first, 96, 96, lambda f=first: rank_bg(f)))
    for rank in range(14):
        frames.append(("itemRank%d" % rank, 100, 100, lambda r=rank: rank_frame(r)))
    return frames


# Item pictures.

def potion(colour):
    c = Canvas(100, 100)
    c.rrect(42, 14, 58, 24, 3, solid(0x8A6A3A))
    c.rrect(40, 22, 60, 40, 4, solid(0xD8E4F0, 0.85))
    c.ellipse(50, 62, 28, 26, solid(0xD8E4F0, 0.9))
    c.ellipse(50, 64, 24, 21, vertical(shade(colour, 0.3), shade(colour, -0.35), 44, 86))
    c.ellipse(41, 56, 6, 9, solid(WHITE, 0.5))
    return c


def book(colour):
    c = Canvas(100, 100)
    c.rrect(22, 16, 80, 86, 5, solid(0xF2E8D0))
    c.rrect(18, 14, 74, 84, 5, vertical(shade(colour, 0.1), shade(colour, -0.4), 14, 84))
    c.rrect(24, 14, 28, 84, 1, solid(shade(colour, -0.6)))
    c.ellipse(49, 46, 13, 13, solid(0xF6E2A6))
    c.polygon([(49, 36), (56, 50), (42, 50)], solid(shade(colour, -0.2)))
    return c


def ore(colour):
    c = Canvas(100, 100)
    rock = [(16, 70), (26, 38), (50, 24), (76, 34), (86, 66), (62, 84), (30, 84)]
    c.polygon(rock, solid(0x4A4E5A))
    c.polygon([(26, 40), (50, 26), (74, 36), (56, 54), (34, 56)], solid(0x6A7080))
    for cx, cy, r in ((44, 44, 7), (62, 60, 6), (34, 66, 5)):
        c.polygon([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], solid(colour))
    return c


def gem(colour):
    c = Canvas(100, 100)
    c.polygon([(30, 36), (70, 36), (86, 50), (50, 88), (14, 50)], solid(shade(colour, -0.45)))
    c.polygon([(32, 38), (68, 38), (82, 50), (50, 84), (18, 50)], vertical(shade(colour, 0.35), colour, 38, 84))
    c.polygon([(32, 38), (68, 38), (58, 50), (42, 50)], solid(shade(colour, 0.6)))
    c.polygon([(42, 50), (58, 50), (50, 84)], solid(shade(colour, -0.15)))
    return c


def sword(colour):
    c = Canvas(100, 100)
    c.strokes([("seg", 30, 72, 76, 18)], 10, solid(0x3A4258))
    c.strokes([("seg", 30, 72, 76, 18)], 6, vertical(0xF4F8FF, shade(colour, 0.2), 18, 72))
    c.strokes([("seg", 22, 60, 42, 80)], 7, solid(0xD7AE5C))
    c.strokes([("seg", 28, 74, 16, 88)], 6, solid(0x6A4424))
    c.ellipse(14, 90, 5, 5, solid(0xD7AE5C))
    return c


def helm(colour):
    c = Canvas(100, 100)
    c.ellipse(50, 52, 32, 34, solid(0x2A3040))
    c.ellipse(50, 52, 29, 31, vertical(shade(colour, 0.45), shade(colour, -0.3), 22, 84))
    c.rrect(22, 58, 78, 86, 6, solid(0x2A3040))
    c.rrect(26, 60, 74, 84, 4, vertical(shade(colour, 0.2), shade(colour, -0.4), 60, 84))
    c.rrect(30, 48, 70, 56, 3, solid(0x161A24))
    c.strokes([("seg", 50, 20, 50, 44)], 5, solid(0xD04A3A))
    return c


def card(colour):
    c = Canvas(100, 100)
    c.rrect(20, 10, 80, 90, 8, solid(0x7E5C24))
    c.rrect(23, 13, 77, 87, 6, vertical(shade(colour, 0.3), shade(colour, -0.4), 13, 87))
    c.ellipse(50, 42, 14, 14, solid(0xF2D2B0))
    c.rrect(32, 58, 68, 80, 10, solid(shade(colour, -0.55)))
    return c


def ticket(colour):
    """A sweep ticket: a torn-edged slip with a seal."""
    c = Canvas(100, 100)
    c.rrect(14, 26, 86, 74, 6, vertical(shade(colour, 0.3), shade(colour, -0.3), 26, 74))
    for y in (34, 50, 66):
        c.ellipse(14, y, 4, 4, solid(0x161A24))
        c.ellipse(86, y, 4, 4, solid(0x161A24))
    c.ellipse(50, 50, 14, 14, solid(0xFFF2A0))
    c.ellipse(50, 50, 9, 9, solid(shade(colour, -0.4)))
    return c


def chest(colour):
    """A treasure box with a gold band and lock."""
    c = Canvas(100, 100)
    c.rrect(16, 30, 84, 84, 8, solid(0x3A2410))
    c.rrect(19, 33, 81, 81, 6, vertical(shade(colour, 0.2), shade(colour, -0.45), 33, 81))
    c.rrect(14, 24, 86, 48, 10, solid(0x3A2410))
    c.rrect(17, 27, 83, 45, 8, vertical(shade(colour, 0.35), shade(colour, -0.2), 27, 45))
    c.rrect(14, 44, 86, 52, 2, vertical(0xFFE08A, 0xC0801A, 44, 52))
    c.rrect(42, 40, 58, 62, 3, vertical(0xFFE08A, 0xC0801A, 40, 62))
    c.ellipse(50, 51, 3, 4, solid(0x3A2410))
    return c


# Item rows: code, table, picture, fields. The prices and the starting cells are the world's too.
ITEMS = [
    ("potionRed", "itemExpendable", lambda: potion(0xE0403A),
     {"name": "红色药水", "type": 1, "subtype": 272, "rank": 1, "starNum": 0, "canRecycle": True,
      "recycleGoldPrice": 10, "remark": "恢复生命。", "properties": {}}),
    ("potionBlue", "itemExpendable", lambda: potion(0x3A7AE0),
     {"name": "蓝色药水", "type": 1, "subtype": 272, "rank": 2, "starNum": 0, "canRecycle": True,
      "recycleGoldPrice": 12, "remark": "恢复能量。", "properties": {}}),
    ("bookFire", "itemExpendable", lambda: book(0xC8462A),
     {"name": "火焰秘典", "type": 1, "subtype": 257, "rank": 4, "starNum": 2, "canRecycle": False,
      "remark": "可学会火球术。",
      "properties": {"skillCode": "fire", "skillName": "火球术", "weaponId": "w1"}}),
    ("oreIron", "itemCollection", lambda: ore(0xB8C0D0),
     {"name": "铁矿石", "type": 2, "subtype": 513, "rank": 0, "iconType": 1, "canRecycle": True,
      "recycleGoldPrice": 4, "baseExp": 5, "remark": "常见的金属。", "properties": {}}),
    ("oreGold", "itemCollection", lambda: ore(0xF0C040),
     {"name": "金矿石", "type": 2, "subtype": 514, "rank": 7, "iconType": 1, "canRecycle": True,
      "recycleGoldPrice": 25, "baseExp": 20, "remark": "珍贵的金属。", "properties": {"assembleRuleId": 1}}),
    ("gemRuby", "itemCollection", lambda: gem(0xE0304A),
     {"name": "红宝石", "type": 2, "subtype": 513, "rank": 10, "starNum": 3, "canRecycle": True,
      "recycleGoldPrice": 30, "remark": "一颗红色的宝石。", "properties": {"maxStarNum": 5}}),
    ("swordBronze", "itemEquipment", lambda: sword(0xD08A4A),
     {"name": "青铜剑", "type": 4, "subtype": 1024, "rank": 2, "starNum": 1, "canRecycle": True,
      "recycleGoldPrice": 60, "remark": "一把朴素的剑。",
      "properties": {"kind": 1, "weaponId": "w1", "equPower": 30,
                     "baseAttr": [{"attr": 146, "value": 10}, {"attr": 143, "value": 20}, {"attr": 150, "value": 6}],
                     "upgradeAttr": [{"attr": 146, "value": 1}, {"attr": 143, "value": 2}, {"attr": 150, "value": 2},
                                     {"attr": 150, "value": 3}]}}),
    ("helmSteel", "itemEquipment", lambda: helm(0x9AA8C0),
     {"name": "钢盔", "type": 4, "subtype": 1028, "rank": 8, "starNum": 5, "canRecycle": True,
      "recycleGoldPrice": 45, "remark": "护住头部。",
      "properties": {"kind": 2, "equPower": 40, "maxStarNum": 5, "baseAttr": [{"attr": 150, "value": 18}]}}),
    ("bx000", "itemExpendable", lambda: chest(0xA0602A),
     {"name": "宝箱", "type": 1, "subtype": 272, "rank": 2, "starNum": 0, "canRecycle": False,
      "remark": "敌人倒下时掉落。", "properties": {}}),
    ("cardKnight", "itemMercenary", lambda: card(0x4A7AC8),
     {"name": "骑士卡", "type": 32, "subtype": 8193, "rank": 13, "starNum": 4, "canRecycle": False,
      "remark": "召唤一名骑士。", "properties": {"mercenaryId": "m01", "fitGrowth": 5, "resolveBeerNum": 20}}),
    ("potionGreat", "itemExpendable", lambda: potion(0xF0C040),
     {"name": "大还丹", "type": 1, "subtype": 272, "rank": 7, "starNum": 0, "canRecycle": True,
      "recycleGoldPrice": 40, "playerLevel": 30, "remark": "只有老练的英雄才能服用。", "properties": {}}),
    ("clearTicket", "itemExpendable", lambda: ticket(0x4AA8C8),
     {"name": "扫荡券", "type": 1, "subtype": 272, "rank": 2, "starNum": 0, "canRecycle": False,
      "remark": "扫荡一次已通关的精英关卡。", "properties": {}}),
    ("giftBag", "itemExpendable", lambda: chest(0x3A9A5A),
     {"name": "礼包", "type": 1, "subtype": 272, "rank": 4, "starNum": 0, "canRecycle": False,
      "remark": "打开可得两瓶药水和一块铁矿石。",
      "properties": {"result": {"9": {"condition": {"playerLevelGE": 1}}},
                     "giftItems": [{"code": "potionRed", "count": 2}, {"code": "oreIron", "count": 1}]}}),
]

ITEM_RES = "icon/item.atf"
# The item tips window's own atlas: its panel.
TIPS_RES = "ui/gameTips/gameTips.atf"


def tips_frames():
    import ui_art  # imports this module: read when the atlases are drawn

    def panel():
        return ui_art.plate(580, 520, 18, ui_art.INK, (ui_art.PARCHMENT_TOP, ui_art.PARCHMENT_BOTTOM), 2,
                            (ui_art.GOLD_LIGHT, ui_art.GOLD_DARK), 4)
    return [("bg", 580, 520, panel)]
SKILL_RES = "icon/skill.atf"


def item_rows(table):
    rows = []
    for code, name, _draw, fields in ITEMS:
        if name == table:
            row = {"code": code, "icon": ITEM_RES + "#" + code}
            row.update(fields)
            rows.append(row)
    return rows


# Skill pictures: a round plate and a sign.

def skill_plate(colour):
    c = Canvas(100, 100)
    c.ellipse(50, 50, 42, 42, solid(0x161A24))
    c.ellipse(50, 50, 39, 39, vertical(shade(colour, 0.3), shade(colour, -0.5), 11, 89))
    return c


def skill_fire():
    c = skill_plate(0xD8502A)
    c.polygon([(50, 20), (68, 52), (62, 76), (38, 76), (32, 52)], vertical(0xFFF2A0, 0xF06020, 20, 76))
    c.polygon([(50, 44), (58, 62), (50, 74), (42, 62)], solid(0xFFF8D0))
    return c


def skill_ice():
    c = skill_plate(0x3A8AD8)
    for a in (0, 60, 120):
        dx, dy = 28 * math.cos(math.radians(a)), 28 * math.sin(math.radians(a))
        c.strokes([("seg", 50 - dx, 50 - dy, 50 + dx, 50 + dy)], 6, solid(0xE8F6FF))
    return c


def skill_heal():
    c = skill_plate(0x4AB85A)
    c.rrect(43, 24, 57, 76, 4, solid(0xF4FFF0))
    c.rrect(24, 43, 76, 57, 4, solid(0xF4FFF0))
    return c


def skill_guard():
    c = skill_plate(0x8A6AD0)
    c.polygon([(30, 28), (70, 28), (70, 52), (50, 78), (30, 52)], vertical(0xF6E2A6, 0xD7AE5C, 28, 78))
    return c


SKILLS = [
    ("fire", skill_fire, {"skillName": "火球术", "rank": 4, "hits": 3, "areaShape": 1,
                          "levelInfo": [{"addEnergy": 3, "detail": "造成 &1.5& 倍伤害。"},
                                        {"addEnergy": 3, "detail": "造成 &1.5& 倍伤害。"}]}),
    ("ice", skill_ice, {"skillName": "冰霜", "rank": 2, "skillEffect": 1,
                        "levelInfo": [{"addEnergy": 2, "detail": "减速 &2& 秒。"}]}),
    ("heal", skill_heal, {"skillName": "治愈", "rank": 1, "levelInfo": [{"addEnergy": 1, "detail": "治疗友方。"}]}),
    ("guard", skill_guard, {"skillName": "守护", "rank": 7,
                            "levelInfo": [{"addEnergy": 2, "passiveBuffId": 3001, "isPassiveBuffByLv": 1}]}),
]


# Buff icons: small badges in a role's buff row above its HP bar (the row spaces them 24 px apart).
BUFF_RES = "icon/buff.atf"


def buff_plate(colour):
    c = Canvas(22, 22)
    c.ellipse(11, 11, 10.5, 10.5, solid(INK))
    c.ellipse(11, 11, 9, 9, vertical(shade(colour, 0.3), shade(colour, -0.5), 2, 20))
    return c


def buff_shield():
    c = buff_plate(0x8A6AD0)
    c.polygon([(6, 6), (16, 6), (16, 12), (11, 18), (6, 12)], vertical(0xF6E2A6, 0xD7AE5C, 6, 18))
    return c


def buff_burn():
    c = buff_plate(0xD8502A)
    c.polygon([(11, 4), (16, 12), (14, 17), (8, 17), (6, 12)], vertical(0xFFF2A0, 0xF06020, 4, 17))
    return c


# Buff ids of the battle's buff table (battle_content.py) and their icons.
BUFFS = [(1, "shield", buff_shield), (2, "burn", buff_burn)]


def buff_icon(buff_id):
    return next((BUFF_RES + "#" + name for i, name, _draw in BUFFS if i == buff_id), "")


def skill_rows():
    rows = []
    for code, _draw, fields in SKILLS:
        row = {"skillCode": code, "iconRes": SKILL_RES + "#" + code}
        row.update(fields)
        rows.append(row)
    return rows


def atlases():
    """(resource path without the extension, size, frames) of the icon atlases."""
    items = [(code, 100, 100, draw) for code, _t, draw, _f in ITEMS]
    skills = [(code, 100, 100, draw) for code, draw, _f in SKILLS]
    buffs = [(name, 22, 22, draw) for _i, name, draw in BUFFS]
    return [
        (ITEM_RES[:-4], (512, 512), items),
        (SKILL_RES[:-4], (256, 256), skills),
        (BUFF_RES[:-4], (64, 64), buffs),
        (TIPS_RES[:-4], (1024, 1024), tips_frames()),
    ]
