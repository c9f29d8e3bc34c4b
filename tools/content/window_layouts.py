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

# The bottom bar runs along the road below the town's buildings, right of the chat line, so that it covers none of
# them: the stamina bar, eight feature buttons 51 apart from roleButton, the friend and news buttons, the gear and
# the fight button in the corner. The bar draws these buttons at their layout size and the gear and stamina bar at
# their anchors' size; the prompt buttons stay where the strip had them.
STEP = 51
BAR_X, BAR_Y, BAR_SIZE = 474, 717, 48


def bar_button(i):
    return (BAR_X + STEP * i, BAR_Y, BAR_SIZE, BAR_SIZE)


# The strip moves the bonus and fetch buttons to the left edge; their height keeps them above the town's first
# building and beside the guide's bubble.
PROMPTS = {
    "bonusButton": (1064, 392, 72, 72), "countBgpoint": (1120, 386, 0, 0), "txtcount": (1104, 374, 34, 26),
    "btnFetchSp": (984, 392, 72, 72), "btt_rob": (904, 572, 72, 72), "btt_praise": (824, 572, 72, 72),
}

FUNCTION_BAR = Layout("FunctionBarUIMC", "stage", [
    ("btt_rob", IBTN, h(("imageType", "robB")), PROMPTS["btt_rob"]),
    ("countBgpoint", LP, None, PROMPTS["countBgpoint"]),
    ("txtcount", TF, None, PROMPTS["txtcount"] + (text(18, WHITE, "center", True),)),
    ("frendButton", IBTN, h(("imageType", "frend")), (884, BAR_Y, BAR_SIZE, BAR_SIZE)),
    ("fragmentButton", IBTN, h(("imageType", "fragment")), bar_button(2)),
    ("fightButton", IBTN, h(("imageType", "fight")), (1092, 713, 54, 54)),
    ("buttonSpPresent", IBTN, h(("imageType", "bonus")), (988, BAR_Y, BAR_SIZE, BAR_SIZE)),
    ("bonusButton", IBTN, h(("imageType", "bonus")), PROMPTS["bonusButton"]),
    ("battleNewsButton", IBTN, h(("imageType", "role")), (936, BAR_Y, BAR_SIZE, BAR_SIZE)),
    ("taskButton", IBTN, h(("imageType", "task")), bar_button(6)),
    ("txtPresentSpCount", TF, None, (1010, 710, 40, 24, text(18, WHITE, "center", True))),
    ("weaponButton", IBTN, h(("imageType", "weapon")), bar_button(1)),
    ("btt_praise", IBTN, h(("imageType", "praiseB")), PROMPTS["btt_praise"]),
    ("activityButton", IBTN, h(("imageType", "activity")), bar_button(5)),
    ("partnerButton", IBTN, h(("imageType", "partner")), bar_button(3)),
    ("moreButton", IBTN, h(("imageType", "more")), bar_button(7)),
    ("spBarImage", LP, None, (460, 719, 8, 46)),
    ("txtbattleNews", TF, None, (962, 704, 32, 24, text(18, WHITE, "center", True))),
    ("btnFetchSp", IBTN, h(("imageType", "FetchSp")), PROMPTS["btnFetchSp"]),
    ("gearPoint", LP, None, (1066, 741, 40, 40)),
    ("roleButton", IBTN, h(("imageType", "role")), bar_button(0)),
    ("pointPresentSpBg", LP, None, (1010, 704, 0, 0)),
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
    # The VIP badge sits on the portrait's top: right of the name box the fighting power stands.
    ("bg_vipImagePoint", LP, None, (24, 12, 0, 0)),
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
# The left column ends above the chat button in the bottom-left corner.
LEFT = Layout("leftUIMC", "stage", [
    ("heroButton", IBTN, h(("imageType", "hero")), (12, 78, 80, 80)),
    ("rankbutton", IBTN, h(("imageType", "rank")), (12, 164, 80, 80)),
    ("shopbutton", IBTN, h(("imageType", "shop")), (12, 250, 80, 80)),
    ("lotteryButton", IBTN, h(("imageType", "lottery")), (12, 336, 80, 80)),
    ("loginBonusButton", IBTN, h(("imageType", "loginBonus")), (12, 422, 80, 80)),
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
    # Between the drop and the "+" beside it: at the other amounts' size "100/100" would touch both.
    ("txtSP", TF, None, (692, 16, 100, 28, text(20, WHITE, "center"))),
    ("bg_diamondBg", CIMG, h(("imageName", "coinIcon")), (1004, 8, 44, 44)),
    ("txtdiamond", TF, None, (1044, 16, 64, 28, text(22, WHITE, "center"))),
    ("spButton", BTN, None, (664, 8, 156, 44)),
    ("bd_addSp", CIMG, h(("imageName", "add")), (794, 8, 44, 44)),
    ("button_coin", CBTN, h(("typeName", "add")), (964, 8, 44, 44)),
    # Drawn in the damage-number font, whose 40-px digits count as size 14: size 10 makes them 29 px, the box's.
    ("txtfightingNum", TF, None, (396, 14, 100, 30, text(10, GOLD, "left", True))),
    ("button_Coin", BTN, None, (834, 8, 156, 44)),
], display=["comtxtBg1", "bg_textspBg", "bg_txtBg_2", "bg_txtBg_3", "button_Diamond", "spButton", "button_Coin",
            "bg_fightingBg", "bg_spBg", "bg_coin", "bg_diamondBg", "locationPiont", "bd_addSp", "button_coin",
            "button_diamond", "txtfightingNum", "txtComonm", "txtSP", "txtCoin", "txtdiamond"])

# Shown centred: the band runs across the screen's middle below the HUD's icon row.
RUNNING_TEXT = Layout("RunningTextUIMC", "centre", [
    ("pointMsg", LP, None, (0, 112, 0, 0)),
])

HEAD_BAR = Layout("headBarUIMC", "row", [
    ("pointHead", LP, None, (50, 50, 0, 0)),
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
    # The board's top-left corner: its 372-px square stands in the middle of the field.
    "matrixPoint": (302, 154, 0, 0),
    "btn_ask": (24, 18, 60, 60),
    "goBlack": (1088, 18, 48, 48),
    "bg_9s_1": (800, 84, 336, 512),
    "__id2_": (816, 100, 148, 44),
    "__id1_": (972, 100, 148, 44),
    "txtOn": (816, 108, 148, 30, text(22, WHITE, "center", True)),
    "txtOff": (972, 108, 148, 30, text(22, WHITE, "center", True)),
    # The roster: two heads a row under the two captions.
    "headPoint": (833, 156, 0, 0),
    # The link page rises from the field's bottom edge over the field; the arrow sits on that edge.
    "detilSp": (188, 596, 0, 0),
    "imgShowDetil": (760, 560, 28, 28),
    "__id3_": (24, 484, 156, 112),
    "txtLeader": (24, 490, 156, 30, text(20, BROWN, "center", True)),
    "__id4_": (34, 530, 40, 40),
    "masterSkillIcon": (70, 522, 64, 64),
    "bg_xia": (16, 604, 904, 152),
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
    "text_add0": (-230, -96, 216, 30, text(20, BROWN, "left", True)),
    "bg_gold0": (-10, -102, 124, 40),
    "bg_moneyBg1": (-6, -100, 36, 36),
    "txtBuyNeed": (30, -96, 80, 30, text(24, WHITE, "center")),
    "buttonBuy": (130, -112, 150, 60),
    "bg_text_3": (-276, -44, 552, 28, text(20, BROWN)),
    "bg_line": (-276, -8, 552, 8),
    # Recycling: the header, the reserve line with its bar and scale, the offer row and the tip.
    "bg_carve4": (-170, 8, 48, 28), "bg_carve5": (122, 8, 48, 28),
    "bg_text_4": (-120, 6, 240, 32, text(24, BROWN, "center", True)),
    "bg_text_5": (-276, 44, 320, 28, text(20, BROWN)),
    "spRecoverPiont": (60, 42, 0, 0),
    "bg_textnum0": (60, 72, 60, 22, text(18, BROWN, "left", True)),
    "textnum100": (128, 72, 60, 22, text(18, BROWN, "center", True)),
    "textnum200": (216, 72, 60, 22, text(18, BROWN, "right", True)),
    "bg_sp1": (-270, 108, 36, 36),
    "bg_text_add1": (-230, 112, 200, 30, text(20, BROWN, "left", True)),
    "bg_gold1": (-10, 106, 124, 40),
    "bg_clear": (-6, 108, 36, 36),
    "txtRecycleNeed": (30, 112, 80, 30, text(24, WHITE, "center")),
    "buttonRecycle": (130, 96, 150, 60),
    "bg_moneyBg2": (-270, 172, 36, 36),
    "bg_text_6": (-228, 176, 500, 28, text(20, BROWN)),
    "but_tips": (-276, 168, 552, 44),
}, display=None)

FORMATION = [CONTINUAL_SKILL, HEAD_NUM_BAR, PLAYER_SP]

# --- Battle screens ----------------------------------------------------------------------------------------

B_BATTLE = Layout("BattleUIMC", "stage", [
    ("speedButtonX1", IBTN, h(("imageType", "speedx1"))),
    ("speedButtonX2", IBTN, h(("imageType", "speedx2"))),
    ("pointHpBar", LP, None),
    ("timeText", TF, None),
    ("pointOtherEffect", LP, None),
    ("pointCombo", LP, None),
    ("skipButton", IBTN, h(("imageType", "skipBattle"))),
    ("pointWave", LP, None),
], {
    "speedButtonX1": (1000, 688, 64, 64),
    "speedButtonX2": (1000, 688, 64, 64),
    "skipButton": (1076, 688, 64, 64),
    "pointHpBar": (0, 0, 0, 0),
    "timeText": (486, 72, 180, 34, text(26, WHITE, "center", True)),
    "pointOtherEffect": (576, 384, 0, 0),
    # Three link-skill rows of 65 end above the front heroes' HP bars.
    "pointCombo": (24, 156, 0, 0),
    "pointWave": (576, 168, 0, 0),
})

B_BATTLEENERGY = Layout("BattleEnergyUIMC", "row", [
    ("imgLeftEnergy2", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy5", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy4", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy7", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy6", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy9", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy8", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy1", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy0", IMG, h(("imageName", "energy_empty"))),
    ("imgLeftEnergy3", IMG, h(("imageName", "energy_empty"))),
], {
    "imgLeftEnergy0": (0, 0, 24, 24),
    "imgLeftEnergy1": (26, 0, 24, 24),
    "imgLeftEnergy2": (52, 0, 24, 24),
    "imgLeftEnergy3": (78, 0, 24, 24),
    "imgLeftEnergy4": (104, 0, 24, 24),
    "imgLeftEnergy5": (130, 0, 24, 24),
    "imgLeftEnergy6": (156, 0, 24, 24),
    "imgLeftEnergy7": (182, 0, 24, 24),
    "imgLeftEnergy8": (208, 0, 24, 24),
    "imgLeftEnergy9": (234, 0, 24, 24),
}, assigned=["imgLeftEnergy0", "imgLeftEnergy1", "imgLeftEnergy2", "imgLeftEnergy3", "imgLeftEnergy4", "imgLeftEnergy5", "imgLeftEnergy6", "imgLeftEnergy7", "imgLeftEnergy8", "imgLeftEnergy9"])

B_BATTLECOMBO = Layout("BattleComboUIMC", "row", [
    ("text_skillName", TF, None),
    ("pointMerHead", LP, None),
    ("pointCombo", LP, None),
    ("skillNameBg", IMG, h(("imageName", "bg"))),
    ("imgType", IMG, None),
], {
    "skillNameBg": (0, 0, 280, 60),
    "pointMerHead": (32, 30, 0, 0),
    "text_skillName": (68, 14, 200, 32, text(24, GOLD, "left", True)),
    "imgType": (212, -28, 64, 32),
    "pointCombo": (140, 76, 0, 0),
})

B_BATTLEUIHP = Layout("BattleUIHpMC", "stage", [
    ("rightPlayerLevel", TF, None),
    ("leftWeapon2", "BattleWeaponIcon", None),
    ("leftPlayerLevel", TF, None),
    ("txtRoundCount", TF, None),
    ("pointLeftEnergy", LP, None),
    ("roundBG", LP, None),
    ("hitTipLeft", LP, None),
    ("rightHpBar", LP, None),
    ("levelBgRight", LP, None),
    ("levelBgLeft", LP, None),
    ("pointRightEnergy", LP, None),
    ("leftPlayerName", TF, None),
    ("hitTipRight", LP, None),
    ("rightHeadPoint", LP, None),
    ("leftHeadPoint", LP, None),
    ("rightWeapon3", "BattleWeaponIcon", None),
    ("rightPlayerName", TF, None),
    ("rightWeapon2", "BattleWeaponIcon", None),
    ("rightWeapon1", "BattleWeaponIcon", None),
    ("leftWeapon1", "BattleWeaponIcon", None),
    ("leftHpBar", LP, None),
    ("leftWeapon3", "BattleWeaponIcon", None),
], {
    "leftHeadPoint": (56, 46, 0, 0),
    "levelBgLeft": (28, 84, 0, 0),
    "leftPlayerLevel": (28, 86, 56, 26, text(20, WHITE, "center", True)),
    "leftPlayerName": (112, 10, 300, 30, text(24, CREAM, "left", True)),
    "leftHpBar": (112, 44, 0, 0),
    "pointLeftEnergy": (112, 80, 0, 0),
    "hitTipLeft": (-560, 420, 0, 0),
    "rightHeadPoint": (1096, 46, 0, 0),
    "levelBgRight": (1068, 84, 0, 0),
    "rightPlayerLevel": (1068, 86, 56, 26, text(20, WHITE, "center", True)),
    "rightPlayerName": (740, 10, 300, 30, text(24, CREAM, "right", True)),
    "rightHpBar": (1040, 44, 0, 0),
    "pointRightEnergy": (1040, 80, 0, 0),
    "hitTipRight": (972, 220, 0, 0),
    "roundBG": (526, 6, 0, 0),
    "txtRoundCount": (526, 20, 100, 34, text(26, GOLD, "center", True)),
    "leftWeapon1": (112, 112, 32, 32),
    "leftWeapon2": (150, 112, 32, 32),
    "leftWeapon3": (188, 112, 32, 32),
    "rightWeapon1": (1008, 112, 32, 32),
    "rightWeapon2": (970, 112, 32, 32),
    "rightWeapon3": (932, 112, 32, 32),
})

B_BATTLEUIHPITEM = Layout("BattleUIHpItemMC", "stage", [
    ("txtRoundCount", TF, None),
    ("pointLeftEnergy", LP, None),
    ("roundBG", LP, None),
    ("hitTipLeft", LP, None),
    ("rightHpBar", LP, None),
], {
    "txtRoundCount": (526, 20, 100, 34, text(26, GOLD, "center", True)),
    "pointLeftEnergy": (112, 80, 0, 0),
    "roundBG": (526, 6, 0, 0),
    "hitTipLeft": (-560, 420, 0, 0),
    "rightHpBar": (776, 44, 0, 0),
})

B_BATTLELOADING = Layout("BattleLoadingUIMC", "stage", [
    ("loadingCircle", IMG, h(("imageName", "loadingCircle"))),
    ("bgUp", IMG, h(("imageName", "bgUp"))),
    ("leftSite", LP, None),
    ("roleBGLeft", LP, None),
    ("txtLeftPlayerLevel", TF, None),
    ("txtTips", TF, None),
    ("bgDown", IMG, h(("imageName", "bgDown"))),
    ("roleBGRight", LP, None),
    ("txtRightPlayer", TF, None),
    ("txtLeftPlayer", TF, None),
    ("bgImage", IMG, h(("imageName", "bg"))),
    ("rightSite", LP, None),
    ("roleHeadRight", LP, None),
    ("roleHeadLeft", LP, None),
    ("pointBG", LP, None),
    ("txtRightPlayerLevel", TF, None),
], {
    "bgImage": (0, 0, 1152, 768),
    "bgUp": (0, 0, 1152, 176),
    "bgDown": (0, 592, 1152, 176),
    "roleBGLeft": (96, 196, 0, 0),
    "roleBGRight": (736, 196, 0, 0),
    "roleHeadLeft": (256, 356, 0, 0),
    "roleHeadRight": (896, 356, 0, 0),
    "leftSite": (256, 520, 0, 0),
    "rightSite": (896, 520, 0, 0),
    "txtLeftPlayer": (96, 604, 320, 36, text(28, CREAM, "center", True)),
    "txtLeftPlayerLevel": (96, 644, 320, 30, text(22, GOLD, "center")),
    "txtRightPlayer": (736, 604, 320, 36, text(28, CREAM, "center", True)),
    "txtRightPlayerLevel": (736, 644, 320, 30, text(22, GOLD, "center")),
    "txtTips": (176, 708, 800, 32, text(22, WHITE, "center")),
    "loadingCircle": (548, 536, 56, 56),
    "pointBG": (0, 0, 0, 0),
}, assigned=["bgImage", "bgDown", "bgUp", "loadingCircle"])

B_BATTLEMATCH = Layout("BattleMatchUIMC", "stage", [
    ("txtMySevrel", TF, None),
    ("pointMyHead", LP, None),
    ("pointMatchSp", LP, None),
    ("pointRoleBg", LP, None),
    ("playerInfo1", LP, None),
    ("playerInfo0", LP, None),
    ("playerInfo3", LP, None),
    ("buttonBuyMatchsp", BTN, h(("buttonType", "greenButtonRim"), ("label", "购买活力"))),
    ("playerInfo2", LP, None),
    ("buttonRefresh", BTN, h(("buttonType", "greenButton"), ("label", "刷新"))),
    ("buttonBack", CBTN, h(("typeName", "back"))),
    ("txtRereshGold", TF, None),
    ("txtMyPostion", TF, None),
    ("txtMyLevel", TF, None),
    ("pointMyLevel", LP, None),
    ("txtBuySpGold", TF, None),
    ("pointMySex", LP, None),
    ("txtMyName", TF, None),
    ("pointBg", LP, None),
], {
    "pointBg": (0, 0, 0, 0),
    "pointRoleBg": (40, 96, 0, 0),
    "pointMyHead": (120, 200, 0, 0),
    "pointMySex": (170, 110, 0, 0),
    "pointMyLevel": (60, 300, 0, 0),
    "txtMyLevel": (60, 302, 45, 24, text(20, WHITE, "center", True)),
    "txtMyName": (36, 340, 216, 30, text(24, CREAM, "center", True)),
    "txtMySevrel": (36, 376, 216, 26, text(20, WHITE, "center")),
    "txtMyPostion": (36, 408, 216, 26, text(20, GOLD, "center")),
    "pointMatchSp": (40, 690, 0, 0),
    "buttonBuyMatchsp": (560, 584, 190, 72),
    "txtBuySpGold": (560, 660, 190, 28, text(20, GOLD, "center")),
    "buttonRefresh": (904, 584, 190, 72),
    "txtRereshGold": (904, 660, 190, 28, text(20, GOLD, "center")),
    "buttonBack": (1086, 16, 52, 52),
    "playerInfo0": (300, 96, 0, 0),
    "playerInfo1": (506, 96, 0, 0),
    "playerInfo2": (712, 96, 0, 0),
    "playerInfo3": (918, 96, 0, 0),
}, assigned=["buttonBack", "buttonBuyMatchsp", "buttonRefresh"])

B_MATCHPLAYER = Layout("MatchPlayerUIMC", "row", [
    ("pointLevel", LP, None),
    ("pointRoleBg", LP, None),
    ("pointHead", LP, None),
    ("txtPostion", TF, None),
    ("txtName", TF, None),
    ("txtLevel", TF, None),
    ("pointSex", LP, None),
    ("txtSevrel", TF, None),
    ("pointBg", LP, None),
], {
    "pointBg": (0, 0, 0, 0),
    "pointRoleBg": (20, 56, 0, 0),
    "pointHead": (100, 168, 0, 0),
    "pointLevel": (16, 286, 0, 0),
    "txtLevel": (16, 288, 45, 24, text(20, WHITE, "center", True)),
    "pointSex": (160, 16, 0, 0),
    "txtPostion": (12, 16, 140, 28, text(22, GOLD, "left", True)),
    "txtName": (10, 326, 180, 30, text(22, CREAM, "center", True)),
    "txtSevrel": (10, 360, 180, 26, text(18, WHITE, "center")),
})

B_BATTLEWINLOSE = Layout("BattleWinLoseUIMC", "centre", [
    ("imageWin", IMG, h(("imageName", "win"))),
    ("line2_hide", S3, h(("imageSkin", "line"), ("direction", "horizontal"))),
    ("pointMercenary_hide", LP, None),
    ("txtMaxHits_hide", TF, None),
    ("imageLose", IMG, h(("imageName", "lose"))),
    ("bg_txtHits_hide", TF, None),
    ("replayButton", BTN, h(("buttonType", "redButtonRim"), ("label", "再看一遍"))),
    ("pointAwardItems_hide", LP, None),
    ("bg_txtDamage_hide", TF, None),
    ("pointexp", LP, None),
    ("bg_glod_hide", CIMG, h(("imageName", "glod1"))),
    ("txtImageBg_hide", IMG, h(("imageName", "txtBg"))),
    ("pointWinEffect", LP, None),
    ("txtGold_hide", TF, None),
    ("txtMaxDamage_hide", TF, None),
    ("bg_ImgHide", IMG, h(("imageName", "hideImg"))),
    ("pointWinBg", LP, None),
    ("commonOKButton", BTN, h(("buttonType", "greenButtonRim"), ("label", "确定"))),
    ("txtExp_hide", TF, None),
    ("bg_exp_hide", CIMG, h(("imageName", "exp"))),
    ("imageWinLoseBG", LP, None),
    ("bg_txthide", TF, None),
    ("pointItems_hide", LP, None),
    ("pointglod", LP, None),
    ("line1_hide", S3, h(("imageSkin", "line"), ("direction", "horizontal"))),
], {
    "imageWinLoseBG": (-360, -250, 0, 0),
    "pointWinBg": (0, -280, 0, 0),
    "pointWinEffect": (0, -280, 0, 0),
    "imageWin": (-210, -344, 420, 120),
    "imageLose": (-210, -344, 420, 120),
    "txtImageBg_hide": (-330, -212, 660, 52),
    "bg_txtHits_hide": (-310, -202, 140, 32, text(22, CREAM, "right")),
    "txtMaxHits_hide": (-160, -202, 120, 32, text(24, GOLD, "left", True)),
    "bg_txtDamage_hide": (10, -202, 150, 32, text(22, CREAM, "right")),
    "txtMaxDamage_hide": (170, -202, 140, 32, text(24, GOLD, "left", True)),
    "line1_hide": (-330, -150, 660, 8),
    "pointMercenary_hide": (0, -32, 0, 0),
    "bg_ImgHide": (-160, -130, 320, 150),
    "bg_txthide": (-320, 30, 640, 30, text(22, CREAM, "center")),
    "line2_hide": (-330, 24, 660, 8),
    "pointglod": (-200, 40, 0, 0),
    "bg_glod_hide": (-200, 40, 36, 36),
    "txtGold_hide": (-158, 44, 120, 30, text(24, WHITE, "left", True)),
    "pointexp": (40, 40, 0, 0),
    "bg_exp_hide": (40, 40, 36, 36),
    "txtExp_hide": (82, 44, 120, 30, text(24, WHITE, "left", True)),
    "pointAwardItems_hide": (0, 140, 0, 0),
    "pointItems_hide": (0, 140, 0, 0),
    "replayButton": (-250, 216, 210, 72),
    "commonOKButton": (40, 216, 210, 72),
}, assigned=["txtImageBg_hide", "replayButton", "commonOKButton", "imageWin", "bg_glod_hide", "line1_hide", "line2_hide", "bg_exp_hide", "bg_ImgHide", "imageLose"])

B_BATTLEMERCENARYBAR = Layout("BattleMercenaryBarUIMC", "row", [
    ("pointAttrUp", LP, None),
    ("__id0_", IMG, h(("imageName", "barBg"))),
    ("txtExp", TF, None),
    ("__id1_", IMG, h(("imageName", "exp"))),
    ("pointLevelBg", LP, None),
    ("txtLevel", TF, None),
    ("pointHeadIcon", LP, None),
    ("expBar", FLA, h(("imageSkin", "ProgressBar_blue"))),
], {
    "__id0_": (0, 0, 140, 150),
    "pointHeadIcon": (30, 88, 0, 0),
    "pointAttrUp": (112, 34, 0, 0),
    "pointLevelBg": (6, 64, 0, 0),
    "txtLevel": (6, 64, 44, 24, text(18, WHITE, "center", True)),
    "__id1_": (8, 94, 24, 24),
    "txtExp": (38, 92, 96, 26, text(20, CREAM, "left", True)),
    "expBar": (10, 122, 120, 18),
}, assigned=["__id0_", "expBar", "__id1_"])

B_COMMONWINLOSE = Layout("CommonWinLoseUIMC", "centre", [
    ("pointSpecialStar", LP, None),
    ("imageWin", IMG, h(("imageName", "win"))),
    ("line2_hide", S3, h(("imageSkin", "line"), ("direction", "horizontal"))),
    ("remarkBg_hide", IMG, h(("imageName", "remarkBg"))),
    ("txtMaxHits_hide", TF, None),
    ("imageStarBg", IMG, h(("imageName", "starBg"))),
    ("bg_txtHits_hide", TF, None),
    ("pointStar1", LP, None),
    ("imageLose", IMG, h(("imageName", "lose"))),
    ("bg_txtDamage_hide", TF, None),
    ("pointStar0", LP, None),
    ("pointexp", LP, None),
    ("bg_glod_hide", CIMG, h(("imageName", "glod1"))),
    ("txtImageBg_hide", IMG, h(("imageName", "txtBg"))),
    ("pointWinEffect", LP, None),
    ("txtGold_hide", TF, None),
    ("txtMaxDamage_hide", TF, None),
    ("pointButton0", LP, None),
    ("bg_txtHide", TF, None),
    ("pointButton1", LP, None),
    ("txtExp_hide", TF, None),
    ("bg_exp_hide", CIMG, h(("imageName", "exp"))),
    ("pointItems_hide", LP, None),
    ("bg_imaHide", IMG, h(("imageName", "hideImg"))),
    ("pointglod", LP, None),
    ("txtRemark_hide", TF, None),
    ("line1_hide", S3, h(("imageSkin", "line"), ("direction", "horizontal"))),
    ("HerostarBg_hide", IMG, h(("imageName", "HerostarBg"))),
], {
    "pointWinEffect": (0, -250, 0, 0),
    "imageWin": (-210, -320, 420, 120),
    "imageLose": (-210, -320, 420, 120),
    "imageStarBg": (-150, -206, 300, 64),
    "pointStar0": (-90, -174, 0, 0),
    "pointStar1": (90, -174, 0, 0),
    "pointSpecialStar": (0, -180, 0, 0),
    "txtImageBg_hide": (-330, -132, 660, 52),
    "bg_txtHits_hide": (-310, -122, 140, 32, text(22, CREAM, "right")),
    "txtMaxHits_hide": (-160, -122, 120, 32, text(24, GOLD, "left", True)),
    "bg_txtDamage_hide": (10, -122, 150, 32, text(22, CREAM, "right")),
    "txtMaxDamage_hide": (170, -122, 140, 32, text(24, GOLD, "left", True)),
    "line1_hide": (-330, -70, 660, 8),
    "remarkBg_hide": (-330, -56, 660, 44),
    "txtRemark_hide": (-310, -50, 620, 32, text(22, CREAM, "center")),
    "HerostarBg_hide": (-330, -6, 660, 90),
    "bg_imaHide": (-160, -60, 320, 150),
    "bg_txtHide": (-320, 96, 640, 30, text(22, CREAM, "center")),
    "line2_hide": (-330, 92, 660, 8),
    "pointglod": (-320, 110, 0, 0),
    "bg_glod_hide": (-320, 110, 36, 36),
    "txtGold_hide": (-278, 114, 66, 30, text(24, WHITE, "left", True)),
    "pointexp": (-206, 110, 0, 0),
    "bg_exp_hide": (-206, 110, 36, 36),
    "txtExp_hide": (-164, 114, 54, 30, text(24, WHITE, "left", True)),
    "pointItems_hide": (130, 150, 0, 0),
    "pointButton0": (-250, 290, 0, 0),
    "pointButton1": (250, 290, 0, 0),
}, assigned=["remarkBg_hide", "imageWin", "imageLose", "imageStarBg", "HerostarBg_hide", "line1_hide", "line2_hide", "txtImageBg_hide", "bg_glod_hide", "bg_exp_hide", "bg_imaHide"])

B_BATTLEBONUS = Layout("BattleBonusUIMC", "centre", [
    ("iconAnchorage0", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False), ("iconLabelPosition", "bottom"))),
    ("iconAnchorage1", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False), ("iconLabelPosition", "bottom"))),
    ("iconAnchorage2", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False), ("iconLabelPosition", "bottom"))),
    ("iconText2", TF, None),
    ("iconText1", TF, None),
    ("iconText0", TF, None),
    ("cardImg2", LP, None),
    ("cardImg0", LP, None),
    ("cardImg1", LP, None),
    ("cclosePoint", LP, None),
], {
    "cardImg0": (-230, -30, 0, 0),
    "cardImg1": (0, -30, 0, 0),
    "cardImg2": (230, -30, 0, 0),
    "iconAnchorage0": (-280, -90, 100, 100),
    "iconAnchorage1": (-50, -90, 100, 100),
    "iconAnchorage2": (180, -90, 100, 100),
    "iconText0": (-330, 100, 200, 30, text(22, CREAM, "center", True)),
    "iconText1": (-100, 100, 200, 30, text(22, CREAM, "center", True)),
    "iconText2": (130, 100, 200, 30, text(22, CREAM, "center", True)),
    "cclosePoint": (296, -196, 0, 0),
})

