"""The layouts of the hero roster (MercenaryNewUIMC: the backgrounds, the back button, the vertical row tabs
and the list's anchor), of one roster row (MercenaryNewBarUIMC: portrait, rank frame, name, level, stars,
growth bar or six equipment slots, up badge) and of the separator row (MercenaryNewGapBarUIMC), and the three
layouts of the new-hero reveal (MercenaryAddUIMC, MercenaryImageMC, MercenaryModelMC), written like
layout_table.py's tables."""
from layout_table import (BTN, CBTN, CIMG, FLA, HTML, ICON, IMG, LP, S9, TABS, TF, Layout, icon_slot, h, text, CREAM,
                            WHITE)

# The list the window places at poiintMerList, and one row of its two-row items.
LIST_WIDTH, LIST_HEIGHT = 1070, 575
ROW_WIDTH, ROW_HEIGHT = 530, 150

# Shown centred: the origin is the stage's centre.
CX, CY = 576, 384
ROSTER = Layout("MercenaryNewUIMC", "centre", [
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-CX, -CY, 1152, 768)),
    ("bg_1", S9, h(("imageSkin", "9s_1")), (74 - CX, 88 - CY, 1074, 600)),
    ("buttonClose", CBTN, h(("typeName", "back2")), (1088 - CX, 18 - CY, 48, 48)),
    ("poiintMerList", LP, None, (76 - CX, 100 - CY, 0, 0)),
    ("tabBar", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                       ("dataProvider", ["all", "front", "middle", "behind"])), (4 - CX, 104 - CY, 70, 360)),
])

EQUIP_SLOT = icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False)

ROW = Layout("MercenaryNewBarUIMC", "row", [
    ("bg_0", S9, h(("imageSkin", "9s_3"))),
    ("bg_1", S9, h(("imageSkin", "9s_numBg"))),
    ("bg_level", CIMG, h(("imageName", "levelBg"))),
    ("fragmentBar", FLA, h(("imageSkin", "ProgressBar_blue"))),
    ("imgRankBG", IMG, h(("imageName", ""))),
    ("imgRankFG", IMG, h(("imageName", ""))),
] + [("L_merEquipAnchor%d" % i, ICON, EQUIP_SLOT) for i in range(1, 7)] + [
    ("pointHeadIcon", LP, None),
    ("pointMerType", LP, None),
    ("pointStars", LP, None),
    ("txtFragment", TF, None),
    ("txtGrowth", TF, None),
    ("txtLevel", TF, None),
    ("txtmerName", HTML, h(("hAlign", "center"), ("vAlign", "bottom"), ("fontSize", 24), ("fontColor", 0xF5E1AB),
                           ("text", ""))),
    ("upImg", CIMG, h(("imageName", "redPoint"))),
], dict({
    "bg_0": (0, 0, ROW_WIDTH, ROW_HEIGHT),
    "bg_1": (136, 92, 380, 46),
    # The portrait (100 x 100, pivot at its centre) and its rank frame around it.
    "imgRankBG": (15, 20, 100, 100),
    "imgRankFG": (15, 20, 100, 100),
    "pointHeadIcon": (65, 70, 0, 0),
    "pointMerType": (14, 14, 0, 0),
    "bg_level": (20, 116, 90, 30),
    "txtLevel": (20, 118, 90, 26, text(20, WHITE, "center", True)),
    "txtmerName": (136, 8, 230, 34),
    "pointStars": (376, 22, 0, 0),
    "txtGrowth": (144, 54, 360, 30, text(22, CREAM, "left")),
    "fragmentBar": (144, 100, 364, 30),
    "txtFragment": (144, 102, 364, 26, text(20, WHITE, "center", True)),
    "upImg": (498, 6, 24, 24),
}, **{"L_merEquipAnchor%d" % i: (140 + 62 * (i - 1), 90, 100, 100) for i in range(1, 7)}))

GAP = Layout("MercenaryNewGapBarUIMC", "row", [
    ("lineGapLeft", CIMG, h(("imageName", "line3")), (50, 22, 360, 4)),
    ("lineGapRight", CIMG, h(("imageName", "line3")), (660, 22, 360, 4)),
    ("textNoCall", TF, None, (415, 6, 240, 32, text(22, CREAM, "center", True))),
])

# The reveal covers the stage from its corner; its portrait panel and its model panel sit at the stage's middle.
REVEAL = Layout("MercenaryAddUIMC", "stage", [
    ("bg", IMG, h(("imageName", "bg")), (0, 0, 1152, 768)),
    ("mcPoint", LP, None, (576, 374, 0, 0)),
])

PORTRAIT = Layout("MercenaryImageMC", "row", [
    ("merPoint", LP, None, (-120, -186, 0, 0)),
    ("merTypeImg", CIMG, h(("imageName", "assistant")), (-140, -220, 32, 32)),
    ("txtName", TF, None, (-100, -220, 240, 34, text(26, CREAM, "left", True))),
    ("txtSay", TF, None, (-140, 200, 300, 90, text(20, WHITE, "left"))),
])

MODEL = Layout("MercenaryModelMC", "row", [
    ("__id0_", CIMG, h(("imageName", "titleBg")), (-160, -250, 320, 50)),
    ("cmdOK", BTN, h(("buttonType", "greenButtonRim"), ("label", "确定")), (-80, 200, 160, 64)),
    ("modelPoint", LP, None, (0, 120, 0, 0)),
    ("txtName", TF, None, (-160, -242, 320, 34, text(26, CREAM, "center", True))),
    ("txtShowUp", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 30), ("fontColor", 0xFFFFFF),
                          ("text", "")), (-180, 140, 360, 50)),
])


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (ROSTER, ROW, GAP, REVEAL, PORTRAIT, MODEL)]
