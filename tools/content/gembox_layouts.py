"""The draw boxes' content: the layouts of the draw-box window (GemBoxUIMC), its gold and premium panels
(GoldBoxUI, GemBoxUI) and the draw results (GemGetGoodsUIMC), written like layout_table.py's tables; the
table config/gemConfig.inf; the hero cards the boxes give (rows of config/itemMercenary.inf, each card coded
like the hero row it calls); and the effect rows of the opening, the chest and the rank glows.

The window is shown centred: the two panels stand side by side, 334 x 500 each, seen through their clip. A
panel's first page (y 0 to 500) holds the box, the prices and the buy buttons; the second (y 500 to 1000) the
status line again, the one-draw price again and the arrow back up."""
from effect_art import looping_glow
from layout_table import BTN, CBTN, CIMG, HTML, IBTN, IMG, LP, S3, S9, TF, Layout, h, hbar, text, CREAM, GOLD, WHITE

GREEN_RIM = "greenButtonRim"


def panel(cls, ids, image, title, coin, gem_effect):
    """One box panel; `ids` are the generated names of its unnamed children in layout order."""
    i = iter(ids)
    n = {key: next(i) for key in ("box", "title", "bg0", "coin0", "bg1", "coin1", "bg3", "coin3", "line")}
    rows = [
        (n["box"], IMG, h(("imageName", image))),
        (n["title"], IMG, h(("imageName", title))),
        (n["bg0"], S3, hbar("3s_numberBg")),
        (n["coin0"], CIMG, h(("imageName", coin))),
        (n["bg1"], S3, hbar("3s_numberBg")),
        (n["coin1"], CIMG, h(("imageName", coin))),
        (n["bg3"], S3, hbar("3s_numberBg")),
        (n["coin3"], CIMG, h(("imageName", coin))),
        (n["line"], S3, hbar("line2")),
        ("cmdBuy", BTN, h(("buttonType", GREEN_RIM), ("label", "购买一个"))),
        ("cmdBuyTen", BTN, h(("buttonType", GREEN_RIM), ("label", "购买十个"))),
        ("cmdHaul", IBTN, h(("imageType", "arrowDown"))),
        ("cmdLook", BTN, h(("buttonType", GREEN_RIM), ("label", "查看"))),
    ]
    if gem_effect:
        rows.append(("gemEffect", LP, None))
    rows += [
        ("goldTxt0", TF, None),
        ("goldTxt1", TF, None),
        ("goldTxt3", TF, None),
        ("maxTxt0", TF, None),
        ("maxTxt1", TF, None),
        ("txtHtml", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0xFFFFFF),
                            ("text", ""))),
    ]
    geometry = {
        n["title"]: (47, 8, 240, 48),
        n["box"]: (67, 60, 200, 150),
        "gemEffect": (167, 140, 0, 0),
        "maxTxt0": (12, 214, 310, 30, text(22, GOLD, "center")),
        n["bg0"]: (20, 256, 160, 40),
        n["coin0"]: (24, 261, 30, 30),
        "goldTxt0": (58, 261, 118, 30, text(22, WHITE, "left")),
        "cmdBuy": (192, 250, 128, 54),
        n["bg3"]: (20, 318, 160, 40),
        n["coin3"]: (24, 323, 30, 30),
        "goldTxt3": (58, 323, 118, 30, text(22, WHITE, "left")),
        "cmdBuyTen": (192, 312, 128, 54),
        n["line"]: (20, 378, 294, 8),
        "txtHtml": (12, 390, 310, 50),
        "cmdLook": (107, 444, 120, 50),
        "maxTxt1": (12, 560, 310, 30, text(22, GOLD, "center")),
        n["bg1"]: (87, 610, 160, 40),
        n["coin1"]: (91, 615, 30, 30),
        "goldTxt1": (125, 615, 118, 30, text(22, WHITE, "left")),
        "cmdHaul": (147, 930, 40, 40),
    }
    return Layout(cls, "row", rows, geometry)


GOLD_PANEL = panel("GoldBoxUI", ["__id%d_" % k for k in range(18, 27)], "box1", "title1", "glod1", False)
GEM_PANEL = panel("GemBoxUI", ["__id%d_" % k for k in range(0, 9)], "box2", "title2", "coinIcon", True)

