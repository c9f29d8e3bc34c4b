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
    def __init__(self, cls, origin, rows, assigned=None, display=None):
        self.cls = cls
        self.origin = origin
        self.rows = rows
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

HUD = [FUNCTION_BAR, FUNCTION_PROMPT, HEAD, LEFT, RIGHT_SHOW, COMMON_TOP, RUNNING_TEXT, HEAD_BAR, FUNC_ADVANCE]

# The atlas each layout's own pictures and picture buttons come from (the window's UI_RES).
ATLAS = {
    "FunctionBarUIMC": "ui/functionBar/functionBar.atf",
    "FuncationPromptMC": "ui/functionBar/functionBar.atf",
    "HeadUIMC": "ui/head/head.atf",
    "leftUIMC": "ui/left/left.atf",
    "rightShowUIMC": "ui/rightShow/rightShow.atf",
    "RunningTextUIMC": "ui/runningText/runningText.atf",
}


def layouts():
    return HUD


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in layouts()]