B_TRUSTEESHIP = Layout("TrusteeshipUIMC", "centre", [
    ("txtGold", TF, None),
    ("btn_OK", BTN, h(("buttonType", "greenButton"), ("label", "确定"))),
    ("txtexp", TF, None),
    ("BG_titleTxt", TF, None),
    ("BG_1", S9, h(("imageSkin", "9s_0"))),
    ("BG_2", S9, h(("imageSkin", "9s_4"))),
    ("BG_settle", IMG, h(("imageName", "settle"))),
    ("BG_3", S9, h(("imageSkin", "9s_1"))),
    ("BG_4", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
    ("BG_5", S9, h(("imageSkin", "9s_numBg"))),
    ("BG_6", S9, h(("imageSkin", "9s_numBg"))),
    ("BG_exp", CIMG, h(("imageName", "exp"))),
    ("BG_glod", CIMG, h(("imageName", "glod1"))),
], {
    "BG_1": (-290, -210, 580, 420),
    "BG_4": (-190, -246, 380, 72),
    "BG_titleTxt": (-170, -230, 340, 38, text(28, GOLD, "center", True)),
    "BG_3": (-262, -150, 524, 240),
    "BG_settle": (-244, -132, 120, 120),
    "BG_5": (-100, -120, 330, 48),
    "BG_exp": (-92, -114, 36, 36),
    "txtexp": (-48, -112, 260, 32, text(24, WHITE, "left", True)),
    "BG_6": (-100, -56, 330, 48),
    "BG_glod": (-92, -50, 36, 36),
    "txtGold": (-48, -48, 260, 32, text(24, WHITE, "left", True)),
    "BG_2": (-244, 16, 488, 60),
    "btn_OK": (-95, 112, 190, 68),
}, assigned=["BG_1", "BG_2", "BG_3", "BG_4", "BG_5", "BG_6", "BG_exp", "BG_glod", "BG_settle", "btn_OK"])

B_FIGHTINGEFF = Layout("FightingEffUIMC", "centre", [
    ("textAddNum", TF, None),
    ("bg_1", IMG, h(("imageName", "bg"))),
    ("iconAdd", IMG, h(("imageName", "add"))),
    ("bg_fight", IMG, h(("imageName", "bg_fight"))),
    ("txtfightingNum", TF, None),
], {
    "bg_1": (-260, -50, 520, 100),
    "bg_fight": (-236, -40, 80, 80),
    "txtfightingNum": (-146, -26, 210, 52, text(40, GOLD, "left", True)),
    "iconAdd": (70, -20, 40, 40),
    "textAddNum": (114, -20, 120, 40, text(30, GREEN, "left", True)),
}, assigned=["bg_1", "bg_fight", "iconAdd"])

B_BATTLENEWS = Layout("BattleNewsMC", "row", [
    ("okButton", BTN, h(("buttonType", "redButton"), ("label", "确定"))),
    ("txtLevelText", TF, None),
    ("faceImage", LP, None),
    ("sexPoint", LP, None),
    ("addFriendBarPoint", LP, None),
    ("txtNameText", TF, None),
    ("sexImage", LP, None),
    ("levelPoint", LP, None),
    ("noButton", BTN, h(("buttonType", "greenButton"), ("label", "取消"))),
], {
    "faceImage": (12, 10, 0, 0),
    "sexPoint": (112, 16, 0, 0),
    "sexImage": (112, 16, 0, 0),
    "txtNameText": (150, 14, 270, 32, text(24, CREAM, "left", True)),
    "levelPoint": (112, 60, 0, 0),
    "txtLevelText": (156, 60, 100, 30, text(22, GOLD, "left")),
    "addFriendBarPoint": (270, 56, 0, 0),
    "okButton": (440, 20, 130, 64),
    "noButton": (580, 20, 130, 64),
})

B_BATTLEREPORT = Layout("BattleReportMC", "row", [
    ("txtRemark", TF, None),
    ("viewButton", BTN, h(("buttonType", "greenButton"), ("label", "按钮"))),
    ("contorlButton", BTN, h(("buttonType", "redButton"), ("label", "按钮"))),
    ("BarPoint", LP, None),
], {
    "BarPoint": (0, 0, 0, 0),
    "txtRemark": (20, 16, 400, 72, text(22, CREAM, "left")),
    "viewButton": (440, 20, 130, 64),
    "contorlButton": (580, 20, 130, 64),
})

# A nested symbol without children: the six weapon slots of BattleUIHpMC are instances of it.
B_WEAPON_ICON = Layout("BattleWeaponIcon", "row", [])

BATTLE = [B_BATTLE, B_BATTLEENERGY, B_BATTLECOMBO, B_BATTLEUIHP, B_BATTLEUIHPITEM, B_BATTLELOADING, B_BATTLEMATCH, B_MATCHPLAYER, B_BATTLEWINLOSE, B_BATTLEMERCENARYBAR, B_COMMONWINLOSE, B_BATTLEBONUS, B_TRUSTEESHIP, B_FIGHTINGEFF, B_BATTLENEWS, B_BATTLEREPORT, B_WEAPON_ICON]

# --- Chat, emoticons and plot dialogs --------------------------------------------------------------------------

CHAT_BTN = Layout("ChatBtnUIMC", "stage", [
    ("txt_show", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0xE2D5A8),
                         ("text", ""))),
    ("chatBtn", IBTN, h(("imageType", "chatButton"))),
    ("bg_9s_9", S9, h(("imageSkin", "9s_numBg1"))),
], {
    # Low in the corner: the town's building labels end above the bar.
    "bg_9s_9": (54, 620, 404, 36),
    "chatBtn": (48, 598, 64, 64),
    "txt_show": (116, 618, 336, 40),
})

