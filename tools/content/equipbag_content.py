"""The equipment-and-bag screen's content: its layouts (equipBagUIMC, the attribute panel attrDeatilUIMC, the
detail button DetailAttrButtonUIMC and the title panel suceessUIMC) and its atlas ui/equipBag/equipBag.atf
(the empty slots' kind pictures, the portrait backgrounds, the detail button's two faces, the closed title and
the title badges). No frame writes words: the captions come from the language pack.

The screen stands below the top bar: the player's panel on the left (slots in two columns beside the
portrait, the figures, the detail button, six badges), the bag's three columns of cells on the right with the
page tabs beside them."""
import model_art
from art import Canvas, Scaled, solid, vertical
from equip_content import KINDS, faint
from ui_art import GOLD, GOLD_LIGHT, INK, shade
from window_shapes import EMBLEMS, FACES, emblem
from layout_table import (BTN, CBTN, CIMG, HTML, ICON, LP, S3, S9, TABS, TF, Layout, h, hbar, text, BROWN, CREAM,
                            GOLD as TEXT_GOLD, WHITE)
from equip_content import SET_A

UI_RES = "ui/equipBag/equipBag"
# The figures on the light left panel.
VALUE = 0x8A3A10
NAV = "KvScreenNavigatorTP"
# The title badges: one emblem and face per line.
BADGES = [(1, "red", "fight"), (2, "blue", "role"), (3, "purple", "rank"), (4, "teal", "friend"),
          (5, "orange", "weapon"), (6, "gold", "hero")]


def badge_frame(line):
    return "title%d" % line


def portrait(top, bottom, tint, model_id):
    """The role's backdrop: a lit wall and floor with the role's own figure (its model's standing pose) large
    upon it."""
    c = Canvas(260, 300)
    c.rrect(0, 0, 260, 300, 14, vertical(top, bottom, 0, 300))
    c.rrect(6, 6, 254, 294, 10, vertical(shade(top, 1.2), shade(bottom, 0.8), 6, 294))
    c.ellipse(130, 150, 104, 118, solid(tint, 0.22))
    c.ellipse(130, 268, 92, 18, solid(INK, 0.35))
    spec = next(s for m, _kind, s in model_art.MODELS if m == model_id)
    scale = 2.1
    # The model's feet stand at its root point: put them on the floor, the figure centred.
    dx, dy = 130 - model_art.FOOT_X * scale, 272 - model_art.FOOT_Y * scale
    model_art.humanoid(spec, model_art.POSES[0], Scaled(c, model_art.W, model_art.H, scale, dx, dy))
    return c


def detail_face(pressed):
    c = Canvas(64, 64)
    top, bottom = FACES["teal"]
    if pressed:
        top, bottom = shade(top, 0.72), shade(bottom, 0.72)
    c.ellipse(32, 32, 31, 31, solid(INK))
    c.ellipse(32, 32, 28, 28, vertical(GOLD_LIGHT, GOLD, 0, 64))
    c.ellipse(32, 32, 24, 24, vertical(top, bottom, 8, 56))
    c.rrect(29, 26, 35, 46, 2, solid(CREAM))
    c.ellipse(32, 19, 4, 4, solid(CREAM))
    return c


def closed():
    c = Canvas(100, 100)
    c.ellipse(50, 50, 46, 46, solid(0x2A3040))
    c.ellipse(50, 50, 42, 42, vertical(0x8A8E98, 0x4A4E5A, 8, 92))
    c.rrect(32, 46, 68, 74, 5, solid(0xD8DCE4))
    c.strokes([("arc", 50, 46, 12, 180, 360)], 5, solid(0xD8DCE4))
    return c


def title_badge(face, mark):
    c = Canvas(100, 100)
    top, bottom = FACES[face]
    c.ellipse(50, 50, 47, 47, solid(INK))
    c.ellipse(50, 50, 44, 44, vertical(GOLD_LIGHT, GOLD, 6, 94))
    c.ellipse(50, 50, 38, 38, vertical(top, bottom, 12, 88))
    emblem(c, EMBLEMS[mark], 22, 22, 56, CREAM)
    return c


