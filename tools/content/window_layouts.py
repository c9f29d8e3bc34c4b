"""The layout documents (ui/layout/<class>.json, format in ui/layout/README.md) of the HUD panels, the battle
screens, chat and plot, the formation and stamina windows, the settings and the item pop-ups, written from
the compact tables below.

Each table row is one child in the order the layout declares it: name, kind, parameters (a dict in the order
the layout assigns them, or None) and geometry (x, y, width, height, and for a text field its format). The
document lists the children in display order (panels first, largest at the bottom, then pictures, controls
and texts, each group in declared order) and keeps the declared order and the order of the parameter
assignments in "declared" and "assigned" where they differ from it.

Geometry is in design units at 1152 x 768. ORIGIN tells where a window puts the layout's origin: "stage" at
the stage's top-left corner, "centre" at the stage's centre (windows shown centred), "row" at the top-left
corner of a list row or widget.
"""
import json

IMG, CIMG, S9, S3 = "UIImage", "UICommonImageTP", "UIScale9Image", "UIScale3Image"
IBTN, CBTN, BTN, INPUT = "UIImageButtonPT", "UICommonButtonPT", "KvButtonTP", "KvUIInputTP"
HTML, SCROLL, TABS, FLA = "UIHTMLText", "KvScrollText", "UITabBar", "FlaProgressBar"
ICON, TF, LP = "UIIconAnchorageTP", "TextField", "UILocationPoint"

CREAM, WHITE, BROWN, GOLD, GREEN = 0xF5E1AB, 0xFFFFFF, 0x552211, 0xF6E2A6, 0xB8F27A


def text(size=22, color=CREAM, align="left", bold=False):
    fmt = {"size": size, "color": color, "align": align}
    if bold:
        fmt["bold"] = True
    return fmt


def h(*kv):
    return dict(kv)


def hbar(skin):
    return {"imageSkin": skin, "direction": "horizontal"}


# The designer's entry for a slot label with no position chosen.
NO_POSITION = "请选择位置"


class Layout:
    """rows: (name, kind, params, geometry), or (name, kind, params) with the geometry in `geometry` by name."""

    def __init__(self, cls, origin, rows, geometry=None, assigned=None, display=None):
        self.cls = cls
        self.origin = origin
        self.rows = [r if len(r) == 4 else r + (geometry[r[0]],) for r in rows]
        self.assigned = assigned
        self.display = display

    def document(self):
        names = [r[0] for r in self.rows]
        assert len(set(names)) == len(names), self.cls
        by_name = {r[0]: r for r in self.rows}
        ranked = sorted(enumerate(self.rows), key=lambda e: depth(e[1]) + (e[0],))
        display = self.display or [row[0] for _i, row in ranked]
        assert sorted(display) == sorted(names), self.cls
        with_params = [r[0] for r in self.rows if r[2]]
        assigned = self.assigned or with_params
        assert sorted(assigned) == sorted(with_params), self.cls
        doc = {}
        if display != names:
            doc["declared"] = names
        if assigned != [n for n in names if by_name[n][2]]:
            doc["assigned"] = assigned
        children = [child(by_name[n]) for n in display]
        lines = ["{"]
        lines.append(' "class": %s,' % json.dumps(self.cls))
        for key in ("declared", "assigned"):
            if key in doc:
                lines.append(' "%s": %s,' % (key, json.dumps(doc[key], ensure_ascii=False)))
        lines.append(' "children": [')
        lines.append(",\n".join("  " + json.dumps(c, ensure_ascii=False) for c in children))
        lines.append(" ]")
        lines.append("}")
        return "\n".join(lines) + "\n"


def depth(row):
    """Display layers: panels (largest first), pictures, controls, texts."""
    name, kind, _params, geom = row
    area = geom[2] * geom[3]
    if kind in (S9, S3):
        return (0, -area)
    if kind in (IMG, CIMG) and ("bg" in name.lower() or "BG" in name):
        return (1, -area)
    if kind in (IMG, CIMG):
        return (2, 0)
    if kind in (TF, HTML):
        return (4, 0)
    return (3, 0)