CHAT = Layout("ChatUIMC", "centre", [
    ("buttonClose", CBTN, h(("typeName", "back2"))),
    ("btn_send", BTN, h(("buttonType", "greenButton"), ("label", "发送"))),
    ("chat_time_msg", TF, None),
    ("bg_9s_0", S9, h(("imageSkin", "9s_0"))),
    ("tabBar", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"), ("dataProvider", ["ALL", "gonghui"]),
                       ("spacex", 0))),
    ("bg_9s_1", S9, h(("imageSkin", "9s_1"))),
    ("bg_9s_3", S9, h(("imageSkin", "9s_input"))),
    ("smileyBtn", IBTN, h(("imageType", "smiley"))),
    ("bg_text_chat", TF, None),
    ("scTxt0", SCROLL, None),
    ("scTxt1", SCROLL, None),
    ("comm_point", LP, None),
    ("bg_3s_0", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
    ("chat_time", TF, None),
], {
    "bg_9s_0": (-460, -320, 920, 640),
    "bg_3s_0": (-190, -352, 380, 72),
    "bg_text_chat": (-170, -336, 340, 38, text(28, GOLD, "center", True)),
    "buttonClose": (398, -306, 48, 48),
    "tabBar": (-440, -270, 140, 128),
    "bg_9s_1": (-290, -280, 730, 430),
    "scTxt0": (-276, -266, 702, 402),
    "scTxt1": (-290, 212, 500, 40),
    "chat_time": (-290, 162, 240, 28, text(20, GOLD)),
    "chat_time_msg": (-40, 162, 480, 28, text(20, CREAM)),
    "bg_9s_3": (-290, 210, 500, 64),
    "comm_point": (-280, 222, 0, 0),
    "smileyBtn": (222, 210, 64, 64),
    "btn_send": (300, 206, 140, 72),
})

