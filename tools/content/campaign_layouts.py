"""The campaign map's layouts, written like layout_table.py's tables: the campaign screen (ActMapUIMC) with
its header of stamina, gold, level and experience along the top edge, the stage name at the top centre, the back
button at the top right and GO with the world button at the bottom corners; the level-map pass pop-up, the
level-map chest pop-up and the chest item tip, centred on the stage."""
from layout_table import BTN, CBTN, CIMG, FLA, HTML, IBTN, ICON, IMG, LP, S3, S9, TF, Layout, icon_slot, h, hbar
from layout_table import BROWN, CREAM, GOLD, WHITE, text

ACT_MAP = Layout("ActMapUIMC", "stage", [
    ("txtGold", TF, None, (270, 19, 120, 28, text(22, WHITE, "center"))),
    ("txtExpBarTips", TF, None, (82, 96, 220, 26, text(18, GOLD))),
    ("funcAdvance0", LP, None, (800, 160, 0, 0)),
    ("button_addGold", BTN, None, (394, 12, 42, 42)),
    ("bg_txtExpBg", S3, hbar("3s_number2Bg"), (76, 62, 220, 30)),
    ("funcAdvance1", LP, None, (800, 300, 0, 0)),
    ("bg_addGold", CIMG, h(("imageName", "add")), (398, 17, 32, 32)),
    ("pointPrompt", LP, None, (16, 150, 0, 0)),
    ("funcAdvance2", LP, None, (800, 440, 0, 0)),
    ("bg_textspBg", S3, hbar("3s_number2Bg"), (50, 16, 150, 34)),
    ("bg_txtGold", S3, hbar("3s_number2Bg"), (262, 16, 160, 34)),
    ("but_expTips", BTN, None, (14, 58, 286, 38)),
    ("imageGold", CIMG, h(("imageName", "glod1")), (228, 14, 36, 36)),
    ("backButton", CBTN, h(("typeName", "back2")), (1068, 8, 76, 76)),
    ("bg_fightingBg", CIMG, h(("imageName", "fighting")), (448, 14, 40, 40)),
    ("txtPlayerLevel", TF, None, (16, 63, 56, 28, text(20, WHITE, "center", True))),
    ("goButton", IBTN, h(("imageType", "go")), (936, 552, 160, 160)),
    ("__id0_", S3, hbar("3s_actName"), (726, 12, 260, 48)),
    ("imageLevelStar", CIMG, h(("imageName", "levelBg")), (16, 62, 56, 30)),
    ("bg_spBg", CIMG, h(("imageName", "spIcon")), (16, 14, 36, 36)),
    ("areaName", TF, None, (736, 22, 240, 30, text(24, CREAM, "center", True))),
    ("txtSP", TF, None, (58, 19, 120, 28, text(22, WHITE, "center"))),
    ("worldButton", IBTN, h(("imageType", "world")), (20, 760, 120, 120)),
    ("spButton", BTN, None, (14, 12, 196, 42)),
    ("bd_addSp", CIMG, h(("imageName", "add")), (176, 17, 32, 32)),
    ("txtfightingNum", TF, None, (490, 20, 130, 30, text(24, GOLD))),
    ("expBar", FLA, h(("imageSkin", "progressBar_bigBlue")), (82, 67, 208, 20)),
    ("chestButton", IBTN, h(("imageType", "chest")), (820, 600, 96, 96)),
])

ICON_FLAGS = icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False)

LEVEL_MAP_PASS = Layout("ActLevelMapPassUIMC", "centre", [
    ("pointEff", LP, None, (0, -120, 0, 0)),
    ("buttonNextLevelMap", BTN, h(("buttonType", "greenButtonRim"), ("label", "进入下关")), (-90, 120, 180, 64)),
    ("goodsPoint", LP, None, (0, -40, 0, 0)),
])

CHEST_MAP = Layout("ChestMapUIMC", "centre", [
    ("icon0", ICON, ICON_FLAGS, (-170, -50, 90, 90)),
    ("txtMoney", TF, None, (64, 64, 114, 28, text(22, WHITE, "center"))),
    ("txtGold", TF, None, (-156, 64, 114, 28, text(22, WHITE, "center"))),
    ("icon1", ICON, dict(ICON_FLAGS), (-45, -50, 90, 90)),
    ("icon2", ICON, dict(ICON_FLAGS), (80, -50, 90, 90)),
    ("__id2_", IMG, h(("imageName", "bg2")), (-90, -180, 180, 120)),
    ("__id3_", S3, hbar("3s_numberBg"), (-164, 62, 130, 32)),
    ("__id1_", S9, h(("imageSkin", "9s_0")), (-260, -200, 520, 400)),
    ("cmdClose", BTN, h(("buttonType", "greenButtonRim"), ("label", "关闭")), (-200, 120, 170, 64)),
    ("cmdDraw", BTN, h(("buttonType", "redButtonRim"), ("label", "领取")), (30, 120, 170, 64)),
    ("__id6_", CIMG, h(("imageName", "glod1")), (-200, 60, 36, 36)),
    ("__id4_", S3, hbar("3s_numberBg"), (56, 62, 130, 32)),
    ("__id5_", CIMG, h(("imageName", "coinIcon")), (20, 60, 36, 36)),
])

CHEST_ITEM_TIP = Layout("ChestItemTipUIMC", "centre", [
    ("txtItemRemark", HTML, h(("hAlign", "center"), ("vAlign", "top"), ("fontSize", 24), ("fontColor", BROWN),
                              ("text", "")), (-180, 46, 360, 90)),
    ("pointCenterBottom", LP, None, (0, 150, 0, 0)),
    ("pointCenterTop", LP, None, (0, -110, 0, 0)),
    ("itemAnchorage", ICON, None, (-45, -90, 90, 90)),
    ("txtItemName", TF, None, (-160, 8, 320, 32, text(26, BROWN, "center", True))),
    ("pointBg", LP, None, (0, 0, 0, 0)),
])

LAYOUTS = [ACT_MAP, LEVEL_MAP_PASS, CHEST_MAP, CHEST_ITEM_TIP]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
