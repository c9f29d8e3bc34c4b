"""The hero challenge's table (config/heroChallenge.inf: ten floors, two normal stars and the special star each,
three star awards), the layouts of the hero-challenge screen (HeroChallengeUIMC), its floor bar
(HeroFloorBarUIMC), the star award pop-up (HeroBonusUIMC) and its row (HeroBonusBarUIMC); the ranking window
(rankUIMC) and its row (rankBarMC); the two atlases. The floor list is 567 x 434, three bars of 175 x 130 to a
row; the award list 1058 x 490 with rows 180 apart; the ranking list 670 x 522."""
from art import Canvas, solid, vertical
from arena_art import medal
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, PANEL_BOTTOM, PANEL_TOP
from window_shapes import fitted
from layout_table import (BTN, CBTN, CIMG, ICON, IMG, LP, S3, S9, TABS, TF, CREAM, GOLD as TGOLD, Layout, icon_slot,
                            h, hbar, text)

HERO_RES = "ui/heroChallengeUI/HeroChallenge"
RANK_RES = "ui/rankUI/rankUI"
FLOORS = 10
BAR_WIDTH, BAR_HEIGHT = 175, 130
AWARD_ROW_WIDTH, AWARD_ROW_HEIGHT = 1040, 170
RANK_ROW_WIDTH, RANK_ROW_HEIGHT = 660, 96

_MONSTERS = [["slime"], ["slime", "slime"], ["wolf"], ["slime", "wolf"], ["wolf", "wolf"], ["orc"],
             ["wolf", "orc"], ["orc", "orc"], ["wolf", "orc", "orc"], ["orc", "orc", "orc"]]
_REWARDS = [{"potionRed": 2}, {"oreIron": 2}, {"potionBlue": 1, "potionRed": 1}, {"oreIron": 3}, {"potionBlue": 2},
            {"potionRed": 3, "oreIron": 1}, {"potionBlue": 2, "oreIron": 2}, {"potionRed": 4},
            {"potionBlue": 3, "oreIron": 3}, {"potionRed": 5, "potionBlue": 3, "oreIron": 3}]


def hero_challenge():
    floors = []
    for i in range(FLOORS):
        floor = {"mapId": "m00", "monsters": _MONSTERS[i], "clearRemark": "英雄全部存活获得特殊星",
                 "winMacro": {"receiveItems": _REWARDS[i], "gold": 100 * (i + 1), "exp": 20 * (i + 1)}}
        if i >= 5:
            floor["challengeCondition"] = {"heroTotalStarGE": 6}
        floors.append(floor)
    return {
        "openLevel": 1, "failTimes": 3, "buyTimesCosts": [10, 20, 50], "clearHpPercent": [30, 60],
        "floors": floors,
        # Counted as the client and the world count them: a full floor (both stars and the special) counts once.
        "specialAward": [
            {"starNum": 3, "awardMacro": {"receiveItems": {"potionRed": 2, "oreIron": 1}}},
            {"starNum": 15, "awardMacro": {"receiveItems": {"potionBlue": 3}}, "awardCondition": {"hero3StarGE": 3}},
            {"starNum": 30, "awardMacro": {"receiveItems": {"potionRed": 5, "potionBlue": 5, "oreIron": 5}}},
        ],
    }


TABLES = {"heroChallenge": hero_challenge}

# The tower and the award pop-up are shown where they stand, not centred: their origin is the stage's corner,
# their frame just under the common top bar.
STAGE_DX, STAGE_DY = 576, 408


def on_stage(geometry):
    return {name: (g[0] + STAGE_DX, g[1] + STAGE_DY) + tuple(g[2:]) for name, g in geometry.items()}


_SLOT = icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False)

