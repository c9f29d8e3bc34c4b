"""The layouts of the weapon screen (WeaponBoxUIMC), its slot panel (WeaponSlotMC), its list row
(WeaponCateMC) and the weapon fashion cell (WeaponFashionUIMC), written like window_layouts.py's tables.

The screen is shown where the stage begins (the function bar opens it uncentred): the three slot panels
stand on the left, 206 apart from y 80, the list of rows on the right from pointList (475 x 570). A slot panel is 400 x 190, a row 470 x 140."""
from window_layouts import BTN, CBTN, CIMG, HTML, ICON, IMG, LP, S9, TF, Layout, h, text, NO_POSITION, BROWN, CREAM, GOLD

# The icon slots' parameters, alike in every layout here.
SET_A = h(("iconAnchorType", "default"), ("autoShowIconLabel", False), ("autoShowIconBg", False),
          ("iconLabelPosition", NO_POSITION), ("lockDrag", True), ("autoShowAnchorageBg", True),
          ("hideRankBg", False))
SLOT_KIND = "WeaponSlotMC"

WEAPON_BOX = Layout("WeaponBoxUIMC", "stage", [
    ("__id0_", S9, h(("imageSkin", "9s_0"))),
    ("__id1_", S9, h(("imageSkin", "9s_1"))),
    ("cmdClose", CBTN, h(("typeName", "back2"))),
    ("pointList", LP, None),
    ("weapon0", SLOT_KIND, None),
    ("weapon1", SLOT_KIND, None),
    ("weapon2", SLOT_KIND, None),
], {
    "__id0_": (76, 54, 1000, 660),
    "__id1_": (566, 70, 496, 628),
    "cmdClose": (1052, 32, 48, 48),
    "pointList": (576, 80, 0, 0),
    "weapon0": (92, 80, 400, 190),
    "weapon1": (92, 286, 400, 190),
    "weapon2": (92, 492, 400, 190),
})

WEAPON_SLOT = Layout("WeaponSlotMC", "row", [
    ("cmdUp", BTN, h(("buttonType", "redButton"), ("label", "升级"))),
    ("iconBag", ICON, dict(SET_A)),
    ("imageBG", IMG, h(("imageName", "slotBg"))),
    ("imgAttrBg", CIMG, h(("imageName", "attrBg"))),
    ("imgCoinBg", CIMG, h(("imageName", "coinBg"))),
    ("imgDamage", CIMG, h(("imageName", "damage"))),
    ("imgDefense", CIMG, h(("imageName", "defense"))),
    ("imgEquLv", CIMG, h(("imageName", "equLv"))),
    ("imgHp", CIMG, h(("imageName", "hp"))),
    ("imgLock", CIMG, h(("imageName", "lock"))),
    ("txtAttack", TF, None),
    ("txtDef", TF, None),
    ("txtHealth", TF, None),
    ("txtLockPormpt", TF, None),
    ("txtUpgradeGold", TF, None),
    ("txtWeaponLevel", TF, None),
], {
    "imageBG": (0, 0, 400, 190),
    "iconBag": (20, 46, 100, 100),
    "imgEquLv": (20, 12, 44, 30),
    "txtWeaponLevel": (70, 12, 80, 30, text(22, GOLD, "left", True)),
    "imgAttrBg": (136, 16, 130, 158),
    "imgHp": (146, 32, 30, 30),
    "txtHealth": (180, 32, 84, 30, text(22, CREAM, "left")),
    "imgDamage": (146, 80, 30, 30),
    "txtAttack": (180, 80, 84, 30, text(22, CREAM, "left")),
    "imgDefense": (146, 128, 30, 30),
    "txtDef": (180, 128, 84, 30, text(22, CREAM, "left")),
    "imgCoinBg": (276, 34, 110, 36),
    "txtUpgradeGold": (314, 37, 70, 30, text(22, GOLD, "left")),
    "cmdUp": (278, 104, 108, 60),
    "imgLock": (168, 40, 64, 64),
    "txtLockPormpt": (20, 120, 360, 40, text(22, CREAM, "center")),
})

WEAPON_CATE = Layout("WeaponCateMC", "row", [
    ("bgBox", S9, None),
    ("cmdXX", BTN, h(("buttonType", "greenButton"), ("label", "卸下"))),
    ("cmdZB", BTN, h(("buttonType", "redButton"), ("label", "装备"))),
    ("iconBag", ICON, dict(SET_A)),
    ("imgNew", IMG, h(("imageName", "newArea"))),
    ("openText", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 22), ("fontColor", 0x552111),
                         ("text", ""))),
    ("radarImage", IMG, h(("imageName", "DaJian_Radar"))),
], {
    "bgBox": (0, 0, 470, 140),
    "iconBag": (20, 20, 100, 100),
    "imgNew": (0, 0, 56, 56),
    "openText": (186, 24, 150, 92),
    "cmdZB": (200, 40, 120, 60),
    "cmdXX": (200, 40, 120, 60),
    "radarImage": (340, 10, 120, 120),
})

WEAPON_FASHION = Layout("WeaponFashionUIMC", "row", [
    ("bgBox", S9, h(("imageSkin", "9s_3"))),
    ("cmdZB", BTN, h(("buttonType", "scrollBarQuadButton"), ("label", "装备"))),
    ("iconBag", ICON, dict(SET_A)),
    ("imageUsing", CIMG, h(("imageName", "using"))),
], {
    "bgBox": (0, 0, 240, 180),
    "iconBag": (70, 12, 100, 100),
    "cmdZB": (60, 118, 120, 52),
    "imageUsing": (150, 6, 80, 40),
})

LAYOUTS = [WEAPON_BOX, WEAPON_SLOT, WEAPON_CATE, WEAPON_FASHION]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
