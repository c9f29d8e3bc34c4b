"""The hero's equipment on the detail screen: the evolve panel's layout (mercenaryNewEvolveUIMC, drawn in the side
area like herodetail_layouts.py's panels), the item-source pop-up's layouts (goodsDetailUIMC, shown centred, and
its row goodsBarUIMC), the frames they name, the forge effect, the heroes' starting equipment and the equipment
columns the slots read: only the last item of an evolve line is ready for the equipment rank-up, and the upgrade
stone tells where it is found."""
from art import Canvas, solid, vertical
from effect_art import frame_track
from herodetail_layouts import PANEL_H, PANEL_TOP, PANEL_W
from ui_art import GOLD_DARK
from layout_table import (BTN, CIMG, HTML, ICON, IMG, LP, S3, S9, TF, Layout, h, hbar, text, NO_POSITION,
                            BROWN, CREAM, GOLD, WHITE)

import equip_content

# The set every icon slot of the evolve panel carries.
SET_A = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
          ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", True), ("hideRankBg", False))
HTML_NAME = h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 30), ("fontColor", 0xFFFFFF), ("text", ""))
ATTR_Y = [PANEL_TOP + 250 + 40 * i for i in range(3)]
MAT_X, MAT_Y, MAT_GAP = 44, PANEL_TOP + 420, 78


def evolve_rows():
    rows = [
        ("bg_attrLine", S3, hbar("line"), (40, PANEL_TOP + 368, 380, 8)),
        ("bg_evoloe", S9, h(("imageSkin", "9s_0")), (0, PANEL_TOP, PANEL_W, PANEL_H)),
        ("bg_evoloe3", IMG, h(("imageName", "equipBg")), (150, PANEL_TOP + 72, 160, 120)),
        # The light inner panel holds the piece and its attributes; the materials, their counts (drawn in the
        # bright held and short colours), the level line and the cost stand on the dark frame below it.
        ("bg_evolve2", S9, h(("imageSkin", "9s_4")), (18, PANEL_TOP + 62, PANEL_W - 36, 322)),
        ("bg_gold", S3, hbar("3s_goldBG"), (110, PANEL_TOP + 540, 240, 40)),
    ]
    rows += [("bg_icon1Piont%d" % (i + 1), LP, None, (44, ATTR_Y[i], 0, 0)) for i in range(3)]
    rows += [
        ("bg_top", S3, hbar("3s_0"), (40, PANEL_TOP - 14, PANEL_W - 80, 60)),
        ("bg_txtName", HTML, HTML_NAME, (60, PANEL_TOP - 4, PANEL_W - 120, 40)),
    ]
    rows += [("bg_upicoin%d" % (i + 1), CIMG, h(("imageName", "attrUp")), (300, ATTR_Y[i] + 2, 30, 30))
             for i in range(3)]
    rows += [("btnEvole", BTN, h(("buttonType", "greenButton"), ("label", "锻造")), (150, PANEL_TOP + 592, 160, 60))]
    # A text field is drawn 10 wider than laid out: the held count's right edge meets the needed one's "/".
    rows += [("haveMateria%d" % i, TF, None, (MAT_X + MAT_GAP * i - 18, MAT_Y + 64, 40, 24, text(18, CREAM, "right", True)))
             for i in range(5)]
    rows += [("MainTargetItem", ICON, dict(SET_A), (190, PANEL_TOP + 92, 100, 100))]
    rows += [("MaterialItem%d" % i, ICON, dict(SET_A), (MAT_X + MAT_GAP * i, MAT_Y, 100, 100)) for i in range(5)]
    rows += [("needMateria%d" % i, TF, None, (MAT_X + MAT_GAP * i + 32, MAT_Y + 64, 40, 24, text(18, CREAM, "left", True)))
             for i in range(5)]
    rows += [("pointStars", LP, None, (160, PANEL_TOP + 200, 0, 0))]
    rows += [("txt_attr%d" % (i + 1), TF, None, (84, ATTR_Y[i], 110, 30, text(22, BROWN, "left", True)))
             for i in range(3)]
    rows += [("txt_attrNum%d" % (i + 1), TF, None, (194, ATTR_Y[i], 100, 30, text(22, BROWN, "left", True)))
             for i in range(3)]
    rows += [("txt_attrUpNum%d" % (i + 1), TF, None, (336, ATTR_Y[i], 90, 30, text(22, 0x2A8A2A, "left", True)))
             for i in range(3)]
    rows += [
        ("txt_NeedLv", TF, None, (40, PANEL_TOP + 390, 380, 28, text(20, CREAM, "center", True))),
        ("txt_NeedLv_1", TF, None, (40, PANEL_TOP + 440, 380, 60, text(22, CREAM, "center", True))),
        ("txtGold", TF, None, (160, PANEL_TOP + 546, 180, 30, text(22, GOLD, "left"))),
    ]
    return rows


EVOLVE_ROWS = evolve_rows()
EVOLVE = Layout("mercenaryNewEvolveUIMC", "row", EVOLVE_ROWS)
assert len(EVOLVE_ROWS) == 43 and sum(1 for r in EVOLVE_ROWS if r[2]) == 17

GOODS_SLOT = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
               ("iconLabelPosition", NO_POSITION), ("lockDrag", False), ("autoShowAnchorageBg", True),
               ("hideRankBg", False))
