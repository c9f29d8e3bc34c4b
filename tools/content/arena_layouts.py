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
    ("txtRankText", TF, None),
    ("bg_moneyBg1", CIMG, h(("imageName", "coinIcon"))),
    ("txtRankTip", TF, None),
    ("txtCountTime", TF, None),
    ("bg_bugGold", S3, h(("imageSkin", "3s_numberBg"), ("direction", "horizontal"))),
    ("txtOnceTip", TF, None),
    ("bg_scrollBg", S9, h(("imageSkin", "9s_1"))),
    ("pointTitleInfo", LP, None),
    ("txtFetchTime", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0x502D0D),
                             ("text", ""))),
    ("buyButton", BTN, h(("buttonType", "greenButton"), ("label", "购买"))),
    ("btnExchange", BTN, h(("buttonType", "redButton"), ("label", "   兑换"))),
    ("backButton", CBTN, h(("typeName", "back2"))),
    ("txtOnceCoin", TF, None),
    ("txtLeftTimes", TF, None),
    ("bg_integral", CIMG, h(("imageName", "integral"))),
    ("txtLeftTimesTip", TF, None),
    ("bg_gold", CIMG, h(("imageName", "glod1"))),
    ("bg_integralNum", S9, h(("imageSkin", "9s_numBg"))),
    ("txtCanFetch", TF, None),
    ("btnReport", BTN, h(("buttonType", "redButton"), ("label", "战报"))),
    ("txtGoldText", TF, None),
    ("txtIntegral", TF, None),
    ("bg_bg", S9, h(("imageSkin", "9s_0"))),
    ("integralBtnImg", CIMG, h(("imageName", "integral"))),
    ("pointCommonList", LP, None),
    ("bg_rank", S9, h(("imageSkin", "9s_4"))),
    ("bg_IntegralOnce", S9, h(("imageSkin", "9s_numBg"))),
    ("pointPlayer2", LP, None),
    ("refreshButton", BTN, h(("buttonType", "greenButton"), ("label", "刷新"))),
    ("bg_integralOnce", CIMG, h(("imageName", "integral"))),
    ("bg_leftTimes", S9, h(("imageSkin", "9s_numBg"))),
    ("playerMCPoint", LP, None),
    ("receivePrizeButton", BTN, h(("buttonType", "greenButton"), ("label", "领取"))),
    ("bg_123", S9, h(("imageSkin", "9s_1"))),
    ("pointPlayer0", LP, None),
    ("pointPlayer1", LP, None),
    ("txtPrizeGoldText", TF, None),
    ("bg_goldNum", S9, h(("imageSkin", "9s_numBg"))),
    ("bg_rankTitle", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal"))),
], {
    # The frame, its title bar and the back button.
    "bg_bg": (-540, -350, 1080, 700),
    "bg_rankTitle": (-200, -382, 400, 72),
    "pointTitleInfo": (0, -346, 0, 0),
    "backButton": (484, -336, 48, 48),
    # The pedestals on the left, the opponent list on the right.
    "bg_123": (-520, -290, 560, 400),
    "pointPlayer0": (-240, -140, 0, 0),
    "pointPlayer1": (-420, -100, 0, 0),
    "pointPlayer2": (-60, -100, 0, 0),
    "playerMCPoint": (-240, 60, 0, 0),
    "bg_scrollBg": (60, -290, 460, 470),
    "pointCommonList": (72, -280, 0, 0),
    # The own rank and the reward below the pedestals.
    "bg_rank": (-520, 120, 560, 200),
    "txtRankTip": (-500, 132, 150, 34, text(22, BROWN, "left", True)),
    "txtRankText": (-340, 128, 120, 40, text(30, GOLD, "left", True)),
    "txtCanFetch": (-500, 180, 170, 34, text(22, BROWN, "left", True)),
    "bg_goldNum": (-320, 178, 140, 36),
    "bg_gold": (-360, 178, 36, 36),
    "txtPrizeGoldText": (-316, 180, 132, 32, text(22, CREAM, "center")),
    "bg_integralNum": (-120, 178, 140, 36),
    "bg_integral": (-160, 178, 36, 36),
    "txtIntegral": (-116, 180, 132, 32, text(22, CREAM, "center")),
    "txtFetchTime": (-510, 226, 540, 34),
    "txtOnceTip": (-500, 272, 170, 34, text(22, BROWN, "left", True)),
    "bg_IntegralOnce": (-320, 270, 140, 36),
    "bg_integralOnce": (-360, 270, 36, 36),
    "txtOnceCoin": (-316, 272, 132, 32, text(22, CREAM, "center")),
    "integralBtnImg": (-120, 272, 36, 36),
    "btnExchange": (-80, 262, 110, 52),
    "receivePrizeButton": (-180, 226, 110, 52),
    # Challenges left, the price of one more, the cool-down and the reports under the list.
    "txtLeftTimesTip": (70, 194, 150, 34, text(22, CREAM, "left", True)),
    "bg_leftTimes": (222, 192, 80, 36),
    "txtLeftTimes": (226, 194, 72, 32, text(22, CREAM, "center")),
    "bg_moneyBg1": (316, 192, 36, 36),
    "bg_bugGold": (356, 192, 70, 36),
    "txtGoldText": (360, 194, 62, 32, text(22, CREAM, "center")),
    "buyButton": (430, 184, 90, 52),
    "txtCountTime": (70, 240, 300, 30, text(20, CREAM, "left")),
    "refreshButton": (290, 262, 110, 52),
    "btnReport": (410, 262, 110, 52),
})

