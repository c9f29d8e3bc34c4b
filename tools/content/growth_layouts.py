"""The hero growth panels of the detail screen: the fit and star-up panel (mercenaryNewFitUIMC) and the rank-up
panel (MercenaryNewRankUpUIMC), drawn in the side area like herodetail_layouts.py's panels; the hero cards they
feed (rows of config/itemMercenary.inf with their icons), the star skills and rank-up chain of the hero rows, and
the effects the panels play."""
import item_art
from herodetail_layouts import PANEL_H, PANEL_TOP, PANEL_W, SLOT
from layout_table import (BTN, CIMG, FLA, HTML, ICON, LP, S3, S9, TF, Layout, h, hbar, text, BROWN, CREAM,
                            GOLD, GREEN, WHITE)

ITEM_RES = "icon/item"


def frame(first, second):
    return [(first, S9, h(("imageSkin", "9s_0"))), (second, S9, h(("imageSkin", "9s_4"))),
            ("bg_top", S3, hbar("3s_0")), ("bg_txtName", TF, None)]


def frame_geometry(first, second):
    return {
        first: (0, PANEL_TOP, PANEL_W, PANEL_H),
        second: (18, PANEL_TOP + 62, PANEL_W - 36, PANEL_H - 80),
        "bg_top": (40, PANEL_TOP - 14, PANEL_W - 80, 60),
        "bg_txtName": (60, PANEL_TOP - 4, PANEL_W - 120, 36, text(26, WHITE, "center", True)),
    }


FIT = Layout("mercenaryNewFitUIMC", "row", [
    ("bg_attrLine", S3, hbar("line")),
    ("bg_merMaterialAnchor", ICON, SLOT),
    ("bg_rankUp", S9, h(("imageSkin", "9s_0"))),
    ("bg_rankUp2", S9, h(("imageSkin", "9s_4"))),
    ("bg_top", S3, hbar("3s_0")),
    ("bg_txtChage", S9, h(("imageSkin", "9s_numBg"))),
    ("bg_txtName", TF, None),
    ("btnFit", BTN, h(("buttonType", "greenButton"), ("label", "合成"))),
    ("btnUpStar", BTN, h(("buttonType", "redButton"), ("label", "升星"))),
    ("fragmentBar", FLA, h(("imageSkin", "ProgressBar_blue"))),
] + [("iconSkill%d" % i, ICON, SLOT) for i in range(5)] + [
    ("pointEff", LP, None),
    ("pointMercenaryModel", LP, None),
    ("pointStars", LP, None),
    ("textAddNum", TF, None),
    ("textFragment", TF, None),
    ("txt_Chance", TF, None),
    ("txt_ChanceTip", TF, None),
    ("txt_des", TF, None),
    ("txt_glow", TF, None),
    ("txt_HaveMaterial", TF, None),
], dict(frame_geometry("bg_rankUp", "bg_rankUp2"), **{
    # The model stands left of the material slot, the stars above both.
    "pointStars": (150, PANEL_TOP + 76, 0, 0),
    "pointMercenaryModel": (130, 10, 0, 0),
    "pointEff": (250, -150, 0, 0),
    "txt_HaveMaterial": (280, PANEL_TOP + 120, 150, 28, text(22, BROWN, "center", True)),
    "bg_merMaterialAnchor": (310, PANEL_TOP + 152, 100, 100),
    "bg_txtChage": (276, PANEL_TOP + 246, 164, 40),
    "txt_ChanceTip": (282, PANEL_TOP + 252, 90, 30, text(22, CREAM, "left")),
    "txt_Chance": (366, PANEL_TOP + 252, 70, 30, text(22, GREEN, "left", True)),
    "txt_glow": (40, 28, 200, 30, text(22, BROWN, "left", True)),
    "textAddNum": (300, 28, 120, 30, text(24, GREEN, "right", True)),
    "fragmentBar": (40, 62, 380, 30),
    "textFragment": (40, 64, 380, 26, text(20, WHITE, "center", True)),
    "bg_attrLine": (40, 104, 380, 8),
    "txt_des": (40, 116, 380, 30, text(22, BROWN, "left", True)),
    "btnFit": (150, 262, 160, 60),
    "btnUpStar": (150, 262, 160, 60),
}, **{"iconSkill%d" % i: (44 + 78 * i, 156, 100, 100) for i in range(5)}))

