"""The layouts of the settings, the attribute points window and the item pop-ups, in layout_table.py's
table form."""
from layout_table import (IMG, CIMG, S9, S3, IBTN, CBTN, BTN, HTML, ICON, TF, LP, CREAM, WHITE, BROWN, GOLD, GREEN,
                          text, h, Layout, icon_slot, depth)

S_PLAYERSETTING = Layout("playerSettingUIMC", "centre", [
    ("btnBgvoice", BTN, h(("buttonType", "defaultValue"), ("label", "")), (412, -6, 100, 48)),
    ("btn_Customer", BTN, h(("buttonType", "redButton"), ("label", "联系客服")), (402, 150, 118, 64)),
    ("buttonClose", CBTN, h(("typeName", "back2")), (506, -248, 48, 48)),
    ("txt_levelLimit", TF, None, (316, -130, 220, 30, text(20, BROWN, "left"))),
    ("txt_voice", TF, None, (34, 0, 300, 36, text(24, CREAM, "left"))),
    ("pointHead", LP, None, (86, -116, 0, 0)),
    ("btnVoice", IBTN, h(("imageType", "voice")), (412, -6, 100, 48)),
    ("bg_line2", S3, h(("imageSkin", "line"), ("direction", "horizontal")), (18, 130, 508, 8)),
    ("bg_title", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (92, -292, 360, 72)),
    ("bg_head", S9, h(("imageSkin", "9s_5")), (18, -184, 136, 136)),
    # Right of the stage's centre: the head picker slides out to its left, from behind it.
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-18, -260, 580, 520)),
    ("txt_name", TF, None, (176, -180, 200, 36, text(26, CREAM, "left", True))),
    ("bg_line1", S3, h(("imageSkin", "line"), ("direction", "horizontal")), (18, -30, 508, 8)),
    ("bg_Ana", S9, h(("imageSkin", "9s_4")), (2, -200, 540, 436)),
    ("btnUserCenter", BTN, h(("buttonType", "redButton"), ("label", "用户中心")), (274, 150, 118, 64)),
    ("bg_voice", S9, h(("imageSkin", "9s_txtbg")), (18, -12, 508, 60)),
    ("btnSetting", BTN, h(("buttonType", "redButton"), ("label", "推送设置")), (18, 150, 118, 64)),
    ("btnCDK", BTN, h(("buttonType", "greenButton"), ("label", "礼包码")), (146, 150, 118, 64)),
    ("txt_exp", TF, None, (166, -92, 360, 30, text(20, BROWN, "left"))),
    ("btnChange", BTN, h(("buttonType", "redButton"), ("label", "更换头像")), (396, -184, 136, 60)),
    ("txt_blacklist", TF, None, (34, 70, 300, 36, text(24, CREAM, "left"))),
    ("txt_title", TF, None, (112, -276, 320, 38, text(28, GOLD, "center", True))),
    ("txt_level", TF, None, (166, -130, 150, 30, text(22, BROWN, "left", True))),
    ("btnBlacklist", IBTN, h(("imageType", "blacklist")), (444, 56, 64, 64)),
    ("bg_blacklist", S9, h(("imageSkin", "9s_txtbg")), (18, 58, 508, 60)),
    ("bg_name", S9, h(("imageSkin", "9s_5")), (166, -184, 220, 44)),
], assigned=["bg_0", "bg_Ana", "bg_title", "btnChange", "btnCDK", "btnSetting", "bg_line1", "bg_line2", "bg_head", "bg_name", "buttonClose", "bg_voice", "bg_blacklist", "btnBlacklist", "btnVoice", "btnBgvoice", "btnUserCenter", "btn_Customer"])

