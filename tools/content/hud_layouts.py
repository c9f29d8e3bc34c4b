"""The layouts of the HUD panels (bottom bar, prompts, head, left column, right menu, top bar, running
text) and of the formation screen and the stamina window, in layout_table.py's table form."""
from layout_table import (IMG, CIMG, S9, S3, IBTN, CBTN, BTN, HTML, TABS, FLA, ICON, TF, LP, CREAM, WHITE, BROWN, GOLD,
                          text, h, hbar, Layout, icon_slot)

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

HUD = [FUNCTION_BAR, FUNCTION_PROMPT, HEAD, LEFT, RIGHT_SHOW, COMMON_TOP, RUNNING_TEXT, HEAD_BAR, FUNC_ADVANCE]

# --- Formation screen and stamina window ---------------------------------------------------------------------

CONTINUAL_SKILL = Layout("ContinualSkillUIMC", "stage", [
    ("masterSkillIcon", ICON, icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=True), (70, 522, 64, 64)),
    ("txtOff", TF, None, (972, 108, 148, 30, text(22, WHITE, "center", True))),
    ("txtOn", TF, None, (816, 108, 148, 30, text(22, WHITE, "center", True))),
    ("txtLeader", TF, None, (24, 490, 156, 30, text(20, BROWN, "center", True))),
    # The link page rises from the field's bottom edge over the field; the arrow sits on that edge.
    ("detilSp", LP, None, (188, 596, 0, 0)),
    ("__id2_", IMG, h(("imageName", "bg_fit")), (816, 100, 148, 44)),
    ("__id3_", S9, h(("imageSkin", "9s_4")), (24, 484, 156, 112)),
    ("bg_9s_0", S9, h(("imageSkin", "9s_0")), (0, 0, 1152, 768)),
    ("__id0_", IMG, h(("imageName", "bg_main")), (188, 84, 600, 512)),
    ("tabBar", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                       ("dataProvider", ["case1", "case2", "case3", "case4", "case5"]), ("spacex", -10)),
     (24, 96, 156, 380)),
    # The board's top-left corner: its 372-px square stands in the middle of the field.
    ("matrixPoint", LP, None, (302, 154, 0, 0)),
    ("btn_bettle", BTN, h(("buttonType", "greenButton"), ("label", "开始战斗")), (936, 628, 200, 104)),
    ("bg_9s_1", S9, h(("imageSkin", "9s_1")), (800, 84, 336, 512)),
    ("__id1_", IMG, h(("imageName", "bg_noFit")), (972, 100, 148, 44)),
    ("goBlack", CBTN, h(("typeName", "back2")), (1088, 18, 48, 48)),
    ("imgShowDetil", IMG, h(("imageName", "m_up")), (760, 560, 28, 28)),
    ("__id4_", CIMG, h(("imageName", "masterSkill")), (34, 530, 40, 40)),
    ("numMask", IMG, h(("imageName", "mask2")), (16, 732, 904, 24)),
    ("btn_ask", IBTN, h(("imageType", "askbtn")), (24, 18, 60, 60)),
    # The roster: two heads a row under the two captions.
    ("headPoint", LP, None, (833, 156, 0, 0)),
    ("bg_xia", S9, h(("imageSkin", "9s_1")), (16, 604, 904, 152)),
    ("numHeadPoint", LP, None, (36, 620, 0, 0)),
])

HEAD_NUM_BAR = Layout("HeadNumBarUIMC", "row", [
    ("txtNum", TF, None, (66, 70, 36, 28, text(20, WHITE, "center", True))),
    ("headIcon", ICON, icon_slot(lockDrag=True, autoShowAnchorageBg=False, hideRankBg=False), (0, 0, 100, 100)),
    ("Numbg", IMG, h(("imageName", "bg_Numbg")), (66, 66, 36, 36)),
])

