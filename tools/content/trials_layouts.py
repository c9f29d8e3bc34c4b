"""The hero trials' content: the trial table (config/soulTempleConfig.inf), the layouts of the trial list, its
rows, the trial detail and the help pop-up, the trial atlas (ui/mercenaryCopy/MercenaryCopy: one hero picture
per trial named by its code, the position markers and the stamina mark) and the chest tip's atlas
(ui/chestItemTip/ChestItemTip: its plate). No frame writes words: captions come from the language pack."""
from art import Canvas, solid, vertical
from effect_art import frame_track
from formation_tables import NAMES
from ui_art import GOLD_DARK, GOLD_LIGHT, INK, plate, shade
from window_shapes import FACES, emblem, EMBLEMS, fitted, portrait_frame, sp_icon
from layout_table import (BTN, CBTN, CIMG, FLA, HTML, IBTN, ICON, IMG, LP, S3, S9, TABS, TF, Layout, icon_slot, h, hbar,
                            text, CREAM, GOLD, WHITE)

TRIAL_RES = "ui/mercenaryCopy/MercenaryCopy"
CHEST_RES = "ui/chestItemTip/ChestItemTip"
# One trial for each of the first six heroes.
CODES = list(range(1, 7))
WAVES = [{"monsters": ["slime", "slime"], "middleMonsters": ["wolf"]},
         {"monsters": ["wolf", "slime", "wolf"], "backMonsters": ["orc"]},
         {"monsters": ["orc", "wolf", "orc", "wolf", "orc"], "middleMonsters": ["slime"], "backMonsters": ["orc"]}]


def soul_temple():
    items = []
    for t in CODES:
        items.append({
            "copyCode": t, "copyName": NAMES[t - 1] + "试炼", "condition": {"playerLevelGE": 1},
            "difficultySetting": [
                {"needSpCost": 5, "needFinishedValue": 0, "monsterWave": 1},
                {"needSpCost": 6, "needFinishedValue": 100, "monsterWave": 2},
                {"needSpCost": 8, "needFinishedValue": 200, "monsterWave": 3},
                {"needSpCost": 10, "needFinishedValue": 300, "monsterWave": 3, "isDisabled": t % 2 == 0}],
            "totalFinishedValue": 400,
            # The last reward is a soul equip's fragment: a sweep's chests feed the soul too.
            "showAwardItems": {"potionRed": 2, "oreIron": 3, "potionBlue": 1, "sfSoulFrost": 1},
            "monsterCodes": WAVES,
        })
    return {"mercCopyItems": items, "restoreTimesEachDay": 3,
            "remark": "每位英雄都有自己的试炼。每天可挑战三次，贵宾等级越高次数越多。"
                      "挑战胜利提升进度与难度；达到贵宾等级后可扫荡已到达的波数，直接获得奖励。"}


TABLES = {"soulTempleConfig": soul_temple}

LIST = Layout("MercenaryCopyUIMC", "centre", [
    ("pointList", LP, None, (-450, -254, 0, 0)),
    ("backButton", CBTN, h(("typeName", "back2")), (512, -308, 48, 48)),
    ("tabBar", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                       ("dataProvider", ["all", "front", "middle", "behind"]), ("spacex", 0)), (-564, -250, 104, 300)),
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-572, -318, 1144, 666)),
    ("txtTitle", TF, None, (-150, -334, 300, 38, text(28, GOLD, "center", True))),
    ("bg_1", S9, h(("imageSkin", "9s_1")), (-458, -262, 1020, 538)),
    ("btn_ask", IBTN, h(("imageType", "askbtn")), (470, -306, 64, 64)),
    ("bg_2", S3, hbar("3s_0"), (-170, -350, 340, 70)),
])

