"""The layouts of the bag (BagUIMC) and of the quantity picker (BatchUIMC), written like layout_table.py's
tables. Both windows are shown centred. The bag's pages are the navigator's six screens; the window puts 16
cells of 100 x 100 on each, 118 apart across and 119.5 down from (10.35, 8), so the navigator is sized to hold
four by four of them."""
from layout_table import BTN, CBTN, CIMG, ICON, LP, NO_POSITION, S3, S9, TABS, TF, Layout, h, hbar, text, BROWN, GOLD, WHITE

NAV = "KvScreenNavigatorTP"
SCROLLBAR = "UIScrollBar"

BAG = Layout("BagUIMC", "centre", [
    ("bagRightBG_", S9, h(("imageSkin", "9s_1"))),
    ("buttonSort", BTN, h(("buttonType", "greenButton"), ("label", "整理"))),
    ("cmdClose", CBTN, h(("typeName", "back2"))),
    ("equipBagBG_", S9, h(("imageSkin", "9s_0"))),
    ("scrNavBagItem", NAV, h(("screenList", ["bagItemSp%d" % i for i in range(1, 7)]))),
    ("TabButtonList", TABS, h(("imageSkin", "tabButton1"), ("direction", "vertical"),
                              ("dataProvider", [1, 2, 3, 4, 5, 6]))),
], {
    "equipBagBG_": (-330, -318, 660, 660),
    "bagRightBG_": (-300, -288, 508, 520),
    "scrNavBagItem": (-296, -284, 500, 500),
    "TabButtonList": (222, -284, 48, 450),
    "buttonSort": (-80, 252, 160, 60),
    "cmdClose": (282, -330, 70, 70),
})

BATCH = Layout("BatchUIMC", "centre", [
    ("__id0_", S9, h(("imageSkin", "9s_0"))),
    ("__id1_", S9, h(("imageSkin", "9s_4"))),
    ("__id2_", S3, hbar("3s_0")),
    ("__id3_", S9, h(("imageSkin", "9s_numBg"))),
    ("__id4_", S3, hbar("3s_numberBg")),
    ("__id5_", S3, hbar("3s_numberBg")),
    ("buttonClose", CBTN, h(("typeName", "back2"))),
    ("cmdButton", BTN, h(("buttonType", "greenButton"), ("label", "动态"))),
    ("iconBag", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
                        ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", True),
                        ("hideRankBg", False))),
    ("oneBG", CIMG, h(("imageName", "glod1"))),
    ("scrollBar", SCROLLBAR, h(("direction", "vertical"))),
    ("starPoint", LP, None),
    ("twoBG", CIMG, h(("imageName", "glod1"))),
    ("txtDeyOne", TF, None),
    ("txtDeyTwo", TF, None),
    ("txtName", TF, None),
    ("txtNum", TF, None),
    ("txtOne", TF, None),
    ("txtTip", TF, None),
    ("txtTwo", TF, None),
], {
    "__id0_": (-240, -220, 480, 440),
    "__id1_": (-210, -140, 360, 260),
    "__id2_": (-150, -252, 300, 64),
    "__id3_": (-200, 70, 120, 40),
    "__id4_": (-70, -20, 160, 40),
    "__id5_": (-70, 30, 160, 40),
    "buttonClose": (196, -250, 70, 70),
    "cmdButton": (-80, 142, 160, 60),
    "iconBag": (-190, -124, 100, 100),
    "oneBG": (96, -18, 36, 36),
    "twoBG": (96, 32, 36, 36),
    "scrollBar": (170, -130, 44, 240),
    "starPoint": (-140, -30, 0, 0),
    "txtTip": (-120, -238, 240, 36, text(28, GOLD, "center", True)),
    "txtName": (-80, -110, 220, 34, text(24, BROWN, bold=True)),
    "txtNum": (-196, 76, 112, 30, text(22, WHITE, "center")),
    "txtDeyOne": (-196, -14, 120, 30, text(22, BROWN)),
    "txtOne": (-60, -14, 140, 30, text(22, WHITE)),
    "txtDeyTwo": (-196, 36, 120, 30, text(22, BROWN)),
    "txtTwo": (-60, 36, 140, 30, text(22, WHITE)),
})


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (BAG, BATCH)]
