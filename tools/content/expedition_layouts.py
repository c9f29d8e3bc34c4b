"""The expedition's table (config/expeditionConfig.inf: fifteen floors, one reset a day), the layouts of the
expedition screen (ExpeditionUIMC), a tower segment (ExpeditionBarMC, two floors of 280 drawn at twice the
picture's size), the target pop-up (ExpeInfoUIMC) and the box award pop-up (ExpeAwardUIMC), the expedition
atlas and the screen's four effects."""
from art import Canvas, discs, solid, vertical
from effect_art import looping_glow
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK
from window_shapes import fitted
from layout_table import (BTN, BROWN, CBTN, CIMG, IBTN, IMG, LP, S3, S9, TF, CREAM, GOLD as TGOLD, Layout, h,
                            hbar, text)

RES = "ui/expeditionUI/expedition"
FLOORS = 15
BAR_WIDTH, BAR_HEIGHT = 1152, 560
# The floor lines of a segment's two floors and the x of the path's points.
UPPER_Y, LOWER_Y = 250, 530
LEFT_X, MIDDLE_X, RIGHT_X = 160, 600, 990

_POOLS = [[{"code": "potionRed", "count": 2}, {"code": "potionBlue", "count": 1}],
          [{"code": "oreIron", "count": 2}, {"code": "potionRed", "count": 1}],
          [{"code": "oreGold", "count": 1}, {"code": "potionBlue", "count": 2}]]


