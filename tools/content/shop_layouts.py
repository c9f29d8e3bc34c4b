"""The layouts of the refreshing shop (shopRandomUIMC) and its goods row (shopRandomItemMC), the points shop
(integralshopUIMC) and its row (integralShopItemMC), and the money-to-gold exchange (coinToDiamondUIMC) with its
record row (exchangeRecordBarMC), written like layout_table.py's tables.

The shops are centred: the goods grid (1070 x 460, rows of three 340 x 140 rows) stands at (-535, -212) inside
the frame, the next refresh time at the bottom left and the fee with its refresh button at the bottom right. The
exchange is centred too: the price and the gold it yields side by side, the VIP line, the times left, the two
buttons and the record list (500 x 190) below them."""
from layout_table import BTN, CBTN, CIMG, HTML, ICON, IMG, LP, S3, S9, TF, Layout, h, hbar, text, BROWN, CREAM, GOLD

# Texts on the exchange's light panels are dark; the crit multiplier is red.
CRIT_RED = 0xB0201A

REFRESH_BUTTON = h(("buttonType", "greenButton"), ("label", "刷新"))

SHOP_GEOMETRY = {
    "BG_bg": (-566, -300, 1132, 650),
    "BG_two": (-550, -224, 1100, 484),
    "BG_top": (-200, -296, 400, 64),
    "BG_txtName": (-180, -282, 360, 36, text(28, GOLD, "center", True)),
    "point": (-535, -214, 0, 0),
    "text_time": (-540, 282, 460, 32, text(22, CREAM, "left")),
    "bg_refreshRes": (70, 282, 190, 32, text(22, CREAM, "right")),
    "bg_diamond": (270, 276, 150, 44),
    "bg_diamondIcon": (276, 280, 36, 36),
    "text_diamond": (316, 282, 100, 32, text(24, GOLD, "center", True)),
    "button_refresh": (430, 270, 130, 56),
    "closebutton": (512, -226, 48, 48),
}


def shop(cls, frames, point, order):
    geometry = {"bg_diamond": SHOP_GEOMETRY["bg_diamond"], "bg_diamondIcon": SHOP_GEOMETRY["bg_diamondIcon"],
                "BG_txtName": SHOP_GEOMETRY["BG_txtName"], "closebutton": SHOP_GEOMETRY["closebutton"],
                "text_time": SHOP_GEOMETRY["text_time"], "bg_refreshRes": SHOP_GEOMETRY["bg_refreshRes"],
                "text_diamond": SHOP_GEOMETRY["text_diamond"], "button_refresh": SHOP_GEOMETRY["button_refresh"],
                point: SHOP_GEOMETRY["point"], frames[0]: SHOP_GEOMETRY["BG_two"],
                frames[1]: SHOP_GEOMETRY["BG_bg"], frames[2]: SHOP_GEOMETRY["BG_top"]}
    kinds = {
        "bg_diamond": (S3, hbar("3s_numberBg")), "BG_txtName": (TF, None),
        "bg_diamondIcon": (CIMG, h(("imageName", "coinIcon"))), "closebutton": (CBTN, h(("typeName", "back2"))),
        frames[0]: (S9, h(("imageSkin", "9s_1"))), "text_time": (TF, None), point: (LP, None),
        frames[1]: (S9, h(("imageSkin", "9s_0"))), "bg_refreshRes": (TF, None),
        frames[2]: (S3, hbar("3s_0")), "text_diamond": (TF, None), "button_refresh": (BTN, REFRESH_BUTTON),
    }
    display = [frames[1], frames[0], frames[2], "bg_diamond", "bg_diamondIcon", point, "closebutton",
               "button_refresh", "BG_txtName", "text_time", "bg_refreshRes", "text_diamond"]
    return Layout(cls, "centre", [(name,) + kinds[name] for name in order], geometry, display=display)


SHOP_RANDOM = shop("shopRandomUIMC", ("BG_randomShopTwo", "BG_randomShopBG", "BG_randomShopTop"),
                   "pointShopRandom",
                   ["bg_diamond", "BG_txtName", "bg_diamondIcon", "closebutton", "BG_randomShopTwo", "text_time",
                    "pointShopRandom", "BG_randomShopBG", "bg_refreshRes", "BG_randomShopTop", "text_diamond",
                    "button_refresh"])

INTEGRAL_SHOP = shop("integralshopUIMC", ("BG_integraTwo", "BG_integraShop", "BG_integratop"), "pointIntegral",
                     ["bg_diamond", "BG_txtName", "pointIntegral", "bg_diamondIcon", "closebutton",
                      "BG_integraTwo", "text_time", "bg_refreshRes", "BG_integraShop", "text_diamond",
                      "button_refresh", "BG_integratop"])

ROW_GEOMETRY = {
    "itemAnchorage": (16, 20, 100, 100),
    "txtName": (132, 16, 200, 32, text(24, GOLD, "left", True)),
    "typeIcoin": (132, 60, 36, 36),
    "txtCost": (172, 62, 150, 32, text(22, CREAM, "left")),
    "textCount": (132, 100, 190, 28, text(20, CREAM, "left")),
}

