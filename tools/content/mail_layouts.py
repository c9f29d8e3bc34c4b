"""The layouts of the mailbox (MailUIMC), its mail and interaction rows (MailBarUIMC, InteractBarUIMC) and the
mail pop-up (MailDetailUIMC), written like layout_table.py's tables. The mailbox's list anchor holds lists of
640 x 430; the detail window places its own scrolling text over the parchment, at (310, 190) of the window."""
from layout_table import (BTN, CBTN, CIMG, HTML, ICON, IMG, LP, S3, S9, TABS, TF, BROWN, CREAM, GOLD,
                            Layout, icon_slot, h, hbar, text)

# The list anchor's area in the mailbox, the rows' size.
LIST_WIDTH, LIST_HEIGHT = 640, 450
ROW_WIDTH, ROW_HEIGHT = 630, 104

MAIL = Layout("MailUIMC", "centre", [
    ("tabBtn", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"), ("dataProvider", ["recieve", "interact"]),
                       ("spacex", 0)), (-410, -220, 130, 128)),
    ("Bg_1", S9, h(("imageSkin", "9s_0")), (-430, -290, 860, 580)),
    ("mailRed", CIMG, h(("imageName", "redPoint")), (-296, -226, 18, 18)),
    ("Bg_2", S9, h(("imageSkin", "9s_1")), (-270, -230, 680, 490)),
    ("txtTitle", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 26), ("fontColor", 0xF6E0AB),
                         ("text", "")), (-170, -306, 340, 40)),
    ("Bg_3", S3, hbar("3s_0"), (-190, -322, 380, 72)),
    ("interactRed", CIMG, h(("imageName", "redPoint")), (-296, -162, 18, 18)),
    ("closeBtn", CBTN, h(("typeName", "back2")), (368, -276, 48, 48)),
    ("listPoint", LP, None, (-250, -210, 0, 0)),
])

MAIL_BAR = Layout("MailBarUIMC", "row", [
    ("itemicon", ICON, icon_slot(lockDrag=True, autoShowAnchorageBg=False, hideRankBg=False), (12, 12, 80, 80)),
    ("bg_titleTxt", TF, None, (108, 14, 330, 34, text(24, GOLD, "left", True))),
    ("bg_pic", IMG, h(("imageName", "mail")), (14, 24, 77, 56)),
    ("bg_sendUser", TF, None, (108, 58, 330, 30, text(20, CREAM))),
    ("bg_1", S9, h(("imageSkin", "9s_3")), (0, 0, ROW_WIDTH, ROW_HEIGHT)),
    ("bg_2", S9, h(("imageSkin", "9s_numBg")), (448, 56, 168, 34)),
    ("bg_txtDate", TF, None, (448, 16, 168, 30, text(20, CREAM, "center"))),
    ("bg_txtTime", TF, None, (448, 58, 168, 30, text(20, CREAM, "center"))),
])

# The row's plate was stored as "9s_3", which the common skin draws as a dark panel: the row's brown message
# text cannot be read on it, so the row keeps the light plate "9s_4" the mail rows wear.
INTERACT_BAR = Layout("InteractBarUIMC", "row", [
    ("bg_txt", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0x7F3E1A),
                       ("text", "")), (18, 10, 330, 84)),
    ("btn_agree", BTN, h(("buttonType", "greenButton"), ("label", "接受")), (360, 22, 124, 60)),
    ("btn_refuse", BTN, h(("buttonType", "redButton"), ("label", "拒绝")), (494, 22, 124, 60)),
    ("bg_1", S9, h(("imageSkin", "9s_4")), (0, 0, ROW_WIDTH, ROW_HEIGHT)),
])

_SLOT = icon_slot(icon_bg=True, lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False)

MAIL_DETAIL = Layout("MailDetailUIMC", "centre", [
    ("btn_get", BTN, h(("buttonType", "greenButton"), ("label", "领取")), (50, 260, 180, 64)),
    ("vb_diamondBg", CIMG, h(("imageName", "coinIcon")), (-250, 154, 36, 36)),
    ("vb_txtGold", TF, None, (-48, 156, 110, 32, text(22, BROWN))),
    ("vb_txtexp", TF, None, (112, 156, 110, 32, text(22, BROWN))),
    ("vb_txtGem", TF, None, (-208, 156, 110, 32, text(22, BROWN))),
    ("bg_title", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 30), ("fontColor", 0xF4E0AB),
                         ("text", "")), (-240, -318, 480, 44)),
    ("vb_icon4", ICON, dict(_SLOT), (70, 72, 70, 70)),
    ("vb_icon3", ICON, dict(_SLOT), (-10, 72, 70, 70)),
    ("vb_exp", CIMG, h(("imageName", "exp")), (70, 154, 36, 36)),
    ("vb_icon2", ICON, dict(_SLOT), (-90, 72, 70, 70)),
    ("bg_9s_5", S9, h(("imageSkin", "9s_5")), (-290, -330, 580, 660)),
    ("btn_delete", BTN, h(("buttonType", "redButton"), ("label", "删除")), (-230, 260, 180, 64)),
    ("vb_icon1", ICON, dict(_SLOT), (-170, 72, 70, 70)),
    ("bg_1", IMG, h(("imageName", "mailDi")), (-270, -268, 270, 520)),
    ("vb_icon0", ICON, dict(_SLOT), (-250, 72, 70, 70)),
    ("bg_2", IMG, h(("imageName", "mailDi")), (0, -268, 270, 520)),
    ("closeBtn", CBTN, h(("typeName", "back2")), (236, -316, 48, 48)),
    ("vb_line", S3, hbar("line"), (-250, 26, 500, 8)),
    ("vb_coin", CIMG, h(("imageName", "glod1")), (-90, 154, 36, 36)),
    ("vb_title", TF, None, (-250, 36, 200, 30, text(22, BROWN, "left", True))),
], display=["bg_9s_5", "bg_1", "bg_2", "bg_title", "vb_line", "vb_title", "vb_icon0", "vb_icon1", "vb_icon2",
            "vb_icon3", "vb_icon4", "vb_diamondBg", "vb_txtGem", "vb_coin", "vb_txtGold", "vb_exp", "vb_txtexp",
            "btn_delete", "btn_get", "closeBtn"])


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (MAIL, MAIL_BAR, INTERACT_BAR, MAIL_DETAIL)]