def child(row):
    name, kind, params, geom = row
    out = {"name": name, "kind": kind, "x": geom[0], "y": geom[1], "width": geom[2], "height": geom[3]}
    if kind == TF:
        out.update(geom[4] if len(geom) > 4 else text())
    if params:
        out["params"] = params
    return out


# --- HUD panels -------------------------------------------------------------------------------------------------

# The bottom bar: eight feature buttons 96 apart from roleButton, the fight button in the corner, the prompt
# buttons above the bar's right end.
STEP = 96
BAR_X, BAR_Y = 232, 672


def bar_button(i):
    return (BAR_X + STEP * i, BAR_Y, 88, 88)


PROMPTS = {
    "bonusButton": (1064, 572, 72, 72), "countBgpoint": (1120, 566, 0, 0), "txtcount": (1104, 554, 34, 26),
    "btnFetchSp": (984, 572, 72, 72), "btt_rob": (904, 572, 72, 72), "btt_praise": (824, 572, 72, 72),
}

FUNCTION_BAR = Layout("FunctionBarUIMC", "stage", [
    ("btt_rob", IBTN, h(("imageType", "robB")), PROMPTS["btt_rob"]),
    ("countBgpoint", LP, None, PROMPTS["countBgpoint"]),
    ("txtcount", TF, None, PROMPTS["txtcount"] + (text(18, WHITE, "center", True),)),
    ("frendButton", IBTN, h(("imageType", "frend")), (744, 572, 72, 72)),
    ("fragmentButton", IBTN, h(("imageType", "fragment")), bar_button(2)),
    ("fightButton", IBTN, h(("imageType", "fight")), (1040, 656, 104, 104)),
    ("buttonSpPresent", IBTN, h(("imageType", "bonus")), (664, 572, 72, 72)),
    ("bonusButton", IBTN, h(("imageType", "bonus")), PROMPTS["bonusButton"]),
    ("battleNewsButton", IBTN, h(("imageType", "role")), (12, 588, 72, 72)),
    ("taskButton", IBTN, h(("imageType", "task")), bar_button(6)),
    ("txtPresentSpCount", TF, None, (690, 550, 40, 24, text(18, WHITE, "center", True))),
    ("weaponButton", IBTN, h(("imageType", "weapon")), bar_button(1)),
    ("btt_praise", IBTN, h(("imageType", "praiseB")), PROMPTS["btt_praise"]),
    ("activityButton", IBTN, h(("imageType", "activity")), bar_button(5)),
    ("partnerButton", IBTN, h(("imageType", "partner")), bar_button(3)),
    ("moreButton", IBTN, h(("imageType", "more")), bar_button(7)),
    ("spBarImage", LP, None, (16, 700, 0, 0)),
    ("txtbattleNews", TF, None, (90, 610, 150, 26, text(20, CREAM))),
    ("btnFetchSp", IBTN, h(("imageType", "FetchSp")), PROMPTS["btnFetchSp"]),
    ("gearPoint", LP, None, (1092, 708, 0, 0)),
    ("roleButton", IBTN, h(("imageType", "role")), bar_button(0)),
    ("pointPresentSpBg", LP, None, (722, 562, 0, 0)),
    ("soulButton", IBTN, h(("imageType", "soul")), bar_button(4)),
])

FUNCTION_PROMPT = Layout("FuncationPromptMC", "stage", [
    ("countBgpoint", LP, None, PROMPTS["countBgpoint"]),
    ("btt_rob", IBTN, h(("imageType", "robB")), PROMPTS["btt_rob"]),
    ("txtcount", TF, None, PROMPTS["txtcount"] + (text(18, WHITE, "center", True),)),
    ("bonusButton", IBTN, h(("imageType", "bonus")), PROMPTS["bonusButton"]),
    ("btt_praise", IBTN, h(("imageType", "praiseB")), PROMPTS["btt_praise"]),
    ("btnFetchSp", IBTN, h(("imageType", "FetchSp")), PROMPTS["btnFetchSp"]),
])