# The pop-up, 300 x 440 about the stage's centre; the source list (253 x 240) stands at goActMapPoint.
GOODS_DETAIL = Layout("goodsDetailUIMC", "centre", [
    ("__id0_", S3, hbar("line"), (-130, -92, 260, 8)),
    ("bg_goodsName", S3, hbar("3s_1"), (-40, -176, 170, 40)),
    ("bgF_0", S9, h(("imageSkin", "9s_0")), (-150, -220, 300, 440)),
    ("bgF_1", S9, h(("imageSkin", "9s_4")), (-138, -82, 276, 250)),
    ("buttonBack", BTN, h(("buttonType", "greenButton"), ("label", "返回")), (-60, 168, 120, 46)),
    ("getIcon", ICON, GOODS_SLOT, (-128, -200, 100, 100)),
    ("getText", TF, None, (-40, -132, 170, 30, text(20, CREAM, "left", True))),
    ("goActMapPoint", LP, None, (-126, -76, 0, 0)),
    ("nameText", TF, None, (-34, -172, 160, 32, text(22, WHITE, "left", True))),
])

BAR_W, BAR_H = 253, 72
GOODS_BAR = Layout("goodsBarUIMC", "row", [
    # The row's frame is dark: its texts are light.
    ("actText", TF, None, (76, 38, 170, 26, text(18, WHITE, "left"))),
    ("areaImagePoint", LP, None, (10, 10, 0, 0)),
    ("areaText", TF, None, (76, 8, 170, 28, text(20, CREAM, "left", True))),
    ("barBgImage", S9, h(("imageSkin", "9s_txtbg")), (0, 0, BAR_W, BAR_H)),
])

LAYOUTS = [EVOLVE, GOODS_DETAIL, GOODS_BAR]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]


# --- content -----------------------------------------------------------------------------------------------------

# The elite stages the upgrade stone is found at: the first area's first and second stage, the second area's
# first. The row's macros close the hero screens, open the world map at the stage's area and point at the stage.
STONE_SOURCES = [("绿野", "绿野小径·精英", "e01", "area01"), ("绿野", "林间空地·精英", "e02", "area01"),
                 ("灰岩", "灰岩山口·精英", "e04", "area02")]
SOURCE_PICTURE = "ui/worldMap/worldMap.atf#mark"


def stone_ways():
    return [{"title1": area, "title2": stage, "otherIcon": SOURCE_PICTURE, "areaCode": code,
             "clientMacro": ["CLOSEUI mercenaryNewInfoUI", "SHOWUI VoskWorldMapUI",
                             "CALLFUNCTION VoskWorldMapUI setArea " + map_area,
                             "CALLFUNCTION VoskWorldMapUI actLaction " + code]}
            for area, stage, code, map_area in STONE_SOURCES]


def stone_columns(row):
    """The upgrade stone's sources."""
    return dict(row, getWay=stone_ways()) if row["code"] == equip_content.STONE else row


def equipment_columns(row):
    """Only the last item of a line (no further evolve) is ready for the equipment rank-up."""
    props = row["properties"]
    ready = not props.get("upgradeAssRuleId")
    props = {k: v for k, v in props.items() if k != "canUpRank"}
    if ready:
        props["canUpRank"] = 1
    return dict(row, properties=props)


def hero_columns(row):
    """The starting equipment every hero wears: the first item of each kind."""
    return dict(row, initEquipments=[equip_content.item_code(name, 1) for _kind, name, _c in equip_content.KINDS])


def effect_rows():
    """The forge's flash on the evolved piece."""
    step = 120
    return [{"effectCode": "C_WeaponEquipAssemble2", "pivotX": 24, "pivotY": 24, "effectImages": [{
        "textureRes": "effect/spark.atf", "blendMode": "add",
        "frameTimePoint": frame_track(4, step),
        "transTimePoint": [{"timeMS": 0, "timeLimit": 4 * step, "scaleX": 2.4, "scaleY": 2.4, "alpha": 1.0},
                           {"timeMS": 4 * step, "scaleX": 3.6, "scaleY": 3.6, "alpha": 0.1}]}]}]


# --- pictures ----------------------------------------------------------------------------------------------------

def pedestal(w, hgt):
    """The evolved piece's stand: a gold-rimmed oval of light."""
    c = Canvas(w, hgt)
    c.ellipse(w / 2, hgt / 2, w / 2 - 2, hgt / 2 - 2, solid(GOLD_DARK, 0.8))
    c.ellipse(w / 2, hgt / 2, w / 2 - 6, hgt / 2 - 6, vertical(0xFFF6D0, 0xC89A40, 0, hgt))
    c.ellipse(w / 2, hgt / 2, w / 2 - 18, hgt / 2 - 16, solid(0xFFFFFF, 0.35))
    return c


def attr_up(size):
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.5, s * 0.08), (s * 0.92, s * 0.52), (s * 0.66, s * 0.52), (s * 0.66, s * 0.92),
               (s * 0.34, s * 0.92), (s * 0.34, s * 0.52), (s * 0.08, s * 0.52)], vertical(0xB8F27A, 0x2A8A2A, 0, s))
    return c


def ui_frames():
    """Frames of the hero atlas the evolve panel names."""
    return [("equipBg", 160, 120, lambda: pedestal(160, 120))]


def common_frames():
    """The gain arrow of the attribute lines."""
    return [("attrUp", 30, 30, lambda: attr_up(30))]
