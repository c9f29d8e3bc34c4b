"""The layout of the gift-code dialog (ChangeCDKeyUIMC), written like layout_table.py's tables: the instruction
line in the title band, the input framed by its nine-slice and the two buttons below, centred on the stage. The
code is typed in cream: the input field is dark."""
from layout_table import BTN, INPUT, S3, S9, TF, Layout, h, hbar, text, CREAM

CHANGE_CDKEY = Layout("ChangeCDKeyUIMC", "centre", [
    ("bg_inputText", S9, h(("imageSkin", "9s_input")), (-200, -30, 400, 48)),
    ("__id2_", S3, hbar("3s_0"), (-170, -182, 340, 64)),
    ("txtKey", INPUT, h(("displayAsPassword", False), ("text", ""), ("maxChars", 30), ("prompt", ""),
                        ("bgAlpha", 0), ("inputTextColor", CREAM)), (-190, -24, 380, 38)),
    ("__id0_", S9, h(("imageSkin", "9s_0")), (-260, -150, 520, 300)),
    ("__id1_", S9, h(("imageSkin", "9s_1")), (-230, -56, 460, 96)),
    # The band would stand empty otherwise: the instruction is the dialog's title.
    ("txtDeyMake", TF, None, (-160, -167, 320, 34, text(24, CREAM, "center"))),
    ("cmdNo", BTN, h(("buttonType", "greenButton"), ("label", "取消")), (30, 56, 160, 64)),
    ("cmdKey", BTN, h(("buttonType", "redButton"), ("label", "确认")), (-190, 56, 160, 64)),
])


def documents():
    """(file name, text) of every layout document made here."""
    return [(CHANGE_CDKEY.cls + ".json", CHANGE_CDKEY.document())]
