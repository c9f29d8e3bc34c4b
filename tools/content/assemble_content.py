"""The assemble screen's content: the rules that evolve each equipment kind into its next rank (assembleRule),
the equipment's experience and gold libraries, the screen's layout AssembleUIMC, its atlas
ui/assemble/AssembleUI.atf and its effects.

The screen is full-size: the product and its materials on the left (the product with its stars at the top, the
material row under it, the experience bar and the level under that), the attributes, the notice, the price and
the action button on the right, the player's gold and money at the top, back in the corner."""
from art import Canvas, solid, vertical
from effect_art import looping_glow
from ui_art import GOLD, GOLD_DARK, GOLD_LIGHT, INK, plate
from window_shapes import button_pair
from layout_table import CIMG, HTML, IBTN, ICON, IMG, LP, S3, TF, Layout, h, hbar, text, CREAM, GOLD as TEXT_GOLD

import equip_content

UI_RES = "ui/assemble/AssembleUI"
EXP_LIB = "equipExp"
GOLD_LIB = "equipGold"
# Experience each equipment level needs, and the gold one fed material costs, by level.
EXP_STEPS = [20 + 20 * level for level in range(16)]
GOLD_STEPS = [10 + 5 * level for level in range(16)]
# Stones an evolve step takes, and its gold, by the rank it starts from.
EVOLVE_STONES = 3
EVOLVE_GOLD = 300


def rule_id(kind, level):
    return 100 * kind + level


def rules():
    """One rule per kind and rank below the last: the rank's item, at any level, and three stones make the next
    rank's item; the experience the base item carries comes along."""
    out = []
    for kind, name, _colour in equip_content.KINDS:
        for level, _stars, _rank in equip_content.LEVELS[:-1]:
            base = equip_content.item_code(name, level)
            product = equip_content.item_code(name, level + 1)
            out.append({
                "ruleIndex": rule_id(kind, level), "targetItems": {product: 1}, "mainTargetItem": product,
                "itemBase": base, "itemUpgrade": product, "baseItems": {base: 1}, "baseItemNeedMaxLevel": False,
                "materials": {equip_content.STONE: EVOLVE_STONES}, "materialNeedMaxLevel": False,
                "addedItems": {}, "maxAddedItemNumber": 0, "baseChance": 1, "costGold": EVOLVE_GOLD * level,
                "costCoin": 0, "condition": {"playerLevelGE": 1 + 4 * level},
                "remark": "%s进阶为%s" % (equip_content.item_name(kind, level), equip_content.item_name(kind, level + 1)),
            })
    return out


def equipment_columns(row):
    """The columns the upgrade and evolve read, added to an equipment row of equip_content."""
    props = row["properties"]
    kind = props["kind"]
    names = {k: n for k, n, _c in equip_content.KINDS}
    level = int(row["code"][len(names[kind]):])
    last = level == equip_content.LEVELS[-1][0]
    props = dict(props, expLibId=EXP_LIB, goldLibId=GOLD_LIB,
                 upgradeAssRuleId=0 if last else rule_id(kind, level))
    if not last:
        props["nextItem"] = equip_content.item_code(names[kind], level + 1)
    return dict(row, baseExp=10 * level, properties=props)


def libraries():
    return {"expLibs": {EXP_LIB: EXP_STEPS}, "goldLibs": {GOLD_LIB: GOLD_STEPS}}


def effect_rows():
    """The assembling loops, the answer's bursts, the level-up and the bar's boundary: the battle's sparkle
    frames at different sizes and paces."""
    def row(code, scale, loop_ms, alpha, turns=1):
        return looping_glow(code, scale, scale * (1 + 0.4 * turns), loop_ms, alpha, 0.1)
    return [row("C_AssembleBottom1", 3.0, 900, 0.5), row("C_AssembleBottom2", 2.2, 600, 0.6),
            row("C_AssembleTop", 1.6, 500, 0.8), row("C_AssembleRight", 1.4, 700, 0.6),
            row("C_AssembleSuccess1", 3.4, 600, 1.0, 2), row("C_AssembleSuccess2", 2.0, 500, 0.9, 2),
            row("C_AssembleSuccess3", 2.6, 600, 1.0, 2), row("C_AssembleFail", 2.0, 500, 0.6),
            row("C_ItemLevelUp", 2.4, 600, 1.0, 2), row("CL_upgroundDone", 1.2, 400, 0.9)]