HERO = Layout("HeroChallengeUIMC", "stage", [
    ("__id11_", IMG, h(("imageName", "heroBg"))),
    ("pointList", LP, None),
    ("cmdStar", BTN, None),
    ("__id16_", S9, h(("imageSkin", "9s_numBg"))),
    ("txtClearRole", TF, None),
    ("btnBuyTimes", CBTN, h(("typeName", "add"))),
    ("__id14_", S3, hbar("3s_numberBg")),
    ("__id15_", CIMG, h(("imageName", "bigYellowStar"))),
    ("txtCostGold", TF, None),
    ("backButton", CBTN, h(("typeName", "back2"))),
    ("btnExchange", BTN, h(("buttonType", "greenButton"), ("label", "星星兑换"))),
    ("txtLeftTimes", TF, None),
    ("goldBg", S3, hbar("3s_goldBG")),
    ("txtFloor", TF, None),
    ("w_txtHortation", TF, None),
    ("txtClearRemark", TF, None),
    ("item0", ICON, _SLOT),
    ("w_txtSay", TF, None),
    ("item1", ICON, _SLOT),
    ("__id12_", S9, h(("imageSkin", "9s_1"))),
    ("txt2StarRemark", TF, None),
    ("w_txtPlayerNum", TF, None),
    ("item2", ICON, _SLOT),
    ("__id8_", S9, h(("imageSkin", "9s_0"))),
    ("__id13_", CIMG, h(("imageName", "attrBg"))),
    ("txt1StarRemark", TF, None),
    ("__id9_", S9, h(("imageSkin", "9s_3"))),
    ("__id10_", S3, hbar("3s_0")),
    ("w_txtHap", TF, None),
    ("txtTotalStars", TF, None),
], on_stage({
    # The frame, its title bar and the back button.
    "__id8_": (-540, -340, 1080, 680),
    "__id10_": (-200, -372, 400, 72),
    "txtFloor": (-180, -356, 360, 40, text(26, CREAM, "center", True)),
    # Left of the common top bar's own button, which stands over the frame's corner.
    "backButton": (410, -326, 48, 48),
    # The tower on the left.
    "__id12_": (-520, -280, 600, 470),
    "__id11_": (-510, -270, 580, 450),
    "pointList": (-500, -262, 0, 0),
    # The selected floor on the right: rewards, remarks and clearers.
    "__id9_": (100, -280, 420, 470),
    "w_txtHortation": (120, -268, 380, 32, text(22, TGOLD, "left", True)),
    "item0": (130, -228, 100, 100),
    "item1": (250, -228, 100, 100),
    "item2": (370, -228, 100, 100),
    "w_txtSay": (120, -116, 380, 32, text(22, TGOLD, "left", True)),
    "__id15_": (120, -80, 34, 36),
    "txt1StarRemark": (160, -78, 340, 30, text(18, CREAM, "left")),
    "txt2StarRemark": (160, -44, 340, 30, text(18, CREAM, "left")),
    "__id13_": (116, -8, 388, 100),
    "txtClearRemark": (126, -2, 368, 88, text(18, CREAM, "left")),
    "w_txtPlayerNum": (120, 108, 200, 32, text(22, TGOLD, "left", True)),
    "__id16_": (330, 106, 140, 36),
    "txtClearRole": (334, 108, 132, 32, text(22, CREAM, "center")),
    # The star total, the losses left with their price and the two buttons under everything.
    "w_txtHap": (-520, 212, 160, 40, text(22, CREAM, "left", True)),
    "__id14_": (-350, 210, 150, 40),
    "txtTotalStars": (-346, 214, 142, 34, text(22, CREAM, "center")),
    "cmdStar": (-196, 210, 44, 44),
    "txtLeftTimes": (-120, 214, 80, 34, text(22, CREAM, "center")),
    "goldBg": (-30, 210, 150, 40),
    "txtCostGold": (0, 214, 116, 34, text(22, CREAM, "center")),
    "btnBuyTimes": (124, 208, 44, 44),
    "btnExchange": (360, 202, 160, 56),
}))

FLOOR_BAR = Layout("HeroFloorBarUIMC", "row", [
    ("pointSpecialStar", LP, None, (100, 48, 0, 0)),
    ("txtPassedPlayer", TF, None, (0, 102, BAR_WIDTH, 24, text(16, CREAM, "center"))),
    ("txtFloor", TF, None, (0, 6, BAR_WIDTH, 40, text(30, TGOLD, "center", True))),
    ("pointStar", LP, None, (30, 48, 0, 0)),
])

BONUS = Layout("HeroBonusUIMC", "stage", [
    ("pointList", LP, None),
    ("w_txtDeyCan", TF, None),
    ("w_txtDeyAll", TF, None),
    ("backButton", CBTN, h(("typeName", "back2"))),
    ("__id3_", S9, h(("imageSkin", "9s_0"))),
    ("txtTotalStar", TF, None),
    ("__id6_", CIMG, h(("imageName", "bigYellowStar"))),
    ("__id7_", CIMG, h(("imageName", "bigYellowStar"))),
    ("__id4_", S9, h(("imageSkin", "9s_1"))),
    ("__id5_", S3, hbar("3s_numberBg")),
], on_stage({
    "__id3_": (-560, -330, 1120, 660),
    "backButton": (504, -316, 48, 48),
    "__id6_": (-520, -300, 50, 52),
    "w_txtDeyAll": (-464, -292, 200, 36, text(24, CREAM, "left", True)),
    "__id5_": (-260, -298, 180, 44),
    "txtTotalStar": (-256, -294, 172, 36, text(24, CREAM, "center")),
    "__id7_": (-40, -300, 50, 52),
    "w_txtDeyCan": (16, -292, 460, 36, text(22, CREAM, "left")),
    "__id4_": (-540, -240, 1080, 540),
    "pointList": (-529, -215, 0, 0),
}))

