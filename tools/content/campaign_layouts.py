"""The campaign map's layouts, written like layout_table.py's tables: the campaign screen (ActMapUIMC) with
its header of stamina, gold, level and experience along the top edge, the stage name at the top centre, the back
button at the top right and GO with the world button at the bottom corners; the level-map pass pop-up, the
level-map chest pop-up and the chest item tip, centred on the stage."""
from layout_table import BTN, CBTN, CIMG, FLA, HTML, IBTN, ICON, IMG, LP, S3, S9, TF, Layout, NO_POSITION, h, hbar
from layout_table import BROWN, CREAM, GOLD, WHITE, text

ACT_MAP = Layout("ActMapUIMC", "stage", [
    ("txtGold", TF, None),
    ("txtExpBarTips", TF, None),
    ("funcAdvance0", LP, None),
    ("button_addGold", BTN, None),
    ("bg_txtExpBg", S3, hbar("3s_number2Bg")),
    ("funcAdvance1", LP, None),
    ("bg_addGold", CIMG, h(("imageName", "add"))),
    ("pointPrompt", LP, None),
    ("funcAdvance2", LP, None),
    ("bg_textspBg", S3, hbar("3s_number2Bg")),
    ("bg_txtGold", S3, hbar("3s_number2Bg")),
    ("but_expTips", BTN, None),
    ("imageGold", CIMG, h(("imageName", "glod1"))),
    ("backButton", CBTN, h(("typeName", "back2"))),
    ("bg_fightingBg", CIMG, h(("imageName", "fighting"))),
    ("txtPlayerLevel", TF, None),
    ("goButton", IBTN, h(("imageType", "go"))),
    ("__id0_", S3, hbar("3s_actName")),
    ("imageLevelStar", CIMG, h(("imageName", "levelBg"))),
    ("bg_spBg", CIMG, h(("imageName", "spIcon"))),
    ("areaName", TF, None),
    ("txtSP", TF, None),
    ("worldButton", IBTN, h(("imageType", "world"))),
    ("spButton", BTN, None),
    ("bd_addSp", CIMG, h(("imageName", "add"))),
    ("txtfightingNum", TF, None),
    ("expBar", FLA, h(("imageSkin", "progressBar_bigBlue"))),
    ("chestButton", IBTN, h(("imageType", "chest"))),
], {
    "bg_spBg": (16, 14, 36, 36),
    "bg_textspBg": (50, 16, 150, 34),
    "txtSP": (58, 19, 120, 28, text(22, WHITE, "center")),
    "bd_addSp": (176, 17, 32, 32),
    "spButton": (14, 12, 196, 42),
    "imageGold": (228, 14, 36, 36),
    "bg_txtGold": (262, 16, 160, 34),
    "txtGold": (270, 19, 120, 28, text(22, WHITE, "center")),
    "bg_addGold": (398, 17, 32, 32),
    "button_addGold": (394, 12, 42, 42),
    "imageLevelStar": (16, 62, 56, 30),
    "txtPlayerLevel": (16, 63, 56, 28, text(20, WHITE, "center", True)),
    "bg_txtExpBg": (76, 62, 220, 30),
    "expBar": (82, 67, 208, 20),
    "txtExpBarTips": (82, 96, 220, 26, text(18, GOLD)),
    "but_expTips": (14, 58, 286, 38),
    "bg_fightingBg": (448, 14, 40, 40),
    "txtfightingNum": (490, 20, 130, 30, text(24, GOLD)),
    "__id0_": (726, 12, 260, 48),
    "areaName": (736, 22, 240, 30, text(24, CREAM, "center", True)),
    "backButton": (1068, 8, 76, 76),
    "worldButton": (20, 760, 120, 120),
    "goButton": (936, 552, 160, 160),
    "funcAdvance0": (800, 160, 0, 0),
    "funcAdvance1": (800, 300, 0, 0),
    "funcAdvance2": (800, 440, 0, 0),
    "pointPrompt": (16, 150, 0, 0),
    "chestButton": (820, 600, 96, 96),
})

ICON_FLAGS = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
               ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", True),
               ("hideRankBg", False))

LEVEL_MAP_PASS = Layout("ActLevelMapPassUIMC", "centre", [
    ("pointEff", LP, None),
    ("buttonNextLevelMap", BTN, h(("buttonType", "greenButtonRim"), ("label", "进入下关"))),
    ("goodsPoint", LP, None),
], {
    "pointEff": (0, -120, 0, 0),
    "buttonNextLevelMap": (-90, 120, 180, 64),
    "goodsPoint": (0, -40, 0, 0),
})

CHEST_MAP = Layout("ChestMapUIMC", "centre", [
    ("icon0", ICON, ICON_FLAGS),
    ("txtMoney", TF, None),
    ("txtGold", TF, None),
    ("icon1", ICON, dict(ICON_FLAGS)),
    ("icon2", ICON, dict(ICON_FLAGS)),
    ("__id2_", IMG, h(("imageName", "bg2"))),
    ("__id3_", S3, hbar("3s_numberBg")),
    ("__id1_", S9, h(("imageSkin", "9s_0"))),
    ("cmdClose", BTN, h(("buttonType", "greenButtonRim"), ("label", "关闭"))),
    ("cmdDraw", BTN, h(("buttonType", "redButtonRim"), ("label", "领取"))),
    ("__id6_", CIMG, h(("imageName", "glod1"))),
    ("__id4_", S3, hbar("3s_numberBg")),
    ("__id5_", CIMG, h(("imageName", "coinIcon"))),
], {
    "__id1_": (-260, -200, 520, 400),
    "__id2_": (-90, -180, 180, 120),
    "icon0": (-170, -50, 90, 90),
    "icon1": (-45, -50, 90, 90),
    "icon2": (80, -50, 90, 90),
    "__id6_": (-200, 60, 36, 36),
    "__id3_": (-164, 62, 130, 32),
    "txtGold": (-156, 64, 114, 28, text(22, WHITE, "center")),
    "__id5_": (20, 60, 36, 36),
    "__id4_": (56, 62, 130, 32),
    "txtMoney": (64, 64, 114, 28, text(22, WHITE, "center")),
    "cmdClose": (-200, 120, 170, 64),
    "cmdDraw": (30, 120, 170, 64),
})

CHEST_ITEM_TIP = Layout("ChestItemTipUIMC", "centre", [
    ("txtItemRemark", HTML, h(("hAlign", "center"), ("vAlign", "top"), ("fontSize", 24), ("fontColor", BROWN),
                              ("text", ""))),
    ("pointCenterBottom", LP, None),
    ("pointCenterTop", LP, None),
    ("itemAnchorage", ICON, None),
    ("txtItemName", TF, None),
    ("pointBg", LP, None),
], {
    "pointBg": (0, 0, 0, 0),
    "pointCenterTop": (0, -110, 0, 0),
    "itemAnchorage": (-45, -90, 90, 90),
    "txtItemName": (-160, 8, 320, 32, text(26, BROWN, "center", True)),
    "txtItemRemark": (-180, 46, 360, 90),
    "pointCenterBottom": (0, 150, 0, 0),
})

LAYOUTS = [ACT_MAP, LEVEL_MAP_PASS, CHEST_MAP, CHEST_ITEM_TIP]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
