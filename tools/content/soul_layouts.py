"""The layouts of the soul screen (SoulBoxUIMC) and its soul-equip cell (SoulEquipBarUIMC), written like
layout_table.py's tables, and the screen's atlas ui/soulUI/soulUI.atf (the lit and the empty star).

The screen is shown where the stage begins: the soul's panel on the left (level, stars, the experience bar, the
eight attributes, the feed and its cost), the rank tabs, the soul-equip list (two cells a row, from listPoint)
and the leader hero (rolePoint) on the right. A cell is 142 x 150. The rank tabs stand out left of the list, wide
enough that the layout's caption offset (-74) puts each caption on its own tab."""
from art import Canvas, solid, vertical
from gains_art import attribute_icon
from ui_art import GOLD_DARK, GOLD_LIGHT, INK
from layout_table import (BTN, CBTN, CIMG, FLA, ICON, IMG, LP, S3, S9, TABS, TF, Layout, icon_slot, h, hbar, text,
                            CREAM, GOLD, GREEN)

RES = "ui/soulUI/soulUI"
# The attributes in two columns of four: (id, column, row).
ATTRS = [(170, 0, 0), (300, 1, 0), (140, 0, 1), (143, 1, 1), (200, 0, 2), (220, 1, 2), (180, 0, 3), (160, 1, 3)]
STAR_X, STAR_Y, STAR_GAP = 186, 150, 52


def box_rows():
    rows = [
        ("__id0_", S9, h(("imageSkin", "9s_0")), (60, 44, 1032, 680)),
        ("__id1_", S9, h(("imageSkin", "9s_1")), (80, 64, 440, 640)),
        ("__id2_", S9, h(("imageSkin", "9s_3")), (640, 64, 432, 640)),
        ("__id3_", S3, hbar("3s_0"), (100, 76, 400, 44)),
        ("__id4_", S3, hbar("line"), (100, 268, 400, 6)),
        ("__id15_", S3, hbar("3s_numberBg"), (196, 618, 90, 36)),
        ("__id16_", CIMG, h(("imageName", "nameBg")), (820, 76, 240, 44)),
        ("__id17_", CIMG, h(("imageName", "wingIcon")), (160, 620, 32, 32)),
        ("__id18_", S3, hbar("3s_numberBg"), (342, 618, 86, 36)),
        ("__id19_", CIMG, h(("imageName", "coinIcon")), (308, 620, 32, 32)),
    ]
    for i, name in enumerate(["__id5_", "__id6_", "__id7_", "__id20_"]):
        rows.append((name, CIMG, h(("imageName", "attrBg")), (100, 290 + 74 * i, 400, 66)))
    icons = {140: "__id10_", 143: "__id11_", 200: "__id12_", 220: "__id13_", 180: "__id14_", 160: "__id21_",
             170: "__id8_", 300: "__id9_"}
    for attr, col, row in ATTRS:
        x, y = 112 + 200 * col, 306 + 74 * row
        rows.append((icons[attr], CIMG, h(("imageName", "Attribute_%d" % attr)), (x, y, 34, 34)))
        rows.append(("txtDey%d" % attr, TF, None, (x + 38, y + 2, 70, 30, text(18, CREAM, "left"))))
        rows.append(("txt%d" % attr, TF, None, (x + 108, y + 2, 80, 30, text(18, GREEN, "left"))))
    rows += [
        ("cmdClose", CBTN, h(("typeName", "back2")), (1062, 30, 48, 48)),
        ("listPoint", LP, None, (760, 132, 0, 0)),
        ("progressBar", FLA, h(("imageSkin", "ProgressBar_blue")), (110, 226, 380, 24)),
        ("rolePoint", LP, None, (580, 640, 0, 0)),
        ("tabBar", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                           ("dataProvider", ["all", "first", "second", "third", "fourth", "fifth"]),
                           ("spacex", -74)), (530, 124, 228, 402)),
        ("txtExpend", TF, None, (100, 622, 56, 30, text(18, CREAM, "right"))),
        ("txtOr", TF, None, (286, 622, 20, 30, text(18, CREAM, "center"))),
        ("txtSoulExp", TF, None, (110, 224, 380, 28, text(18, CREAM, "center", True))),
        ("txtSoulLevel_attr", TF, None, (100, 82, 400, 34, text(26, GOLD, "center", True))),
        ("txtSoulName", TF, None, (820, 82, 240, 34, text(24, GOLD, "center", True))),
        ("txtSoulUpCoinCost", TF, None, (342, 622, 86, 30, text(18, CREAM, "center"))),
        ("txtSoulUpItemCost", TF, None, (196, 622, 90, 30, text(18, CREAM, "center"))),
        ("upgradeSoulButton", BTN, h(("buttonType", "greenButton"), ("label", "提升")), (432, 610, 80, 52)),
    ]
    for i in range(5):
        rows.append(("imageStar%d" % i, IMG, h(("imageName", "star")), (STAR_X + STAR_GAP * i, STAR_Y, 44, 44)))
        rows.append(("imageStar_%d" % i, IMG, h(("imageName", "star_")), (STAR_X + STAR_GAP * i, STAR_Y, 44, 44)))
    return sorted(rows, key=lambda r: r[0].lower())