# The fifteen emoticons in number order (0 to 14; typed "/a" to "/o"), and the picker's background: picture
# symbols, each drawn by the frame of its name in the chat atlas.
EMOTICONS = ["jAcid_smiley", "jCool_smiley", "jEyelash_smiley", "jGawp_smiley", "jGrin_smiley", "jHmm_smiley",
             "jHuh_smiley", "jKiss_smiley", "jLaugh_smiley", "jSad_smiley", "jShocked_smiley", "jUnhappy_smiley",
             "jWhat_smiley", "jWink_smiley", "jPebble_smiley"]
PICTURES = [Layout(name, "row", []) for name in EMOTICONS + ["smileyBg"]]

PLOT_DIALOG = Layout("PlotDialogUIMC", "stage", [
    ("txtDialogContent", TF, None),
    ("txtRightSpName", TF, None),
    ("plotBgImage", LP, None),
    ("touchImage", LP, None),
    ("leftNameImage", LP, None),
    ("displayRightHead", LP, None),
    ("displayLeftHead", LP, None),
    ("rightNameImage", LP, None),
    ("touchRoundImage", LP, None),
    ("txtLeftSpName", TF, None),
], {
    "plotBgImage": (-4, 560, 0, 0),
    "displayLeftHead": (284, 560, 0, 0),
    "displayRightHead": (868, 560, 0, 0),
    "leftNameImage": (36, 516, 0, 0),
    "txtLeftSpName": (46, 524, 220, 34, text(26, GOLD, "center", True)),
    "rightNameImage": (876, 516, 0, 0),
    "txtRightSpName": (886, 524, 220, 34, text(26, GOLD, "center", True)),
    "txtDialogContent": (72, 590, 1008, 140, text(26, CREAM)),
    "touchImage": (1084, 716, 0, 0),
    "touchRoundImage": (1080, 706, 0, 0),
})