SHOP_RANDOM_ITEM = Layout("shopRandomItemMC", "row", [
    ("txtCost", TF, None),
    ("textCount", TF, None),
    ("txtName", TF, None),
    ("typeIcoin", LP, None),
    ("itemAnchorage", ICON, None),
], ROW_GEOMETRY, display=["itemAnchorage", "typeIcoin", "txtName", "txtCost", "textCount"])

INTEGRAL_ROW_GEOMETRY = dict(ROW_GEOMETRY, txtCost=(132, 62, 190, 32, text(22, CREAM, "left")))

INTEGRAL_SHOP_ITEM = Layout("integralShopItemMC", "row", [
    ("txtCost", TF, None),
    ("textCount", TF, None),
    ("txtName", TF, None),
    ("itemAnchorage", ICON, None),
], INTEGRAL_ROW_GEOMETRY, display=["itemAnchorage", "txtName", "txtCost", "textCount"])

VIP_TEXT = h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0x5B2D2D), ("text", ""))

COIN_TO_DIAMOND = Layout("coinToDiamondUIMC", "centre", [
    ("bg_diamond", CIMG, h(("imageName", "coinIcon")), (-282, -134, 40, 40)),
    ("bg_arrowhead", CIMG, h(("imageName", "arrowhead")), (-16, -130, 32, 32)),
    ("bg_Main9s0", S9, h(("imageSkin", "9s_0")), (-340, -300, 680, 640)),
    ("bg_textDJS", TF, None, (-200, -290, 400, 40, text(28, GOLD, "center", True))),
    ("recordListPiont", LP, None, (-250, 122, 0, 0)),
    ("recordBg9s4", S9, h(("imageSkin", "9s_4")), (-256, 116, 512, 202)),
    ("bg_line", S3, hbar("line"), (-300, -80, 600, 8)),
    ("bg_coin", CIMG, h(("imageName", "glod1")), (40, -134, 40, 40)),
    ("closebutton", CBTN, h(("typeName", "back2")), (290, -292, 48, 48)),
    ("recordBg9s0", S9, h(("imageSkin", "9s_0")), (-262, 110, 524, 214)),
    ("bg_textCoin", S9, h(("imageSkin", "9s_numBg")), (86, -136, 170, 44)),
    ("bg_9s4", S9, h(("imageSkin", "9s_4")), (-320, -240, 640, 340)),
    ("bg_desText", TF, None, (-300, -68, 600, 30, text(20, BROWN, "center"))),
    ("text_coin", TF, None, (92, -130, 158, 32, text(24, GOLD, "center", True))),
    ("text_times", TF, None, (-300, -2, 600, 30, text(22, BROWN, "center"))),
    ("buttonUesTen", BTN, h(("buttonType", "greenButton"), ("label", "使用10次")), (40, 36, 190, 56)),
    ("bg_coinTodiamond", IMG, h(("imageName", "coinTodiamond")), (-120, -232, 240, 80)),
    ("buttonUse", BTN, h(("buttonType", "redButton"), ("label", "使用")), (-230, 36, 190, 56)),
    ("bg_vipText", HTML, VIP_TEXT, (-300, -36, 600, 32)),
    ("button_Coin", BTN, None, (-60, 300, 120, 30)),
    ("text_diamond", TF, None, (-230, -130, 158, 32, text(24, GOLD, "center", True))),
    ("bg_textDiamond", S9, h(("imageSkin", "9s_numBg")), (-236, -136, 170, 44)),
], display=["bg_Main9s0", "bg_9s4", "recordBg9s0", "recordBg9s4", "bg_textDiamond", "bg_textCoin", "bg_line",
            "bg_coinTodiamond", "bg_diamond", "bg_arrowhead", "bg_coin", "closebutton", "buttonUse", "buttonUesTen",
            "button_Coin", "recordListPiont", "bg_textDJS", "text_diamond", "text_coin", "bg_desText", "bg_vipText",
            "text_times"])

EXCHANGE_RECORD = Layout("exchangeRecordBarMC", "row", [
    ("Crit_img", IMG, h(("imageName", "Crit")), (392, 4, 64, 40)),
    ("Text_recordDiam", TF, None, (40, 8, 140, 30, text(20, BROWN, "left"))),
    ("iconDiamond", CIMG, h(("imageName", "coinIcon")), (6, 6, 36, 36)),
    ("iconGold", CIMG, h(("imageName", "glod1")), (186, 6, 36, 36)),
    ("Text_recordGold", TF, None, (220, 8, 170, 30, text(20, BROWN, "left"))),
    ("Text_recordCrit", TF, None, (400, 8, 92, 30, text(22, CRIT_RED, "right", True))),
], display=["iconDiamond", "iconGold", "Crit_img", "Text_recordDiam", "Text_recordGold", "Text_recordCrit"])

LAYOUTS = [SHOP_RANDOM, SHOP_RANDOM_ITEM, INTEGRAL_SHOP, INTEGRAL_SHOP_ITEM, COIN_TO_DIAMOND, EXCHANGE_RECORD]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
