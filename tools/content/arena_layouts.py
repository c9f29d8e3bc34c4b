"""The arena's table (config/arenaConfig.inf, with the robots the world seeds its ladder with), the layouts of the
arena screen (ArenaUIMC), its opponent row (ArenaPlayerBarMC), the report pop-up (ArenaReportUIMC) and its row
(arenaReportbarUIMC), the player booth (RemotePlayerBoothUIMC) and the arena atlas. The list anchor holds a list
of 437 x 440; the report pop-up places its 1000 x 430 list at (-453, -165)."""
from layout_table import (BTN, CBTN, CIMG, HTML, IBTN, IMG, LP, S3, S9, TF, BROWN, CREAM, GOLD, Layout, h, hbar,
                            text)

UI_RES = "ui/arena/arena"
ROW_WIDTH, ROW_HEIGHT = 430, 84
REPORT_ROW_WIDTH, REPORT_ROW_HEIGHT = 900, 80

_ROBOTS = ["铁壁", "疾风", "寒星", "烈火", "孤狼", "青竹", "流云", "落雷", "白羽", "墨影",
           "金刚", "紫电", "玄武", "朱雀", "苍鹰", "沧海", "飞雪", "山岚", "夜歌", "晨曦"]


def arena_config():
    ranks = len(_ROBOTS) + 30
    return {
        "challengeNum": 5, "openArenaLevel": 1, "maxBuyTimes": 3, "buyNumCost": [10, 20, 50],
        "cdTime": 600, "cdTimeCost": 10, "winGainCoin": 20,
        "gainGolds": [max(100, 5000 - 100 * r) for r in range(ranks)],
        "gainCoins": [max(5, 100 - 2 * r) for r in range(ranks)],
        "gainExps": [max(10, 500 - 10 * r) for r in range(ranks)],
        "robots": [{"name": name, "level": max(1, 30 - i), "head": i % 9} for i, name in enumerate(_ROBOTS)],
    }


TABLES = {"arenaConfig": arena_config}

ARENA = Layout("ArenaUIMC", "centre", [
    ("txtRankText", TF, None, (-340, 128, 120, 40, text(30, GOLD, "left", True))),
    ("bg_moneyBg1", CIMG, h(("imageName", "coinIcon")), (316, 192, 36, 36)),
    ("txtRankTip", TF, None, (-500, 132, 150, 34, text(22, BROWN, "left", True))),
    ("txtCountTime", TF, None, (70, 240, 300, 30, text(20, CREAM, "left"))),
    ("bg_bugGold", S3, h(("imageSkin", "3s_numberBg"), ("direction", "horizontal")), (356, 192, 70, 36)),
    ("txtOnceTip", TF, None, (-500, 272, 170, 34, text(22, BROWN, "left", True))),
    ("bg_scrollBg", S9, h(("imageSkin", "9s_1")), (60, -290, 460, 470)),
    ("pointTitleInfo", LP, None, (0, -346, 0, 0)),
    ("txtFetchTime", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0x502D0D),
                             ("text", "")), (-510, 226, 540, 34)),
    ("buyButton", BTN, h(("buttonType", "greenButton"), ("label", "购买")), (430, 184, 90, 52)),
    ("btnExchange", BTN, h(("buttonType", "redButton"), ("label", "   兑换")), (-80, 262, 110, 52)),
    ("backButton", CBTN, h(("typeName", "back2")), (484, -336, 48, 48)),
    ("txtOnceCoin", TF, None, (-316, 272, 132, 32, text(22, CREAM, "center"))),
    ("txtLeftTimes", TF, None, (226, 194, 72, 32, text(22, CREAM, "center"))),
    ("bg_integral", CIMG, h(("imageName", "integral")), (-160, 178, 36, 36)),
    # Challenges left, the price of one more, the cool-down and the reports under the list.
    ("txtLeftTimesTip", TF, None, (70, 194, 150, 34, text(22, CREAM, "left", True))),
    ("bg_gold", CIMG, h(("imageName", "glod1")), (-360, 178, 36, 36)),
    ("bg_integralNum", S9, h(("imageSkin", "9s_numBg")), (-120, 178, 140, 36)),
    ("txtCanFetch", TF, None, (-500, 180, 170, 34, text(22, BROWN, "left", True))),
    ("btnReport", BTN, h(("buttonType", "redButton"), ("label", "战报")), (410, 262, 110, 52)),
    ("txtGoldText", TF, None, (360, 194, 62, 32, text(22, CREAM, "center"))),
    ("txtIntegral", TF, None, (-116, 180, 132, 32, text(22, CREAM, "center"))),
    # The frame, its title bar and the back button.
    ("bg_bg", S9, h(("imageSkin", "9s_0")), (-540, -350, 1080, 700)),
    ("integralBtnImg", CIMG, h(("imageName", "integral")), (-120, 272, 36, 36)),
    ("pointCommonList", LP, None, (72, -280, 0, 0)),
    # The own rank and the reward below the pedestals.
    ("bg_rank", S9, h(("imageSkin", "9s_4")), (-520, 120, 560, 200)),
    ("bg_IntegralOnce", S9, h(("imageSkin", "9s_numBg")), (-320, 270, 140, 36)),
    ("pointPlayer2", LP, None, (-60, -100, 0, 0)),
    ("refreshButton", BTN, h(("buttonType", "greenButton"), ("label", "刷新")), (290, 262, 110, 52)),
    ("bg_integralOnce", CIMG, h(("imageName", "integral")), (-360, 270, 36, 36)),
    ("bg_leftTimes", S9, h(("imageSkin", "9s_numBg")), (222, 192, 80, 36)),
    ("playerMCPoint", LP, None, (-240, 60, 0, 0)),
    ("receivePrizeButton", BTN, h(("buttonType", "greenButton"), ("label", "领取")), (-180, 226, 110, 52)),
    # The pedestals on the left, the opponent list on the right.
    ("bg_123", S9, h(("imageSkin", "9s_1")), (-520, -290, 560, 400)),
    ("pointPlayer0", LP, None, (-240, -140, 0, 0)),
    ("pointPlayer1", LP, None, (-420, -100, 0, 0)),
    ("txtPrizeGoldText", TF, None, (-316, 180, 132, 32, text(22, CREAM, "center"))),
    ("bg_goldNum", S9, h(("imageSkin", "9s_numBg")), (-320, 178, 140, 36)),
    ("bg_rankTitle", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (-200, -382, 400, 72)),
])

