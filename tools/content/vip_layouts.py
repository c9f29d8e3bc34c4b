"""The layouts of the VIP window (vipChargeUIMC), its privileges page (vipIntrUIMC) and product tile
(vipChargeInfoUIMC), of the login bonus window and its day rows (LoginBonusUIMC, LoginBonusBarUIMC), of the
lottery wheel (LotteryUIMC, data for its window) and of the first-charge gift panel (FirstChargeUIMC), written
like layout_table.py's tables.

The VIP window is centred: a header strip with the level, the bar and the page button above the page area
that both pages share (the product list at -540, -75, 1100 x 410; the privileges text at -447, -10). The login
bonus rows stand 150.4 apart from x -531, y -145; the first-charge icons stand 130 apart around pointItems."""
from layout_table import (BTN, CBTN, CIMG, FLA, HTML, IBTN, ICON, IMG, LP, S3, S9, TF, Layout, h, hbar, text,
                            NO_POSITION, BROWN, CREAM, GOLD, WHITE)

ICON_PARAMS = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
                ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", True),
                ("hideRankBg", False))
BAR_ICON_PARAMS = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
                    ("iconLabelPosition", NO_POSITION), ("lockDrag", True))
HTML_PARAMS = h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0x552111), ("text", ""))
# The header strip is dark: its lines are cream, not the parchment's brown.
HEADER_PARAMS = dict(HTML_PARAMS, fontColor=CREAM)

VIP_CHARGE = Layout("vipChargeUIMC", "centre", [
    ("txtLevelTo", HTML, HEADER_PARAMS),
    ("btnPay", BTN, h(("buttonType", "greenButton"), ("label", "充值"))),
    ("txtChargeLevel", TF, None),
    ("progressBar", FLA, h(("imageSkin", "ProgressBar_blue"))),
    ("goBlack", CBTN, h(("typeName", "back2"))),
    ("htest", HTML, dict(HEADER_PARAMS)),
    ("txtLevelContex", TF, None),
    ("bg_0", S9, h(("imageSkin", "9s_0"))),
    ("bg_1", S9, h(("imageSkin", "9s_1"))),
    ("specialRedPoint", LP, None),
    ("bg_2", S9, h(("imageSkin", "9s_3"))),
    ("bg_imgVip", IMG, h(("imageName", "img_VIP"))),
], {
    "bg_0": (-566, -244, 1132, 600),
    "bg_2": (-550, -230, 1100, 140),
    "bg_1": (-550, -82, 1100, 424),
    "bg_imgVip": (-538, -220, 120, 120),
    "htest": (-404, -218, 380, 40),
    "txtLevelTo": (-404, -176, 470, 40),
    "txtLevelContex": (-404, -132, 470, 32, text(20, CREAM, "left")),
    "progressBar": (70, -204, 300, 30),
    "txtChargeLevel": (70, -166, 300, 32, text(24, CREAM, "center", True)),
    "btnPay": (396, -196, 140, 64),
    "specialRedPoint": (524, -192, 0, 0),
    "goBlack": (520, -266, 48, 48),
})