BAR = Layout("MercenaryCopyBarUIMC", "row", [
    ("progressBar", FLA, h(("imageSkin", "ProgressBar_blue")), (150, 208, 170, 20)),
    ("txtName", TF, None, (10, 172, 230, 30, text(24, GOLD, "left", True))),
    ("txtTimes", TF, None, (10, 204, 150, 26, text(20, WHITE, "left"))),
    ("txtProgress", TF, None, (150, 206, 170, 24, text(18, WHITE, "center"))),
    ("nameRankImg", CIMG, h(("imageName", "nameRank0")), (246, 172, 66, 32)),
])

MARKERS = [("pos%s%d" % (row, i), IMG, h(("imageName", "position")))
           for row in ("Front", "Center", "Behind") for i in range(5)]
SLOTS = [("item%d" % k, ICON, icon_slot(icon_bg=True, lockDrag=True, autoShowAnchorageBg=False, hideRankBg=False))
         for k in range(7)]


def html():
    return h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0xFAE5B0), ("text", ""))


def detail_geometry():
    g = {
        "bg_bg": (-572, -318, 1144, 666),
        "bg_title": (-170, -350, 340, 70),
        "txtTitle": (-150, -334, 300, 38, text(28, GOLD, "center", True)),
        "backButton": (512, -308, 48, 48),
        "bg_1": (-552, -262, 620, 590),
        "bg_sprite": (-548, -258, 0, 0),
        "bg_line": (96, -120, 450, 8),
        "bg_line2": (96, 26, 450, 8),
        "bg_line3": (96, 196, 450, 8),
        "bg_sp": (210, -256, 110, 36), "__id0_": (176, -254, 32, 32),
        "txtSpTip": (90, -252, 84, 30, text(22, CREAM, "left")),
        "txtSp": (214, -252, 102, 30, text(22, WHITE, "center")),
        # Inside the panel, whose right edge is the screen's less a few pixels.
        "bg_times": (424, -256, 110, 36),
        "txtTimesTip": (318, -252, 104, 30, text(22, CREAM, "left")),
        "txtTimes": (428, -252, 102, 30, text(22, WHITE, "center")),
        "btnAddTimes": (536, -256, 36, 36),
        "bg_remark": (90, -210, 460, 80),
        "txtProgressBar": (100, -206, 440, 30, text(22, CREAM, "center")),
        "progressBar": (110, -168, 420, 24),
        "bg_current": (220, -100, 110, 36), "txtCurrentTip": (90, -96, 128, 30, text(22, CREAM, "left")),
        "txtCurrent": (220, -100, 110, 36),
        "bg_currentNum": (440, -100, 110, 36), "txtCurrentNumTip": (334, -96, 104, 30, text(22, CREAM, "left")),
        "txtCurrentNum": (440, -100, 110, 36),
        "bg_max": (220, -50, 110, 36), "txtMaxTip": (90, -46, 128, 30, text(22, CREAM, "left")),
        "txtMax": (220, -50, 110, 36),
        "bg_maxNum": (440, -50, 110, 36), "txtMaxNumTip": (334, -46, 104, 30, text(22, CREAM, "left")),
        "txtMaxNum": (440, -50, 110, 36),
        "bg_Items": (90, 40, 460, 150),
        "txtItems": (100, 46, 200, 30, text(22, CREAM, "left")),
        "btnEnter": (120, 220, 170, 64),
        "btnClear": (350, 220, 170, 64),
    }
    for k in range(7):
        g["item%d" % k] = (100 + 64 * k, 100, 60, 60)
    for r, row in enumerate(("Front", "Center", "Behind")):
        for i in range(5):
            # Rows stand left to right (front nearest the player's side), five deep top to bottom.
            g["pos%s%d" % (row, i)] = (-200 - 140 * r + 10 * i, -170 + 100 * i, 90, 40)
    return g


