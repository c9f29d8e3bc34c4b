"""The world map and the elite stages: the world map screen (VoskWorldMapUIMC) with its area title at the top,
the arrows at the sides, the pictures of the shown area and its neighbours across the middle and the elite list
along the bottom; one level-map gate row (VoskTollGateMC), one elite row (EliteBarUIMC) and the elite pop-up
(EliteUIMC) with the battlefield, its fifteen enemy places, the five award slots and the three actions.

The world map's atlas (ui/worldMap/worldMap) holds the two scrolling background strips, the gate and row
markers and the enemy place mark; each area's picture is its own texture (ui/worldMap/wmNN). Nothing here
writes words."""
import math

from art import Canvas, solid, vertical
from window_shapes import fitted
from layout_table import BTN, CBTN, CIMG, ICON, IMG, LP, S3, S9, TF, Layout, icon_slot, h, hbar
from layout_table import BROWN, CREAM, GOLD, WHITE, text

UI_RES = "ui/worldMap/worldMap"
AREA_CODES = ["wm%02d" % n for n in range(1, 9)]
AREA_SIZE = (420, 300)

WORLD_MAP = Layout("VoskWorldMapUIMC", "stage", [
    ("pointList", LP, None, (136, 436, 0, 0)),
    ("pointPre", LP, None, (250, 250, 0, 0)),
    ("pointNextArena", LP, None, (902, 250, 0, 0)),
    ("txtNum", TF, None, (470, 708, 212, 30, text(22, WHITE, "center"))),
    ("pointListBg2", S9, h(("imageSkin", "9s_1")), (128, 432, 896, 316)),
    ("cmdClose", CBTN, h(("typeName", "back2")), (1068, 8, 76, 76)),
    ("areaName", TF, None, (436, 24, 280, 36, text(28, CREAM, "center", True))),
    ("titleBg", CIMG, h(("imageName", "titleBg")), (426, 10, 300, 64)),
    ("numBg", S9, h(("imageSkin", "9s_5")), (460, 700, 232, 44)),
    ("rightImg", CIMG, h(("imageName", "arrowUp")), (1092, 230, 48, 48)),
    ("pointListBg", S9, h(("imageSkin", "9s_0")), (116, 420, 920, 340)),
    ("leftImg", CIMG, h(("imageName", "arrowDown")), (60, 230, 48, 48)),
    ("pointCurrArena", LP, None, (576, 250, 0, 0)),
    ("pointNext2Arena", LP, None, (1042, 250, 0, 0)),
    ("pointPre2", LP, None, (110, 250, 0, 0)),
])

GATE_ICON_FLAGS = icon_slot(lockDrag=True, autoShowAnchorageBg=False, hideRankBg=True)

TOLL_GATE = Layout("VoskTollGateMC", "row", [
    ("txt", TF, None, (120, 18, 150, 64, text(22, CREAM))),
    ("imgMark", IMG, h(("imageName", "mark")), (236, 4, 40, 40)),
    ("scale9Image", S9, h(("imageSkin", "9s_3")), (0, 0, 280, 120)),
    ("txtTime", TF, None, (120, 84, 150, 28, text(20, GOLD))),
    ("iconBag", ICON, GATE_ICON_FLAGS, (12, 10, 100, 100)),
    ("imgNew", IMG, h(("imageName", "newArea")), (4, 4, 60, 30)),
])

ELITE_BAR = Layout("EliteBarUIMC", "row", [
    ("img_mask", S9, h(("imageSkin", "9s_3")), (0, 0, 210, 300)),
    ("bg_9s_3", S9, h(("imageSkin", "9s_3")), (0, 0, 210, 300)),
    ("img_lock", CIMG, h(("imageName", "lock")), (75, 110, 60, 60)),
    ("txt_name", TF, None, (10, 236, 190, 40, text(24, CREAM, "center", True))),
    ("imgNew", IMG, h(("imageName", "newArea")), (6, 6, 60, 30)),
])

ELITE_ICON_FLAGS = icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False)
POS = h(("imageName", "position"))
NUM = h(("imageSkin", "9s_numBg"))