VIP_INTR = Layout("vipIntrUIMC", "centre", [
    ("txtMoney", TF, None),
    ("icon0", ICON, dict(ICON_PARAMS)),
    ("icon1", ICON, dict(ICON_PARAMS)),
    ("bg_vipImagePoint", LP, None),
    ("icon2", ICON, dict(ICON_PARAMS)),
    ("txtVipGift", TF, None),
    ("leftRedPoint", LP, None),
    ("deletLine", IMG, h(("imageName", "delete_line"))),
    ("buyRedPoint", LP, None),
    ("rightRedPoint", LP, None),
    ("btnBuy", BTN, h(("buttonType", "greenButton"), ("label", "购买"))),
    ("bgcoin", S3, hbar("3s_number2Bg")),
    ("__id1_", CIMG, h(("imageName", "coinIcon"))),
    ("txtReMoney", TF, None),
    ("imgRebate", IMG, h(("imageName", "img_rebate"))),
    ("txtVipGiftLimit", TF, None),
    ("rightImg", CIMG, h(("imageName", "arrowUp"))),
    ("bg_3", S9, h(("imageSkin", "9s_4"))),
    ("leftImg", CIMG, h(("imageName", "arrowDown"))),
    ("bg_5", S3, hbar("3s_0")),
    ("txtBuyTime", TF, None),
], {
    # The arrows are turned a quarter clockwise about their corner: each then lies left of its x.
    # The privileges text lies on the window's dark ground, the gift on its parchment.
    "bg_3": (40, -74, 456, 408),
    "bg_vipImagePoint": (-447, -70, 0, 0),
    "leftImg": (-476, 110, 56, 56),
    "leftRedPoint": (-504, 138, 0, 0),
    "rightImg": (556, 110, 56, 56),
    "rightRedPoint": (528, 138, 0, 0),
    "bg_5": (48, -70, 440, 60),
    "txtVipGift": (68, -58, 400, 36, text(26, GOLD, "center", True)),
    "txtVipGiftLimit": (48, -2, 440, 30, text(20, BROWN, "center")),
    "icon0": (100, 40, 100, 100),
    "icon1": (220, 40, 100, 100),
    "icon2": (340, 40, 100, 100),
    # The price stands on the dark strip; the struck-out tenfold price beside it on the parchment, where the
    # window's blue for it reads.
    "bgcoin": (80, 160, 190, 48),
    "__id1_": (92, 164, 40, 40),
    "txtMoney": (140, 168, 110, 32, text(24, WHITE, "left", True)),
    "txtReMoney": (290, 168, 110, 32, text(22, WHITE, "left")),
    "deletLine": (286, 182, 80, 4),
    "imgRebate": (404, 214, 72, 52),
    "btnBuy": (188, 236, 160, 64),
    "buyRedPoint": (336, 242, 0, 0),
    "txtBuyTime": (78, 252, 380, 32, text(22, BROWN, "center")),
})

VIP_CHARGE_INFO = Layout("vipChargeInfoUIMC", "row", [
    ("txtMoney", TF, None),
    ("__id0_", S9, h(("imageSkin", "9s_5"))),
    ("bgImg", S9, h(("imageSkin", "9s_3"))),
    ("txtProduct", TF, None),
    ("giftImg", IMG, h(("imageName", "co_1"))),
    ("actImg", CIMG, h(("imageName", "img_favorable"))),
    ("txtGift", TF, None),
], {
    "bgImg": (0, 0, 545, 124),
    "__id0_": (10, 10, 112, 104),
    "giftImg": (16, 14, 100, 96),
    "actImg": (0, 0, 64, 64),
    "txtProduct": (136, 12, 250, 40, text(28, GOLD, "left", True)),
    "txtMoney": (390, 12, 142, 40, text(28, CREAM, "right", True)),
    "txtGift": (136, 62, 400, 52, text(20, CREAM, "left")),
})

LOGIN_BONUS = Layout("LoginBonusUIMC", "centre", [
    ("bg_one", S9, h(("imageSkin", "9s_0"))),
    ("backButton", CBTN, h(("typeName", "back2"))),
    ("bg_title", IMG, h(("imageName", "bg_title"))),
    ("bg_two", S9, h(("imageSkin", "9s_1"))),
], {
    "bg_one": (-562, -236, 1124, 464),
    "bg_two": (-548, -158, 1096, 370),
    "bg_title": (-170, -290, 340, 84),
    "backButton": (516, -258, 48, 48),
})

LOGIN_BONUS_BAR = Layout("LoginBonusBarUIMC", "row", [
    ("text_title", TF, None),
    ("btnOK", BTN, h(("buttonType", "greenButton"), ("label", "领取"))),
    ("text_Num", TF, None),
    ("bg_0", S9, h(("imageSkin", "9s_3"))),
    ("item0", ICON, dict(BAR_ICON_PARAMS)),
    ("item1", ICON, dict(BAR_ICON_PARAMS)),
], {
    "bg_0": (0, 0, 144, 350),
    # The row's frame is dark: its caption is cream.
    "text_title": (0, 8, 144, 30, text(22, CREAM, "center", True)),
    "text_Num": (0, 36, 144, 44, text(36, GOLD, "center", True)),
    "item0": (22, 94, 100, 100),
    "item1": (22, 196, 100, 100),
    "btnOK": (17, 298, 110, 48),
})

