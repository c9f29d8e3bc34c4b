"""The layouts of the card pub (MerAnalyzeUIMC) and of the expedition's hero head bar (MerHeaderBarMC, data for
its window), written like layout_table.py's tables.

The pub is centred: the card pages on the left (the navigator holds four by four cells of 100 x 100, 118 apart
across and 119.5 down from (10.35, 8)), the tier tabs beside them, and on the right the beer panel above the
three buttons, all below the common top bar. The head bar is a row: the head icon, the stars above it and the health bar under it."""
from layout_table import BTN, CBTN, IMG, LP, S3, S9, TABS, TF, Layout, h, hbar, text, BROWN, CREAM, GOLD, WHITE

NAV = "KvScreenNavigatorTP"

MER_ANALYZE = Layout("MerAnalyzeUIMC", "centre", [
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-420, -294, 840, 660)),
    ("bagRightBG_", S9, h(("imageSkin", "9s_1")), (-400, -252, 508, 520)),
    ("bg_Ana", S9, h(("imageSkin", "9s_4")), (192, -248, 212, 300)),
    ("bg_title", S3, hbar("3s_0"), (-170, -326, 340, 64)),
    ("__id0_", IMG, h(("imageName", "break")), (248, -228, 100, 100)),
    ("beer", IMG, h(("imageName", "beer")), (226, -68, 48, 48)),
    ("scrNavBagItem", NAV, h(("screenList", ["bagItemSp%d" % i for i in range(1, 7)])), (-396, -248, 500, 500)),
    ("TabButtonList", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                              ("dataProvider", ["white", "green", "blue", "purple", "red", "gold"])),
     (112, -248, 70, 400)),
    ("btnSelect", BTN, h(("buttonType", "redButton"), ("label", "选中本页")), (216, 76, 164, 60)),
    ("btnAna", BTN, h(("buttonType", "greenButton"), ("label", "分解")), (216, 148, 164, 60)),
    ("btnRecruit", BTN, h(("buttonType", "redButton"), ("label", "招募佣兵")), (216, 220, 164, 60)),
    ("buttonClose", CBTN, h(("typeName", "back2")), (372, -318, 70, 70)),
    ("effectCenterPoint", LP, None, (-146, 2, 0, 0)),
    ("effectRightPoint", LP, None, (298, -178, 0, 0)),
    ("effectTopPoint", LP, None, (-146, -248, 0, 0)),
    ("txt_title", TF, None, (-160, -314, 320, 40, text(28, GOLD, "center", True))),
    ("txt_analyze", TF, None, (200, -114, 196, 32, text(24, BROWN, "center", True))),
    ("txt_beer", TF, None, (270, -66, 120, 36, text(28, BROWN, "left", True))),
])

MER_HEADER_BAR = Layout("MerHeaderBarMC", "row", [
    ("blood_down", IMG, h(("imageName", "blood_down")), (0, 104, 100, 12)),
    ("imgRankBG", IMG, h(("imageName", "")), (0, 0, 100, 100)),
    ("imgRankFG", IMG, h(("imageName", "")), (0, 0, 100, 100)),
    ("pointHeadIcon", LP, None, (0, 0, 0, 0)),
    ("pointHpUp", LP, None, (0, 104, 0, 0)),
    ("pointImgDie", LP, None, (26, 26, 0, 0)),
    ("pointStars", LP, None, (10, -18, 0, 0)),
])

LAYOUTS = [MER_ANALYZE, MER_HEADER_BAR]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