def ui_frames():
    frames = [(name, 100, 100, lambda kind=kind: faint(kind)) for kind, name, _c in KINDS]
    frames += [
        ("bgboy", 260, 300, lambda: portrait(0x3A5A8A, 0x1A2A4A, 0x8AB0E0, "player_1")),
        ("bggir", 260, 300, lambda: portrait(0x8A3A6A, 0x4A1A3A, 0xE0A0C8, "player_0")),
        ("detail", 64, 64, lambda: detail_face(False)),
        ("detail_down", 64, 64, lambda: detail_face(True)),
        ("icon_close", 100, 100, closed),
    ]
    frames += [(badge_frame(line), 100, 100, lambda face=face, mark=mark: title_badge(face, mark))
               for line, face, mark in BADGES]
    return frames


def atlases(fitted):
    own = ui_frames()
    return [(UI_RES, fitted(own), own)]


def title_rows():
    """The title achievements of six lines (config/successList.inf): lines 1 to 3 with two levels each, lines 4
    to 6 with one; line 6 kept for later (closed). Battles and levels far ahead, so a new player has none."""
    def row(success_id, line, level, detail, condition, disabled=False):
        out = {"successId": success_id, "kind": "IconShow", "coverFlag": line, "coverLevel": level,
               "titleIndex": level + 1, "detail": detail,
               "successRes": "%s.atf#%s" % (UI_RES, badge_frame(line)), "condition": condition}
        if disabled:
            out["isDisabled"] = True
        return out
    return [
        row(101, 1, 1, "百战勇士：累计赢得五十场战斗", {"playerIntGE": {"taskWins": 50}}),
        row(102, 1, 2, "千战英豪：累计赢得两百场战斗", {"playerIntGE": {"taskWins": 200}}),
        row(201, 2, 1, "声名鹊起：角色达到三十级", {"playerLevelGE": 30}),
        row(202, 2, 2, "名震一方：角色达到五十级", {"playerLevelGE": 50}),
        row(301, 3, 1, "竞技高手：挑战竞技场三十次", {"playerIntGE": {"taskArena": 30}}),
        row(302, 3, 2, "竞技宗师：挑战竞技场一百次", {"playerIntGE": {"taskArena": 100}}),
        row(401, 4, 1, "广结良缘：赞美好友二十次", {"playerIntGE": {"taskPraises": 20}}),
        row(501, 5, 1, "慷慨之士：在商店购买五十次", {"playerIntGE": {"taskBuys": 50}}),
        row(601, 6, 1, "敬请期待", {}, disabled=True),
    ]


# --- layouts -----------------------------------------------------------------------------------------------------

BADGE_Y = 676


def badge_x(k):
    return 86 + 84 * k


