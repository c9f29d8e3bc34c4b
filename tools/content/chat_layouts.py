"""The layouts of the chat button and window, the emoticon pictures and the plot dialogs, in
layout_table.py's table form."""
from layout_table import IMG, S9, S3, IBTN, CBTN, BTN, HTML, SCROLL, TABS, TF, LP, CREAM, BROWN, GOLD, text, h, Layout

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
