"""The layouts of the friends screen (friendNewUIMC) and its rows (friendNewBarMC), the player info pop-up
(friendNewInfoUIMC), the hero tip (friendNewTipsUIMC), and, as data for the friend news, the first friend
system's screen, rows, menu and news list. Written like layout_table.py's tables.

The friends screen's origin is its centre; the info pop-up slides out to the left of bg_bg1 into a strip 318
wide, so its own origin is the strip's left edge at the screen's centre line. The list anchor holds a list of
473 x 400; rows are 470 x 100."""
from layout_table import BTN, CBTN, CIMG, IBTN, IMG, LP, S9, TABS, TF, CREAM, GOLD, GREEN, WHITE, Layout, h, text

ROW_WIDTH, ROW_HEIGHT = 470, 100

FRIENDS = Layout("friendNewUIMC", "centre", [
    ("bg_sp", IMG, h(("imageName", "bg_sp"))),
    ("btn_getSp", BTN, h(("buttonType", "greenButton"), ("label", "领取"))),
    ("backButton", CBTN, h(("typeName", "back2"))),
    ("spRecoverPiont", LP, None),
    ("pointFriendList", LP, None),
    ("num_100", TF, None),
    ("TabButtonList", TABS, h(("imageSkin", "tabButton1"), ("direction", "horizontal"),
                              ("dataProvider", ["nearby", "friend"]))),
    ("btn_FindFri", BTN, h(("buttonType", "redButton"), ("label", "查找好友"))),
    ("num_0", TF, None),
    ("bg_carve", IMG, h(("imageName", "bg_carve"))),
    ("btn_refresh", BTN, h(("buttonType", "greenButton"), ("label", "刷新"))),
    ("bg_bg1", S9, h(("imageSkin", "9s_0"))),
    ("but_tips", BTN, h(("buttonType", "defaultValue"), ("label", ""))),
    ("bg_bg2", S9, h(("imageSkin", "9s_1"))),
    ("num_50", TF, None),
    ("friendNum", TF, None),
], {
    "bg_bg1": (-240, -310, 570, 620),
    "bg_bg2": (-222, -228, 534, 420),
    "TabButtonList": (-222, -292, 300, 60),
    "backButton": (276, -300, 48, 48),
    "friendNum": (100, -280, 160, 40, text(24, GOLD, "right", True)),
    "pointFriendList": (-210, -218, 0, 0),
    "bg_sp": (-222, 206, 360, 40),
    "spRecoverPiont": (-212, 214, 340, 24),
    "bg_carve": (-222, 248, 360, 12),
    "num_0": (-232, 260, 40, 28, dict(text(18, CREAM, "left"), text="0")),
    "num_50": (-62, 260, 40, 28, dict(text(18, CREAM, "center"), text="50")),
    "num_100": (100, 260, 48, 28, dict(text(18, CREAM, "right"), text="100")),
    "but_tips": (146, 204, 44, 44),
    "btn_getSp": (196, 208, 120, 60),
    "btn_FindFri": (-200, 212, 180, 64),
    "btn_refresh": (110, 212, 180, 64),
})

FRIEND_BAR = Layout("friendNewBarMC", "row", [
    ("btn_praise", IBTN, h(("imageType", "praise"))),
    ("bg_VipLV", S9, h(("imageSkin", "9s_numBg"))),
    ("bg_level", CIMG, h(("imageName", "levelBg"))),
    ("pointHead", LP, None),
    ("text_friendName", TF, None),
    ("text_VipLV", TF, None),
    ("txtLevel", TF, None),
    ("bg_imageBG", S9, h(("imageSkin", "9s_3"))),
    ("btn_addFriend", BTN, h(("buttonType", "greenButton"), ("label", "添加好友"))),
    ("btn_rob", IBTN, h(("imageType", "rob"))),
], {
    "bg_imageBG": (0, 0, ROW_WIDTH, ROW_HEIGHT),
    "pointHead": (12, 10, 80, 80),
    "bg_level": (62, 62, 36, 30),
    "txtLevel": (62, 64, 36, 26, text(18, WHITE, "center", True)),
    "text_friendName": (108, 14, 180, 34, text(24, GOLD, "left", True)),
    "bg_VipLV": (108, 56, 90, 30),
    "text_VipLV": (108, 58, 90, 26, text(18, CREAM, "center")),
    "btn_praise": (292, 18, 72, 64),
    "btn_rob": (380, 18, 72, 64),
    "btn_addFriend": (300, 20, 156, 60),
})