# The head panel: the portrait's centre at headPoint, the name plate beside it, a row of round buttons below.
HEAD = Layout("HeadUIMC", "stage", [
    ("btnNotice", IBTN, h(("imageType", "notice")), (412, 84, 64, 64)),
    ("bg_vipImagePoint", LP, None, (330, 20, 0, 0)),
    ("levebg", CIMG, h(("imageName", "levelBg")), (18, 100, 56, 30)),
    ("inputLevel", TF, None, (18, 102, 56, 26, text(20, WHITE, "center", True))),
    ("btnCharge", IBTN, h(("imageType", "charge")), (340, 84, 64, 64)),
    ("btnFirstActivity", IBTN, h(("imageType", "firstCharge")), (268, 84, 64, 64)),
    ("btnActivity", IBTN, h(("imageType", "activity")), (196, 84, 64, 64)),
    ("headPoint", LP, None, (66, 66, 0, 0)),
    ("inputName", TF, None, (132, 24, 180, 32, text(24, CREAM))),
    ("btnSign", IBTN, h(("imageType", "sign")), (124, 84, 64, 64)),
    ("bg_nameBg", S9, h(("imageSkin", "9s_3")), (120, 16, 204, 48)),
])

# The left column: 86 between shopbutton and lotteryButton.
LEFT = Layout("leftUIMC", "stage", [
    ("heroButton", IBTN, h(("imageType", "hero")), (12, 150, 80, 80)),
    ("rankbutton", IBTN, h(("imageType", "rank")), (12, 236, 80, 80)),
    ("shopbutton", IBTN, h(("imageType", "shop")), (12, 322, 80, 80)),
    ("lotteryButton", IBTN, h(("imageType", "lottery")), (12, 408, 80, 80)),
    ("loginBonusButton", IBTN, h(("imageType", "loginBonus")), (12, 494, 80, 80)),
])

# The right menu: the toggle, then the five buttons in the menu's order downwards.
RIGHT_SHOW = Layout("rightShowUIMC", "stage", [
    ("btn_friend", IBTN, h(("imageType", "friend")), (1068, 404, 76, 76)),
    ("clickImg", IMG, h(("imageName", "clickOut")), (1072, 72, 68, 68)),
    ("btn_bag", IBTN, h(("imageType", "bag")), (1068, 320, 76, 76)),
    ("btn_task", IBTN, h(("imageType", "task")), (1068, 488, 76, 76)),
    ("btn_martix", IBTN, h(("imageType", "martix")), (1068, 236, 76, 76)),
    ("btn_mercenary", IBTN, h(("imageType", "mercenary")), (1068, 152, 76, 76)),
], display=["clickImg", "btn_mercenary", "btn_martix", "btn_bag", "btn_friend", "btn_task"])

