"""The activities' content: the table config/activityConfig.inf (four activities: two always open, one open
only in the morning and at noon, one disabled), the four layouts of the activity windows (ActivityUIMC with
three nested TollgateMC cards, TollgateMC, ActivityParticularUIMC and activityItemUIMC), written like
layout_table.py's tables, and the window atlas ui/activityUI/activityUI (title ribbon, card frame, not-open
mark, five difficulty buttons). No frame writes words: the captions come from the language pack.

The list window is shown centred, 1000 x 600 around the stage's centre; a card is 300 x 400. The detail pop-up
is 760 x 560, the difficulty picker 700 x 300."""
from art import Canvas, solid, vertical
from ui_art import GOLD_DARK, GOLD_LIGHT, INK, SLATE_DARK, SLATE_LIGHT, plate
from window_shapes import FACES, fitted, medallion, title_plate
from layout_table import (BROWN, BTN, CBTN, CREAM, GOLD, IBTN, ICON, IMG, LP, S3, S9, TF, Layout, icon_slot, h,
                            hbar, text)

ATLAS_RES = "ui/activityUI/activityUI"

# --- the table ---------------------------------------------------------------------------------------------------

# Difficulty rows: level, monster waves, award preview. Every row fights on the demo's battle map.
ROWS = [
    (1, ["slime", "wolf"], ["potionRed", "oreIron"]),
    (20, ["wolf", "orc"], ["potionBlue", "oreGold", "gemRuby"]),
    (40, ["slime", "wolf", "orc"], ["gemRuby", "bookFire", "helmSteel", "swordBronze"]),
]


def rows(levels):
    out = []
    for level, monsters, awards in ROWS:
        if level in levels:
            out.append({"atPlayerLevel": level, "monsterCodes": monsters, "diffMapCode": "m00",
                        "showAwardItems": awards, "exp": 20 + level, "gold": 40 + 2 * level})
    return out


def activity_table():
    return {
        "restoreTimesEachDay": 3,
        "buyTimesCostCoin": [20, 40, 80],
        "cdTimeCost": 10,
        # Seconds between two challenges; the world reads it, the client shows the countdown it is sent.
        "cdTime": 600,
        "actItems": [
            {"actId": "act01", "actName": "试炼之塔", "detail": "击败守塔的怪物，赢取药水与矿石。",
             "playerLevel": 16, "showMonster": "orc", "spCost": 5, "monsterLevelList": rows((1, 20, 40))},
            {"actId": "act02", "actName": "狼群巢穴", "detail": "每周开放，狼群越来越强。",
             "playerLevel": 16, "showMonster": "wolf", "spCost": 5,
             "dayLimitInWeek": [1, 2, 3, 4, 5, 6, 7], "monsterLevelList": rows((1, 20))},
            {"actId": "act03", "actName": "晨曦秘境", "detail": "只在清晨与正午开放。",
             "playerLevel": 16, "showMonster": "slime", "spCost": 5,
             "dateLimit": ["2015-03-01~2035-12-31"], "dayLimitInWeek": [1, 3, 5, 6, 7],
             "timeLimitInDay": ["08:00-10:00", "12:00-14:00"], "monsterLevelList": rows((1, 20, 40))},
            {"actId": "act04", "actName": "旧日战场", "detail": "已关闭的活动。", "playerLevel": 16,
             "showMonster": "orc", "isDisabled": True, "monsterLevelList": rows((1,))},
        ],
    }


TABLES = {"activityConfig": activity_table}

# --- the layouts -------------------------------------------------------------------------------------------------

CARD_W, CARD_H = 300, 400
CARD_Y = -232

ACTIVITY_UI = Layout("ActivityUIMC", "centre", [
    ("txtMoney", TF, None, (250, 229, 80, 32, text(22, GOLD, "right"))),
    ("bg_textbg9snumBg", S9, h(("imageSkin", "9s_numBg")), (-470, 222, 330, 44)),
    ("tollGate2", "TollgateMC", None, (170, CARD_Y, CARD_W, CARD_H)),
    ("cmdClose", CBTN, h(("typeName", "back2")), (440, -290, 48, 48)),
    ("downTimetext", TF, None, (-120, 229, 400, 32, text(22, CREAM))),
    ("cmdBuy", BTN, h(("buttonType", "redButton"), ("label", "购买")), (340, 214, 128, 60)),
    ("bg_title", IMG, h(("imageName", "bg_title")), (-180, -336, 360, 80)),
    ("tollGate0", "TollgateMC", None, (-470, CARD_Y, CARD_W, CARD_H)),
    ("bg_timestext", TF, None, (-460, 229, 210, 32, text(22, CREAM))),
    ("tollGate1", "TollgateMC", None, (-150, CARD_Y, CARD_W, CARD_H)),
    ("txtTimes", TF, None, (-250, 229, 100, 32, text(24, GOLD, "left", True))),
    ("bg_activityUI_9s0", S9, h(("imageSkin", "9s_0")), (-500, -300, 1000, 600)),
    ("bg_activityUI_9s1", S9, h(("imageSkin", "9s_1")), (-484, -248, 968, 424 + 16)),
])

