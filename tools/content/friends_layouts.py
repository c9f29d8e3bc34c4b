"""The layouts of the friends screen (friendNewUIMC) and its rows (friendNewBarMC), the player info pop-up
(friendNewInfoUIMC), the hero tip (friendNewTipsUIMC), and, as data for the friend news, the first friend
system's screen, rows, menu and news list. Written like layout_table.py's tables.

The friends screen's origin is its centre; the info pop-up slides out to the left of bg_bg1 into a strip 318
wide, so its own origin is the strip's left edge at the screen's centre line. The list anchor holds a list of
473 x 400; rows are 470 x 100."""
from layout_table import BTN, CBTN, CIMG, IBTN, IMG, LP, S9, TABS, TF, CREAM, GOLD, GREEN, WHITE, Layout, h, text

ROW_WIDTH, ROW_HEIGHT = 470, 100

FRIENDS = Layout("friendNewUIMC", "centre", [
    ("bg_sp", IMG, h(("imageName", "bg_sp")), (-222, 206, 360, 40)),
    ("btn_getSp", BTN, h(("buttonType", "greenButton"), ("label", "领取")), (196, 208, 120, 60)),
    ("backButton", CBTN, h(("typeName", "back2")), (276, -300, 48, 48)),
    ("spRecoverPiont", LP, None, (-212, 214, 340, 24)),
    ("pointFriendList", LP, None, (-210, -218, 0, 0)),
    ("num_100", TF, None, (100, 260, 48, 28, dict(text(18, CREAM, "right"), text="100"))),
    ("TabButtonList", TABS, h(("imageSkin", "tabButton1"), ("direction", "horizontal"),
                              ("dataProvider", ["nearby", "friend"])), (-222, -292, 300, 60)),
    ("btn_FindFri", BTN, h(("buttonType", "redButton"), ("label", "查找好友")), (-200, 212, 180, 64)),
    ("num_0", TF, None, (-232, 260, 40, 28, dict(text(18, CREAM, "left"), text="0"))),
    ("bg_carve", IMG, h(("imageName", "bg_carve")), (-222, 248, 360, 12)),
    ("btn_refresh", BTN, h(("buttonType", "greenButton"), ("label", "刷新")), (110, 212, 180, 64)),
    ("bg_bg1", S9, h(("imageSkin", "9s_0")), (-240, -310, 570, 620)),
    ("but_tips", BTN, h(("buttonType", "defaultValue"), ("label", "")), (146, 204, 44, 44)),
    ("bg_bg2", S9, h(("imageSkin", "9s_1")), (-222, -228, 534, 420)),
    ("num_50", TF, None, (-62, 260, 40, 28, dict(text(18, CREAM, "center"), text="50"))),
    ("friendNum", TF, None, (100, -280, 160, 40, text(24, GOLD, "right", True))),
])

FRIEND_BAR = Layout("friendNewBarMC", "row", [
    ("btn_praise", IBTN, h(("imageType", "praise")), (292, 18, 72, 64)),
    ("bg_VipLV", S9, h(("imageSkin", "9s_numBg")), (108, 56, 90, 30)),
    ("bg_level", CIMG, h(("imageName", "levelBg")), (62, 62, 36, 30)),
    ("pointHead", LP, None, (12, 10, 80, 80)),
    ("text_friendName", TF, None, (108, 14, 180, 34, text(24, GOLD, "left", True))),
    ("text_VipLV", TF, None, (108, 58, 90, 26, text(18, CREAM, "center"))),
    ("txtLevel", TF, None, (62, 64, 36, 26, text(18, WHITE, "center", True))),
    ("bg_imageBG", S9, h(("imageSkin", "9s_3")), (0, 0, ROW_WIDTH, ROW_HEIGHT)),
    ("btn_addFriend", BTN, h(("buttonType", "greenButton"), ("label", "添加好友")), (300, 20, 156, 60)),
    ("btn_rob", IBTN, h(("imageType", "rob")), (380, 18, 72, 64)),
])

FRIEND_INFO = Layout("friendNewInfoUIMC", "row", [
    ("pointMatrix", LP, None, (20, -210, 0, 0)),
    ("fightingNum", TF, None, (134, -276, 170, 40, text(28, GREEN, "left", True))),
    ("fighting", TF, None, (24, -272, 110, 36, text(24, GOLD, "left", True))),
    ("btn_delFriend", BTN, h(("buttonType", "greenButton"), ("label", "删除好友")), (20, 206, 140, 60)),
    ("btn_compare", BTN, h(("buttonType", "redButton"), ("label", "切磋")), (170, 206, 140, 60)),
    ("bg_Bg2", S9, h(("imageSkin", "9s_1")), (14, -220, 302, 400)),
    ("bg_bg1", S9, h(("imageSkin", "9s_0")), (0, -300, 330, 600)),
    ("btn_addFriend", BTN, h(("buttonType", "greenButton"), ("label", "添加好友")), (95, 206, 140, 60)),
])