ELITE = Layout("EliteUIMC", "centre", [
    ("txtMatrix", TF, None),
    ("itemIcon1", ICON, dict(ELITE_ICON_FLAGS)),
    ("btnClear", BTN, h(("buttonType", "redButton"), ("label", "扫荡"))),
    ("txtSpCostTip", TF, None),
    ("bg_map", S9, dict(NUM)),
    ("bg_nameTitle", S3, hbar("3s_0")),
    ("btnEnter", BTN, h(("buttonType", "redButton"), ("label", "进入"))),
    ("posBehind0", IMG, dict(POS)),
    ("__id2_", S9, dict(NUM)),
    ("posBehind1", IMG, dict(POS)),
    ("posFront4", IMG, dict(POS)),
    ("backButton", CBTN, h(("typeName", "back2"))),
    ("__id3_", S9, dict(NUM)),
    ("posBehind2", IMG, dict(POS)),
    ("__id0_", S9, dict(NUM)),
    ("posBehind3", IMG, dict(POS)),
    ("posFront2", IMG, dict(POS)),
    ("txtGainItems", TF, None),
    ("__id1_", S9, dict(NUM)),
    ("txtClearCoins", TF, None),
    ("posFront3", IMG, dict(POS)),
    ("posBehind4", IMG, dict(POS)),
    ("posFront0", IMG, dict(POS)),
    ("txtActName", TF, None),
    ("bg_bg", S9, h(("imageSkin", "9s_0"))),
    ("txtClearCoinsTips", TF, None),
    ("posFront1", IMG, dict(POS)),
    ("pointMap", LP, None),
    ("bg_Line", S3, hbar("line")),
    ("__id4_", CIMG, h(("imageName", "sp"))),
    ("posCenter0", IMG, dict(POS)),
    ("txtSpCost", TF, None),
    ("__id5_", CIMG, h(("imageName", "clearCoin"))),
    ("posCenter1", IMG, dict(POS)),
    ("but_clearTen", BTN, h(("buttonType", "greenButton"), ("label", "扫荡十次"))),
    ("posCenter2", IMG, dict(POS)),
    ("itemIcon4", ICON, dict(ELITE_ICON_FLAGS)),
    ("posCenter3", IMG, dict(POS)),
    ("bg_bg1", S9, h(("imageSkin", "9s_4"))),
    ("posCenter4", IMG, dict(POS)),
    ("itemIcon2", ICON, dict(ELITE_ICON_FLAGS)),
    ("itemIcon3", ICON, dict(ELITE_ICON_FLAGS)),
    ("itemIcon0", ICON, dict(ELITE_ICON_FLAGS)),
], dict({
    "bg_bg": (-540, -360, 1080, 720),
    "bg_bg1": (-520, -340, 1040, 680),
    "bg_nameTitle": (-200, -330, 400, 56),
    "txtActName": (-190, -320, 380, 36, text(28, CREAM, "center", True)),
    "bg_map": (-500, -262, 810, 340),
    "pointMap": (-488, -252, 0, 0),
    "txtMatrix": (-488, -252, 200, 30, text(22, GOLD)),
    "backButton": (452, -352, 76, 76),
    "txtSpCostTip": (330, -250, 170, 30, text(22, BROWN, "left", True)),
    "__id0_": (330, -214, 170, 40),
    "__id4_": (334, -212, 36, 36),
    "txtSpCost": (374, -210, 120, 30, text(22, WHITE, "center")),
    "txtClearCoinsTips": (330, -160, 170, 30, text(22, BROWN, "left", True)),
    "__id1_": (330, -124, 170, 40),
    "__id5_": (334, -122, 36, 36),
    "txtClearCoins": (374, -120, 120, 30, text(22, WHITE, "center")),
    "__id2_": (330, -60, 170, 40),
    "__id3_": (330, -10, 170, 40),
    "bg_Line": (-500, 92, 1000, 12),
    "txtGainItems": (-500, 112, 300, 30, text(22, BROWN, "left", True)),
    "btnEnter": (330, 40, 170, 64),
    "btnClear": (-200, 250, 180, 64),
    "but_clearTen": (40, 250, 200, 64),
}, **{"itemIcon%d" % i: (-500 + i * 130, 148, 100, 100) for i in range(5)},
   **{"pos%s%d" % (row, i): (x0 + i % 2 * 24, -110 + i * 34, 60, 30)
      for row, x0 in (("Front", -250), ("Center", -100), ("Behind", 50)) for i in range(5)}))

LAYOUTS = [WORLD_MAP, TOLL_GATE, ELITE_BAR, ELITE]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]


# --- art -------------------------------------------------------------------------------------------------------

STRIP_H = 384


def strip(width, sky, ground, hills, alpha):
    """A background strip that tiles side by side: hills along a horizon, their ends meeting."""
    c = Canvas(width, STRIP_H)
    if sky is not None:
        c.rrect(0, 0, width, STRIP_H, 0, vertical(sky, ground, 0, STRIP_H))
    for i in range(hills):
        cx = (i + 0.5) * width / hills
        c.ellipse(cx, STRIP_H * 0.9, width / hills * 0.7, STRIP_H * 0.35, solid(0x2E4A3A, alpha))
    return c