ARENA_BAR = Layout("ArenaPlayerBarMC", "row", [
    ("txtScore", TF, None),
    ("bg_level", CIMG, h(("imageName", "levelBg"))),
    ("txtRank", TF, None),
    ("pointHead", LP, None),
    ("btn_charge", IBTN, h(("imageType", "chargeButton"))),
    ("imageBG", S9, h(("imageSkin", "9s_3"))),
    ("txtName", TF, None),
    ("rankImage", IMG, h(("imageName", "1st"))),
    ("txtLevel", TF, None),
    ("bg_score", S9, h(("imageSkin", "9s_numBg"))),
], {
    "imageBG": (0, 0, ROW_WIDTH, ROW_HEIGHT),
    "rankImage": (10, 14, 56, 56),
    "txtRank": (0, 22, 76, 40, text(28, GOLD, "center", True)),
    "pointHead": (76, 2, 80, 80),
    "bg_level": (130, 54, 40, 26),
    "txtLevel": (130, 56, 40, 22, text(16, CREAM, "center")),
    "txtName": (166, 8, 170, 32, text(22, GOLD, "left", True)),
    "bg_score": (166, 44, 170, 32),
    "txtScore": (172, 46, 160, 28, text(18, CREAM, "left")),
    "btn_charge": (344, 6, 76, 72),
})

REPORT = Layout("ArenaReportUIMC", "centre", [
    ("pointList", LP, None),
    ("goBlack", CBTN, h(("typeName", "back2"))),
    ("bg_0", S9, h(("imageSkin", "9s_0"))),
    ("Bg_3", S3, hbar("3s_0")),
    ("bg_1", S9, h(("imageSkin", "9s_1"))),
    ("tltleTex", TF, None),
], {
    "bg_0": (-510, -250, 1020, 500),
    "Bg_3": (-190, -282, 380, 72),
    "tltleTex": (-170, -266, 340, 40, text(26, CREAM, "center", True)),
    "goBlack": (448, -236, 48, 48),
    "bg_1": (-480, -185, 960, 410),
    "pointList": (-453, -165, 0, 0),
})

REPORT_BAR = Layout("arenaReportbarUIMC", "row", [
    ("txtTime", TF, None),
    ("reportInfo", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 20), ("fontColor", 0x5B2D2D),
                           ("text", ""))),
    ("bg_3", S9, h(("imageSkin", "9s_3"))),
    ("checkRob", BTN, h(("buttonType", "greenButton"), ("label", "查看战斗"))),
], {
    "bg_3": (0, 0, REPORT_ROW_WIDTH, REPORT_ROW_HEIGHT),
    "txtTime": (14, 22, 130, 36, text(20, CREAM, "left")),
    "reportInfo": (150, 8, 580, 64),
    "checkRob": (742, 14, 144, 52),
})

BOOTH = Layout("RemotePlayerBoothUIMC", "row", [
    ("imgBG", CIMG, h(("imageName", "arenaImagebg"))),
    ("txtName", TF, None),
    ("txtPrompt", TF, None),
    ("pointRoleModel", LP, None),
    ("txtLevel", TF, None),
    ("imgPromptBG", S9, h(("imageSkin", "9s_numBg"))),
    ("imgNameBG", CIMG, h(("imageName", "nameTitleBG"))),
], {
    # The hero stands on the anchor; the rank medal goes just below it, the name plate under the medal.
    "imgBG": (-80, -190, 160, 220),
    "pointRoleModel": (0, 0, 0, 0),
    "imgNameBG": (-80, 54, 160, 34),
    "txtName": (-74, 56, 112, 30, text(18, GOLD, "center", True)),
    "txtLevel": (36, 56, 40, 30, text(16, CREAM, "center")),
    "imgPromptBG": (-70, -186, 140, 30),
    "txtPrompt": (-66, -184, 132, 26, text(16, CREAM, "center")),
})


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (ARENA, ARENA_BAR, REPORT, REPORT_BAR, BOOTH)]