def expedition_config():
    floors = []
    for i in range(FLOORS):
        floor = {"awardMacro": {"addExpeGold": 20 + 10 * i, "addGold": 200 + 50 * i},
                 "awardItems": _POOLS[i % len(_POOLS)], "awardItemCount": 1 + i // 5}
        if i % 3 == 2:
            floor["awardMacro"]["addRoleExp"] = 30 * (i + 1)
        floors.append(floor)
    return {
        "restoreTimesEachDay": 1,
        "buyTimesCostMoney": [20, 50],
        "remark": "每层守着一位对手，击败他才能打开这一层的宝箱。英雄剩余的生命会带到下一场战斗，"
                  "阵亡的英雄不再出战。每天可以重新开始一次。",
        "expeMapList": floors,
    }


TABLES = {"expeditionConfig": expedition_config}

SCREEN = Layout("ExpeditionUIMC", "stage", [
    ("btn_shop", BTN, h(("buttonType", "greenButton"), ("label", "兑换奖励")), (782, 152, 150, 52)),
    ("point_bg", LP, None, (0, 0, 0, 0)),
    ("btn_onceAgin", BTN, h(("buttonType", "redButton"), ("label", "重新开始")), (942, 152, 130, 52)),
    ("btn_rule", BTN, h(("buttonType", "redButton"), ("label", "规则")), (652, 152, 120, 52)),
    # Two pillars framing the tower; the title plate and the bar of buttons under the town's top bar, which
    # stays over every screen.
    ("bgFront1", IMG, h(("imageName", "bgFront1")), (0, 0, 40, 768)),
    ("cmdClose", CBTN, h(("typeName", "back2")), (1082, 154, 48, 48)),
    ("titleName", TF, None, (124, 154, 200, 40, text(28, BROWN, "left", True))),
    ("pointSenceEff", LP, None, (576, 384, 0, 0)),
    ("bg1", S9, h(("imageSkin", "9s_4")), (110, 146, 230, 56)),
    ("bg2", S9, h(("imageSkin", "9s_0")), (640, 146, 500, 64)),
    ("text_timeNum", TF, None, (350, 160, 280, 32, text(22, CREAM, "left", True))),
    ("bgFront2", IMG, h(("imageName", "bgFront2")), (1112, 0, 40, 768)),
    ("point_floor", LP, None, (0, 0, 0, 0)),
], display=["point_bg", "point_floor", "pointSenceEff", "bgFront1", "bgFront2", "bg1", "bg2", "btn_rule",
            "btn_shop", "btn_onceAgin", "cmdClose", "titleName", "text_timeNum"])

BAR = Layout("ExpeditionBarMC", "row", [
    ("pointMonster2", LP, None, (MIDDLE_X, LOWER_Y, 0, 0)),
    # The lower floor's number heads it; the next segment's upper floor's stands just above the seam.
    ("bg_TextLevel1", TF, None, (14, 292, 100, 32, text(26, TGOLD, "left", True))),
    ("pointMonster1", LP, None, (MIDDLE_X, UPPER_Y, 0, 0)),
    ("bg_img", IMG, h(("imageName", "expeditionBar")), (0, 0, BAR_WIDTH, BAR_HEIGHT)),
    ("pointRole", LP, None, (LEFT_X, UPPER_Y, 0, 0)),
    ("pointStair1", LP, None, (RIGHT_X, UPPER_Y, 0, 0)),
    ("pointStair2", LP, None, (RIGHT_X, LOWER_Y, 0, 0)),
    ("pointStair3", LP, None, (LEFT_X, LOWER_Y, 0, 0)),
    ("bg_TextLevel2", TF, None, (14, 524, 100, 32, text(26, TGOLD, "left", True))),
], display=["bg_img", "pointRole", "pointMonster1", "pointStair1", "pointStair2", "pointMonster2", "pointStair3",
            "bg_TextLevel1", "bg_TextLevel2"])

INFO = Layout("ExpeInfoUIMC", "centre", [
    ("textLv", TF, None, (-210, -110, 48, 26, text(18, CREAM, "center", True))),
    ("pointHead", LP, None, (-300, -170, 0, 0)),
    ("__id0_", S9, h(("imageSkin", "9s_numBg")), (-150, -170, 300, 44)),
    ("bg_ScoreBg", CIMG, h(("imageName", "attrBg")), (-150, -116, 300, 44)),
    ("PointMerHeader", LP, None, (-300, -30, 0, 0)),
    ("textName", TF, None, (-140, -164, 280, 34, text(24, TGOLD, "center", True))),
    ("bg", S9, h(("imageSkin", "9s_txtbg1")), (-330, -190, 660, 380)),
    ("bgLevel", CIMG, h(("imageName", "levelBg")), (-210, -112, 48, 30)),
    ("bg_textFight", TF, None, (-140, -110, 130, 32, text(20, CREAM, "right", True))),
    ("btn_fight", IBTN, h(("imageType", "fight")), (190, -170, 120, 110)),
    ("textFight_num", TF, None, (0, -110, 140, 32, text(22, TGOLD, "left", True))),
], display=["bg", "__id0_", "bg_ScoreBg", "bgLevel", "pointHead", "PointMerHeader", "btn_fight", "textLv",
            "textName", "bg_textFight", "textFight_num"])

AWARD = Layout("ExpeAwardUIMC", "centre", [
    ("bgIcon_2", S9, h(("imageSkin", "9s_numBg")), (100, 70, 170, 46)),
    ("bgIcon_0", S9, h(("imageSkin", "9s_numBg")), (-270, 70, 170, 46)),
    ("icon_0", CIMG, None, (-266, 73, 40, 40)),
    ("bgIcon_1", S9, h(("imageSkin", "9s_numBg")), (-85, 70, 170, 46)),
    ("icon_1", CIMG, None, (-81, 73, 40, 40)),
    ("text_title", TF, None, (-160, -186, 320, 38, text(26, TGOLD, "center", True))),
    ("textFund_2", TF, None, (148, 78, 118, 32, text(22, CREAM, "left", True))),
    ("icon_2", CIMG, None, (104, 73, 40, 40)),
    ("textFund_0", TF, None, (-222, 78, 118, 32, text(22, CREAM, "left", True))),
    ("bg_title", S3, hbar("3s_0"), (-170, -200, 340, 64)),
    ("textFund_1", TF, None, (-37, 78, 118, 32, text(22, CREAM, "left", True))),
    ("point_goods", LP, None, (0, -50, 0, 0)),
    ("bg", S9, h(("imageSkin", "9s_txtbg1")), (-300, -170, 600, 340)),
])


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (SCREEN, BAR, INFO, AWARD)]


ROCK_TOP, ROCK_BOTTOM = 0x3A2C22, 0x1E1712
LEDGE, LEDGE_DARK = 0x7A5A38, 0x4A3422