# --- pictures ----------------------------------------------------------------------------------------------------

def panel(w, hgt):
    """The window: a dark frame, and a parchment field on the right where the attributes are written."""
    c = plate(w, hgt, 18, INK, (0x2E2A26, 0x2E2A26), 3, (GOLD_LIGHT, GOLD_DARK), 3)
    c.rrect(582, 84, 968, 332, 12, solid(GOLD_DARK))
    c.rrect(582, 84, 968, 332, 12, solid(0xEADBB4), inset=3)
    return c


def material_row(w, hgt, lit):
    fill = (0x4A3A22, 0x2A2016) if lit else (0x2E3442, 0x1E222C)
    return plate(w, hgt, 12, INK, fill, 2, (GOLD, GOLD_DARK) if lit else (0x6A7080, 0x3A3E48), 2)


def bar(w, hgt, top, bottom):
    c = Canvas(w, hgt)
    c.rrect(0, 0, w, hgt, hgt / 2, vertical(top, bottom, 0, hgt))
    return c


def bar_bg(w, hgt):
    return plate(w, hgt, hgt / 2, INK, (0x1A1C22, 0x2A2C34), 2, (GOLD_DARK, 0x4A3414), 2)


def coin(size, top, bottom):
    c = Canvas(size, size)
    s = size
    c.ellipse(s / 2, s / 2, s * 0.46, s * 0.46, solid(INK))
    c.ellipse(s / 2, s / 2, s * 0.4, s * 0.4, vertical(top, bottom, 0, s))
    c.ellipse(s / 2, s / 2, s * 0.2, s * 0.2, solid(0xFFFFFF, 0.35))
    return c


def attr_up(size):
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.1, s * 0.3), (s * 0.6, s * 0.3), (s * 0.6, s * 0.1), (s * 0.95, s * 0.5), (s * 0.6, s * 0.9),
               (s * 0.6, s * 0.7), (s * 0.1, s * 0.7)], vertical(0xB8F27A, 0x3A8A3A, 0, s))
    return c


def frames():
    return [
        ("bg", 980, 640, lambda: panel(980, 640)),
        ("materailBg", 560, 170, lambda: material_row(560, 170, True)),
        ("materailBg1", 560, 170, lambda: material_row(560, 170, False)),
        ("barBg", 456, 36, lambda: bar_bg(456, 36)),
        ("bar", 440, 24, lambda: bar(440, 24, 0xF6E27A, 0xC08A20)),
        ("bar1", 440, 24, lambda: bar(440, 24, 0x9AE8FF, 0x3A7AC0)),
        ("coinBg1", 32, 32, lambda: coin(32, 0xFFE27A, 0xC08A20)),
        ("luckyCoinBg1", 32, 32, lambda: coin(32, 0xB8E8FF, 0x4A7AD0)),
        ("attrUp", 30, 30, lambda: attr_up(30)),
    ] + button_pair("upgrade", 160, 64, "red", "weapon") + button_pair("evolve", 160, 64, "orange", "assemble")


def atlases(fitted):
    made = frames()
    return [(UI_RES, fitted(made), made)]


# --- layout ------------------------------------------------------------------------------------------------------

SLOT = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
         ("iconLabelPosition", "top"))
COUNT = text(20, CREAM, "right", True)
NEED = text(20, CREAM, "left", True)
MAT_X, MAT_Y, MAT_GAP = 150, 330, 104