BUBBLE_DIALOG = Layout("bubbleDialogUIMC", "row", [
    ("imgNextTag", IMG, h(("imageName", "nextTag"))),
    ("txtSpeakerContent", TF, None),
    ("pointHeadIcon", LP, None),
    ("txtSpeakerName", TF, None),
], {
    # Around the bubble's centre: the bubble frame is drawn centred on the box's origin at 1.3 (390 x 130).
    "pointHeadIcon": (-128, 14, 0, 0),
    "txtSpeakerName": (-118, -56, 290, 28, text(22, BROWN, "left", True)),
    "txtSpeakerContent": (-118, -26, 290, 64, text(20, BROWN)),
    "imgNextTag": (160, 36, 20, 16),
})

CHAT_AND_PLOT = [CHAT_BTN, CHAT] + PICTURES + [PLOT_DIALOG, BUBBLE_DIALOG]

# --- Settings and item pop-ups ------------------------------------------------------------------------------

S_PLAYERSETTING = Layout("playerSettingUIMC", "centre", [
    ("btnBgvoice", BTN, h(("buttonType", "defaultValue"), ("label", ""))),
    ("btn_Customer", BTN, h(("buttonType", "redButton"), ("label", "联系客服"))),
    ("buttonClose", CBTN, h(("typeName", "back2"))),
    ("txt_levelLimit", TF, None),
    ("txt_voice", TF, None),
    ("pointHead", LP, None),
    ("btnVoice", IBTN, h(("imageType", "voice"))),
    ("bg_line2", S3, h(("imageSkin", "line"), ("direction", "horizontal"))),
    ("bg_title", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
    ("bg_head", S9, h(("imageSkin", "9s_5"))),
    ("bg_0", S9, h(("imageSkin", "9s_0"))),
    ("txt_name", TF, None),
    ("bg_line1", S3, h(("imageSkin", "line"), ("direction", "horizontal"))),
    ("bg_Ana", S9, h(("imageSkin", "9s_4"))),
    ("btnUserCenter", BTN, h(("buttonType", "redButton"), ("label", "用户中心"))),
    ("bg_voice", S9, h(("imageSkin", "9s_txtbg"))),
    ("btnSetting", BTN, h(("buttonType", "redButton"), ("label", "推送设置"))),
    ("btnCDK", BTN, h(("buttonType", "greenButton"), ("label", "礼包码"))),
    ("txt_exp", TF, None),
    ("btnChange", BTN, h(("buttonType", "redButton"), ("label", "更换头像"))),
    ("txt_blacklist", TF, None),
    ("txt_title", TF, None),
    ("txt_level", TF, None),
    ("btnBlacklist", IBTN, h(("imageType", "blacklist"))),
    ("bg_blacklist", S9, h(("imageSkin", "9s_txtbg"))),
    ("bg_name", S9, h(("imageSkin", "9s_5"))),
], {
    # Right of the stage's centre: the head picker slides out to its left, from behind it.
    "bg_0": (-18, -260, 580, 520),
    "bg_title": (92, -292, 360, 72),
    "txt_title": (112, -276, 320, 38, text(28, GOLD, "center", True)),
    "buttonClose": (506, -248, 48, 48),
    "bg_Ana": (2, -200, 540, 436),
    "bg_head": (18, -184, 136, 136),
    "pointHead": (86, -116, 0, 0),
    "bg_name": (166, -184, 220, 44),
    "txt_name": (176, -180, 200, 36, text(26, CREAM, "left", True)),
    "txt_level": (166, -130, 150, 30, text(22, BROWN, "left", True)),
    "txt_levelLimit": (316, -130, 220, 30, text(20, BROWN, "left")),
    "txt_exp": (166, -92, 360, 30, text(20, BROWN, "left")),
    "btnChange": (396, -184, 136, 60),
    "bg_line1": (18, -30, 508, 8),
    "bg_voice": (18, -12, 508, 60),
    "txt_voice": (34, 0, 300, 36, text(24, CREAM, "left")),
    "btnVoice": (412, -6, 100, 48),
    "btnBgvoice": (412, -6, 100, 48),
    "bg_blacklist": (18, 58, 508, 60),
    "txt_blacklist": (34, 70, 300, 36, text(24, CREAM, "left")),
    "btnBlacklist": (444, 56, 64, 64),
    "bg_line2": (18, 130, 508, 8),
    "btnSetting": (18, 150, 118, 64),
    "btnCDK": (146, 150, 118, 64),
    "btnUserCenter": (274, 150, 118, 64),
    "btn_Customer": (402, 150, 118, 64),
}, assigned=["bg_0", "bg_Ana", "bg_title", "btnChange", "btnCDK", "btnSetting", "bg_line1", "bg_line2", "bg_head", "bg_name", "buttonClose", "bg_voice", "bg_blacklist", "btnBlacklist", "btnVoice", "btnBgvoice", "btnUserCenter", "btn_Customer"])

S_SELECTSETTING = Layout("selectSettingUIMC", "centre", [
    ("imgBtn_3", IBTN, h(("imageType", "select"))),
    ("imgBtn_1", IBTN, h(("imageType", "select"))),
    ("txt_1", TF, None),
    ("txt_2", TF, None),
    ("txt_3", TF, None),
    ("bg_title", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
    ("txt_4", TF, None),
    ("txt_5", TF, None),
    ("bg_0", S9, h(("imageSkin", "9s_0"))),
    ("txt_6", TF, None),
    ("bg_Ana", S9, h(("imageSkin", "9s_4"))),
    ("txt_7", TF, None),
    ("imgBtn_6", IBTN, h(("imageType", "select"))),
    ("txt_title", TF, None),
    ("imgBtn_7", IBTN, h(("imageType", "select"))),
    ("imgBtn_4", IBTN, h(("imageType", "select"))),
    ("imgBtn_5", IBTN, h(("imageType", "select"))),
    ("imgBtn_2", IBTN, h(("imageType", "select"))),
], {
    "bg_0": (-300, -280, 600, 560),
    "bg_title": (-160, -312, 320, 72),
    "txt_title": (-140, -296, 280, 38, text(28, GOLD, "center", True)),
    "bg_Ana": (-276, -220, 552, 470),
    "txt_1": (-250, -202, 400, 36, text(24, BROWN, "left")),
    "txt_2": (-250, -138, 400, 36, text(24, BROWN, "left")),
    "txt_3": (-250, -74, 400, 36, text(24, BROWN, "left")),
    "txt_4": (-250, -10, 400, 36, text(24, BROWN, "left")),
    "txt_5": (-250, 54, 400, 36, text(24, BROWN, "left")),
    "txt_6": (-250, 118, 400, 36, text(24, BROWN, "left")),
    "txt_7": (-250, 182, 400, 36, text(24, BROWN, "left")),
    "imgBtn_1": (196, -210, 52, 52),
    "imgBtn_2": (196, -146, 52, 52),
    "imgBtn_3": (196, -82, 52, 52),
    "imgBtn_4": (196, -18, 52, 52),
    "imgBtn_5": (196, 46, 52, 52),
    "imgBtn_6": (196, 110, 52, 52),
    "imgBtn_7": (196, 174, 52, 52),
}, assigned=["bg_0", "bg_Ana", "bg_title", "imgBtn_1", "imgBtn_2", "imgBtn_3", "imgBtn_4", "imgBtn_5", "imgBtn_6", "imgBtn_7"])

S_HEADSETTING = Layout("headSettingUIMC", "centre", [
    ("pointCommon", LP, None),
    ("pointVip", LP, None),
    ("bg_common", S9, h(("imageSkin", "9s_1"))),
    ("bg_commonTitle", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
    ("bg_0", S9, h(("imageSkin", "9s_0"))),
    ("bg_vipTitle", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
    ("txt_commonTitle", TF, None),
    ("txt_vipTitle", TF, None),
    ("bg_vip", S9, h(("imageSkin", "9s_1"))),
], {
    # Placed by the settings window 520 left of its origin and 270 up: the panel then ends at its left edge.
    "bg_0": (-10, -74, 440, 620),
    "bg_commonTitle": (70, -64, 280, 56),
    "txt_commonTitle": (90, -54, 240, 36, text(26, GOLD, "center", True)),
    "bg_common": (4, 22, 412, 196),
    "pointCommon": (-12, -20, 0, 0),
    "bg_vipTitle": (70, 248, 280, 56),
    "txt_vipTitle": (90, 258, 240, 36, text(26, GOLD, "center", True)),
    "bg_vip": (4, 334, 412, 186),
    "pointVip": (-12, 292, 0, 0),
}, assigned=["bg_0", "bg_vip", "bg_vipTitle", "bg_common", "bg_commonTitle"])

S_ADDNEWITEM = Layout("AddNewItemUIMC", "centre", [
    ("img_title", CIMG, h(("imageName", "img_soul"))),
    ("icon", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", True), ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", True), ("hideRankBg", False))),
    ("btn_ok", BTN, h(("buttonType", "greenButtonRim"), ("label", "确定"))),
    ("txtName", TF, None),
    ("rolePoint", LP, None),
], {
    "img_title": (-200, -230, 400, 100),
    "icon": (-50, -100, 100, 100),
    "rolePoint": (0, 60, 0, 0),
    "txtName": (-200, 76, 400, 36, text(28, GOLD, "center", True)),
    "btn_ok": (-100, 136, 200, 72),
})

S_ITEMADDNEW = Layout("ItemAddNewUIMC", "centre", [
    ("bg_ItemAddNew", S9, h(("imageSkin", "9s_0"))),
    ("btnOK", BTN, h(("buttonType", "greenButton"), ("label", "确定"))),
    ("bg_title", IMG, h(("imageName", "bg_title"))),
    ("pointItems", LP, None),
    ("bg_ItemAddbg2", S9, h(("imageSkin", "9s_4"))),
], {
    "bg_ItemAddNew": (-300, -200, 600, 400),
    "bg_title": (-200, -240, 400, 80),
    "bg_ItemAddbg2": (-270, -130, 540, 230),
    "pointItems": (0, -30, 0, 0),
    "btnOK": (-80, 118, 160, 64),
}, assigned=["bg_ItemAddNew", "bg_ItemAddbg2", "bg_title", "btnOK"])

S_ITEMADDEDTIP = Layout("ItemAddedTipUIMC", "centre", [
    ("txtItemRemark", HTML, h(("hAlign", "center"), ("vAlign", "top"), ("fontSize", 24), ("fontColor", 0x552211), ("text", ""))),
    ("pointStar", LP, None),
    ("txtItemName", TF, None),
    ("itemAnchorage", ICON, None),
], {
    "itemAnchorage": (-200, -50, 100, 100),
    "txtItemName": (-84, -50, 300, 34, text(26, GOLD, "left", True)),
    "pointStar": (-84, -10, 0, 0),
    "txtItemRemark": (-84, 20, 300, 60),
})

S_ADDITEMINFO = Layout("AddItemInfoUIMC", "row", [
    ("itemName", TF, None),
    ("itemBg", IMG, h(("imageName", "itemBg"))),
    ("itemAnchorage", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False), ("iconLabelPosition", NO_POSITION), ("lockDrag", True))),
], {
    "itemBg": (-62, -66, 124, 124),
    "itemAnchorage": (-50, -54, 100, 100),
    "itemName": (-68, 62, 136, 30, text(20, BROWN, "center", True)),
})

