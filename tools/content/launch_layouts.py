"""The layouts of the server-launch events window (OpenServerUIMC), its event tabs (OpenServerListBarMC) and
its award rows (OpenServerItemMC), written like layout_table.py's tables.

The window is centred, 1000 x 655: the tab strip across the top (typelistPoint, the list 980 wide with its
tabs padded 55 in), the description on the left (the window places it at -468, -163, 287 wide) over the
countdown plate, and the title over the row list on the right (pointList, 627 x 455). A tab is 110 x 120: the 100 icon slot over its label. A row is 620 x
120: three award slots, the title above them and the claim button at the right end."""
from layout_table import BTN, CBTN, CIMG, ICON, IMG, LP, S3, S9, TF, Layout, h, hbar, text, NO_POSITION, CREAM, \
    GOLD, BROWN

SLOT = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
         ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", True))

OPEN_SERVER = Layout("OpenServerUIMC", "centre", [
    ("pointList", LP, None),
    ("consumerGift", S9, h(("imageSkin", "9s_0"))),
    ("typelistPoint", LP, None),
    ("__id0_", S9, h(("imageSkin", "9s_4"))),
    ("txt_time", TF, None),
    ("__id1_", S3, hbar("3s_0")),
    ("cmdClose", CBTN, h(("typeName", "back2"))),
    ("bg_bg1", IMG, h(("imageName", "bg"))),
    ("txtDeyName", TF, None),
    ("pointContent", LP, None),
], {
    # The tabs stand along the top (the list's 55 of padding above them), the description on the window's
    # own ground at the left with the countdown plate under it, the title and the rows at the right.
    "consumerGift": (-500, -300, 1000, 655),
    "typelistPoint": (-490, -355, 0, 0),
    "__id0_": (-484, 190, 310, 44),
    "txt_time": (-478, 196, 298, 32, text(20, BROWN, "center", True)),
    "__id1_": (-160, -175, 645, 44),
    "txtDeyName": (-150, -171, 625, 36, text(26, GOLD, "center", True)),
    "bg_bg1": (-160, -125, 645, 470),
    "pointList": (-151, -118, 0, 0),
    "pointContent": (-468, -163, 0, 0),
    "cmdClose": (452, -322, 48, 48),
})

LIST_BAR = Layout("OpenServerListBarMC", "row", [
    ("iconAnch", ICON, dict(SLOT, hideRankBg=True)),
    ("txtName", TF, None),
    ("bg_9s", S9, h(("imageSkin", "9s_numBg"))),
], {
    "bg_9s": (0, 0, 110, 120),
    "iconAnch": (5, 0, 100, 100),
    "txtName": (-10, 94, 130, 26, text(20, CREAM, "center", True)),
})

ITEM = Layout("OpenServerItemMC", "row", [
    ("bag0", ICON, dict(SLOT, hideRankBg=False)),
    ("bag1", ICON, dict(SLOT, hideRankBg=False)),
    ("imageFetch", CIMG, h(("imageName", "fetched"))),
    ("cmdDraw", BTN, h(("buttonType", "redButton"), ("label", "领奖"))),
    ("bag2", ICON, dict(SLOT, hideRankBg=False)),
    ("txtTitle", TF, None),
    ("bgBox", S9, h(("imageSkin", "9s_3"))),
], {
    "bgBox": (0, 0, 620, 124),
    "txtTitle": (14, 4, 420, 30, text(22, CREAM, "left", True)),
    "bag0": (14, 32, 100, 100),
    "bag1": (114, 32, 100, 100),
    "bag2": (214, 32, 100, 100),
    "cmdDraw": (466, 40, 136, 60),
    "imageFetch": (470, 28, 120, 70),
})

LAYOUTS = [OPEN_SERVER, LIST_BAR, ITEM]


def documents():
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