def layout_rows():
    rows = [
        ("pointBg", LP, None, (86, 64, 0, 0)),
        ("pointmaterialBg", LP, None, (120, 300, 0, 0)),
        ("bg_txtBg_3", S3, hbar("3s_number2Bg"), (680, 84, 170, 36)),
        ("bg_LuckyCoin", S3, hbar("3s_number2Bg"), (880, 84, 170, 36)),
        ("bg_coinIcoin", CIMG, h(("imageName", "glod1")), (666, 86, 32, 32)),
        ("bg_diamondBg", CIMG, h(("imageName", "coinIcon")), (866, 86, 32, 32)),
        ("pointBarBg", LP, None, (172, 498, 0, 0)),
        ("pointBar1", LP, None, (180, 504, 0, 0)),
        ("pointBar", LP, None, (180, 504, 0, 0)),
        ("pointMistEffect", LP, None, (350, 200, 0, 0)),
        ("topFunctionPoint", LP, None, (280, 96, 0, 0)),
        ("MainTargetItem", ICON, dict(SLOT, iconLabelPosition="bottom"), (300, 150, 100, 100)),
        ("BaseItem0", ICON, dict(SLOT), (140, 150, 100, 100)),
        ("BaseItem1", ICON, dict(SLOT), (460, 150, 100, 100)),
        ("needBass0", TF, None, (190, 254, 50, 26, NEED)),
        ("haveBass0", TF, None, (140, 254, 50, 26, COUNT)),
        ("needBass1", TF, None, (510, 254, 50, 26, NEED)),
        ("haveBass1", TF, None, (460, 254, 50, 26, COUNT)),
    ]
    for i in range(5):
        x = MAT_X + MAT_GAP * i
        rows.append(("MaterialItem%d" % i, ICON, None, (x, MAT_Y, 100, 100)))
        rows.append(("haveMateria%d" % i, TF, None, (x - 14, MAT_Y + 66, 46, 26, COUNT)))
        rows.append(("needMateria%d" % i, TF, None, (x + 32, MAT_Y + 66, 46, 26, NEED)))
    rows += [
        ("levelNameTxt", TF, None, (172, 552, 90, 32, text(24, TEXT_GOLD, "left", True))),
        ("actLevelText", TF, None, (262, 552, 110, 32, text(24, CREAM, "left", True))),
        ("actLevelTextJT", IMG, h(("imageName", "attrUp")), (376, 553, 30, 30)),
        ("actLevelTextTo", TF, None, (412, 552, 110, 32, text(24, 0xB8F27A, "left", True))),
        ("txtCurrAttr", HTML, h(("hAlign", "left"), ("vAlign", "top"), ("fontSize", 24), ("fontColor", 0x552211),
                                ("text", "")), (684, 164, 190, 220)),
        ("currAttrImg", IMG, h(("imageName", "attrUp")), (876, 176, 30, 30)),
        ("txtCurrAttrTo", HTML, h(("hAlign", "left"), ("vAlign", "top"), ("fontSize", 24), ("fontColor", 0x552211),
                                  ("text", "")), (910, 164, 150, 220)),
        ("noticeTxt", TF, None, (680, 400, 390, 32, text(22, 0xFF8A5A, "left", True))),
        ("pointCostCoin", LP, None, (690, 470, 0, 0)),
        ("costCoinTxt", TF, None, (730, 470, 150, 32, text(24, CREAM, "left", True))),
        ("luckyCoinTxt", TF, None, (906, 87, 136, 30, text(20, CREAM, "center", True))),
        ("coinTxt", TF, None, (706, 87, 136, 30, text(20, CREAM, "center", True))),
        ("effectCenterPoint", LP, None, (350, 200, 0, 0)),
        ("effectLeftPoint", LP, None, (200, 380, 0, 0)),
        ("effectRightPoint", LP, None, (860, 560, 0, 0)),
        ("effectSuccessPoint", LP, None, (350, 200, 0, 0)),
        ("buttonUpgrade", IBTN, h(("imageType", "upgrade")), (780, 528, 160, 64)),
        ("buttonEvolve", IBTN, h(("imageType", "evolve")), (780, 528, 160, 64)),
        ("commonButtonBack", IBTN, h(("imageType", "back2")), (1044, 40, 48, 48)),
    ]
    return rows


ROWS = layout_rows()
ASSEMBLE = Layout("AssembleUIMC", "stage", ROWS, display=[r[0] for r in ROWS])
assert len(ROWS) == 52 and sum(1 for r in ROWS if r[2]) == 14

LAYOUTS = [ASSEMBLE]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