S_SELECTSETTING = Layout("selectSettingUIMC", "centre", [
    ("imgBtn_3", IBTN, h(("imageType", "select")), (196, -82, 52, 52)),
    ("imgBtn_1", IBTN, h(("imageType", "select")), (196, -210, 52, 52)),
    ("txt_1", TF, None, (-250, -202, 400, 36, text(24, BROWN, "left"))),
    ("txt_2", TF, None, (-250, -138, 400, 36, text(24, BROWN, "left"))),
    ("txt_3", TF, None, (-250, -74, 400, 36, text(24, BROWN, "left"))),
    ("bg_title", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (-160, -312, 320, 72)),
    ("txt_4", TF, None, (-250, -10, 400, 36, text(24, BROWN, "left"))),
    ("txt_5", TF, None, (-250, 54, 400, 36, text(24, BROWN, "left"))),
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-300, -280, 600, 560)),
    ("txt_6", TF, None, (-250, 118, 400, 36, text(24, BROWN, "left"))),
    ("bg_Ana", S9, h(("imageSkin", "9s_4")), (-276, -220, 552, 470)),
    ("txt_7", TF, None, (-250, 182, 400, 36, text(24, BROWN, "left"))),
    ("imgBtn_6", IBTN, h(("imageType", "select")), (196, 110, 52, 52)),
    ("txt_title", TF, None, (-140, -296, 280, 38, text(28, GOLD, "center", True))),
    ("imgBtn_7", IBTN, h(("imageType", "select")), (196, 174, 52, 52)),
    ("imgBtn_4", IBTN, h(("imageType", "select")), (196, -18, 52, 52)),
    ("imgBtn_5", IBTN, h(("imageType", "select")), (196, 46, 52, 52)),
    ("imgBtn_2", IBTN, h(("imageType", "select")), (196, -146, 52, 52)),
], assigned=["bg_0", "bg_Ana", "bg_title", "imgBtn_1", "imgBtn_2", "imgBtn_3", "imgBtn_4", "imgBtn_5", "imgBtn_6", "imgBtn_7"])

S_HEADSETTING = Layout("headSettingUIMC", "centre", [
    ("pointCommon", LP, None, (-12, -20, 0, 0)),
    ("pointVip", LP, None, (-12, 292, 0, 0)),
    ("bg_common", S9, h(("imageSkin", "9s_1")), (4, 22, 412, 196)),
    ("bg_commonTitle", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (70, -64, 280, 56)),
    # Placed by the settings window 520 left of its origin and 270 up: the panel then ends at its left edge.
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-10, -74, 440, 620)),
    ("bg_vipTitle", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (70, 248, 280, 56)),
    ("txt_commonTitle", TF, None, (90, -54, 240, 36, text(26, GOLD, "center", True))),
    ("txt_vipTitle", TF, None, (90, 258, 240, 36, text(26, GOLD, "center", True))),
    ("bg_vip", S9, h(("imageSkin", "9s_1")), (4, 334, 412, 186)),
], assigned=["bg_0", "bg_vip", "bg_vipTitle", "bg_common", "bg_commonTitle"])

S_ADDNEWITEM = Layout("AddNewItemUIMC", "centre", [
    ("img_title", CIMG, h(("imageName", "img_soul")), (-200, -230, 400, 100)),
    ("icon", ICON, icon_slot(icon_bg=True, lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False),
     (-50, -100, 100, 100)),
    ("btn_ok", BTN, h(("buttonType", "greenButtonRim"), ("label", "确定")), (-100, 136, 200, 72)),
    ("txtName", TF, None, (-200, 76, 400, 36, text(28, GOLD, "center", True))),
    ("rolePoint", LP, None, (0, 60, 0, 0)),
])

S_ITEMADDNEW = Layout("ItemAddNewUIMC", "centre", [
    ("bg_ItemAddNew", S9, h(("imageSkin", "9s_0")), (-300, -200, 600, 400)),
    ("btnOK", BTN, h(("buttonType", "greenButton"), ("label", "确定")), (-80, 118, 160, 64)),
    ("bg_title", IMG, h(("imageName", "bg_title")), (-200, -240, 400, 80)),
    ("pointItems", LP, None, (0, -30, 0, 0)),
    ("bg_ItemAddbg2", S9, h(("imageSkin", "9s_4")), (-270, -130, 540, 230)),
], assigned=["bg_ItemAddNew", "bg_ItemAddbg2", "bg_title", "btnOK"])

S_ITEMADDEDTIP = Layout("ItemAddedTipUIMC", "centre", [
    ("txtItemRemark", HTML, h(("hAlign", "center"), ("vAlign", "top"), ("fontSize", 24), ("fontColor", 0x552211), ("text", "")),
     (-84, 20, 300, 60)),
    ("pointStar", LP, None, (-84, -10, 0, 0)),
    ("txtItemName", TF, None, (-84, -50, 300, 34, text(26, GOLD, "left", True))),
    ("itemAnchorage", ICON, None, (-200, -50, 100, 100)),
])

S_ADDITEMINFO = Layout("AddItemInfoUIMC", "row", [
    ("itemName", TF, None, (-68, 62, 136, 30, text(20, BROWN, "center", True))),
    ("itemBg", IMG, h(("imageName", "itemBg")), (-62, -66, 124, 124)),
    ("itemAnchorage", ICON, icon_slot(lockDrag=True), (-50, -54, 100, 100)),
])

