"""The equipment screen's content: the six kinds' items of three ranks and their upgrade stone (rows of
itemEquipment and itemCollection, icons in icon/item), the screen's layouts (equipUIMC, its owner bar
merIconBarUIMC and the upgrade panel equipUpInfoUIMC) and its atlas ui/equip/equip.atf (the empty slots' kind
pictures, the rank-up-all button, the bar's needle and prompt).

The screen is shown where the stage begins: the owner panel on the right (equipBG_ from x 480), the slots in two
columns beside the model, the owner list below; the panel slides out from under it to the left."""
import math

from art import Canvas, solid, vertical
from effect_art import looping_glow
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, plate, shade, up_arrow
from layout_table import (BTN, CBTN, CIMG, HTML, IBTN, ICON, IMG, LP, S3, S9, TF, Layout, h, hbar, text,
                            NO_POSITION, BROWN, CREAM, GOLD as TEXT_GOLD, GREEN, WHITE)

UI_RES = "ui/equip/equip"
ITEM_RES = "icon/item"

# Kind, slot child, picture name, colour.
KINDS = [(11, "ring", 0xE0B040), (12, "earring", 0x60C0E0), (13, "torque", 0xC060D0), (14, "hat", 0x9AA8C0),
         (15, "shoes", 0xA07040), (16, "cloth", 0x5A9A5A)]
NAMES = {11: "戒指", 12: "耳环", 13: "项圈", 14: "帽子", 15: "鞋子", 16: "衣服"}
# Rank of the item's quality, stars, main attribute, its value and upgrade step, per item level 1..3.
LEVELS = [(1, 1, 1), (2, 2, 4), (3, 3, 7)]
MAIN_ATTR = {11: 140, 12: 101, 13: 170, 14: 150, 15: 190, 16: 170}
STONE = "stoneUp"


def item_code(name, level):
    return "%s%d" % (name, level)


def item_name(kind, level):
    return ["旧", "精制", "华贵"][level - 1] + NAMES[kind]


def equipment_rows():
    rows = []
    for kind, name, _colour in KINDS:
        attr = MAIN_ATTR[kind]
        for level, stars, rank in LEVELS:
            value = 0.02 * level if attr == 101 else 12 * level * (2 if attr == 170 else 1)
            step = 0.005 if attr == 101 else 2 * level
            rows.append({
                "code": item_code(name, level), "icon": ITEM_RES + ".atf#" + item_code(name, level),
                "name": item_name(kind, level), "type": 4,
                "subtype": 1024 + kind, "rank": rank, "starNum": stars, "playerLevel": 1 + 4 * (level - 1),
                "canRecycle": True, "recycleGoldPrice": 20 * level,
                "remark": "戴在%s栏。" % NAMES[kind],
                "properties": {"kind": kind, "maxLevel": 5 * level, "maxStarNum": 5, "canUpRank": 1,
                               "upgradeItems": [STONE], "upgradeAssRuleId": 0,
                               "baseAttr": [{"attr": attr, "value": value}],
                               "upgradeAttr": [{"attr": attr, "value": step}]},
            })
    return rows


def stone_rows():
    return [{"code": STONE, "icon": ITEM_RES + ".atf#" + STONE, "name": "强化石", "type": 2,
             "subtype": 513, "rank": 1, "iconType": 1, "canRecycle": True, "recycleGoldPrice": 3, "baseExp": 5,
             "remark": "提升装备的等级。", "properties": {}}]


# The ranks' titles, lowest first.
RANK_TITLES = ["凡品", "良品", "上品", "精品", "极品", "珍品", "神品"]


def rank_settings():
    """The seven equipment ranks: title, the gold the next rank costs and the hit points it adds."""
    return [{"rank": rank, "icon": "rank%d" % rank, "title": RANK_TITLES[rank - 1], "name": RANK_TITLES[rank - 1],
             "gold": 0 if rank == 1 else 100 * rank, "hp": 0 if rank == 1 else 40} for rank in range(1, 8)]


