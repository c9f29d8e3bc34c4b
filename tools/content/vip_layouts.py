"""The layouts of the VIP window (vipChargeUIMC), its privileges page (vipIntrUIMC) and product tile
(vipChargeInfoUIMC), of the login bonus window and its day rows (LoginBonusUIMC, LoginBonusBarUIMC), of the
lottery wheel (LotteryUIMC, data for its window) and of the first-charge gift panel (FirstChargeUIMC), written
like layout_table.py's tables.

The VIP window is centred: a header strip with the level, the bar and the page button above the page area
that both pages share (the product list at -540, -75, 1100 x 410; the privileges text at -447, -10). The login
bonus rows stand 150.4 apart from x -531, y -145; the first-charge icons stand 130 apart around pointItems."""
from layout_table import (BTN, CBTN, CIMG, FLA, HTML, IBTN, ICON, IMG, LP, S3, S9, TF, Layout, h, hbar,
                          icon_slot, text, BROWN, CREAM, GOLD, WHITE)

HTML_PARAMS = h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0x552111), ("text", ""))
# The header strip is dark: its lines are cream, not the parchment's brown.
HEADER_PARAMS = dict(HTML_PARAMS, fontColor=CREAM)

VIP_CHARGE = Layout("vipChargeUIMC", "centre", [
    ("txtLevelTo", HTML, HEADER_PARAMS, (-404, -176, 470, 40)),
    ("btnPay", BTN, h(("buttonType", "greenButton"), ("label", "充值")), (396, -196, 140, 64)),
    ("txtChargeLevel", TF, None, (70, -166, 300, 32, text(24, CREAM, "center", True))),
    ("progressBar", FLA, h(("imageSkin", "ProgressBar_blue")), (70, -204, 300, 30)),
    ("goBlack", CBTN, h(("typeName", "back2")), (520, -266, 48, 48)),
    ("htest", HTML, dict(HEADER_PARAMS), (-404, -218, 380, 40)),
    ("txtLevelContex", TF, None, (-404, -132, 470, 32, text(20, CREAM, "left"))),
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-566, -244, 1132, 600)),
    ("bg_1", S9, h(("imageSkin", "9s_1")), (-550, -82, 1100, 424)),
    ("specialRedPoint", LP, None, (524, -192, 0, 0)),
    ("bg_2", S9, h(("imageSkin", "9s_3")), (-550, -230, 1100, 140)),
    ("bg_imgVip", IMG, h(("imageName", "img_VIP")), (-538, -220, 120, 120)),
])

VIP_INTR = Layout("vipIntrUIMC", "centre", [
    ("txtMoney", TF, None, (140, 168, 110, 32, text(24, WHITE, "left", True))),
    ("icon0", ICON, icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False), (100, 40, 100, 100)),
    ("icon1", ICON, icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False), (220, 40, 100, 100)),
    # The privileges text lies on the window's dark ground, the gift on its parchment.
    ("bg_vipImagePoint", LP, None, (-447, -70, 0, 0)),
    ("icon2", ICON, icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False), (340, 40, 100, 100)),
    ("txtVipGift", TF, None, (68, -58, 400, 36, text(26, GOLD, "center", True))),
    ("leftRedPoint", LP, None, (-504, 138, 0, 0)),
    ("deletLine", IMG, h(("imageName", "delete_line")), (286, 182, 80, 4)),
    ("buyRedPoint", LP, None, (336, 242, 0, 0)),
    ("rightRedPoint", LP, None, (528, 138, 0, 0)),
    ("btnBuy", BTN, h(("buttonType", "greenButton"), ("label", "购买")), (188, 236, 160, 64)),
    # The price stands on the dark strip; the struck-out tenfold price beside it on the parchment, where the
    # window's blue for it reads.
    ("bgcoin", S3, hbar("3s_number2Bg"), (80, 160, 190, 48)),
    ("__id1_", CIMG, h(("imageName", "coinIcon")), (92, 164, 40, 40)),
    ("txtReMoney", TF, None, (290, 168, 110, 32, text(22, WHITE, "left"))),
    ("imgRebate", IMG, h(("imageName", "img_rebate")), (404, 214, 72, 52)),
    ("txtVipGiftLimit", TF, None, (48, -2, 440, 30, text(20, BROWN, "center"))),
    # The arrows are turned a quarter clockwise about their corner: each then lies left of its x.
    ("rightImg", CIMG, h(("imageName", "arrowUp")), (556, 110, 56, 56)),
    ("bg_3", S9, h(("imageSkin", "9s_4")), (40, -74, 456, 408)),
    ("leftImg", CIMG, h(("imageName", "arrowDown")), (-476, 110, 56, 56)),
    ("bg_5", S3, hbar("3s_0"), (48, -70, 440, 60)),
    ("txtBuyTime", TF, None, (78, 252, 380, 32, text(22, BROWN, "center"))),
])