EQUIP_BAG = Layout("equipBagUIMC", "stage", [
    ("__id0_", CIMG, h(("imageName", "levelBg")), (186, 390, 64, 32)),
    ("__id1_", CIMG, h(("imageName", "hp")), (60, 470, 30, 30)),
    ("__id2_", CIMG, h(("imageName", "defense")), (60, 542, 30, 30)),
    ("__id3_", CIMG, h(("imageName", "damage")), (60, 506, 30, 30)),
    ("bagRightBG_", S9, h(("imageSkin", "9s_1")), (580, 84, 552, 676)),
    ("buttonBack", CBTN, h(("typeName", "back2")), (1068, 136, 56, 56)),
    ("buttonDeatil", BTN, h(("buttonType", "redButton"), ("label", "详细属性")), (340, 470, 150, 52)),
    ("buttonSort", BTN, h(("buttonType", "greenButton"), ("label", "整理")), (776, 686, 160, 56)),
    ("clothIconAnchor", ICON, dict(SET_A), (452, 330, 100, 100)),
    ("earringIconAnchor", ICON, dict(SET_A), (40, 210, 100, 100)),
    ("equipBagBG_", S9, h(("imageSkin", "9s_0")), (12, 60, 1128, 708)),
    ("hatIconAnchor", ICON, dict(SET_A), (452, 90, 100, 100)),
    ("LeftBG_", S9, h(("imageSkin", "9s_4")), (28, 84, 540, 676)),
    ("lineBG_", S3, hbar("line"), (48, 590, 500, 8)),
    ("pointRoleBg", LP, None, (166, 90, 0, 0)),
    ("ringIconAnchor", ICON, dict(SET_A), (40, 90, 100, 100)),
    ("scrNavBagItem", NAV, h(("screenList", ["bagItemSp%d" % i for i in range(1, 6)])), (620, 110, 360, 480)),
    ("shoesIconAnchor", ICON, dict(SET_A), (452, 210, 100, 100)),
] + [("successImage_%d" % (k + 1), LP, None, (badge_x(k), BADGE_Y, 0, 0)) for k in range(6)]
  + [("successTouch_%d" % (k + 1), BTN, None, (badge_x(k) - 40, BADGE_Y - 40, 80, 80)) for k in range(6)] + [
    ("TabButtonList", TABS, h(("imageSkin", "tabButton1"), ("direction", "vertical"),
                              ("dataProvider", [1, 2, 3, 4, 5])), (1010, 110, 48, 400)),
    ("topBG_", S3, hbar("3s_0"), (166, 94, 260, 40)),
    ("torqueIconAnchor", ICON, dict(SET_A), (40, 330, 100, 100)),
    ("txt_Attackbg", TF, None, (96, 506, 80, 30, text(22, BROWN, "left"))),
    ("txt_Defensebg", TF, None, (96, 542, 80, 30, text(22, BROWN, "left"))),
    ("txt_Hpbg", TF, None, (96, 470, 80, 30, text(22, BROWN, "left"))),
    ("txtAttack", TF, None, (176, 506, 150, 30, text(22, VALUE, "left", True))),
    ("txtDefense", TF, None, (176, 542, 150, 30, text(22, VALUE, "left", True))),
    ("txtHp", TF, None, (176, 470, 150, 30, text(22, VALUE, "left", True))),
    ("txtLevel", TF, None, (186, 391, 64, 30, text(20, WHITE, "center", True))),
    ("txtName", TF, None, (176, 98, 240, 32, text(24, TEXT_GOLD, "center", True))),
])

# The panel beside the bag: a caption column (drawn by the panel from the language pack) and the values.
ATTR_ROWS = ["vitalityPlusText", "strengthPlusText", "wisdomPlusText", "agilityPlusText", "dodgeText", "critText",
             "toughText", "speedText", "suckText", "counterText"]
ATTR_DETAIL = Layout("attrDeatilUIMC", "stage", [
    (name, TF, None, (180, 20 + 34 * ATTR_ROWS.index(name), 110, 30, text(20, TEXT_GOLD, "left")))
    for name in sorted(ATTR_ROWS, key=str.lower)
])

DETAIL_BUTTON = Layout("DetailAttrButtonUIMC", "row", [])

SUCCESS = Layout("suceessUIMC", "centre", [
    ("successImage_2", LP, None, (0, -130, 0, 0)),
    ("successImage_3", LP, None, (170, -130, 0, 0)),
    ("successTouch_1", BTN, h(("buttonType", "defaultValue"), ("label", "")), (-220, -180, 100, 100)),
    ("successTouch_2", BTN, h(("buttonType", "defaultValue"), ("label", "")), (-50, -180, 100, 100)),
    ("successTouch_3", BTN, h(("buttonType", "defaultValue"), ("label", "")), (120, -180, 100, 100)),
    ("bg_9s_0", S9, h(("imageSkin", "9s_0")), (-300, -260, 600, 520)),
    ("buttonBack", CBTN, h(("typeName", "back2")), (250, -284, 60, 60)),
    ("bg_line", CIMG, h(("imageName", "line")), (-260, -40, 520, 8)),
    ("txtIntr_1", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0x552111),
                          ("text", "")), (-250, 90, 500, 80)),
    ("txtName", TF, None, (-250, -240, 500, 36, text(26, BROWN, "center", True))),
    # Stored as "9s_3", which the common skin draws as a dark blue panel where the dark brown lines below
    # cannot be read: the plate keeps the light "9s_4".
    ("bg_9s_3", S9, h(("imageSkin", "9s_4")), (-270, -20, 540, 260)),
    ("txtIntr_0", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 24), ("fontColor", 0x552111),
                          ("text", "")), (-250, 0, 500, 80)),
    ("bg_3s_0", S3, hbar("3s_0"), (-270, -250, 540, 48)),
    ("successImage_1", LP, None, (-170, -130, 0, 0)),
])

LAYOUTS = [EQUIP_BAG, ATTR_DETAIL, DETAIL_BUTTON, SUCCESS]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