GEM_BOX = Layout("GemBoxUIMC", "centre", [
    ("__id10_", S9, h(("imageSkin", "9s_0")), (-390, -290, 780, 600)),
    ("__id11_", S9, h(("imageSkin", "9s_1")), (-370, -262, 354, 540)),
    ("__id12_", S9, h(("imageSkin", "9s_1")), (16, -262, 354, 540)),
    ("__id13_", IMG, h(("imageName", "bg1")), (-360, -252, 334, 520)),
    ("__id14_", IMG, h(("imageName", "bg2")), (26, -252, 334, 520)),
    ("__id15_", IMG, h(("imageName", "goldTitle")), (-293, -312, 200, 40)),
    ("__id16_", IMG, h(("imageName", "gemTitle")), (93, -312, 200, 40)),
    ("__id9_", S9, h(("imageSkin", "9s_0")), (-400, -320, 800, 640)),
    ("cmdClose", CBTN, h(("typeName", "back2")), (352, -340, 48, 48)),
    ("gemPoint", LP, None, (26, -240, 0, 0)),
    ("goldPoint", LP, None, (-360, -240, 0, 0)),
])

GEM_GET_GOODS = Layout("GemGetGoodsUIMC", "centre", [
    ("__id17_", S3, hbar("3s_numberBg"), (-230, 196, 150, 40)),
    ("bgImagePiont", LP, None, (-226, 200, 0, 0)),
    ("but_again", BTN, h(("buttonType", GREEN_RIM), ("label", "")), (-70, 186, 150, 60)),
    ("but_OK", BTN, h(("buttonType", "redButtonRim"), ("label", "确定")), (110, 186, 150, 60)),
    ("effectPoint", LP, None, (0, -200, 0, 0)),
    ("goods1Point", LP, None, (-282, -70, 0, 0)),
    ("txt_count", TF, None, (-190, 201, 104, 30, text(22, WHITE, "left"))),
])

LAYOUTS = [GEM_BOX, GOLD_PANEL, GEM_PANEL, GEM_GET_GOODS]

# The hero cards the boxes give: the item code is the hero row's id, as the draw results and the reveal read it.
CARDS = [("m09", "法师卡", 0x8A5AD8, 9), ("m02", "弓手卡", 0x5AA85A, 8)]

# Guarantee tiers: the text tells how many draws are left before the tier.
GOLD_TIERS = [
    {"times": 30, "txtHtml": "再抽<font color='#ffd84a'>$number$</font>次必得史诗物品"},
    {"times": 10, "txtHtml": "再抽<font color='#ffd84a'>$number$</font>次必得稀有物品"},
]
GEM_TIERS = [
    {"times": 10, "txtHtml": "再抽<font color='#ffd84a'>$number$</font>次必得英雄"},
    {"times": 50, "txtHtml": "再抽<font color='#ffd84a'>$number$</font>次必得传说英雄"},
]


def gem_config():
    return {
        "goldConfig": {"goldNum": 100, "tenGoldNum": 900, "freeTimes": 3, "anonConfig": GOLD_TIERS},
        "gemConfig": {"gemNum": 20, "tengemNum": 180, "anonConfig": GEM_TIERS},
        "needTipsCode": ["m09"],
    }


TABLES = {"gemConfig": gem_config}


def card_rows():
    """The cards' rows of config/itemMercenary.inf."""
    return [{"code": code, "icon": "icon/item.atf#" + code, "name": name, "type": 32, "subtype": 8193,
             "rank": rank, "starNum": 1, "canRecycle": False, "remark": name,
             "properties": {"mercenaryId": code, "fitGrowth": 5}} for code, name, _colour, rank in CARDS]


def effect_rows():
    """The opening, the burst, the chest's loop and the four rank glows: sparkles that reuse the battle's
    sparkle frames, centred on their point."""
    def row(code, scale, loop_ms=480, alpha=0.9):
        return looping_glow(code, scale, scale * 1.3, loop_ms, alpha, 0.3)
    return [row("C_GemGetGoodEffCode", 5.0, 1200), row("C_GemExplodeEffCode", 8.0, 600),
            row("C_GemEffectCode", 3.0, 960, 0.6), row("C_GemGoods_3", 2.2), row("C_GemGoods_6", 2.6),
            row("C_GemGoods_9", 3.0), row("C_GemGoods_12", 3.4)]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