VIP_CHARGE_INFO = Layout("vipChargeInfoUIMC", "row", [
    ("txtMoney", TF, None, (390, 12, 142, 40, text(28, CREAM, "right", True))),
    ("__id0_", S9, h(("imageSkin", "9s_5")), (10, 10, 112, 104)),
    ("bgImg", S9, h(("imageSkin", "9s_3")), (0, 0, 545, 124)),
    ("txtProduct", TF, None, (136, 12, 250, 40, text(28, GOLD, "left", True))),
    ("giftImg", IMG, h(("imageName", "co_1")), (16, 14, 100, 96)),
    ("actImg", CIMG, h(("imageName", "img_favorable")), (0, 0, 64, 64)),
    ("txtGift", TF, None, (136, 62, 400, 52, text(20, CREAM, "left"))),
])

LOGIN_BONUS = Layout("LoginBonusUIMC", "centre", [
    ("bg_one", S9, h(("imageSkin", "9s_0")), (-562, -236, 1124, 464)),
    ("backButton", CBTN, h(("typeName", "back2")), (516, -258, 48, 48)),
    ("bg_title", IMG, h(("imageName", "bg_title")), (-170, -290, 340, 84)),
    ("bg_two", S9, h(("imageSkin", "9s_1")), (-548, -158, 1096, 370)),
])

LOGIN_BONUS_BAR = Layout("LoginBonusBarUIMC", "row", [
    # The row's frame is dark: its caption is cream.
    ("text_title", TF, None, (0, 8, 144, 30, text(22, CREAM, "center", True))),
    ("btnOK", BTN, h(("buttonType", "greenButton"), ("label", "领取")), (17, 298, 110, 48)),
    ("text_Num", TF, None, (0, 36, 144, 44, text(36, GOLD, "center", True))),
    ("bg_0", S9, h(("imageSkin", "9s_3")), (0, 0, 144, 350)),
    ("item0", ICON, icon_slot(lockDrag=True), (22, 94, 100, 100)),
    ("item1", ICON, icon_slot(lockDrag=True), (22, 196, 100, 100)),
])

LOTTERY = Layout("LotteryUIMC", "centre", [
    ("Lv2Tips", BTN, None, (-60, 190, 120, 34)),
    ("pointRightEffect0", LP, None, (330, -200, 0, 0)),
    ("rodButton", IBTN, h(("imageType", "rod")), (290, -200, 80, 200)),
    # The reel area is clipped to 450 x 300 from pointAward; the reels stand at its thirds' centres.
    ("pointAward", LP, None, (-340, -210, 0, 0)),
    ("level0Button", IBTN, h(("imageType", "lotterLevel0")), (-340, 120, 120, 60)),
    ("level1Button", IBTN, h(("imageType", "lotterLevel1")), (-200, 120, 120, 60)),
    ("award2IconAnchor", ICON, None, (140, -200, 100, 100)),
    ("level2Button", IBTN, h(("imageType", "lotterLevel2")), (-60, 120, 120, 60)),
    ("award3IconAnchor", ICON, None, (140, -90, 100, 100)),
    ("txtItemCostCount", TF, None, (120, 60, 150, 32, text(24, CREAM, "center", True))),
    ("imageBG", LP, None, (-400, -280, 0, 0)),
    ("pointLeftEffect0", LP, None, (-360, -200, 0, 0)),
    ("closeButton", CBTN, h(("typeName", "close")), (352, -300, 48, 48)),
    ("pointLeftEffect1", LP, None, (-360, 90, 0, 0)),
    ("wheelScroll3", LP, None, (35, -60, 0, 0)),
    ("wheelScroll2", LP, None, (-115, -60, 0, 0)),
    ("Lv1Tips", BTN, None, (-200, 190, 120, 34)),
    ("wheelScroll1", LP, None, (-265, -60, 0, 0)),
    ("commonBuyButton", BTN, h(("buttonType", "redButton"), ("label", "购买")), (120, 150, 140, 60)),
    ("txtGoldCost", TF, None, (120, 40, 150, 32, text(22, CREAM, "left"))),
    ("Lv0Tips", BTN, None, (-340, 190, 120, 34)),
    ("pointRightEffect1", LP, None, (330, 90, 0, 0)),
])

FIRST_CHARGE = Layout("FirstChargeUIMC", "centre", [
    ("bg_firstCharge", IMG, h(("imageName", "firstCharge")), (-300, -220, 600, 420)),
    ("cmdClose", CBTN, h(("typeName", "back2")), (272, -242, 48, 48)),
    ("btnCharge", BTN, h(("buttonType", "greenButtonRim"), ("label", "按钮")), (-90, 110, 180, 64)),
    # Three icons of 100 stand at -195, -65 and 65 from pointItems: it sits right of the centre by 15.
    ("pointItems", LP, None, (15, -30, 0, 0)),
    ("effPoint", LP, None, (0, -150, 0, 0)),
])

LAYOUTS = [VIP_CHARGE, VIP_INTR, VIP_CHARGE_INFO, LOGIN_BONUS, LOGIN_BONUS_BAR, LOTTERY, FIRST_CHARGE]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