S_CLEARITEMADD = Layout("ClearItemAddUIMC", "centre", [
    ("bg_side", S9, h(("imageSkin", "9s_0")), (-290, -330, 580, 660)),
    ("bg_title", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (-150, -362, 300, 70)),
    ("bg_inside", S9, h(("imageSkin", "9s_1")), (-264, -280, 528, 553)),
    ("txtTitle", TF, None, (-130, -346, 260, 38, text(28, GOLD, "center", True))),
    ("pointSprite", LP, None, (-250, -270, 0, 0)),
    ("backBtn", CBTN, h(("typeName", "back2")), (232, -316, 48, 48)),
], assigned=["bg_side", "bg_inside", "bg_title", "backBtn"])

S_CLEARITEMADDBAR = Layout("ClearItemAddBarUIMC", "row", [
    ("expNum", TF, None, (274, 62, 140, 28, text(22, WHITE, "left"))),
    ("imgExp", CIMG, h(("imageName", "exp")), (230, 60, 32, 32)),
    ("imgGold", CIMG, h(("imageName", "glod1")), (16, 60, 32, 32)),
    ("goldNumBg", S9, h(("imageSkin", "9s_numBg")), (54, 60, 150, 32)),
    ("expNumBg", S9, h(("imageSkin", "9s_numBg")), (268, 60, 150, 32)),
    ("__id0_", S9, h(("imageSkin", "9s_3")), (0, 0, 500, 170)),
    ("__id1_", S3, h(("imageSkin", "line"), ("direction", "horizontal")), (10, 46, 480, 8)),
    ("txtTitle", TF, None, (16, 8, 300, 32, text(24, GOLD, "left", True))),
    ("pointSprite", LP, None, (16, 100, 0, 0)),
    ("goldNum", TF, None, (60, 62, 140, 28, text(22, WHITE, "left"))),
], assigned=["__id0_", "goldNumBg", "expNumBg", "imgGold", "imgExp", "__id1_"])

S_UPGRADE = Layout("UpgradeUIMC", "stage", [
    ("pointExpBar", LP, None, (620, 160, 0, 0)),
    ("txtLevelTo", TF, None, (680, 424, 120, 30, text(22, GREEN, "left", True))),
    ("buttonAssemble", IBTN, h(("imageType", "assemble")), (820, 566, 80, 80)),
    ("buttonUpgrade", BTN, h(("buttonType", "greenButton"), ("label", "按钮")), (910, 572, 190, 68)),
    ("txtCurrTitle", TF, None, (500, 214, 300, 32, text(24, GOLD, "left", True))),
    ("txtLevelFrom", TF, None, (500, 424, 170, 30, text(22, CREAM, "left"))),
    ("txtCostGold", TF, None, (542, 510, 258, 30, text(22, GOLD, "left"))),
    ("buttonBack", CBTN, h(("typeName", "back")), (1060, 44, 52, 52)),
    # Stage origin: the window places its twelve material slots itself from (60, 88), three to a row, so the
    # subject's side is the right half.
    ("bagIcon", ICON, icon_slot(label="top"), (500, 84, 100, 100)),
    ("txtCurrAttr", TF, None, (500, 252, 190, 150, text(22, CREAM, "left"))),
    ("txtNextContent", TF, None, (820, 252, 280, 150, text(22, CREAM, "left"))),
    ("txtName", TF, None, (620, 86, 420, 34, text(28, GOLD, "left", True))),
    ("txtCurrAttrTo", TF, None, (694, 252, 110, 150, text(22, GREEN, "left", True))),
    ("txtCurrContent", TF, None, (500, 252, 300, 150, text(22, CREAM, "left"))),
    ("txtNextTitle", TF, None, (820, 214, 280, 32, text(24, GOLD, "left", True))),
    ("txtHaveGold", TF, None, (542, 474, 258, 30, text(22, CREAM, "left"))),
    ("pointStar", LP, None, (620, 126, 0, 0)),
], assigned=["bagIcon", "buttonAssemble", "buttonUpgrade", "buttonBack"])

S_LEVELFORENOTICE = Layout("levelForenoticeUIMC", "centre", [
    ("imageBG_1", S9, h(("imageSkin", "9s_0")), (-260, -170, 520, 340)),
    ("titleImage", CIMG, h(("imageName", "forenoticeTitle")), (-180, -214, 360, 90)),
    ("pointWinEffect", LP, None, (0, 24, 0, 0)),
    ("imageBG_2", S9, h(("imageSkin", "9s_1")), (-230, -90, 460, 230)),
], assigned=["imageBG_1", "imageBG_2", "titleImage"])