DETAIL_ROWS = [
    ("item5", ICON, SLOTS[5][2]), ("btnClear", BTN, h(("buttonType", "greenButton"), ("label", "扫荡"))),
    ("bg_sp", S9, h(("imageSkin", "9s_numBg"))), ("item6", ICON, SLOTS[6][2]),
    ("btnEnter", BTN, h(("buttonType", "redButton"), ("label", "进入"))), ("txtCurrentNum", HTML, html()),
    ("posBehind0", IMG, MARKERS[10][2]), ("bg_maxNum", S9, h(("imageSkin", "9s_numBg"))),
    ("posBehind1", IMG, MARKERS[11][2]), ("posFront4", IMG, MARKERS[4][2]), ("txtTimesTip", TF, None),
    ("txtItems", TF, None), ("backButton", CBTN, h(("typeName", "back2"))), ("txtMaxNum", HTML, html()),
    ("posBehind2", IMG, MARKERS[12][2]), ("txtSpTip", TF, None), ("txtMaxNumTip", TF, None),
    ("__id0_", CIMG, h(("imageName", "sp"))), ("posBehind3", IMG, MARKERS[13][2]), ("posFront2", IMG, MARKERS[2][2]),
    ("progressBar", FLA, h(("imageSkin", "ProgressBar_blue"))), ("posFront3", IMG, MARKERS[3][2]),
    ("posBehind4", IMG, MARKERS[14][2]), ("bg_line", S3, hbar("line")), ("bg_title", S3, hbar("3s_0")),
    ("bg_line2", S3, hbar("line")), ("posFront0", IMG, MARKERS[0][2]), ("bg_times", S9, h(("imageSkin", "9s_numBg"))),
    ("bg_line3", S3, hbar("line")), ("bg_max", S9, h(("imageSkin", "9s_numBg"))),
    ("bg_bg", S9, h(("imageSkin", "9s_0"))), ("posFront1", IMG, MARKERS[1][2]), ("txtCurrentTip", TF, None),
    ("bg_current", S9, h(("imageSkin", "9s_numBg"))), ("posCenter0", IMG, MARKERS[5][2]), ("txtTitle", TF, None),
    ("btnAddTimes", CBTN, h(("typeName", "add2"))), ("bg_currentNum", S9, h(("imageSkin", "9s_numBg"))),
    ("bg_1", S9, h(("imageSkin", "9s_4"))), ("posCenter1", IMG, MARKERS[6][2]), ("txtTimes", TF, None),
    ("posCenter2", IMG, MARKERS[7][2]), ("txtSp", TF, None), ("item0", ICON, SLOTS[0][2]),
    ("posCenter3", IMG, MARKERS[8][2]), ("item1", ICON, SLOTS[1][2]), ("bg_remark", S9, h(("imageSkin", "9s_numBg"))),
    ("posCenter4", IMG, MARKERS[9][2]), ("item2", ICON, SLOTS[2][2]), ("txtMaxTip", TF, None),
    ("bg_Items", S9, h(("imageSkin", "9s_numBg"))), ("txtProgressBar", TF, None), ("item3", ICON, SLOTS[3][2]),
    ("txtMax", HTML, html()), ("txtCurrentNumTip", TF, None), ("item4", ICON, SLOTS[4][2]),
    ("bg_sprite", LP, None), ("txtCurrent", HTML, html()),
]

DETAIL = Layout("MercenaryCopyDetailUIMC", "centre", DETAIL_ROWS, detail_geometry())

ASK = Layout("MercenaryCopyAskUIMC", "centre", [
    ("txtRemarkSprite", LP, None, (-495, -300, 0, 0)),
    ("backButton", CBTN, h(("typeName", "back2")), (466, -330, 48, 48)),
    ("bg_0", S9, h(("imageSkin", "9s_txtbg1")), (-520, -340, 1040, 700)),
    ("txtTitle", TF, None, (-150, -356, 300, 38, text(28, GOLD, "center", True))),
    ("bg_1", S3, hbar("3s_0"), (-170, -372, 340, 70)),
])

LAYOUTS = [LIST, BAR, DETAIL, ASK]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]