FRIEND_TIPS = Layout("friendNewTipsUIMC", "row", [
    ("fighting", TF, None, (16, 110, 90, 30, text(20, CREAM, "left"))),
    ("fightingNum", TF, None, (106, 106, 150, 36, text(26, GREEN, "left", True))),
    ("img_Rankmax", CIMG, h(("imageName", "equipRank1")), (18, 56, 60, 30)),
    ("img_look", CIMG, h(("imageName", "bubbleTag0")), (248, 126, 20, 20)),
    ("nameText", TF, None, (16, 12, 170, 32, text(24, GOLD, "left", True))),
    ("img_Rank", CIMG, h(("imageName", "nameRank1")), (196, 10, 66, 32)),
    ("starPoint", LP, None, (90, 58, 0, 0)),
    ("bg_Rank", S9, h(("imageSkin", "9s_numBg")), (14, 54, 252, 34)),
    ("bg_Tips", S9, h(("imageSkin", "touchTipsBox")), (0, 0, 280, 160)),
])

# The first friend system's screens: data for the friend news, which reads them by these names.
OLD_FRIENDS = Layout("FriendUIMC", "row", [
    ("friendMCPoint", LP, None, (14, 72, 0, 0)),
    ("txtNewNumtext", TF, None, (540, 4, 40, 24, text(18, WHITE, "center", True))),
    ("messageButton", IBTN, h(("imageType", "message")), (300, 8, 120, 56)),
    ("closeButton", IBTN, h(("imageType", "friendUIClose")), (1080, 8, 56, 56)),
    ("attackNewsButton", IBTN, h(("imageType", "attackNews")), (450, 8, 120, 56)),
    ("aboutManButton", IBTN, h(("imageType", "aboutPeople")), (150, 8, 120, 56)),
    ("txtMessageNumtext", TF, None, (390, 4, 40, 24, text(18, WHITE, "center", True))),
    ("friendBg", LP, None, (0, 0, 0, 0)),
    ("myFriendButton", IBTN, h(("imageType", "friend")), (20, 8, 120, 56)),
])

# A card of the row: portrait on top, then name, sex and level, and the server.
OLD_FRIEND_BAR = Layout("FriendBarUIMC", "row", [
    ("addFriendbutton", IBTN, h(("imageType", "addpoint")), (71, 30, 76, 76)),
    ("friendBarImage", LP, None, (0, 0, 0, 0)),
    ("txtLevelText", TF, None, (112, 158, 60, 28, text(20, CREAM, "left"))),
    ("faceImage", LP, None, (52, 14, 0, 0)),
    ("sexPoint", LP, None, (34, 160, 0, 0)),
    ("levelPoint", LP, None, (70, 162, 0, 0)),
    ("txtSeverText", TF, None, (8, 194, 184, 28, text(20, CREAM, "center"))),
    ("txtNameText", TF, None, (8, 122, 184, 30, text(22, GOLD, "center", True))),
])

OLD_FRIEND_MENU = Layout("FriendMenuUIMC", "row", [
    ("buttonPoint", LP, None, (10, 10, 0, 0)),
    ("bgImage", LP, None, (0, 0, 0, 0)),
])

RECEIVE_ADD_FRIEND = Layout("ReceiveAddFriendMC", "row", [
    ("okButton", CBTN, h(("typeName", "confirm")), (330, 24, 56, 56)),
    ("txtLevelText", TF, None, (150, 48, 80, 28, text(20, CREAM))),
    ("faceImage", LP, None, (10, 8, 0, 0)),
    ("sexPoint", LP, None, (96, 12, 0, 0)),
    ("addFriendBarPoint", LP, None, (0, 0, 0, 0)),
    ("txtNameText", TF, None, (130, 10, 180, 30, text(22, GOLD, "left", True))),
    ("sexImage", LP, None, (96, 12, 0, 0)),
    ("levelPoint", LP, None, (96, 48, 0, 0)),
    ("noButton", CBTN, h(("typeName", "cancel")), (396, 24, 56, 56)),
])

# The row's buttons were stored with the style "normalButton", which the common skins
# (ui/common/CommonComponentManager.cpp) do not define: a button of it would be drawn with no skin at all, so
# the two take the green skin every other collect button wears.
PRESENT_SP = Layout("PresentSpMC", "row", [
    ("txtRemark", TF, None, (12, 12, 280, 60, text(20, CREAM))),
    ("buttonFetch", BTN, h(("buttonType", "greenButton"), ("label", "领取")), (300, 18, 150, 56)),
    ("buttonPresent", BTN, h(("buttonType", "greenButton"), ("label", "领取并回赠")), (300, 18, 150, 56)),
])

NEWS_LIST = Layout("NewsListUIMC", "centre", [
    ("newsListbg", LP, None, (-300, -260, 0, 0)),
    ("listPoint", LP, None, (-280, -240, 0, 0)),
])


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document())
            for layout in (FRIENDS, FRIEND_BAR, FRIEND_INFO, FRIEND_TIPS, OLD_FRIENDS, OLD_FRIEND_BAR,
                           OLD_FRIEND_MENU, RECEIVE_ADD_FRIEND, PRESENT_SP, NEWS_LIST)]
