"""The layouts of the server-launch events window (OpenServerUIMC), its event tabs (OpenServerListBarMC) and
its award rows (OpenServerItemMC), written like layout_table.py's tables.

The window is centred, 1000 x 655: the tab strip across the top (typelistPoint, the list 980 wide with its
tabs padded 55 in), the description on the left (the window places it at -468, -163, 287 wide) over the
countdown plate, and the title over the row list on the right (pointList, 627 x 455). A tab is 110 x 120: the
100 icon slot over its label. A row is 620 x 120: three award slots, the title above them and the
claim button at the right end."""
from layout_table import BTN, CBTN, CIMG, ICON, IMG, LP, S3, S9, TF, Layout, icon_slot, h, hbar, text, CREAM, \
    GOLD, BROWN

SLOT = icon_slot(lockDrag=True, autoShowAnchorageBg=True)

OPEN_SERVER = Layout("OpenServerUIMC", "centre", [
    ("pointList", LP, None, (-151, -118, 0, 0)),
    # The tabs stand on the window's top edge (the list's 55 of padding above them): the selected one grows
    # to 1.1 from its top left, and its label must still end above the title bar. The description lies on
    # the window's own ground at the left with the countdown plate under it, the title and the rows at the right.
    ("consumerGift", S9, h(("imageSkin", "9s_0")), (-500, -300, 1000, 655)),
    ("typelistPoint", LP, None, (-490, -375, 0, 0)),
    ("__id0_", S9, h(("imageSkin", "9s_4")), (-484, 190, 310, 44)),
    ("txt_time", TF, None, (-478, 196, 298, 32, text(20, BROWN, "center", True))),
    ("__id1_", S3, hbar("3s_0"), (-160, -175, 645, 44)),
    ("cmdClose", CBTN, h(("typeName", "back2")), (452, -322, 48, 48)),
    ("bg_bg1", IMG, h(("imageName", "bg")), (-160, -125, 645, 470)),
    ("txtDeyName", TF, None, (-150, -171, 625, 36, text(26, GOLD, "center", True))),
    ("pointContent", LP, None, (-468, -163, 0, 0)),
])

LIST_BAR = Layout("OpenServerListBarMC", "row", [
    ("iconAnch", ICON, dict(SLOT, hideRankBg=True), (5, 0, 100, 100)),
    # The label fits under the icon slot within the list's 120: the tab list clips at that height, grown to
    # 1.1 with the selected tab.
    ("txtName", TF, None, (-10, 100, 130, 20, text(17, CREAM, "center", True))),
    ("bg_9s", S9, h(("imageSkin", "9s_numBg")), (0, 0, 110, 120)),
])

ITEM = Layout("OpenServerItemMC", "row", [
    ("bag0", ICON, dict(SLOT, hideRankBg=False), (14, 32, 100, 100)),
    ("bag1", ICON, dict(SLOT, hideRankBg=False), (114, 32, 100, 100)),
    ("imageFetch", CIMG, h(("imageName", "fetched")), (470, 28, 120, 70)),
    ("cmdDraw", BTN, h(("buttonType", "redButton"), ("label", "领奖")), (466, 40, 136, 60)),
    ("bag2", ICON, dict(SLOT, hideRankBg=False), (214, 32, 100, 100)),
    ("txtTitle", TF, None, (14, 4, 420, 30, text(22, CREAM, "left", True))),
    ("bgBox", S9, h(("imageSkin", "9s_3")), (0, 0, 620, 124)),
])

LAYOUTS = [OPEN_SERVER, LIST_BAR, ITEM]


def documents():
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
