"""The layouts of the bag (BagUIMC) and of the quantity picker (BatchUIMC), written like layout_table.py's
tables. Both windows are shown centred. The bag's pages are the navigator's six screens; the window puts 16
cells of 100 x 100 on each, 118 apart across and 119.5 down from (10.35, 8), so the navigator is sized to hold
four by four of them."""
from layout_table import (BTN, CBTN, CIMG, ICON, LP, S3, S9, TABS, TF, Layout, icon_slot, h, hbar, text, BROWN, GOLD,
                          WHITE)

NAV = "KvScreenNavigatorTP"
SCROLLBAR = "UIScrollBar"

BAG = Layout("BagUIMC", "centre", [
    ("bagRightBG_", S9, h(("imageSkin", "9s_1")), (-300, -288, 508, 520)),
    ("buttonSort", BTN, h(("buttonType", "greenButton"), ("label", "整理")), (-80, 252, 160, 60)),
    ("cmdClose", CBTN, h(("typeName", "back2")), (282, -330, 70, 70)),
    ("equipBagBG_", S9, h(("imageSkin", "9s_0")), (-330, -318, 660, 660)),
    ("scrNavBagItem", NAV, h(("screenList", ["bagItemSp%d" % i for i in range(1, 7)])), (-296, -284, 500, 500)),
    ("TabButtonList", TABS, h(("imageSkin", "tabButton1"), ("direction", "vertical"),
                              ("dataProvider", [1, 2, 3, 4, 5, 6])), (222, -284, 48, 450)),
])

BATCH = Layout("BatchUIMC", "centre", [
    ("__id0_", S9, h(("imageSkin", "9s_0")), (-240, -220, 480, 440)),
    ("__id1_", S9, h(("imageSkin", "9s_4")), (-210, -140, 360, 260)),
    ("__id2_", S3, hbar("3s_0"), (-150, -252, 300, 64)),
    ("__id3_", S9, h(("imageSkin", "9s_numBg")), (-200, 70, 120, 40)),
    ("__id4_", S3, hbar("3s_numberBg"), (-70, -20, 160, 40)),
    ("__id5_", S3, hbar("3s_numberBg"), (-70, 30, 160, 40)),
    ("buttonClose", CBTN, h(("typeName", "back2")), (196, -250, 70, 70)),
    ("cmdButton", BTN, h(("buttonType", "greenButton"), ("label", "动态")), (-80, 142, 160, 60)),
    ("iconBag", ICON, icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False), (-190, -124, 100, 100)),
    ("oneBG", CIMG, h(("imageName", "glod1")), (96, -18, 36, 36)),
    ("scrollBar", SCROLLBAR, h(("direction", "vertical")), (170, -130, 44, 240)),
    ("starPoint", LP, None, (-140, -30, 0, 0)),
    ("twoBG", CIMG, h(("imageName", "glod1")), (96, 32, 36, 36)),
    ("txtDeyOne", TF, None, (-196, -14, 120, 30, text(22, BROWN))),
    ("txtDeyTwo", TF, None, (-196, 36, 120, 30, text(22, BROWN))),
    ("txtName", TF, None, (-80, -110, 220, 34, text(24, BROWN, bold=True))),
    ("txtNum", TF, None, (-196, 76, 112, 30, text(22, WHITE, "center"))),
    ("txtOne", TF, None, (-60, -14, 140, 30, text(22, WHITE))),
    ("txtTip", TF, None, (-120, -238, 240, 36, text(28, GOLD, "center", True))),
    ("txtTwo", TF, None, (-60, 36, 140, 30, text(22, WHITE))),
])


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (BAG, BATCH)]
