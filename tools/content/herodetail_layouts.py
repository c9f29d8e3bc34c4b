"""The hero detail screen's layouts (MercenaryNewInfoUIMC, shown centred: the main panel on the right with the
model, name plate, stars, level, score, growth, leader skill, six equipment slots and the four tabs, and the
portrait's place on the left where the side panels slide out), the attribute list panel (mercenaryNewDesUIMC),
the skill panel (MercenaryNewSkillUIMC) and one skill row (MercenaryNewSkillBarMC), written like
layout_table.py's tables; the hero rows' growth columns and skills; the attribute icons the tips and the list
show."""
from art import Canvas, solid, vertical
from gains_art import attribute_icon
from ui_art import GOLD_DARK, GOLD_LIGHT, INK
from layout_table import (BTN, CBTN, CIMG, FLA, IBTN, ICON, LP, S3, S9, TF, Layout, icon_slot, h, hbar, text, BROWN,
                            CREAM, GOLD, WHITE)

UI_RES = "ui/mercenaryUI/mercenaryUI.atf"
SLOT = icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False)
MASTER_SLOT = dict(SLOT, hideRankBg=True)
SKILL_SLOT = dict(SLOT, autoShowIconBg=True)

INFO = Layout("MercenaryNewInfoUIMC", "centre", [
    ("__id0_", CIMG, h(("imageName", "masterSkill"))),
    ("bg_0", S9, h(("imageSkin", "9s_0"))),
    ("bg_1", S9, h(("imageSkin", "9s_1"))),
    ("bg_2", S9, h(("imageSkin", "9s_4"))),
    ("bg_4", S9, h(("imageSkin", "9s_4"))),
    ("bg_attrLine", S3, hbar("line")),
    ("bg_gold", S3, hbar("3s_goldBG")),
    ("bg_nameTitle", S3, hbar("3s_1")),
    ("bg_ScoreBg", CIMG, h(("imageName", "attrBg"))),
    ("btn_addGrow", CBTN, h(("typeName", "add2"))),
    ("btn_addLv", CBTN, h(("typeName", "add2"))),
    ("btn_combining", BTN, h(("buttonType", "greenButton"), ("label", "合体"))),
    ("btn_rankUp", BTN, h(("buttonType", "greenButton"), ("label", "品质提升"))),
    ("btn_skillUp", BTN, h(("buttonType", "greenButton"), ("label", "技能提升"))),
    ("bun_Deatil", BTN, h(("buttonType", "redButton"), ("label", "详细属性"))),
    ("buttonClose", CBTN, h(("typeName", "back2"))),
    ("closeButton", CBTN, h(("typeName", "back2"))),
    ("equipAllUp", IBTN, h(("imageType", "equipAllUp"))),
    ("fitUpImg", CIMG, h(("imageName", "redPoint"))),
    ("fragmentBar", FLA, h(("imageSkin", "ProgressBar_blue"))),
] + [("L_merEquipAnchor%d" % i, ICON, SLOT) for i in range(1, 7)] + [
    ("masterSkillIcon", ICON, MASTER_SLOT),
    ("merNameBg", CIMG, h(("imageName", "nameRank0"))),
    ("pointIllustration", LP, None),
    ("pointMercenaryModel", LP, None),
    ("pointMerRank", LP, None),
    ("pointMerType", LP, None),
    ("pointStars", LP, None),
    ("rankupImg", CIMG, h(("imageName", "redPoint"))),
    ("txt_fight", TF, None),
    ("txt_grow", TF, None),
    ("txt_Lv", TF, None),
    ("txt_LvNum", TF, None),
    ("txtFragment", TF, None),
    ("txtGold", TF, None),
    ("txtmerName", TF, None),
    ("txtScore", TF, None),
    ("txtTittleName", TF, None),
], dict({
    # The main panel, stage x 480 to 1136; the side panels slide out to its left.
    "bg_0": (-96, -340, 656, 700),
    "bg_1": (-80, -320, 330, 400),
    "bg_2": (-80, 92, 624, 104),
    "bg_4": (-80, 206, 624, 140),
    # Below the top bar and right of its menu button.
    "closeButton": (512, -318, 48, 48),
    "buttonClose": (512, -318, 48, 48),
    "pointMercenaryModel": (85, 50, 0, 0),
    "pointIllustration": (-566, -330, 0, 0),
    # The name plate: the role badge, the plate scaled about its centre and the name on it, left of the top
    # bar's menu button.
    "pointMerType": (262, -312, 0, 0),
    "merNameBg": (300, -316, 130, 44),
    "txtmerName": (300, -310, 130, 34, text(26, WHITE, "center", True)),
    "pointStars": (300, -258, 0, 0),
    "bg_nameTitle": (262, -214, 284, 40),
    "txtTittleName": (272, -208, 160, 30, text(22, CREAM, "left")),
    "pointMerRank": (470, -178, 0, 0),
    "bg_attrLine": (262, -168, 284, 8),
    "txt_Lv": (272, -154, 60, 32, text(24, CREAM, "left")),
    "txt_LvNum": (330, -154, 120, 32, text(24, WHITE, "left", True)),
    "btn_addLv": (492, -160, 48, 48),
    "bg_gold": (262, -108, 284, 40),
    "txtGold": (310, -102, 200, 30, text(22, GOLD, "left")),
    "bg_ScoreBg": (262, -58, 284, 44),
    "txt_fight": (272, -50, 90, 32, text(24, CREAM, "left")),
    "txtScore": (360, -50, 170, 32, text(24, GOLD, "left", True)),
    "txt_grow": (272, -2, 200, 30, text(22, CREAM, "left")),
    "btn_addGrow": (492, -6, 48, 48),
    "fragmentBar": (262, 34, 284, 30),
    "txtFragment": (262, 36, 284, 26, text(20, WHITE, "center", True)),
    "masterSkillIcon": (-68, 110, 100, 100),
    "__id0_": (-70, 166, 68, 24),
    "equipAllUp": (500, 124, 40, 40),
    "bun_Deatil": (-70, 236, 146, 60),
    "btn_rankUp": (86, 236, 146, 60),
    "btn_skillUp": (242, 236, 146, 60),
    "btn_combining": (398, 236, 146, 60),
    "rankupImg": (214, 228, 24, 24),
    "fitUpImg": (526, 228, 24, 24),
}, **{"L_merEquipAnchor%d" % i: (8 + 82 * (i - 1), 110, 100, 100) for i in range(1, 7)}))