S_CLEARITEMADD = Layout("ClearItemAddUIMC", "centre", [
    ("bg_side", S9, h(("imageSkin", "9s_0"))),
    ("bg_title", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
    ("bg_inside", S9, h(("imageSkin", "9s_1"))),
    ("txtTitle", TF, None),
    ("pointSprite", LP, None),
    ("backBtn", CBTN, h(("typeName", "back2"))),
], {
    "bg_side": (-290, -330, 580, 660),
    "bg_title": (-150, -362, 300, 70),
    "txtTitle": (-130, -346, 260, 38, text(28, GOLD, "center", True)),
    "bg_inside": (-264, -280, 528, 553),
    "pointSprite": (-250, -270, 0, 0),
    "backBtn": (232, -316, 48, 48),
}, assigned=["bg_side", "bg_inside", "bg_title", "backBtn"])

S_CLEARITEMADDBAR = Layout("ClearItemAddBarUIMC", "row", [
    ("expNum", TF, None),
    ("imgExp", CIMG, h(("imageName", "exp"))),
    ("imgGold", CIMG, h(("imageName", "glod1"))),
    ("goldNumBg", S9, h(("imageSkin", "9s_numBg"))),
    ("expNumBg", S9, h(("imageSkin", "9s_numBg"))),
    ("__id0_", S9, h(("imageSkin", "9s_3"))),
    ("__id1_", S3, h(("imageSkin", "line"), ("direction", "horizontal"))),
    ("txtTitle", TF, None),
    ("pointSprite", LP, None),
    ("goldNum", TF, None),
], {
    "__id0_": (0, 0, 500, 170),
    "txtTitle": (16, 8, 300, 32, text(24, GOLD, "left", True)),
    "__id1_": (10, 46, 480, 8),
    "imgGold": (16, 60, 32, 32),
    "goldNumBg": (54, 60, 150, 32),
    "goldNum": (60, 62, 140, 28, text(22, WHITE, "left")),
    "imgExp": (230, 60, 32, 32),
    "expNumBg": (268, 60, 150, 32),
    "expNum": (274, 62, 140, 28, text(22, WHITE, "left")),
    "pointSprite": (16, 100, 0, 0),
}, assigned=["__id0_", "goldNumBg", "expNumBg", "imgGold", "imgExp", "__id1_"])

S_UPGRADE = Layout("UpgradeUIMC", "stage", [
    ("pointExpBar", LP, None),
    ("txtLevelTo", TF, None),
    ("buttonAssemble", IBTN, h(("imageType", "assemble"))),
    ("buttonUpgrade", BTN, h(("buttonType", "greenButton"), ("label", "按钮"))),
    ("txtCurrTitle", TF, None),
    ("txtLevelFrom", TF, None),
    ("txtCostGold", TF, None),
    ("buttonBack", CBTN, h(("typeName", "back"))),
    ("bagIcon", ICON, h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False), ("iconLabelPosition", "top"))),
    ("txtCurrAttr", TF, None),
    ("txtNextContent", TF, None),
    ("txtName", TF, None),
    ("txtCurrAttrTo", TF, None),
    ("txtCurrContent", TF, None),
    ("txtNextTitle", TF, None),
    ("txtHaveGold", TF, None),
    ("pointStar", LP, None),
], {
    # Stage origin: the window places its twelve material slots itself from (60, 88), three to a row, so the
    # subject's side is the right half.
    "bagIcon": (500, 84, 100, 100),
    "txtName": (620, 86, 420, 34, text(28, GOLD, "left", True)),
    "pointStar": (620, 126, 0, 0),
    "pointExpBar": (620, 160, 0, 0),
    "txtCurrTitle": (500, 214, 300, 32, text(24, GOLD, "left", True)),
    "txtCurrContent": (500, 252, 300, 150, text(22, CREAM, "left")),
    "txtCurrAttr": (500, 252, 190, 150, text(22, CREAM, "left")),
    "txtCurrAttrTo": (694, 252, 110, 150, text(22, GREEN, "left", True)),
    "txtNextTitle": (820, 214, 280, 32, text(24, GOLD, "left", True)),
    "txtNextContent": (820, 252, 280, 150, text(22, CREAM, "left")),
    "txtLevelFrom": (500, 424, 170, 30, text(22, CREAM, "left")),
    "txtLevelTo": (680, 424, 120, 30, text(22, GREEN, "left", True)),
    "txtHaveGold": (542, 474, 258, 30, text(22, CREAM, "left")),
    "txtCostGold": (542, 510, 258, 30, text(22, GOLD, "left")),
    "buttonAssemble": (820, 566, 80, 80),
    "buttonUpgrade": (910, 572, 190, 68),
    "buttonBack": (1060, 44, 52, 52),
}, assigned=["bagIcon", "buttonAssemble", "buttonUpgrade", "buttonBack"])