PLAYER_SP = Layout("PlayerSpUIMC", "centre", [
    ("bg_text_5", TF, None, (-276, 44, 320, 28, text(20, BROWN))),
    ("text_add0", TF, None, (-230, -96, 216, 30, text(20, BROWN, "left", True))),
    ("bg_text_6", TF, None, (-228, 176, 500, 28, text(20, BROWN))),
    ("txtBuyNeed", TF, None, (30, -96, 80, 30, text(24, WHITE, "center"))),
    ("bg_moneyBg1", CIMG, h(("imageName", "coinIcon")), (-6, -100, 36, 36)),
    ("bg_clear", CIMG, h(("imageName", "clearCoin")), (-6, 108, 36, 36)),
    ("bg_text_add1", TF, None, (-230, 112, 200, 30, text(20, BROWN, "left", True))),
    ("buttonClose", CBTN, h(("typeName", "back2")), (262, -238, 48, 48)),
    # Recycling: the header, the reserve line with its bar and scale, the offer row and the tip.
    ("bg_carve4", IMG, h(("imageName", "bg_carve")), (-170, 8, 48, 28)),
    ("bg_text_1", TF, None, (-200, -238, 400, 36, text(28, GOLD, "center", True))),
    ("bg_moneyBg2", CIMG, h(("imageName", "coinIcon")), (-270, 172, 36, 36)),
    ("bg_carve5", IMG, h(("imageName", "bg_carve")), (122, 8, 48, 28)),
    ("bg_text_2", TF, None, (-120, -186, 240, 32, text(24, BROWN, "center", True))),
    ("spRecoverPiont", LP, None, (60, 42, 0, 0)),
    ("bg_text_3", TF, None, (-276, -44, 552, 28, text(20, BROWN))),
    ("buttonRecycle", BTN, h(("buttonType", "greenButton"), ("label", "回收")), (130, 96, 150, 60)),
    ("bg_line", S3, h(("imageSkin", "line"), ("direction", "horizontal")), (-276, -8, 552, 8)),
    ("textnum100", TF, None, (128, 72, 60, 22, text(18, BROWN, "center", True))),
    ("bg_carve0", IMG, h(("imageName", "bg_carve")), (-250, -234, 48, 28)),
    ("bg_gold0", S3, h(("imageSkin", "3s_numberBg"), ("direction", "horizontal")), (-10, -102, 124, 40)),
    ("textnum200", TF, None, (216, 72, 60, 22, text(18, BROWN, "right", True))),
    ("bg_carve1", IMG, h(("imageName", "bg_carve")), (202, -234, 48, 28)),
    ("bg_gold1", S3, h(("imageSkin", "3s_numberBg"), ("direction", "horizontal")), (-10, 106, 124, 40)),
    ("bg_textnum0", TF, None, (60, 72, 60, 22, text(18, BROWN, "left", True))),
    # Buying: the header, the count line, the offer row and its note.
    ("bg_carve2", IMG, h(("imageName", "bg_carve")), (-170, -184, 48, 28)),
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-320, -250, 640, 500)),
    ("bg_carve3", IMG, h(("imageName", "bg_carve")), (122, -184, 48, 28)),
    ("bg_1", S9, h(("imageSkin", "9s_4")), (-296, -196, 592, 424)),
    ("buttonBuy", BTN, h(("buttonType", "greenButton"), ("label", "购买")), (130, -112, 150, 60)),
    ("bg_text_2_1", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 25), ("fontColor", 0x552211),
                            ("text", "")), (-276, -146, 552, 34)),
    ("bg_sp0", CIMG, h(("imageName", "sp")), (-270, -100, 36, 36)),
    ("txtRecycleNeed", TF, None, (30, 112, 80, 30, text(24, WHITE, "center"))),
    ("but_tips", BTN, h(("buttonType", "defaultValue"), ("label", "")), (-276, 168, 552, 44)),
    ("bg_sp1", CIMG, h(("imageName", "sp")), (-270, 108, 36, 36)),
    ("bg_text_4", TF, None, (-120, 6, 240, 32, text(24, BROWN, "center", True))),
], display=None)

FORMATION = [CONTINUAL_SKILL, HEAD_NUM_BAR, PLAYER_SP]