ARENA_BAR = Layout("ArenaPlayerBarMC", "row", [
    ("txtScore", TF, None, (172, 46, 160, 28, text(18, CREAM, "left"))),
    ("bg_level", CIMG, h(("imageName", "levelBg")), (130, 54, 40, 26)),
    ("txtRank", TF, None, (0, 22, 76, 40, text(28, GOLD, "center", True))),
    ("pointHead", LP, None, (76, 2, 80, 80)),
    ("btn_charge", IBTN, h(("imageType", "chargeButton")), (344, 6, 76, 72)),
    ("imageBG", S9, h(("imageSkin", "9s_3")), (0, 0, ROW_WIDTH, ROW_HEIGHT)),
    ("txtName", TF, None, (166, 8, 170, 32, text(22, GOLD, "left", True))),
    ("rankImage", IMG, h(("imageName", "1st")), (10, 14, 56, 56)),
    ("txtLevel", TF, None, (130, 56, 40, 22, text(16, CREAM, "center"))),
    ("bg_score", S9, h(("imageSkin", "9s_numBg")), (166, 44, 170, 32)),
])

REPORT = Layout("ArenaReportUIMC", "centre", [
    ("pointList", LP, None, (-453, -165, 0, 0)),
    ("goBlack", CBTN, h(("typeName", "back2")), (448, -236, 48, 48)),
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-510, -250, 1020, 500)),
    ("Bg_3", S3, hbar("3s_0"), (-190, -282, 380, 72)),
    ("bg_1", S9, h(("imageSkin", "9s_1")), (-480, -185, 960, 410)),
    ("tltleTex", TF, None, (-170, -266, 340, 40, text(26, CREAM, "center", True))),
])

REPORT_BAR = Layout("arenaReportbarUIMC", "row", [
    ("txtTime", TF, None, (14, 22, 130, 36, text(20, CREAM, "left"))),
    ("reportInfo", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 20), ("fontColor", 0x5B2D2D),
                           ("text", "")), (150, 8, 580, 64)),
    ("bg_3", S9, h(("imageSkin", "9s_3")), (0, 0, REPORT_ROW_WIDTH, REPORT_ROW_HEIGHT)),
    ("checkRob", BTN, h(("buttonType", "greenButton"), ("label", "查看战斗")), (742, 14, 144, 52)),
])

BOOTH = Layout("RemotePlayerBoothUIMC", "row", [
    # The hero stands on the anchor; the rank medal goes just below it, the name plate under the medal.
    ("imgBG", CIMG, h(("imageName", "arenaImagebg")), (-80, -190, 160, 220)),
    ("txtName", TF, None, (-74, 56, 112, 30, text(18, GOLD, "center", True))),
    ("txtPrompt", TF, None, (-66, -184, 132, 26, text(16, CREAM, "center"))),
    ("pointRoleModel", LP, None, (0, 0, 0, 0)),
    ("txtLevel", TF, None, (36, 56, 40, 30, text(16, CREAM, "center"))),
    ("imgPromptBG", S9, h(("imageSkin", "9s_numBg")), (-70, -186, 140, 30)),
    ("imgNameBG", CIMG, h(("imageName", "nameTitleBG")), (-80, 54, 160, 34)),
])


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (ARENA, ARENA_BAR, REPORT, REPORT_BAR, BOOTH)]