S_LEVELFORENOTICE = Layout("levelForenoticeUIMC", "centre", [
    ("imageBG_1", S9, h(("imageSkin", "9s_0"))),
    ("titleImage", CIMG, h(("imageName", "forenoticeTitle"))),
    ("pointWinEffect", LP, None),
    ("imageBG_2", S9, h(("imageSkin", "9s_1"))),
], {
    "imageBG_1": (-260, -170, 520, 340),
    "titleImage": (-180, -214, 360, 90),
    "imageBG_2": (-230, -90, 460, 230),
    "pointWinEffect": (0, 24, 0, 0),
}, assigned=["imageBG_1", "imageBG_2", "titleImage"])

S_CUSTOMERSERVICE = Layout("CustomerServiceUIMC", "centre", [
    ("__id2_", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
    ("bg_txt", S9, h(("imageSkin", "9s_txtbg"))),
    ("txtTital", TF, None),
    ("__id0_", S9, h(("imageSkin", "9s_0"))),
    ("__id1_", S9, h(("imageSkin", "9s_1"))),
    ("btnOK", BTN, h(("buttonType", "greenButton"), ("label", "确认"))),
    ("txtDetil", TF, None),
], {
    "__id0_": (-260, -170, 520, 340),
    "__id1_": (-244, -124, 488, 284),
    "__id2_": (-150, -202, 300, 64),
    "txtTital": (-130, -188, 260, 36, text(26, GOLD, "center", True)),
    "bg_txt": (-236, -120, 472, 180),
    "txtDetil": (-216, -104, 432, 150, text(22, BROWN, "left")),
    "btnOK": (-70, 80, 140, 64),
})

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
    "BattleUIMC": "ui/battle/battle.atf",
    "BattleEnergyUIMC": "ui/battle/battle.atf",
    "BattleComboUIMC": "ui/battle/battle.atf",
    "BattleUIHpMC": "ui/battle/battle.atf",
    "BattleUIHpItemMC": "ui/battle/battle.atf",
    "BattleLoadingUIMC": "ui/battleLoading/battleLoading.atf",
    "BattleMatchUIMC": "ui/battleMatch/battleMatch.atf",
    "MatchPlayerUIMC": "ui/battleMatch/battleMatch.atf",
    "BattleWinLoseUIMC": "ui/battleResult/battleResult.atf",
    "BattleMercenaryBarUIMC": "ui/battleResult/battleResult.atf",
    "CommonWinLoseUIMC": "ui/battleResult/battleResult.atf",
    "BattleBonusUIMC": "ui/battleBonus/battleBonus.atf",
    "TrusteeshipUIMC": "ui/trusteeship/trusteeship.atf",
    "FightingEffUIMC": "ui/fightingEff/fightingEff.atf",
    "BattleNewsMC": "ui/news/news.atf",
    "BattleReportMC": "ui/news/news.atf",
    "ChatBtnUIMC": "ui/chat/chat.atf",
    "ChatUIMC": "ui/chat/chat.atf",
    "PlotDialogUIMC": "ui/plotDialogUI/plotDialogUI.atf",
    "bubbleDialogUIMC": "ui/bubbleDialog/bubbleDialog.atf",
    "playerSettingUIMC": "ui/playerSetting/playerSetting.atf",
    "selectSettingUIMC": "ui/playerSetting/playerSetting.atf",
    "playerAttributePointUIMC": "ui/playerAttributePointUI/playerAttributePointUI.atf",
    "playerAttributeIconUI": "ui/playerAttributePointUI/playerAttributePointUI.atf",
    "ItemAddNewUIMC": "ui/itemAdd/itemAdd.atf",
    "AddItemInfoUIMC": "ui/itemAdd/itemAdd.atf",
    "UpgradeUIMC": "ui/upgrade/upgrade.atf",
}


def layouts():
    return HUD + FORMATION + BATTLE + CHAT_AND_PLOT + SETTINGS_AND_ITEMS


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in layouts()]