TOLLGATE = Layout("TollgateMC", "row", [
    ("monsterPoint", LP, None, (150, 286, 0, 0)),
    ("noOpenImage", IMG, h(("imageName", "noOpen")), (40, 120, 220, 120)),
    ("txtName", TF, None, (0, 18, CARD_W, 38, text(28, GOLD, "center", True))),
    ("txtLv", TF, None, (0, 58, CARD_W, 30, text(22, CREAM, "center"))),
    ("__id5_", IBTN, h(("imageType", "tg")), (0, 0, CARD_W, CARD_H)),
    ("txtOpenTime", TF, None, (4, 346, 292, 28, text(18, CREAM, "center"))),
    ("txtOpenDate", TF, None, (4, 312, 292, 28, text(18, CREAM, "center"))),
], display=["__id5_", "monsterPoint", "noOpenImage", "txtName", "txtLv", "txtOpenTime", "txtOpenDate"])


def slot(name):
    return (name, ICON, icon_slot(lockDrag=True))


DIF_Y = -226
BAG_Y = 36

PARTICULAR = Layout("ActivityParticularUIMC", "centre", [
    ("bg_textprize", TF, None),
    ("bg_activityTwo_9s4", S9, h(("imageSkin", "9s_4"))),
    ("cmdEnter", BTN, h(("buttonType", "greenButton"), ("label", "进入"))),
    slot("bag0"),
    slot("bag1"),
    ("btn_Item4", IBTN, h(("imageType", "Item5"))),
    ("downTimetext", TF, None),
    slot("bag2"),
    ("cmdClose", CBTN, h(("typeName", "back2"))),
    ("bg_line2", S3, hbar("line")),
    ("bg_line", S3, hbar("line")),
    ("bg_activityTwo_9s0", S9, h(("imageSkin", "9s_0"))),
    slot("bag3"),
    ("txtName", TF, None),
    slot("bag4"),
    ("btn_Item1", IBTN, h(("imageType", "Item2"))),
    ("bg_activitytop", S3, hbar("3s_0")),
    slot("bag5"),
    ("btn_Item0", IBTN, h(("imageType", "Item1"))),
    ("btn_Item3", IBTN, h(("imageType", "Item4"))),
    ("btn_Item2", IBTN, h(("imageType", "Item3"))),
    ("txtDetail", TF, None),
], dict({
    "bg_activityTwo_9s0": (-380, -280, 760, 560),
    "bg_activitytop": (-200, -312, 400, 64),
    "txtName": (-190, -298, 380, 38, text(28, GOLD, "center", True)),
    "bg_line": (-350, -130, 700, 8),
    "bg_activityTwo_9s4": (-350, -114, 700, 104),
    "txtDetail": (-336, -104, 672, 84, text(22, BROWN)),
    "bg_line2": (-350, -2, 700, 8),
    "bg_textprize": (-340, 10, 300, 30, text(22, GOLD, "left", True)),
    "downTimetext": (-340, 150, 440, 32, text(22, CREAM)),
    "cmdEnter": (-70, 196, 140, 60),
    "cmdClose": (320, -266, 48, 48),
}, **{"btn_Item%d" % i: (-330 + i * 136, DIF_Y, 116, 80) for i in range(5)},
   **{"bag%d" % i: (-330 + i * 112, BAG_Y + 12, 64, 64) for i in range(6)}))