def segment(w, hgt):
    """A cut through the rock at half size: two ledges, each with a stair at its far end down to the next."""
    c = Canvas(w, hgt)
    c.rrect(0, 0, w, hgt, 0, vertical(ROCK_TOP, ROCK_BOTTOM, 0, hgt))
    half = hgt // 2
    s = w / BAR_WIDTH
    for top, stair_x in ((0, RIGHT_X), (half, LEFT_X)):
        floor_y = top + (UPPER_Y * s)
        # The ledge the figures stand on, a darker lip under it.
        c.rrect(8, floor_y - 2, w - 8, floor_y + 10, 4, solid(LEDGE))
        c.rrect(8, floor_y + 8, w - 8, floor_y + 16, 3, solid(LEDGE_DARK))
        # Torches along the back wall.
        for x in (0.25, 0.5, 0.75):
            c.ellipse(w * x, top + 40, 8, 12, solid(0xFFB040, 0.8))
            c.ellipse(w * x, top + 40, 18, 22, solid(0xFF8020, 0.18))
        # Steps down at the ledge's far end.
        sx = stair_x * s
        for k in range(5):
            c.rrect(sx - 26 + (k * 6 if stair_x > BAR_WIDTH / 2 else -k * 6), floor_y + 12 + k * 22,
                    sx + 26 + (k * 6 if stair_x > BAR_WIDTH / 2 else -k * 6), floor_y + 22 + k * 22, 2,
                    solid(LEDGE if k % 2 == 0 else LEDGE_DARK))
    return c


def cave(w, hgt):
    c = Canvas(w, hgt)
    c.rrect(0, 0, w, hgt, 0, vertical(0x140F0C, 0x221A14, 0, hgt))
    for i in range(6):
        x = (i * 97) % w
        c.ellipse(x, (i * 53) % hgt, 20 + i * 3, 8 + i, solid(0x3A2C22, 0.5))
    return c


def pillar(w, hgt):
    c = Canvas(w, hgt)
    c.rrect(0, 0, w, hgt, 4, vertical(GOLD_DARK, 0x2E1C0E, 0, hgt))
    c.rrect(3, 0, w - 3, hgt, 3, vertical(0x5A3A1E, 0x2E1C0E, 0, hgt), inset=2)
    return c


def fight_button(size, pressed):
    c, r = discs(size, (1, solid(INK)), (5, vertical(0xE04030 if not pressed else 0xA02820, 0x701810, 4, size - 4)))
    # Two crossed blades.
    a, b = size * 0.3, size * 0.7
    c.strokes([("seg", a, a, b, b), ("seg", b, a, a, b)], size * 0.08, solid(GOLD_LIGHT))
    return c


def bar(w, hgt, top, bottom):
    c = Canvas(w, hgt)
    c.rrect(0, 0, w, hgt, hgt / 2, vertical(top, bottom, 0, hgt))
    return c


def skull(size):
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r - 4, r - 8, r - 10, solid(0xE8E0D0))
    c.ellipse(r - 9, r - 6, 6, 7, solid(INK))
    c.ellipse(r + 9, r - 6, 6, 7, solid(INK))
    c.rrect(r - 10, r + 8, r + 10, r + 18, 3, solid(0xE8E0D0))
    return c


def atlases():
    """(resource path without the extension, size, frames) of the expedition atlas."""
    frames = [
        ("expeditionBar", BAR_WIDTH // 2, BAR_HEIGHT // 2, lambda: segment(BAR_WIDTH // 2, BAR_HEIGHT // 2)),
        ("bg", 288, 64, lambda: cave(288, 64)),
        ("bgFront1", 20, 192, lambda: pillar(20, 192)),
        ("bgFront2", 20, 192, lambda: pillar(20, 192)),
        ("fight", 110, 110, lambda: fight_button(110, False)),
        ("fight_down", 110, 110, lambda: fight_button(110, True)),
        ("blood_up", 62, 10, lambda: bar(62, 10, 0x60E060, 0x208020)),
        ("blood_down", 62, 10, lambda: bar(62, 10, 0x302018, 0x181008)),
        ("die", 48, 48, lambda: skull(48)),
    ]
    return [(RES, fitted(frames), frames)]


def effect_rows():
    """The scene's slow glow, the box's loop, the last box's burst and the flash before a fight: sparkles and
    glows that reuse the battle's frames, centred on their point."""
    def row(code, texture, frames, scale, loop_ms=480, alpha=0.9, pivot=24):
        return looping_glow(code, scale, scale * 1.3, loop_ms, alpha, 0.3, texture, frames, pivot)
    return [row("C_ExpeditionScene", "effect/aura.atf", 2, 1.2, 2400, 0.12, 48),
            row("C_ExpeditionBox", "effect/spark.atf", 4, 1.6, 960, 0.9),
            row("C_ExpeditionPass", "effect/spark.atf", 4, 8.0, 900, 1.0),
            row("C_actMap_pve_2", "effect/spark.atf", 4, 1.5, 480, 1.0)]


MUSIC = "sound/music/dixin.wav"


def music_table():
    """The screen's music: one quiet loop under the tower."""
    return {"dixin": [MUSIC]}


def sounds():
    from effect_art import tone
    return [(MUSIC, tone(110, 1600))]