# The top bar: combat power, the per-screen currency, stamina, gold and premium currency from left to right.
COMMON_TOP = Layout("commonTopMC", "stage", [
    ("txtCoin", TF, None, (870, 16, 104, 28, text(22, WHITE, "center"))),
    ("comtxtBg1", S3, hbar("3s_number2Bg"), (500, 10, 150, 40)),
    ("bg_textspBg", S3, hbar("3s_number2Bg"), (670, 10, 150, 40)),
    ("txtComonm", TF, None, (540, 16, 104, 28, text(22, WHITE, "center"))),
    ("bg_fightingBg", CIMG, h(("imageName", "fighting")), (352, 10, 40, 40)),
    ("button_diamond", CBTN, h(("typeName", "add")), (1104, 8, 44, 44)),
    ("locationPiont", LP, None, (500, 10, 0, 0)),
    ("bg_txtBg_2", S3, hbar("3s_number2Bg"), (840, 10, 150, 40)),
    ("bg_spBg", CIMG, h(("imageName", "spIcon")), (664, 8, 44, 44)),
    ("bg_txtBg_3", S3, hbar("3s_number2Bg"), (1010, 10, 128, 40)),
    ("button_Diamond", BTN, None, (1010, 8, 138, 44)),
    ("bg_coin", CIMG, h(("imageName", "glod1")), (834, 8, 44, 44)),
    ("txtSP", TF, None, (706, 16, 100, 28, text(22, WHITE, "center"))),
    ("bg_diamondBg", CIMG, h(("imageName", "coinIcon")), (1004, 8, 44, 44)),
    ("txtdiamond", TF, None, (1044, 16, 64, 28, text(22, WHITE, "center"))),
    ("spButton", BTN, None, (664, 8, 156, 44)),
    ("bd_addSp", CIMG, h(("imageName", "add")), (794, 8, 44, 44)),
    ("button_coin", CBTN, h(("typeName", "add")), (964, 8, 44, 44)),
    ("txtfightingNum", TF, None, (396, 14, 100, 30, text(24, GOLD, "left", True))),
    ("button_Coin", BTN, None, (834, 8, 156, 44)),
], display=["comtxtBg1", "bg_textspBg", "bg_txtBg_2", "bg_txtBg_3", "button_Diamond", "spButton", "button_Coin",
            "bg_fightingBg", "bg_spBg", "bg_coin", "bg_diamondBg", "locationPiont", "bd_addSp", "button_coin",
            "button_diamond", "txtfightingNum", "txtComonm", "txtSP", "txtCoin", "txtdiamond"])

RUNNING_TEXT = Layout("RunningTextUIMC", "stage", [
    ("pointMsg", LP, None, (576, 112, 0, 0)),
])

HEAD_BAR = Layout("headBarUIMC", "row", [
    ("pointHead", LP, None, (56, 56, 0, 0)),
])

FUNC_ADVANCE = Layout("funcAdvanceUIMC", "row", [
    ("progressBar", FLA, h(("imageSkin", "progressbar_green")), (0, 4, 320, 28)),
    ("txtProgress", TF, None, (0, 4, 320, 28, text(20, WHITE, "center"))),
])

# --- Formation screen and stamina window ---------------------------------------------------------------------

CONTINUAL_SKILL = Layout("ContinualSkillUIMC", "stage", [
    ("masterSkillIcon", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
                                ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", True),
                                ("hideRankBg", True))),
    ("txtOff", TF, None),
    ("txtOn", TF, None),
    ("txtLeader", TF, None),
    ("detilSp", LP, None),
    ("__id2_", IMG, h(("imageName", "bg_fit"))),
    ("__id3_", S9, h(("imageSkin", "9s_4"))),
    ("bg_9s_0", S9, h(("imageSkin", "9s_0"))),
    ("__id0_", IMG, h(("imageName", "bg_main"))),
    ("tabBar", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                       ("dataProvider", ["case1", "case2", "case3", "case4", "case5"]), ("spacex", -10))),
    ("matrixPoint", LP, None),
    ("btn_bettle", BTN, h(("buttonType", "greenButton"), ("label", "开始战斗"))),
    ("bg_9s_1", S9, h(("imageSkin", "9s_1"))),
    ("__id1_", IMG, h(("imageName", "bg_noFit"))),
    ("goBlack", CBTN, h(("typeName", "back2"))),
    ("imgShowDetil", IMG, h(("imageName", "m_up"))),
    ("__id4_", CIMG, h(("imageName", "masterSkill"))),
    ("numMask", IMG, h(("imageName", "mask2"))),
    ("btn_ask", IBTN, h(("imageType", "askbtn"))),
    ("headPoint", LP, None),
    ("bg_xia", S9, h(("imageSkin", "9s_1"))),
    ("numHeadPoint", LP, None),
], {
    "bg_9s_0": (0, 0, 1152, 768),
    "tabBar": (24, 96, 156, 380),
    "__id0_": (188, 84, 600, 512),
    "matrixPoint": (488, 340, 0, 0),
    "txtLeader": (204, 96, 300, 30, text(24, GOLD, "left", True)),
    "btn_ask": (24, 18, 60, 60),
    "goBlack": (1088, 18, 48, 48),
    "bg_9s_1": (800, 84, 336, 512),
    "__id2_": (816, 100, 148, 44),
    "__id1_": (972, 100, 148, 44),
    "txtOn": (816, 108, 148, 30, text(22, WHITE, "center", True)),
    "txtOff": (972, 108, 148, 30, text(22, WHITE, "center", True)),
    "imgShowDetil": (1096, 154, 28, 28),
    "detilSp": (816, 190, 0, 0),
    "__id3_": (812, 452, 312, 132),
    "__id4_": (920, 466, 40, 40),
    "masterSkillIcon": (832, 476, 64, 64),
    "bg_xia": (16, 604, 904, 152),
    "headPoint": (36, 620, 0, 0),
    "numHeadPoint": (36, 620, 0, 0),
    "numMask": (16, 732, 904, 24),
    "btn_bettle": (936, 628, 200, 104),
})

