"""The layout of the attribute comparison pop-up (FullAttrUIMC), written like layout_table.py's tables. The
pop-up is shown centred: a panel whose header names the page kind, the two states' icons or rank badges, the
combat power line, eight attribute rows in two columns with an arrow between them, a separator and the skill
block with the link-skill heads beside it."""
from layout_table import CIMG, HTML, ICON, IMG, LP, S3, TF, Layout, icon_slot, h, hbar, text, CREAM, GOLD, WHITE

SLOT = icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False)
ROW_ATTRS = [170, 140, 143, 150, 153, 300, 153, 300]
ROW_Y = [-52 + 40 * i for i in range(8)]

rows = [
    ("__id0_", S3, hbar("line")),
    ("effectPoint", LP, None),
    ("equipRankLeft", LP, None),
    ("equipRankRight", LP, None),
    ("headSpreat", LP, None),
    ("leftIcon", ICON, SLOT),
    ("lineImg", S3, hbar("line")),
    ("rightIcon", ICON, SLOT),
]
rows += [("s_0_%d" % i, CIMG, h(("imageName", "Attribute_%d" % a))) for i, a in enumerate(ROW_ATTRS)]
rows += [("s_1_%d" % i, CIMG, h(("imageName", "Attribute_%d" % a))) for i, a in enumerate(ROW_ATTRS)]
rows += [("s_arrowhead%d" % i, CIMG, h(("imageName", "arrowhead"))) for i in range(3)]
rows += [("skillIcon", ICON, SLOT), ("skillTxt", TF, None)]
rows += [("txt_l_%d" % i, TF, None) for i in range(8)]
rows += [("txt_r_%d" % i, TF, None) for i in range(8)]
rows += [("txtBattle_Left", TF, None), ("txtBattle_Right", TF, None)]
rows += [("txtD_%d" % i, TF, None) for i in range(8)]
rows += [
    ("txtDeyBattle_Left", TF, None),
    ("txtSkillDepict", HTML, h(("hAlign", "left"), ("vAlign", "top"), ("fontSize", 24), ("fontColor", 0xFFFFFF),
                               ("text", ""))),
    ("txtSkillName", TF, None),
    ("uiImage", IMG, h(("imageName", "lv"))),
]

geometry = {
    "uiImage": (-330, -340, 660, 680),
    "effectPoint": (0, -282, 0, 0),
    "leftIcon": (-250, -262, 100, 100),
    "rightIcon": (150, -262, 100, 100),
    "equipRankLeft": (-240, -240, 0, 0),
    "equipRankRight": (160, -240, 0, 0),
    "s_arrowhead1": (-22, 292, 44, 40),
    "txtDeyBattle_Left": (-100, -236, 200, 30, text(22, GOLD, "center", True)),
    "txtBattle_Left": (-300, -150, 260, 64, text(26, WHITE, "right", True)),
    "s_arrowhead0": (-22, -134, 44, 40),
    "txtBattle_Right": (40, -150, 260, 64, text(26, WHITE, "left", True)),
    "__id0_": (-300, -74, 600, 6),
    "s_arrowhead2": (-22, 53, 44, 40),
    "lineImg": (-300, 200, 600, 6),
    "skillIcon": (-300, 216, 100, 100),
    "txtSkillName": (-190, 218, 250, 30, text(22, GOLD, "left", True)),
    "txtSkillDepict": (-190, 252, 250, 76),
    "skillTxt": (80, 218, 220, 28, text(20, CREAM, "left", True)),
    "headSpreat": (80, 250, 0, 0),
}
for i, y in enumerate(ROW_Y):
    geometry["s_0_%d" % i] = (-300, y, 34, 34)
    geometry["txtD_%d" % i] = (-260, y + 2, 140, 30, text(22, CREAM, "left"))
    geometry["txt_l_%d" % i] = (-120, y + 2, 90, 30, text(22, WHITE, "right"))
    geometry["s_1_%d" % i] = (40, y, 34, 34)
    geometry["txt_r_%d" % i] = (82, y + 2, 150, 30, text(22, WHITE, "left"))

FULL_ATTR = Layout("FullAttrUIMC", "centre", rows, geometry)

# The layouts' own pictures come from these atlases (the windows' UI_RES).
ATLAS = {"FullAttrUIMC": "ui/fullAttrUI/fullAttrUI.atf"}


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (FULL_ATTR,)]