FRIEND_INFO = Layout("friendNewInfoUIMC", "row", [
    ("pointMatrix", LP, None),
    ("fightingNum", TF, None),
    ("fighting", TF, None),
    ("btn_delFriend", BTN, h(("buttonType", "greenButton"), ("label", "删除好友"))),
    ("btn_compare", BTN, h(("buttonType", "redButton"), ("label", "切磋"))),
    ("bg_Bg2", S9, h(("imageSkin", "9s_1"))),
    ("bg_bg1", S9, h(("imageSkin", "9s_0"))),
    ("btn_addFriend", BTN, h(("buttonType", "greenButton"), ("label", "添加好友"))),
], {
    "bg_bg1": (0, -300, 330, 600),
    "bg_Bg2": (14, -220, 302, 400),
    "fighting": (24, -272, 110, 36, text(24, GOLD, "left", True)),
    "fightingNum": (134, -276, 170, 40, text(28, GREEN, "left", True)),
    "pointMatrix": (20, -210, 0, 0),
    "btn_delFriend": (20, 206, 140, 60),
    "btn_compare": (170, 206, 140, 60),
    "btn_addFriend": (95, 206, 140, 60),
})

FRIEND_TIPS = Layout("friendNewTipsUIMC", "row", [
    ("fighting", TF, None),
    ("fightingNum", TF, None),
    ("img_Rankmax", CIMG, h(("imageName", "equipRank1"))),
    ("img_look", CIMG, h(("imageName", "bubbleTag0"))),
    ("nameText", TF, None),
    ("img_Rank", CIMG, h(("imageName", "nameRank1"))),
    ("starPoint", LP, None),
    ("bg_Rank", S9, h(("imageSkin", "9s_numBg"))),
    ("bg_Tips", S9, h(("imageSkin", "touchTipsBox"))),
], {
    "bg_Tips": (0, 0, 280, 160),
    "nameText": (16, 12, 170, 32, text(24, GOLD, "left", True)),
    "img_Rank": (196, 10, 66, 32),
    "bg_Rank": (14, 54, 252, 34),
    "img_Rankmax": (18, 56, 60, 30),
    "starPoint": (90, 58, 0, 0),
    "img_look": (248, 126, 20, 20),
    "fighting": (16, 110, 90, 30, text(20, CREAM, "left")),
    "fightingNum": (106, 106, 150, 36, text(26, GREEN, "left", True)),
})

# The first friend system's screens: data for the friend news, which reads them by these names.
OLD_FRIENDS = Layout("FriendUIMC", "row", [
    ("friendMCPoint", LP, None),
    ("txtNewNumtext", TF, None),
    ("messageButton", IBTN, h(("imageType", "message"))),
    ("closeButton", IBTN, h(("imageType", "friendUIClose"))),
    ("attackNewsButton", IBTN, h(("imageType", "attackNews"))),
    ("aboutManButton", IBTN, h(("imageType", "aboutPeople"))),
    ("txtMessageNumtext", TF, None),
    ("friendBg", LP, None),
    ("myFriendButton", IBTN, h(("imageType", "friend"))),
], {
    "friendBg": (0, 0, 0, 0),
    "friendMCPoint": (14, 72, 0, 0),
    "myFriendButton": (20, 8, 120, 56),
    "aboutManButton": (150, 8, 120, 56),
    "messageButton": (300, 8, 120, 56),
    "attackNewsButton": (450, 8, 120, 56),
    "closeButton": (1080, 8, 56, 56),
    "txtMessageNumtext": (390, 4, 40, 24, text(18, WHITE, "center", True)),
    "txtNewNumtext": (540, 4, 40, 24, text(18, WHITE, "center", True)),
})