HEAD_NUM_BAR = Layout("HeadNumBarUIMC", "row", [
    ("txtNum", TF, None),
    ("headIcon", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
                         ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", False),
                         ("hideRankBg", False))),
    ("Numbg", IMG, h(("imageName", "bg_Numbg"))),
], {
    "headIcon": (0, 0, 100, 100),
    "Numbg": (66, 66, 36, 36),
    "txtNum": (66, 70, 36, 28, text(20, WHITE, "center", True)),
})

PLAYER_SP = Layout("PlayerSpUIMC", "centre", [
    ("bg_text_5", TF, None),
    ("text_add0", TF, None),
    ("bg_text_6", TF, None),
    ("txtBuyNeed", TF, None),
    ("bg_moneyBg1", CIMG, h(("imageName", "coinIcon"))),
    ("bg_clear", CIMG, h(("imageName", "clearCoin"))),
    ("bg_text_add1", TF, None),
    ("buttonClose", CBTN, h(("typeName", "back2"))),
    ("bg_carve4", IMG, h(("imageName", "bg_carve"))),
    ("bg_text_1", TF, None),
    ("bg_moneyBg2", CIMG, h(("imageName", "coinIcon"))),
    ("bg_carve5", IMG, h(("imageName", "bg_carve"))),
    ("bg_text_2", TF, None),
    ("spRecoverPiont", LP, None),
    ("bg_text_3", TF, None),
    ("buttonRecycle", BTN, h(("buttonType", "greenButton"), ("label", "回收"))),
    ("bg_line", S3, h(("imageSkin", "line"), ("direction", "horizontal"))),
    ("textnum100", TF, None),
    ("bg_carve0", IMG, h(("imageName", "bg_carve"))),
    ("bg_gold0", S3, h(("imageSkin", "3s_numberBg"), ("direction", "horizontal"))),
    ("textnum200", TF, None),
    ("bg_carve1", IMG, h(("imageName", "bg_carve"))),
    ("bg_gold1", S3, h(("imageSkin", "3s_numberBg"), ("direction", "horizontal"))),
    ("bg_textnum0", TF, None),
    ("bg_carve2", IMG, h(("imageName", "bg_carve"))),
    ("bg_0", S9, h(("imageSkin", "9s_0"))),
    ("bg_carve3", IMG, h(("imageName", "bg_carve"))),
    ("bg_1", S9, h(("imageSkin", "9s_4"))),
    ("buttonBuy", BTN, h(("buttonType", "greenButton"), ("label", "购买"))),
    ("bg_text_2_1", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 25), ("fontColor", 0x552211),
                            ("text", ""))),
    ("bg_sp0", CIMG, h(("imageName", "sp"))),
    ("txtRecycleNeed", TF, None),
    ("but_tips", BTN, h(("buttonType", "defaultValue"), ("label", ""))),
    ("bg_sp1", CIMG, h(("imageName", "sp"))),
    ("bg_text_4", TF, None),
], {
    "bg_0": (-320, -250, 640, 500),
    "bg_1": (-296, -196, 592, 424),
    "bg_text_1": (-200, -238, 400, 36, text(28, GOLD, "center", True)),
    "buttonClose": (262, -238, 48, 48),
    "bg_carve0": (-250, -234, 48, 28), "bg_carve1": (202, -234, 48, 28),
    # Buying: the header, the count line, the offer row and its note.
    "bg_carve2": (-170, -184, 48, 28), "bg_carve3": (122, -184, 48, 28),
    "bg_text_2": (-120, -186, 240, 32, text(24, BROWN, "center", True)),
    "bg_text_2_1": (-276, -146, 552, 34),
    "bg_sp0": (-270, -100, 36, 36),
    "text_add0": (-232, -96, 24, 30, text(24, BROWN, "center", True)),
    "textnum100": (-208, -96, 80, 30, text(24, BROWN, "left", True)),
    "bg_gold0": (-100, -102, 180, 40),
    "bg_moneyBg1": (-96, -100, 36, 36),
    "txtBuyNeed": (-56, -96, 130, 30, text(24, WHITE, "center")),
    "buttonBuy": (120, -112, 156, 60),
    "bg_text_3": (-276, -44, 552, 28, text(20, BROWN)),
    "bg_line": (-276, -8, 552, 8),
    # Recycling: the header, the reserve line, the offer row and the tip.
    "bg_carve4": (-170, 8, 48, 28), "bg_carve5": (122, 8, 48, 28),
    "bg_text_4": (-120, 6, 240, 32, text(24, BROWN, "center", True)),
    "bg_text_5": (-276, 44, 330, 28, text(20, BROWN)),
    "spRecoverPiont": (60, 40, 0, 0),
    "bg_textnum0": (60, 44, 216, 28, text(20, BROWN, "left", True)),
    "bg_sp1": (-270, 88, 36, 36),
    "bg_text_add1": (-232, 92, 24, 30, text(24, BROWN, "center", True)),
    "textnum200": (-208, 92, 80, 30, text(24, BROWN, "left", True)),
    "bg_gold1": (-100, 86, 180, 40),
    "bg_clear": (-96, 88, 36, 36),
    "txtRecycleNeed": (-56, 92, 130, 30, text(24, WHITE, "center")),
    "buttonRecycle": (120, 76, 156, 60),
    "bg_moneyBg2": (-270, 152, 36, 36),
    "bg_text_6": (-228, 156, 500, 28, text(20, BROWN)),
    "but_tips": (-276, 148, 552, 44),
}, display=None)

FORMATION = [CONTINUAL_SKILL, HEAD_NUM_BAR, PLAYER_SP]

HUD = [FUNCTION_BAR, FUNCTION_PROMPT, HEAD, LEFT, RIGHT_SHOW, COMMON_TOP, RUNNING_TEXT, HEAD_BAR, FUNC_ADVANCE]

# The atlas each layout's own pictures and picture buttons come from (the window's UI_RES).
ATLAS = {
    "FunctionBarUIMC": "ui/functionBar/functionBar.atf",
    "FuncationPromptMC": "ui/functionBar/functionBar.atf",
    "HeadUIMC": "ui/head/head.atf",
    "leftUIMC": "ui/left/left.atf",
    "rightShowUIMC": "ui/rightShow/rightShow.atf",
    "RunningTextUIMC": "ui/runningText/runningText.atf",
    "ContinualSkillUIMC": "ui/continualSkill/continualSkill.atf",
    "HeadNumBarUIMC": "ui/continualSkill/continualSkill.atf",
    "PlayerSpUIMC": "ui/sp/playerSp.atf",
}


def layouts():
    return HUD + FORMATION


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in layouts()]