def hero_picture(t):
    """A trial's card: the hero's colour field in a gold frame with a figure."""
    faces = list(FACES.values())
    top, bottom = faces[(t - 1) % len(faces)]
    w, hgt = 320, 166
    c = portrait_frame(w, hgt, top, bottom)
    emblem(c, EMBLEMS["hero"], (w - 120) / 2, 14, 120, shade(top, 1.3))
    return c


def marker(w, hgt):
    """A stand for a monster: a flat ring on the ground."""
    c = Canvas(w, hgt)
    c.ellipse(w / 2, hgt / 2, w / 2 - 1, hgt / 2 - 1, solid(INK, 0.55))
    c.ellipse(w / 2, hgt / 2, w / 2 - 4, hgt / 2 - 4, vertical(GOLD_LIGHT, GOLD_DARK, 0, hgt))
    c.ellipse(w / 2, hgt / 2, w / 2 - 8, hgt / 2 - 8, solid(0x2A3A4A, 0.8))
    return c


def trial_frames():
    frames = [(str(t), 320, 166, lambda t=t: hero_picture(t)) for t in CODES]
    frames += [("position", 90, 40, lambda: marker(90, 40)), ("sp", 32, 32, lambda: sp_icon(32))]
    return frames


def chest_frames():
    return [("bg", 420, 340, lambda: plate(420, 340, 24, INK, (0xFFF4E0, 0xE8D2A8), 2, (GOLD_LIGHT, GOLD_DARK), 5))]


# The detail's map picture: drawn at 0.68 by 0.57 behind the monsters, it fills the left panel.
GROUND_RES = "map/trial/ground.png"
GROUND_SIZE = (900, 1020)


def ground():
    """The trial's ground seen from above: a dim dungeon floor with worn flagstones and a lit circle where the
    monsters stand."""
    w, hgt = GROUND_SIZE
    c = Canvas(w, hgt)
    c.rrect(0, 0, w, hgt, 0, vertical(0x4A4238, 0x231E1A, 0, hgt))
    for i, (x, y, rx, ry) in enumerate([(150, 160, 120, 70), (520, 120, 170, 80), (790, 300, 110, 90),
                                        (240, 520, 160, 90), (700, 640, 180, 100), (160, 880, 140, 80),
                                        (600, 930, 200, 70)]):
        c.ellipse(x, y, rx, ry, solid(0x6A5E50, 0.30 if i % 2 else 0.22))
    c.ellipse(w / 2, hgt / 2, 380, 420, solid(0xC8A868, 0.10))
    c.ellipse(w / 2, hgt / 2, 300, 340, solid(0xE8C888, 0.08))
    return c


def map_layers():
    """(resource path, canvas) of the detail's map picture."""
    return [(GROUND_RES, ground())]


def effect_rows():
    """The chest tip's two bursts, one run each opening: a broad soft light behind the plate and quick stars
    above it, from the battle's sparkle and spark frames."""
    def row(code, texture, frames, pivot, scale, loop_ms, alpha):
        step = loop_ms // frames
        return {"effectCode": code, "pivotX": pivot, "pivotY": pivot, "effectImages": [{
            "textureRes": texture, "blendMode": "add",
            "frameTimePoint": frame_track(frames, step),
            "transTimePoint": [{"timeMS": 0, "timeLimit": loop_ms, "scaleX": scale, "scaleY": scale, "alpha": alpha},
                               {"timeMS": loop_ms, "scaleX": scale * 1.5, "scaleY": scale * 1.5, "alpha": 0.1}]}]}
    return [row("C_ChestLight", "effect/sparkle.atf", 3, 48, 2.6, 900, 0.7),
            row("C_ChestStar", "effect/spark.atf", 4, 24, 2.0, 600, 1.0)]


def atlases():
    out = []
    for res, frames in ((TRIAL_RES, trial_frames()), (CHEST_RES, chest_frames())):
        out.append((res, fitted(frames), frames))
    return out