BONUS_BAR = Layout("HeroBonusBarUIMC", "row", [
    ("txtStars", TF, None, (94, 66, 102, 38, text(28, CREAM, "center", True))),
    ("__id2_", CIMG, h(("imageName", "bigYellowStar")), (30, 59, 50, 52)),
    ("__id0_", S9, h(("imageSkin", "9s_3")), (0, 0, AWARD_ROW_WIDTH, AWARD_ROW_HEIGHT)),
    ("__id1_", S9, h(("imageSkin", "9s_numBg")), (90, 62, 110, 46)),
    ("btnOK", BTN, h(("buttonType", "greenButtonRim"), ("label", "兑换")), (840, 57, 160, 56)),
    ("item0", ICON, _SLOT, (240, 35, 100, 100)),
    ("item1", ICON, _SLOT, (360, 35, 100, 100)),
    ("item2", ICON, _SLOT, (480, 35, 100, 100)),
    ("item3", ICON, _SLOT, (600, 35, 100, 100)),
])

RANK = Layout("rankUIMC", "centre", [
    ("backButton", CBTN, h(("typeName", "back2")), (484, -326, 48, 48)),
    ("taberButton2", BTN, h(("buttonType", "redButton"), ("label", "")), (350, -122, 170, 60)),
    ("taberButton3", BTN, h(("buttonType", "redButton"), ("label", "")), (350, -48, 170, 60)),
    ("bg_title", S3, hbar("3s_0"), (-200, -372, 400, 72)),
    ("taberButton0", BTN, h(("buttonType", "redButton"), ("label", "")), (350, -270, 170, 60)),
    ("taberButton1", BTN, h(("buttonType", "redButton"), ("label", "")), (350, -196, 170, 60)),
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-540, -340, 1080, 680)),
    ("pointCommonList", LP, None, (-355, -261, 0, 0)),
    ("bg_1", S9, h(("imageSkin", "9s_1")), (-370, -280, 700, 560)),
    ("taberButton4", BTN, h(("buttonType", "redButton"), ("label", "")), (350, 26, 170, 60)),
    ("bg_ranktxtTitle", TF, None, (-180, -356, 360, 40, text(26, CREAM, "center", True))),
    ("tabBarRank", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                           ("dataProvider", ["convention", "special"])), (-520, -270, 120, 200)),
])

RANK_BAR = Layout("rankBarMC", "row", [
    ("txtScore", TF, None, (196, 52, 250, 30, text(18, CREAM, "left"))),
    ("bg_level", CIMG, h(("imageName", "levelBg")), (146, 62, 40, 26)),
    ("txtRank", TF, None, (0, 28, 84, 40, text(28, TGOLD, "center", True))),
    ("pointHead", LP, None, (90, 8, 80, 80)),
    ("imageBG", S9, h(("imageSkin", "9s_3")), (0, 0, RANK_ROW_WIDTH, RANK_ROW_HEIGHT)),
    ("txtName", TF, None, (190, 12, 220, 32, text(22, TGOLD, "left", True))),
    ("rankImage", IMG, h(("imageName", "1st")), (14, 20, 56, 56)),
    ("merAnchor", ICON, _SLOT, (560, 8, 80, 80)),
    ("txtLevel", TF, None, (146, 64, 40, 22, text(16, CREAM, "center"))),
    ("bg_score", S9, h(("imageSkin", "9s_numBg")), (190, 50, 260, 34)),
])


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document())
            for layout in (HERO, FLOOR_BAR, BONUS, BONUS_BAR, RANK, RANK_BAR)]


def panel(w, h, radius=16):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, radius, solid(INK, 0.85))
    c.rrect(0, 0, w, h, radius, vertical(PANEL_TOP, PANEL_BOTTOM, 0, h), inset=3)
    return c


def floor_face(w, h, pressed):
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 14, solid(GOLD_LIGHT if pressed else GOLD_DARK))
    top, bottom = (0x7A4A22, 0x4A2A12) if pressed else (0x5A3A1E, 0x2E1C0E)
    c.rrect(0, 0, w, h, 14, vertical(top, bottom, 0, h), inset=4 if pressed else 3)
    # A tower's battlement along the top edge.
    for x in range(14, w - 14, 30):
        c.rrect(x, 6, x + 16, 16, 3, solid(GOLD if pressed else GOLD_DARK, 0.8))
    return c


def atlases():
    """(resource path without the extension, size, frames) of the hero-challenge and ranking atlases."""
    hero = [
        ("heroBg", 580, 450, lambda: panel(580, 450, 18)),
        ("floor", BAR_WIDTH, BAR_HEIGHT, lambda: floor_face(BAR_WIDTH, BAR_HEIGHT, False)),
        ("floor_down", BAR_WIDTH, BAR_HEIGHT, lambda: floor_face(BAR_WIDTH, BAR_HEIGHT, True)),
    ]
    rank = [("%dimg" % r, 56, 56, (lambda r=r: medal(56, r))) for r in (1, 2, 3)]
    rank += [("1st", 56, 56, lambda: medal(56, 1))]
    return [(HERO_RES, fitted(hero), hero), (RANK_RES, fitted(rank), rank)]