# The side panels: 460 wide, drawn from the side area's origin (the window's centre line) up and down.
PANEL_W, PANEL_TOP, PANEL_H = 460, -330, 680
ATTRS = [("txtStrength", 100), ("txtVitality", 130), ("txtWisdom", 110), ("txtAgility", 120), ("txt_hp", 170),
         ("txtPhysicalAttack", 140), ("txtMagicAttack", 143), ("txtPhysicalDefense", 150),
         ("txtMagicDefense", 153), ("txtTreatmentValue", 300), ("txtHit", 180), ("txtDodge", 190),
         ("txtCrit", 200), ("txtTough", 210), ("txtFirstSpeed", 220)]
ROW_STEP = 37


def panel_frame(first, second):
    return [(first, S9, h(("imageSkin", "9s_0"))), (second, S9, h(("imageSkin", "9s_4"))),
            ("bg_top", S3, hbar("3s_0")), ("bg_txtName", TF, None)]


def panel_geometry(first, second):
    return {
        first: (0, PANEL_TOP, PANEL_W, PANEL_H),
        second: (18, PANEL_TOP + 62, PANEL_W - 36, PANEL_H - 80),
        "bg_top": (40, PANEL_TOP - 14, PANEL_W - 80, 60),
        "bg_txtName": (60, PANEL_TOP - 4, PANEL_W - 120, 36, text(26, WHITE, "center", True)),
    }


DES = Layout("mercenaryNewDesUIMC", "row", panel_frame("bg_equipUpInfo", "bg_equipUpInfo2") + [
    ("icon_%d" % (i + 1), CIMG, h(("imageName", "Attribute_%d" % attr))) for i, (_n, attr) in enumerate(ATTRS)
] + [(name, TF, None) for name, _a in ATTRS], dict(
    panel_geometry("bg_equipUpInfo", "bg_equipUpInfo2"),
    **{"icon_%d" % (i + 1): (44, PANEL_TOP + 74 + ROW_STEP * i, 34, 34) for i in range(len(ATTRS))},
    # Dark lines on the light inner panel.
    **{name: (90, PANEL_TOP + 76 + ROW_STEP * i, 330, 30, text(22, BROWN, "left", True))
       for i, (name, _a) in enumerate(ATTRS)}))

# The skill list (414 x 532) stands in the panel at pointSkill.
SKILL = Layout("MercenaryNewSkillUIMC", "row", [
    ("bg_rankUp", S9, h(("imageSkin", "9s_0")), (0, PANEL_TOP, PANEL_W, PANEL_H)),
    ("bg_rankUp2", S9, h(("imageSkin", "9s_1")), (18, PANEL_TOP + 62, PANEL_W - 36, PANEL_H - 80)),
    ("bg_top", S3, hbar("3s_0"), (40, PANEL_TOP - 14, PANEL_W - 80, 60)),
    ("bg_txtName", TF, None, (60, PANEL_TOP - 4, PANEL_W - 120, 36, text(26, WHITE, "center", True))),
    ("pointSkill", LP, None, (23, PANEL_TOP + 74, 0, 0)),
])