def effect_rows():
    """The rank-up-all button's glow and its press: the battle's sparkle frames centred on the button."""
    def row(code, scale, loop_ms, alpha):
        return looping_glow(code, scale, scale * 1.2, loop_ms, alpha, 0.2)
    return [row("C_merAndRoleRankupEffCode", 2.0, 1200, 0.5), row("C_merAndRoleRankupEffCartoon", 3.0, 500, 0.9)]


# --- pictures ----------------------------------------------------------------------------------------------------

def jewel(colour, kind):
    c = Canvas(100, 100)
    if kind == 11:
        c.ellipse(50, 56, 28, 28, solid(0x2A3040))
        c.ellipse(50, 56, 24, 24, vertical(shade(colour, 0.4), shade(colour, -0.4), 32, 80))
        c.ellipse(50, 56, 15, 15, solid(0x2A3040))
        c.ellipse(50, 28, 10, 10, vertical(0xE8F6FF, 0x4A9AF0, 18, 38))
    elif kind == 12:
        for x in (34, 66):
            c.strokes([("seg", x, 18, x, 44)], 4, solid(shade(colour, -0.3)))
            c.ellipse(x, 60, 12, 18, vertical(shade(colour, 0.5), shade(colour, -0.3), 42, 78))
    elif kind == 13:
        c.strokes([("arc", 50, 30, 34, 10, 170)], 6, solid(shade(colour, -0.2)))
        c.polygon([(50, 56), (64, 72), (50, 90), (36, 72)], vertical(shade(colour, 0.5), shade(colour, -0.4), 56, 90))
    elif kind == 14:
        c.ellipse(50, 54, 32, 30, solid(0x2A3040))
        c.ellipse(50, 54, 29, 27, vertical(shade(colour, 0.45), shade(colour, -0.3), 27, 81))
        c.rrect(14, 70, 86, 82, 5, vertical(shade(colour, 0.2), shade(colour, -0.4), 70, 82))
    elif kind == 15:
        for x in (30, 62):
            c.rrect(x, 24, x + 16, 70, 5, vertical(shade(colour, 0.3), shade(colour, -0.3), 24, 70))
            c.rrect(x - 6, 66, x + 22, 82, 6, solid(shade(colour, -0.45)))
    else:
        c.polygon([(30, 20), (70, 20), (86, 40), (74, 48), (74, 86), (26, 86), (26, 48), (14, 40)],
                  vertical(shade(colour, 0.35), shade(colour, -0.35), 20, 86))
        c.strokes([("seg", 50, 22, 50, 84)], 3, solid(shade(colour, -0.55)))
    return c


def faint(kind):
    """The empty slot's picture of a kind: the item's outline in one dim tone."""
    return jewel(0x4A4E5A, kind)


def stone():
    c = Canvas(100, 100)
    c.polygon([(50, 14), (82, 40), (70, 84), (30, 84), (18, 40)], solid(0x2A3040))
    c.polygon([(50, 20), (76, 42), (66, 78), (34, 78), (24, 42)], vertical(0xB8F27A, 0x3A8A3A, 20, 78))
    c.polygon([(50, 26), (60, 40), (50, 52), (40, 40)], solid(0xE8FFD0, 0.8))
    return c


def all_up(size, lit, pressed):
    c = Canvas(size, size)
    s = size
    rim = (GOLD_LIGHT, GOLD) if lit else (0x8A8E98, 0x5A5E6A)
    body = (0xD8502A, 0x7A2A14) if lit else (0x6A6E78, 0x3A3E48)
    if pressed:
        body = (shade(body[0], -0.25), shade(body[1], -0.25))
    c.ellipse(s / 2, s / 2, s * 0.48, s * 0.48, solid(INK))
    c.ellipse(s / 2, s / 2, s * 0.45, s * 0.45, vertical(rim[0], rim[1], 0, s))
    c.ellipse(s / 2, s / 2, s * 0.39, s * 0.39, vertical(body[0], body[1], 0, s))
    for k in range(2):
        y = s * (0.22 + 0.2 * k)
        c.polygon([(s * 0.5, y), (s * 0.72, y + s * 0.2), (s * 0.28, y + s * 0.2)],
                  vertical(0xFFF2A0 if lit else 0xC8CCD4, 0xF0A020 if lit else 0x8A8E98, y, y + s * 0.2))
    return c


