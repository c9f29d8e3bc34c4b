"""The layouts of the chat button and window, the emoticon pictures and the plot dialogs, in
layout_table.py's table form."""
from layout_table import IMG, S9, S3, IBTN, CBTN, BTN, HTML, SCROLL, TABS, TF, LP, CREAM, BROWN, GOLD, text, h, Layout

CHAT_BTN = Layout("ChatBtnUIMC", "stage", [
    ("txt_show", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0xE2D5A8),
                         ("text", "")), (116, 618, 336, 40)),
    ("chatBtn", IBTN, h(("imageType", "chatButton")), (48, 598, 64, 64)),
    # Low in the corner: the town's building labels end above the bar.
    ("bg_9s_9", S9, h(("imageSkin", "9s_numBg1")), (54, 620, 404, 36)),
])

CHAT = Layout("ChatUIMC", "centre", [
    ("buttonClose", CBTN, h(("typeName", "back2")), (398, -306, 48, 48)),
    ("btn_send", BTN, h(("buttonType", "greenButton"), ("label", "发送")), (300, 206, 140, 72)),
    ("chat_time_msg", TF, None, (-40, 162, 480, 28, text(20, CREAM))),
    ("bg_9s_0", S9, h(("imageSkin", "9s_0")), (-460, -320, 920, 640)),
    ("tabBar", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"), ("dataProvider", ["ALL", "gonghui"]),
                       ("spacex", 0)), (-440, -270, 140, 128)),
    ("bg_9s_1", S9, h(("imageSkin", "9s_1")), (-290, -280, 730, 430)),
    ("bg_9s_3", S9, h(("imageSkin", "9s_input")), (-290, 210, 500, 64)),
    ("smileyBtn", IBTN, h(("imageType", "smiley")), (222, 210, 64, 64)),
    ("bg_text_chat", TF, None, (-170, -336, 340, 38, text(28, GOLD, "center", True))),
    ("scTxt0", SCROLL, None, (-276, -266, 702, 402)),
    ("scTxt1", SCROLL, None, (-290, 212, 500, 40)),
    ("comm_point", LP, None, (-280, 222, 0, 0)),
    ("bg_3s_0", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (-190, -352, 380, 72)),
    ("chat_time", TF, None, (-290, 162, 240, 28, text(20, GOLD))),
])

# The fifteen emoticons in number order (0 to 14; typed "/a" to "/o"), and the picker's background: picture
# symbols, each drawn by the frame of its name in the chat atlas.
EMOTICONS = ["jAcid_smiley", "jCool_smiley", "jEyelash_smiley", "jGawp_smiley", "jGrin_smiley", "jHmm_smiley",
             "jHuh_smiley", "jKiss_smiley", "jLaugh_smiley", "jSad_smiley", "jShocked_smiley", "jUnhappy_smiley",
             "jWhat_smiley", "jWink_smiley", "jPebble_smiley"]
PICTURES = [Layout(name, "row", []) for name in EMOTICONS + ["smileyBg"]]

PLOT_DIALOG = Layout("PlotDialogUIMC", "stage", [
    ("txtDialogContent", TF, None, (72, 590, 1008, 140, text(26, CREAM))),
    ("txtRightSpName", TF, None, (886, 524, 220, 34, text(26, GOLD, "center", True))),
    ("plotBgImage", LP, None, (-4, 560, 0, 0)),
    ("touchImage", LP, None, (1084, 716, 0, 0)),
    ("leftNameImage", LP, None, (36, 516, 0, 0)),
    ("displayRightHead", LP, None, (868, 560, 0, 0)),
    ("displayLeftHead", LP, None, (284, 560, 0, 0)),
    ("rightNameImage", LP, None, (876, 516, 0, 0)),
    ("touchRoundImage", LP, None, (1080, 706, 0, 0)),
    ("txtLeftSpName", TF, None, (46, 524, 220, 34, text(26, GOLD, "center", True))),
])

BUBBLE_DIALOG = Layout("bubbleDialogUIMC", "row", [
    ("imgNextTag", IMG, h(("imageName", "nextTag")), (160, 36, 20, 16)),
    ("txtSpeakerContent", TF, None, (-118, -26, 290, 64, text(20, BROWN))),
    # Around the bubble's centre: the bubble frame is drawn centred on the box's origin at 1.3 (390 x 130).
    ("pointHeadIcon", LP, None, (-128, 14, 0, 0)),
    ("txtSpeakerName", TF, None, (-118, -56, 290, 28, text(22, BROWN, "left", True))),
])

CHAT_AND_PLOT = [CHAT_BTN, CHAT] + PICTURES + [PLOT_DIALOG, BUBBLE_DIALOG]
