"""The layouts of the card pub (MerAnalyzeUIMC) and of the expedition's hero head bar (MerHeaderBarMC, data for
its window), written like layout_table.py's tables.

The pub is centred: the card pages on the left (the navigator holds four by four cells of 100 x 100, 118 apart
across and 119.5 down from (10.35, 8)), the tier tabs beside them, and on the right the beer panel above the
three buttons, all below the common top bar. The head bar is a row: the head icon, the stars above it and the health bar under it."""
from layout_table import BTN, CBTN, IMG, LP, S3, S9, TABS, TF, Layout, h, hbar, text, BROWN, CREAM, GOLD, WHITE

NAV = "KvScreenNavigatorTP"

MER_ANALYZE = Layout("MerAnalyzeUIMC", "centre", [
    ("bg_0", S9, h(("imageSkin", "9s_0"))),
    ("bagRightBG_", S9, h(("imageSkin", "9s_1"))),
    ("bg_Ana", S9, h(("imageSkin", "9s_4"))),
    ("bg_title", S3, hbar("3s_0")),
    ("__id0_", IMG, h(("imageName", "break"))),
    ("beer", IMG, h(("imageName", "beer"))),
    ("scrNavBagItem", NAV, h(("screenList", ["bagItemSp%d" % i for i in range(1, 7)]))),
    ("TabButtonList", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                              ("dataProvider", ["white", "green", "blue", "purple", "red", "gold"]))),
    ("btnSelect", BTN, h(("buttonType", "redButton"), ("label", "选中本页"))),
    ("btnAna", BTN, h(("buttonType", "greenButton"), ("label", "分解"))),
    ("btnRecruit", BTN, h(("buttonType", "redButton"), ("label", "招募佣兵"))),
    ("buttonClose", CBTN, h(("typeName", "back2"))),
    ("effectCenterPoint", LP, None),
    ("effectRightPoint", LP, None),
    ("effectTopPoint", LP, None),
    ("txt_title", TF, None),
    ("txt_analyze", TF, None),
    ("txt_beer", TF, None),
], {
    "bg_0": (-420, -294, 840, 660),
    "bg_title": (-170, -326, 340, 64),
    "txt_title": (-160, -314, 320, 40, text(28, GOLD, "center", True)),
    "buttonClose": (372, -318, 70, 70),
    "bagRightBG_": (-400, -252, 508, 520),
    "scrNavBagItem": (-396, -248, 500, 500),
    "TabButtonList": (112, -248, 70, 400),
    "bg_Ana": (192, -248, 212, 300),
    "__id0_": (248, -228, 100, 100),
    "txt_analyze": (200, -114, 196, 32, text(24, BROWN, "center", True)),
    "beer": (226, -68, 48, 48),
    "txt_beer": (270, -66, 120, 36, text(28, BROWN, "left", True)),
    "btnSelect": (216, 76, 164, 60),
    "btnAna": (216, 148, 164, 60),
    "btnRecruit": (216, 220, 164, 60),
    "effectCenterPoint": (-146, 2, 0, 0),
    "effectRightPoint": (298, -178, 0, 0),
    "effectTopPoint": (-146, -248, 0, 0),
})

MER_HEADER_BAR = Layout("MerHeaderBarMC", "row", [
    ("blood_down", IMG, h(("imageName", "blood_down"))),
    ("imgRankBG", IMG, h(("imageName", ""))),
    ("imgRankFG", IMG, h(("imageName", ""))),
    ("pointHeadIcon", LP, None),
    ("pointHpUp", LP, None),
    ("pointImgDie", LP, None),
    ("pointStars", LP, None),
], {
    "imgRankBG": (0, 0, 100, 100),
    "imgRankFG": (0, 0, 100, 100),
    "pointHeadIcon": (0, 0, 0, 0),
    "pointStars": (10, -18, 0, 0),
    "blood_down": (0, 104, 100, 12),
    "pointHpUp": (0, 104, 0, 0),
    "pointImgDie": (26, 26, 0, 0),
})

LAYOUTS = [MER_ANALYZE, MER_HEADER_BAR]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