LOTTERY = Layout("LotteryUIMC", "centre", [
    ("Lv2Tips", BTN, None),
    ("pointRightEffect0", LP, None),
    ("rodButton", IBTN, h(("imageType", "rod"))),
    ("pointAward", LP, None),
    ("level0Button", IBTN, h(("imageType", "lotterLevel0"))),
    ("level1Button", IBTN, h(("imageType", "lotterLevel1"))),
    ("award2IconAnchor", ICON, None),
    ("level2Button", IBTN, h(("imageType", "lotterLevel2"))),
    ("award3IconAnchor", ICON, None),
    ("txtItemCostCount", TF, None),
    ("imageBG", LP, None),
    ("pointLeftEffect0", LP, None),
    ("closeButton", CBTN, h(("typeName", "close"))),
    ("pointLeftEffect1", LP, None),
    ("wheelScroll3", LP, None),
    ("wheelScroll2", LP, None),
    ("Lv1Tips", BTN, None),
    ("wheelScroll1", LP, None),
    ("commonBuyButton", BTN, h(("buttonType", "redButton"), ("label", "购买"))),
    ("txtGoldCost", TF, None),
    ("Lv0Tips", BTN, None),
    ("pointRightEffect1", LP, None),
], {
    # The reel area is clipped to 450 x 300 from pointAward; the reels stand at its thirds' centres.
    "imageBG": (-400, -280, 0, 0),
    "pointAward": (-340, -210, 0, 0),
    "wheelScroll1": (-265, -60, 0, 0),
    "wheelScroll2": (-115, -60, 0, 0),
    "wheelScroll3": (35, -60, 0, 0),
    "pointLeftEffect0": (-360, -200, 0, 0),
    "pointLeftEffect1": (-360, 90, 0, 0),
    "pointRightEffect0": (330, -200, 0, 0),
    "pointRightEffect1": (330, 90, 0, 0),
    "rodButton": (290, -200, 80, 200),
    "level0Button": (-340, 120, 120, 60),
    "level1Button": (-200, 120, 120, 60),
    "level2Button": (-60, 120, 120, 60),
    "Lv0Tips": (-340, 190, 120, 34),
    "Lv1Tips": (-200, 190, 120, 34),
    "Lv2Tips": (-60, 190, 120, 34),
    "award2IconAnchor": (140, -200, 100, 100),
    "award3IconAnchor": (140, -90, 100, 100),
    "commonBuyButton": (120, 150, 140, 60),
    "txtGoldCost": (120, 40, 150, 32, text(22, CREAM, "left")),
    "txtItemCostCount": (120, 60, 150, 32, text(24, CREAM, "center", True)),
    "closeButton": (352, -300, 48, 48),
})

FIRST_CHARGE = Layout("FirstChargeUIMC", "centre", [
    ("bg_firstCharge", IMG, h(("imageName", "firstCharge"))),
    ("cmdClose", CBTN, h(("typeName", "back2"))),
    ("btnCharge", BTN, h(("buttonType", "greenButtonRim"), ("label", "按钮"))),
    ("pointItems", LP, None),
    ("effPoint", LP, None),
], {
    # Three icons of 100 stand at -195, -65 and 65 from pointItems: it sits right of the centre by 15.
    "bg_firstCharge": (-300, -220, 600, 420),
    "cmdClose": (272, -242, 48, 48),
    "pointItems": (15, -30, 0, 0),
    "effPoint": (0, -150, 0, 0),
    "btnCharge": (-90, 110, 180, 64),
})

LAYOUTS = [VIP_CHARGE, VIP_INTR, VIP_CHARGE_INFO, LOGIN_BONUS, LOGIN_BONUS_BAR, LOTTERY, FIRST_CHARGE]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