ITEM_UI = Layout("activityItemUIMC", "centre", [
    ("__id2_", S9, h(("imageSkin", "9s_numBg"))),
    ("__id3_", S9, h(("imageSkin", "9s_numBg"))),
    ("__id0_", S9, h(("imageSkin", "9s_numBg"))),
    ("btn_Item4", IBTN, h(("imageType", "Item5"))),
    ("__id1_", S9, h(("imageSkin", "9s_numBg"))),
    ("cmdClose", CBTN, h(("typeName", "back2"))),
    ("bg_top", S3, hbar("3s_0")),
    ("btn_Item1", IBTN, h(("imageType", "Item2"))),
    ("bg_difficultyItem", S9, h(("imageSkin", "9s_0"))),
    ("__id4_", S9, h(("imageSkin", "9s_numBg"))),
    ("txtDif_4", TF, None),
    ("btn_Item0", IBTN, h(("imageType", "Item1"))),
    ("txtDif_3", TF, None),
    ("btn_Item3", IBTN, h(("imageType", "Item4"))),
    ("bg_difficultyItem2", S9, h(("imageSkin", "9s_1"))),
    ("txtDif_2", TF, None),
    ("btn_Item2", IBTN, h(("imageType", "Item3"))),
    ("txtDif_1", TF, None),
    ("txtDif_0", TF, None),
    ("bg_txtName", TF, None),
], dict({
    "bg_difficultyItem": (-350, -150, 700, 300),
    "bg_difficultyItem2": (-334, -96, 668, 230),
    "bg_top": (-200, -182, 400, 64),
    "bg_txtName": (-190, -168, 380, 38, text(28, GOLD, "center", True)),
    "cmdClose": (300, -140, 48, 48),
}, **{"btn_Item%d" % i: (-316 + i * 128, -70, 116, 80) for i in range(5)},
   **{"__id%d_" % i: (-316 + i * 128, 40, 116, 40) for i in range(5)},
   **{"txtDif_%d" % i: (-316 + i * 128, 44, 116, 32, text(20, CREAM, "center")) for i in range(5)}))

LAYOUTS = [ACTIVITY_UI, TOLLGATE, PARTICULAR, ITEM_UI]
ATLAS = {layout.cls: ATLAS_RES + ".atf" for layout in LAYOUTS}


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]


# --- the atlas ---------------------------------------------------------------------------------------------------

def card(w, h, pressed):
    """A stage card: a dark plate with a gold rim and a lighter stage floor where the figure stands."""
    top, bottom = (0x3A4662, 0x1E2434) if not pressed else (0x2C3650, 0x161C2A)
    c = plate(w, h, 18, INK, (top, bottom), 2, (GOLD_LIGHT, GOLD_DARK), 4, gloss=0.06 if not pressed else 0)
    c.ellipse(w / 2, h * 0.72, w * 0.36, h * 0.06, solid(0x0B0E16, 0.55))
    return c


def not_open(w, h):
    """The closed mark: a slate padlock on a dimmed band."""
    c = Canvas(w, h)
    c.rrect(0, h * 0.2, w, h * 0.8, 12, solid(INK, 0.7))
    cx, cy = w / 2, h * 0.56
    c.ellipse(cx, cy - h * 0.16, h * 0.16, h * 0.16, solid(SLATE_LIGHT))
    c.ellipse(cx, cy - h * 0.16, h * 0.1, h * 0.1, solid(INK, 0.9))
    c.rrect(cx - h * 0.22, cy - h * 0.12, cx + h * 0.22, cy + h * 0.2, 5, vertical(SLATE_LIGHT, SLATE_DARK, 0, h))
    c.ellipse(cx, cy + h * 0.02, h * 0.04, h * 0.04, solid(INK))
    return c


DIFFICULTY_FACES = ["green", "blue", "purple", "orange", "red"]
# The windows draw this atlas at texture scale 0.8: a frame is 0.8 of the size it shows at.
SCALE = 0.8
TG_W, TG_H = round(CARD_W * SCALE), round(CARD_H * SCALE)
ITEM_W, ITEM_H = round(116 * SCALE), round(80 * SCALE)


def frames():
    out = [("bg_title", 288, 64, lambda: title_plate(288, 64, *FACES["orange"], "activity")),
           ("tg", TG_W, TG_H, lambda: card(TG_W, TG_H, False)),
           ("tg_down", TG_W, TG_H, lambda: card(TG_W, TG_H, True)),
           ("noOpen", 176, 96, lambda: not_open(176, 96))]
    for i, face in enumerate(DIFFICULTY_FACES):
        name = "Item%d" % (i + 1)
        out.append((name, ITEM_W, ITEM_H, lambda face=face: medallion(ITEM_W, ITEM_H, face, "fight", False)))
        out.append((name + "_down", ITEM_W, ITEM_H, lambda face=face: medallion(ITEM_W, ITEM_H, face, "fight", True)))
    return out


def atlases():
    made = frames()
    return [(ATLAS_RES, fitted(made), made)]