def place_mark():
    c = Canvas(60, 30)
    c.ellipse(30, 15, 28, 13, solid(0x000000, 0.35))
    c.ellipse(30, 15, 22, 9, solid(0xF6E2A6, 0.45))
    return c


def gate_mark():
    c = Canvas(40, 40)
    c.polygon([(20, 38), (6, 16), (20, 2), (34, 16)], vertical(0xFFE070, 0xC07820, 2, 38))
    c.ellipse(20, 16, 6, 6, solid(0xFFFFFF, 0.7))
    return c


def new_mark():
    c = Canvas(60, 30)
    c.rrect(0, 0, 60, 30, 8, vertical(0xF05A3A, 0xA02818, 0, 30))
    c.polygon([(30, 5), (35, 14), (45, 15), (37, 21), (40, 28), (30, 23), (20, 28), (23, 21), (15, 15), (25, 14)],
              solid(0xFFF2A0))
    return c


def frames():
    return [
        ("bg1", 1024, STRIP_H, lambda: strip(1024, 0x6A8EC0, 0xA8C8A0, 4, 0.55)),
        ("bg2", 1024, STRIP_H, lambda: strip(1024, None, None, 7, 0.8)),
        ("position", 60, 30, place_mark),
        ("mark", 40, 40, gate_mark),
        ("newArea", 60, 30, new_mark),
    ]


AREA_COLOURS = [(0x78B050, 0x3A6A2A), (0x9A9488, 0x5C5850), (0xD8C070, 0x9A7A3A), (0x5A9AC8, 0x2A5A8A),
                (0xC86A3A, 0x7A3418), (0x8A6AB8, 0x4A3478), (0xE0E8F0, 0x8898A8), (0x6A4A3A, 0x2A1A14)]


def area_picture(n):
    """An island of the world: a rounded land with a rim, a few hills and a river."""
    top, bottom = AREA_COLOURS[n]
    w, hgt = AREA_SIZE
    c = Canvas(w, hgt)
    c.ellipse(w / 2, hgt / 2 + 12, w / 2 - 6, hgt / 2 - 16, solid(0x10202C, 0.5))
    c.ellipse(w / 2, hgt / 2, w / 2 - 10, hgt / 2 - 24, vertical(top, bottom, 20, hgt - 20))
    for i in range(3):
        a = i * 2.1 + n
        c.ellipse(w / 2 + math.cos(a) * 90, hgt / 2 + math.sin(a) * 50, 46, 26, solid(0xFFFFFF, 0.18))
    c.strokes([("seg", 60, hgt / 2 + 40, w / 2, hgt / 2 + 10), ("seg", w / 2, hgt / 2 + 10, w - 70, hgt / 2 - 30)],
              8, solid(0x4A8AD8, 0.8))
    return c


def atlases():
    """(resource path without the extension, size, frames) of the world map's atlas and the area pictures."""
    made = frames()
    out = [(UI_RES, fitted(made), made)]
    for n, code in enumerate(AREA_CODES):
        picture = [(code, AREA_SIZE[0], AREA_SIZE[1], lambda n=n: area_picture(n))]
        out.append(("ui/worldMap/" + code, fitted(picture), picture))
    return out


def effect_rows():
    """The finger hint of a row, the glow of each area picture and the marks of a new gate, on the shared effect
    atlases."""
    def glow(code, res, frames, step, scale, alpha, pivot):
        return {"effectCode": code, "pivotX": pivot, "pivotY": pivot, "effectImages": [{
            "textureRes": res, "blendMode": "add",
            "frameTimePoint": [{"timeMS": i * step, "timeLimit": step, "frame": i} for i in range(frames - 1)] +
                              [{"timeMS": (frames - 1) * step, "frame": frames - 1}],
            "transTimePoint": [{"timeMS": 0, "timeLimit": frames * step, "scaleX": scale, "scaleY": scale,
                                "alpha": alpha},
                               {"timeMS": frames * step, "scaleX": scale, "scaleY": scale, "alpha": alpha}]}]}
    rows = [glow("ui000", "effect/orb.atf", 2, 200, 1.4, 1.0, 16)]
    rows += [glow("WORDMAP_EFFCODE_%d" % i, "effect/sparkle.atf", 2, 300 + 40 * i, 2.0, 0.7, 24) for i in range(8)]
    rows += [glow("act_currentstep_effCode01", "effect/aura.atf", 2, 300, 1.4, 0.7, 48),
             glow("act_currentstep_effCode02", "effect/spark.atf", 4, 120, 1.0, 0.8, 24)]
    return rows