RANK_UP = Layout("MercenaryNewRankUpUIMC", "row", [
    ("bg_attrLine", S3, hbar("line")),
    ("bg_JT", CIMG, h(("imageName", "arrowhead"))),
    ("bg_rankUp", S9, h(("imageSkin", "9s_0"))),
    ("bg_rankUp2", S9, h(("imageSkin", "9s_4"))),
    ("bg_top", S3, hbar("3s_0")),
    ("bg_txtName", TF, None),
    ("btn_up", BTN, h(("buttonType", "greenButton"), ("label", "提升"))),
    ("leftAnchorage", ICON, None),
    ("needItemAnchorage", ICON, None),
    ("RightAnchorage", ICON, None),
    ("txt_NeedItem", TF, None),
    ("txt_NeedItemRank", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 24),
                                 ("fontColor", 0xFFFFFF), ("text", ""))),
    ("txt_NeedNumRank", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 22),
                                ("fontColor", 0xFFFFFF), ("text", ""))),
    ("txt_rankLeft", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 24),
                             ("fontColor", 0xFFFFFF), ("text", ""))),
    ("txt_rankRight", HTML, h(("hAlign", "center"), ("vAlign", "center"), ("fontSize", 24),
                              ("fontColor", 0xFFFFFF), ("text", ""))),
    ("txt_ScoreLeft", TF, None),
    ("txt_ScoreRight", TF, None),
], dict(frame_geometry("bg_rankUp", "bg_rankUp2"), **{
    "leftAnchorage": (60, PANEL_TOP + 100, 100, 100),
    "txt_rankLeft": (30, PANEL_TOP + 210, 160, 32),
    "txt_ScoreLeft": (30, PANEL_TOP + 248, 160, 34, text(26, GOLD, "center", True)),
    "bg_JT": (204, PANEL_TOP + 130, 52, 40),
    "RightAnchorage": (300, PANEL_TOP + 100, 100, 100),
    "txt_rankRight": (270, PANEL_TOP + 210, 160, 32),
    "txt_ScoreRight": (270, PANEL_TOP + 248, 160, 34, text(26, GOLD, "center", True)),
    "bg_attrLine": (40, -30, 380, 8),
    "txt_NeedItem": (40, -10, 380, 30, text(22, BROWN, "center", True)),
    "needItemAnchorage": (180, 32, 100, 100),
    "txt_NeedItemRank": (150, 140, 160, 32),
    "txt_NeedNumRank": (150, 176, 160, 30),
    "btn_up": (150, 262, 160, 60),
}))

# The hero cards the panels feed: the second versions' cards rank the hero up, the first versions' cards of the
# third hero grow it. (code, name, colour, rank, fitRate, fitGrowth)
CARDS = [("m03", "青岚卡", 0x3AB8A8, 1, 0.25, 40), ("m01_2", "苍狼·贰卡", 0xC8A03A, 2, 0, 0),
         ("m02_2", "赤焰·贰卡", 0xD85A3A, 2, 0, 0), ("m03_2", "青岚·贰卡", 0x3A8AD8, 2, 0, 0)]
# The types that rank up to a second version, and the skills stars open (slot 4 stays closed).
RANK_UP_TYPES = (1, 2, 3)
PROMOTION_LEVEL = 30
STAR_SKILLS = [{"skillCode": "hs01", "starNum": 2}, {"skillCode": "hs02", "starNum": 3},
               {"skillCode": "hs03", "starNum": 4}, {"skillCode": "hs04", "starNum": 5}]


def card_rows():
    """The cards' rows of config/itemMercenary.inf."""
    return [{"code": code, "icon": "icon/item.atf#" + code, "name": name, "type": 32, "subtype": 8193,
             "rank": rank, "starNum": 1, "canRecycle": False, "remark": name,
             "properties": {"mercenaryId": code, "fitGrowth": growth, "fitRate": rate}}
            for code, name, _colour, rank, rate, growth in CARDS]


def hero_columns(row):
    """The growth panels' columns of a hero row: its star skills and, for a first version of the ranking types,
    the card its rank-up consumes; the upgrade window's promotion at the top level leads to the same version,
    from the promotion's player level on."""
    columns = {"starSkills": STAR_SKILLS}
    if row["rank"] == 1 and row["type"] in RANK_UP_TYPES:
        columns["rankUpId"] = "m%02d_2" % row["type"]
        columns["rankUpNeedId"] = "m%02d_2" % row["type"]
        columns["nextMercanaryId"] = "m%02d_2" % row["type"]
        columns["promotionLevel"] = PROMOTION_LEVEL
    return columns


def effect_rows():
    """The panels' effects on the shared effect atlases: glows on the buttons and the bar, the fit's stages, the
    light balls of a rank-up and its burst."""
    def track(code, res, frames, step, scale, loop_alpha=1.0, pivot=24):
        return {"effectCode": code, "pivotX": pivot, "pivotY": pivot, "effectImages": [{
            "textureRes": res, "blendMode": "add",
            "frameTimePoint": [{"timeMS": i * step, "timeLimit": step, "frame": i} for i in range(frames - 1)] +
                              [{"timeMS": (frames - 1) * step, "frame": frames - 1}],
            "transTimePoint": [{"timeMS": 0, "timeLimit": frames * step, "scaleX": scale, "scaleY": scale,
                                "alpha": loop_alpha},
                               {"timeMS": frames * step, "scaleX": scale, "scaleY": scale, "alpha": loop_alpha}]}]}
    return [
        track("YB_SX_d003", "effect/aura.atf", 2, 300, 1.6, 0.6),
        track("YB_HT_d002", "effect/aura.atf", 2, 300, 1.6, 0.6),
        track("YB_CZZ_d001", "effect/aura.atf", 2, 300, 2.0, 0.5),
        track("YB_sb_01", "effect/spark.atf", 4, 90, 2.5, 0.7),
        track("YB_cg_02", "effect/spark.atf", 4, 90, 3.5),
        track("YBHTJDT_d001", "effect/spark.atf", 4, 80, 1.5, 0.7),
        track("YBHTJDT_d002", "effect/spark.atf", 4, 80, 2.5),
        track("YB_HT_03", "effect/spark.atf", 4, 70, 2.0),
        track("C_UIRankUpBall", "effect/orb.atf", 2, 100, 1.2, 1.0, 16),
        track("YBPZTS_d001", "effect/spark.atf", 4, 100, 4.0),
    ]


def card_frames():
    return [(code, 100, 100, lambda colour=colour: item_art.card(colour)) for code, _n, colour, *_r in CARDS]


def atlases():
    return [(ITEM_RES, (512, 512), card_frames())]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in (FIT, RANK_UP)]