S_CUSTOMERSERVICE = Layout("CustomerServiceUIMC", "centre", [
    ("__id2_", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (-150, -202, 300, 64)),
    ("bg_txt", S9, h(("imageSkin", "9s_txtbg")), (-236, -120, 472, 180)),
    ("txtTital", TF, None, (-130, -188, 260, 36, text(26, GOLD, "center", True))),
    ("__id0_", S9, h(("imageSkin", "9s_0")), (-260, -170, 520, 340)),
    ("__id1_", S9, h(("imageSkin", "9s_1")), (-244, -124, 488, 284)),
    ("btnOK", BTN, h(("buttonType", "greenButton"), ("label", "确认")), (-70, 80, 140, 64)),
    ("txtDetil", TF, None, (-216, -104, 432, 150, text(22, CREAM, "left"))),
])

# One attribute of the attribute points window: the picture at attpoint, the "has points" mark at pointpoint.
P_ATTRIBUTEICON = Layout("playerAttributeIconUI", "row", [
    ("attpoint", LP, None, (16, 16, 0, 0)),
    ("pointpoint", LP, None, (70, 2, 0, 0)),
])


def attribute_row(i):
    return -206 + 112 * i


P_ATTRIBUTEPOINT = Layout("playerAttributePointUIMC", "centre", [
    ("agilityadd", IBTN, h(("imageType", "addpoint"))),
    ("agilitybg", "playerAttributeIconUI", None),
    ("attintropoint", LP, None),
    ("attrBarImageAgility", "UIProgressBar", h(("progressType", "gridBar"))),
    ("attrBarImageStrength", "UIProgressBar", h(("progressType", "gridBar"))),
    ("attrBarImageVitality", "UIProgressBar", h(("progressType", "gridBar"))),
    ("attrBarImageWisdom", "UIProgressBar", h(("progressType", "gridBar"))),
    ("backbutton", CBTN, h(("typeName", "back"))),
    ("imageBoxBG", LP, None),
    ("sendvalue", IBTN, h(("imageType", "sendvalue"))),
    ("strengthadd", IBTN, h(("imageType", "addpoint"))),
    ("strengthbg", "playerAttributeIconUI", None),
    ("textagility", TF, None),
    ("textdoattribute", TF, None),
    ("textstrength", TF, None),
    ("textvitality", TF, None),
    ("textwisdom", TF, None),
    ("vitalityadd", IBTN, h(("imageType", "addpoint"))),
    ("vitalitybg", "playerAttributeIconUI", None),
    ("wisdomadd", IBTN, h(("imageType", "addpoint"))),
    ("wisdombg", "playerAttributeIconUI", None),
], {
    "imageBoxBG": (-380, -260, 0, 0),
    "backbutton": (322, -248, 48, 48),
    "attintropoint": (110, -222, 0, 0),
    "textdoattribute": (110, 90, 220, 40, text(30, GOLD, "center", True)),
    "sendvalue": (145, 150, 150, 60),
    **{name + "bg": (-350, attribute_row(i), 96, 96) for i, name in enumerate(("strength", "vitality", "wisdom", "agility"))},
    **{"attrBarImage" + name.capitalize(): (-240, attribute_row(i) + 14, 240, 28)
       for i, name in enumerate(("strength", "vitality", "wisdom", "agility"))},
    **{"text" + name: (-240, attribute_row(i) + 50, 240, 32, text(24, CREAM, "left", True))
       for i, name in enumerate(("strength", "vitality", "wisdom", "agility"))},
    **{name + "add": (16, attribute_row(i) + 20, 56, 56) for i, name in enumerate(("strength", "vitality", "wisdom", "agility"))},
})
# The panel's picture goes in place of imageBoxBG: it lies under everything else.
P_ATTRIBUTEPOINT.display = ["imageBoxBG"] + [r[0] for _i, r in sorted(enumerate(P_ATTRIBUTEPOINT.rows), key=lambda e: depth(e[1]) + (e[0],)) if r[0] != "imageBoxBG"]

SETTINGS_AND_ITEMS = [S_PLAYERSETTING, S_SELECTSETTING, S_HEADSETTING, S_CUSTOMERSERVICE, P_ATTRIBUTEICON, P_ATTRIBUTEPOINT, S_ADDNEWITEM, S_ITEMADDNEW, S_ITEMADDEDTIP, S_ADDITEMINFO, S_CLEARITEMADD, S_CLEARITEMADDBAR, S_UPGRADE, S_LEVELFORENOTICE]