def needle(w, h):
    c = Canvas(w, h)
    c.polygon([(w * 0.5, 0), (w, h), (0, h)], vertical(GOLD_LIGHT, GOLD_DARK, 0, h))
    return c


def ui_frames():
    frames = [(name, 100, 100, lambda kind=kind: faint(kind)) for kind, name, _c in KINDS]
    frames += [
        ("equipAllUp", 90, 90, lambda: all_up(90, True, False)),
        ("equipAllUp_down", 90, 90, lambda: all_up(90, True, True)),
        ("equipAllnull", 90, 90, lambda: all_up(90, False, False)),
        ("levelup", 36, 36, lambda: up_arrow(36)),
        ("needle", 40, 24, lambda: needle(40, 24)),
    ]
    return frames


def item_frames():
    frames = []
    for kind, name, colour in KINDS:
        for level, _s, _r in LEVELS:
            frames.append((item_code(name, level), 100, 100,
                           lambda kind=kind, colour=colour, level=level: jewel(shade(colour, 0.15 * (level - 2)), kind)))
    frames.append((STONE, 100, 100, stone))
    return frames


def atlases(fitted):
    own = ui_frames()
    items = item_frames()
    return [(UI_RES, fitted(own), own), (ITEM_RES, fitted(items), items)]


# --- layouts -----------------------------------------------------------------------------------------------------

SET_A = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
          ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", False),
          ("hideRankBg", False))
BAR_SLOT = dict(SET_A, autoShowAnchorageBg=True)

EQUIP = Layout("equipUIMC", "stage", [
    ("appellationPoint", LP, None, (900, 146, 0, 0)),
    ("BG_attrbg", CIMG, h(("imageName", "attrBg")), (630, 420, 350, 116)),
    ("BG_num", S9, h(("imageSkin", "9s_numBg")), (826, 62, 104, 40)),
    ("buttonBack", CBTN, h(("typeName", "back2")), (1092, 30, 48, 48)),
    ("buttonDeatil", BTN, h(("buttonType", "redButton"), ("label", "")), (630, 544, 120, 52)),
    ("buttongrowup", BTN, h(("buttonType", "redButton"), ("label", "")), (770, 544, 120, 52)),
    ("clothIconAnchor", ICON, dict(SET_A), (1000, 410, 100, 100)),
    ("coin1BG_", CIMG, h(("imageName", "hp")), (644, 428, 30, 30)),
    ("coin2BG_", CIMG, h(("imageName", "damage")), (644, 464, 30, 30)),
    ("coin3BG_", CIMG, h(("imageName", "defense")), (644, 500, 30, 30)),
    ("earringIconAnchor", ICON, dict(SET_A), (510, 270, 100, 100)),
    ("equip2BG_", S9, h(("imageSkin", "9s_4")), (496, 112, 620, 480)),
    ("equipAllUp", IBTN, h(("imageType", "equipAllUp")), (1006, 506, 90, 90)),
    ("equipBG_", S9, h(("imageSkin", "9s_0")), (480, 40, 652, 698)),
    ("hatIconAnchor", ICON, dict(SET_A), (1000, 130, 100, 100)),
    ("lvTxtBG_", CIMG, h(("imageName", "levelBg")), (832, 67, 56, 30)),
    ("merBG_", S9, h(("imageSkin", "9s_numBg")), (496, 600, 620, 128)),
    ("pointMercenaryModel", LP, None, (805, 400, 0, 0)),
    ("pointMerList", LP, None, (500, 596, 0, 0)),
    ("ringIconAnchor", ICON, dict(SET_A), (510, 130, 100, 100)),
    ("shoesIconAnchor", ICON, dict(SET_A), (1000, 270, 100, 100)),
    ("topBG_", S3, hbar("3s_0"), (496, 56, 620, 50)),
    ("torqueIconAnchor", ICON, dict(SET_A), (510, 410, 100, 100)),
    ("txt_appellationBG_", HTML, h(("hAlign", "right"), ("vAlign", "center"), ("fontSize", 28), ("fontColor", 0xFFFFFF),
                                   ("text", "")), (630, 126, 250, 40)),
    ("txt_Attackbg", TF, None, (680, 464, 90, 30, text(22, CREAM, "left"))),
    ("txt_Defensebg", TF, None, (680, 500, 90, 30, text(22, CREAM, "left"))),
    ("txt_Hpbg", TF, None, (680, 428, 90, 30, text(22, CREAM, "left"))),
    ("txtAttack", TF, None, (774, 464, 196, 30, text(22, TEXT_GOLD, "left"))),
    ("txtDefense", TF, None, (774, 500, 196, 30, text(22, TEXT_GOLD, "left"))),
    ("txtHp", TF, None, (774, 428, 196, 30, text(22, TEXT_GOLD, "left"))),
    ("txtLevelBG_", TF, None, (860, 67, 60, 30, text(20, WHITE, "center", True))),
    ("txtNameBG_", TF, None, (516, 64, 300, 36, text(26, TEXT_GOLD, "left", True))),
])