SOUL_BOX = Layout("SoulBoxUIMC", "stage", box_rows())

SOUL_EQUIP_BAR = Layout("SoulEquipBarUIMC", "row", [
    ("imageBG", S9, h(("imageSkin", "9s_3")), (0, 0, 142, 150)),
    ("soulItemIcon", ICON, icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False), (21, 10, 100, 100)),
    ("fragmentBar", FLA, h(("imageSkin", "ProgressBar_blue")), (12, 116, 118, 22)),
    ("txtFragment", TF, None, (12, 114, 118, 26, text(16, CREAM, "center", True))),
    ("imageUsing", CIMG, h(("imageName", "using")), (86, 4, 52, 52)),
    ("imageControl", BTN, h(("buttonType", "scrollBarQuadButton"), ("label", "装备")), (21, 108, 100, 38)),
])

LAYOUTS = [SOUL_BOX, SOUL_EQUIP_BAR]


def wing_icon(size):
    """The soul's currency: a pale violet wing of three vanes in an ink outline."""
    c = Canvas(size, size)
    s = size / 32
    vanes = [[(4, 8), (28, 4), (26, 12), (6, 14)], [(6, 13), (26, 12), (22, 20), (8, 19)],
             [(8, 18), (22, 20), (17, 27), (10, 24)]]
    for points in vanes:
        c.polygon([(x * s, y * s) for x, y in points], solid(INK))
    for points, (top, bottom) in zip(vanes, [(0xF0E4FF, 0xB89AE8), (0xD8C4F8, 0x9A7AD8), (0xC0A8F0, 0x7A5AC0)]):
        inner = [(x * s + (1.2 if x < 16 else -1.2) * s, y * s + (1.0 if y < 12 else -1.0) * s) for x, y in points]
        c.polygon(inner, vertical(top, bottom, 0, size))
    c.ellipse(6 * s, 14 * s, 3.5 * s, 3.5 * s, solid(INK))
    c.ellipse(6 * s, 14 * s, 2.2 * s, 2.2 * s, vertical(GOLD_LIGHT, GOLD_DARK, 11 * s, 17 * s))
    return c


def common_frames():
    """Frames of the common atlas the soul screen names that no other screen draws."""
    return [("Attribute_160", 34, 34, lambda: attribute_icon(34, 0x2EA89A)),
            ("wingIcon", 32, 32, lambda: wing_icon(32))]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]


def star(size, lit):
    c = Canvas(size, size)
    s = size
    import math
    points = []
    for i in range(10):
        r = s * (0.46 if i % 2 == 0 else 0.2)
        a = math.radians(-90 + 36 * i)
        points.append((s / 2 + r * math.cos(a), s / 2 + 2 + r * math.sin(a)))
    if lit:
        c.polygon(points, solid(0x5A3A10))
        inner = [(s / 2 + (x - s / 2) * 0.86, s / 2 + 2 + (y - s / 2 - 2) * 0.86) for x, y in points]
        c.polygon(inner, vertical(0xFFF2A0, 0xE0A020, 0, s))
    else:
        c.polygon(points, solid(0x2A2430, 0.9))
        inner = [(s / 2 + (x - s / 2) * 0.8, s / 2 + 2 + (y - s / 2 - 2) * 0.8) for x, y in points]
        c.polygon(inner, solid(0x4A4456, 0.9))
    return c


def frames():
    return [("star", 44, 44, lambda: star(44, True)), ("star_", 44, 44, lambda: star(44, False))]


def atlases(fitted):
    made = frames()
    return [(RES, fitted(made), made)]