# A card of the row: portrait on top, then name, sex and level, and the server.
OLD_FRIEND_BAR = Layout("FriendBarUIMC", "row", [
    ("addFriendbutton", IBTN, h(("imageType", "addpoint"))),
    ("friendBarImage", LP, None),
    ("txtLevelText", TF, None),
    ("faceImage", LP, None),
    ("sexPoint", LP, None),
    ("levelPoint", LP, None),
    ("txtSeverText", TF, None),
    ("txtNameText", TF, None),
], {
    "friendBarImage": (0, 0, 0, 0),
    "faceImage": (52, 14, 0, 0),
    "sexPoint": (34, 160, 0, 0),
    "levelPoint": (70, 162, 0, 0),
    "txtNameText": (8, 122, 184, 30, text(22, GOLD, "center", True)),
    "txtLevelText": (112, 158, 60, 28, text(20, CREAM, "left")),
    "txtSeverText": (8, 194, 184, 28, text(20, CREAM, "center")),
    "addFriendbutton": (71, 30, 76, 76),
})

OLD_FRIEND_MENU = Layout("FriendMenuUIMC", "row", [
    ("buttonPoint", LP, None),
    ("bgImage", LP, None),
], {"bgImage": (0, 0, 0, 0), "buttonPoint": (10, 10, 0, 0)})

RECEIVE_ADD_FRIEND = Layout("ReceiveAddFriendMC", "row", [
    ("okButton", CBTN, h(("typeName", "confirm"))),
    ("txtLevelText", TF, None),
    ("faceImage", LP, None),
    ("sexPoint", LP, None),
    ("addFriendBarPoint", LP, None),
    ("txtNameText", TF, None),
    ("sexImage", LP, None),
    ("levelPoint", LP, None),
    ("noButton", CBTN, h(("typeName", "cancel"))),
], {
    "addFriendBarPoint": (0, 0, 0, 0),
    "faceImage": (10, 8, 0, 0),
    "sexImage": (96, 12, 0, 0),
    "sexPoint": (96, 12, 0, 0),
    "levelPoint": (96, 48, 0, 0),
    "txtNameText": (130, 10, 180, 30, text(22, GOLD, "left", True)),
    "txtLevelText": (150, 48, 80, 28, text(20, CREAM)),
    "okButton": (330, 24, 56, 56),
    "noButton": (396, 24, 56, 56),
})

# The row's buttons were stored with the style "normalButton", which the common skins
# (ui/common/CommonComponentManager.cpp) do not define: a button of it would be drawn with no skin at all, so
# the two take the green skin every other collect button wears.
PRESENT_SP = Layout("PresentSpMC", "row", [
    ("txtRemark", TF, None),
    ("buttonFetch", BTN, h(("buttonType", "greenButton"), ("label", "领取"))),
    ("buttonPresent", BTN, h(("buttonType", "greenButton"), ("label", "领取并回赠"))),
], {
    "txtRemark": (12, 12, 280, 60, text(20, CREAM)),
    "buttonFetch": (300, 18, 150, 56),
    "buttonPresent": (300, 18, 150, 56),
})

NEWS_LIST = Layout("NewsListUIMC", "centre", [
    ("newsListbg", LP, None),
    ("listPoint", LP, None),
], {"newsListbg": (-300, -260, 0, 0), "listPoint": (-280, -240, 0, 0)})


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document())
            for layout in (FRIENDS, FRIEND_BAR, FRIEND_INFO, FRIEND_TIPS, OLD_FRIENDS, OLD_FRIEND_BAR,
                           OLD_FRIEND_MENU, RECEIVE_ADD_FRIEND, PRESENT_SP, NEWS_LIST)]