# The top bar the screen raises covers the stage's first 50 units: the screen stands below it.
EQUIP.rows = [(n, k, p, (g[0], g[1] + 26) + tuple(g[2:])) for n, k, p, g in EQUIP.rows]

MER_ICON_BAR = Layout("merIconBarUIMC", "row", [
    ("iconItem", ICON, dict(BAR_SLOT), (10, 6, 100, 100)),
    ("needle", IMG, h(("imageName", "needle")), (40, 108, 40, 24)),
    ("upImage", CIMG, h(("imageName", "levelup")), (80, 2, 36, 36)),
])

EQUIP_UP_INFO = Layout("equipUpInfoUIMC", "stage", [
    ("equipUpInfo2BG_", S9, h(("imageSkin", "9s_4")), (20, 150, 430, 160)),
    ("equipUpInfo3BG_", S9, h(("imageSkin", "9s_numBg")), (20, 320, 430, 90)),
    ("equipUpInfoBG_", S9, h(("imageSkin", "9s_0")), (0, 80, 470, 620)),
    ("evolveButton", BTN, h(("buttonType", "greenButton"), ("label", "强化")), (258, 610, 150, 60)),
    ("iconPoint", LP, None, (36, 166, 0, 0)),
    ("proPoint", LP, None, (34, 336, 0, 0)),
    ("starPoint", LP, None, (36, 276, 0, 0)),
    ("topBG_", S3, hbar("3s_0"), (20, 94, 430, 48)),
    ("txtDesBG_", TF, None, (34, 420, 402, 170, text(20, CREAM, "left"))),
    ("txtEquipLevel", TF, None, (156, 166, 286, 30, text(20, BROWN, "left"))),
    ("txtItemLvInfo", TF, None, (156, 234, 286, 30, text(20, BROWN, "left"))),
    ("txtNameBG_", TF, None, (20, 100, 430, 36, text(26, TEXT_GOLD, "center", True))),
    ("txtPlayerLevel", TF, None, (156, 200, 286, 30, text(20, BROWN, "left"))),
    ("txtProBG_", TF, None, (72, 336, 200, 30, text(22, TEXT_GOLD, "left"))),
    ("txtProInfoBG_", TF, None, (40, 372, 400, 30, text(20, GREEN, "left"))),
    ("upgradeButton", BTN, h(("buttonType", "redButton"), ("label", "精炼")), (62, 610, 150, 60)),
])

LAYOUTS = [EQUIP, MER_ICON_BAR, EQUIP_UP_INFO]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