BAR_W, BAR_H = 414, 120
SKILL_BAR = Layout("MercenaryNewSkillBarMC", "row", [
    ("bg_2", S9, h(("imageSkin", "9s_3")), (0, 0, BAR_W, BAR_H)),
    ("bg_gold", S3, hbar("3s_goldBG"), (122, 62, 200, 40)),
    ("btn_addLv", CBTN, h(("typeName", "add2")), (344, 58, 48, 48)),
    ("icon_SkilAnchor", ICON, SKILL_SLOT, (10, 10, 100, 100)),
    ("pointMerRank", LP, None, (122, 82, 0, 0)),
    ("txt_notHasSkill", TF, None, (122, 50, 200, 30, text(20, CREAM, "left"))),
    ("txt_skillLv", TF, None, (312, 12, 90, 32, text(24, GOLD, "left"))),
    ("txt_skillName", TF, None, (122, 12, 190, 32, text(24, WHITE, "left", True))),
    ("txtGold", TF, None, (166, 68, 150, 30, text(22, GOLD, "left"))),
])

# Hero skills: the icons reuse the demo skill pictures; entry 0 of the levels names the player level each
# skill level counts from.
HERO_SKILLS = {"hs01": ("斩铁", "fire", 1), "hs02": ("坚守", "guard", 1), "hs03": ("疾风", "ice", 3),
               "hs04": ("回春", "heal", 5)}
SKILL_RES = "icon/skill.atf"


def skill_rows():
    rows = []
    for code, (name, icon, level) in HERO_SKILLS.items():
        rows.append({"skillCode": code, "skillName": name, "iconRes": "%s#%s" % (SKILL_RES, icon), "rank": 1,
                     "levelInfo": [{"playerLevel": level, "detail": "%s：提升队伍的战斗能力。" % name}]})
    for t in range(1, 9):
        rows.append({"skillCode": "ls%02d" % t, "skillName": "统御%d" % t, "rank": 2,
                     "iconRes": "%s#%s" % (SKILL_RES, ("fire", "ice", "heal", "guard")[t % 4]),
                     "levelInfo": [{"playerLevel": 1, "detail": "队长技能：全队攻击提升%d%%。" % (5 + t)}]})
    return rows


def heroes(rows):
    """The hero rows with the detail screen's columns: the gold library and the skills each equipment rank opens
    (rank 1 two skills, rank 2 one, rank 3 one); the first two types rank up to their second version."""
    out = []
    for row in rows:
        if not row.get("isDisabled"):
            row = dict(row, **hero_columns(row))
        out.append(row)
    return out


def hero_columns(row):
    columns = {"goldLib": "gold1", "maxLevel": row.get("maxLevel", 60), "equipmentRankSetting": [
        {"rank": 1, "openSkills": [{"skillCode": "hs01"}, {"skillCode": "hs02"}]},
        {"rank": 2, "openSkills": [{"skillCode": "hs03"}]},
        {"rank": 3, "openSkills": [{"skillCode": "hs04"}]},
    ]}
    if row["rank"] == 1 and row["type"] in (1, 2):
        columns["rankUpId"] = "m%02d_2" % row["type"]
    return columns


def equip_all_up():
    c = Canvas(40, 40)
    c.ellipse(20, 20, 19.5, 19.5, solid(INK))
    c.ellipse(20, 20, 17, 17, vertical(GOLD_LIGHT, GOLD_DARK, 0, 40))
    c.polygon([(20, 8), (31, 21), (24, 21), (24, 32), (16, 32), (16, 21), (9, 21)], solid(0xFFFFFF))
    return c


ICON_COLOURS = {100: 0xC8503C, 110: 0x5A7AE8, 120: 0x4AC88A, 130: 0xD8A03C, 180: 0xE8E05A, 190: 0x7ADCE8,
                200: 0xE85A9A, 210: 0x9A7A5A, 220: 0xB8F27A}


def common_frames():
    """The attribute icons the list and the level-up tips show that the comparison's six do not."""
    return [("Attribute_%d" % attr, 34, 34, (lambda colour=colour: attribute_icon(34, colour)))
            for attr, colour in ICON_COLOURS.items()]


def ui_frames():
    """Frames of the hero atlas (UI_RES) the detail screen names."""
    return [("equipAllUp", 40, 40, equip_all_up)]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (INFO, DES, SKILL, SKILL_BAR)]
