"""The layouts of the weapon screen (WeaponBoxUIMC), its slot panel (WeaponSlotMC), its list row
(WeaponCateMC) and the weapon fashion cell (WeaponFashionUIMC), written like layout_table.py's tables.

The screen is shown where the stage begins (the function bar opens it uncentred): the three slot panels
stand on the left, 206 apart from y 80, the list of rows on the right from pointList (475 x 570). A slot panel is 400 x 190, a row 470 x 140."""
from layout_table import (BTN, CBTN, CIMG, FLA, HTML, ICON, IMG, LP, S3, S9, TABS, TF, Layout, icon_slot, h, hbar, text,
                            BROWN, CREAM, GOLD, GREEN)

# The icon slots' parameters, alike in every layout here.
SET_A = icon_slot(lockDrag=True, autoShowAnchorageBg=True, hideRankBg=False)
SLOT_KIND = "WeaponSlotMC"

WEAPON_BOX = Layout("WeaponBoxUIMC", "stage", [
    ("__id0_", S9, h(("imageSkin", "9s_0")), (76, 54, 1000, 660)),
    ("__id1_", S9, h(("imageSkin", "9s_1")), (566, 70, 496, 628)),
    ("cmdClose", CBTN, h(("typeName", "back2")), (1052, 32, 48, 48)),
    ("pointList", LP, None, (576, 80, 0, 0)),
    ("weapon0", SLOT_KIND, None, (92, 80, 400, 190)),
    ("weapon1", SLOT_KIND, None, (92, 286, 400, 190)),
    ("weapon2", SLOT_KIND, None, (92, 492, 400, 190)),
])

WEAPON_SLOT = Layout("WeaponSlotMC", "row", [
    ("cmdUp", BTN, h(("buttonType", "redButton"), ("label", "升级")), (278, 104, 108, 60)),
    ("iconBag", ICON, dict(SET_A), (20, 46, 100, 100)),
    ("imageBG", IMG, h(("imageName", "slotBg")), (0, 0, 400, 190)),
    ("imgAttrBg", CIMG, h(("imageName", "attrBg")), (136, 16, 130, 158)),
    ("imgCoinBg", CIMG, h(("imageName", "coinBg")), (276, 34, 110, 36)),
    ("imgDamage", CIMG, h(("imageName", "damage")), (146, 80, 30, 30)),
    ("imgDefense", CIMG, h(("imageName", "defense")), (146, 128, 30, 30)),
    ("imgEquLv", CIMG, h(("imageName", "equLv")), (20, 12, 44, 30)),
    ("imgHp", CIMG, h(("imageName", "hp")), (146, 32, 30, 30)),
    ("imgLock", CIMG, h(("imageName", "lock")), (168, 40, 64, 64)),
    ("txtAttack", TF, None, (180, 80, 84, 30, text(22, CREAM, "left"))),
    ("txtDef", TF, None, (180, 128, 84, 30, text(22, CREAM, "left"))),
    ("txtHealth", TF, None, (180, 32, 84, 30, text(22, CREAM, "left"))),
    ("txtLockPormpt", TF, None, (20, 120, 360, 40, text(22, CREAM, "center"))),
    ("txtUpgradeGold", TF, None, (314, 37, 70, 30, text(22, GOLD, "left"))),
    ("txtWeaponLevel", TF, None, (70, 12, 80, 30, text(22, GOLD, "left", True))),
])

WEAPON_CATE = Layout("WeaponCateMC", "row", [
    ("bgBox", S9, None, (0, 0, 470, 140)),
    ("cmdXX", BTN, h(("buttonType", "greenButton"), ("label", "卸下")), (200, 40, 120, 60)),
    ("cmdZB", BTN, h(("buttonType", "redButton"), ("label", "装备")), (200, 40, 120, 60)),
    ("iconBag", ICON, dict(SET_A), (20, 20, 100, 100)),
    ("imgNew", IMG, h(("imageName", "newArea")), (0, 0, 56, 56)),
    # Stored dark brown, but the row's box keeps the default dark blue plate: the way to a locked weapon is
    # written in cream to be read on it.
    ("openText", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 22), ("fontColor", CREAM),
                         ("text", "")), (186, 24, 150, 92)),
    ("radarImage", IMG, h(("imageName", "DaJian_Radar")), (340, 10, 120, 120)),
])

WEAPON_FASHION = Layout("WeaponFashionUIMC", "row", [
    # Two cells and their gap fill the detail pop-up's 290-wide list.
    ("bgBox", S9, h(("imageSkin", "9s_3")), (0, 0, 140, 176)),
    ("cmdZB", BTN, h(("buttonType", "scrollBarQuadButton"), ("label", "装备")), (14, 118, 112, 50)),
    ("iconBag", ICON, dict(SET_A), (20, 10, 100, 100)),
    ("imageUsing", CIMG, h(("imageName", "using")), (37, 124, 66, 36)),
])

# The icon slots of the equip, fragment and detail layouts: like SET_A, but draggable.
SET_DRAG = dict(SET_A, lockDrag=False)
LOCKED = dict(SET_DRAG, lockDrag=True)


def slot(anchorage_bg, lock, hide_rank, icon_bg=False):
    return icon_slot(icon_bg=icon_bg, lockDrag=lock, autoShowAnchorageBg=anchorage_bg, hideRankBg=hide_rank)


# The weapon-equip screen, shown centred: the rank tabs and the equip list on the left, the fragment ring
# around the equip being assembled on the right, the weapon-master bars below it.
MASTER_ROWS = [("Hp", 1, "hp"), ("Damage", 2, "damage"), ("Defense", 3, "defense")]
FRAGMENT_AT = [(10, -250), (10, -160), (10, -70), (330, -250), (330, -160), (330, -70)]


def equip_rows():
    rows = [
        ("__id0_", S3, hbar("line"), (-60, 168, 540, 6)),
        ("__id1_", S3, hbar("line"), (-60, 223, 540, 6)),
        ("__id2_", S3, hbar("line"), (-60, 278, 540, 6)),
        ("bgF_0", S9, h(("imageSkin", "9s_0")), (-530, -340, 1060, 680)),
        ("bgF_1", S9, h(("imageSkin", "9s_1")), (-510, -310, 1020, 630)),
        ("bgF_2", S9, h(("imageSkin", "9s_4")), (-415, -300, 330, 610)),
        ("bgF_3", S9, h(("imageSkin", "9s_4")), (-75, -300, 575, 350)),
        ("bgF_4", S9, h(("imageSkin", "9s_0")), (-75, 60, 575, 250)),
        ("bgF_composeAddQuality", TF, None, (350, 112, 140, 30, text(20, CREAM, "center"))),
    ]
    for i, (_n, _k, image) in enumerate(MASTER_ROWS):
        rows.append(("bgF_img%d" % (4 + i), CIMG, h(("imageName", image)), (330, 130 + 55 * i, 30, 30)))
    rows += [("bgF_img_%d" % i, IMG, h(("imageName", "bg")), geom) for i, geom in
             enumerate([(150, -250, 100, 100), (146, -254, 108, 108), (-60, -290, 60, 60), (440, -290, 60, 60)])]
    rows += [
        ("bgF_playerAddQuality", TF, None, (-40, 112, 160, 30, text(20, CREAM, "left"))),
    ]
    for i in range(3):
        rows.append(("bgF_progressBar%d" % (i + 1), S3, hbar("progressBG"), (60, 134 + 55 * i, 250, 22)))
    rows += [
        ("bgF_titile2", S3, hbar("3s_1"), (-60, 66, 545, 40)),
        ("bgF_title1", S3, hbar("3s_0"), (-60, -294, 545, 40)),
        ("bgF_txtWeaponTitle", TF, None, (-60, -290, 545, 32, text(24, GOLD, "center", True))),
        ("bgF_txtWeaponTitle2", TF, None, (-60, 70, 545, 32, text(24, GOLD, "center", True))),
    ]
    for i, (_n, _k, image) in enumerate(MASTER_ROWS):
        rows.append(("bgFimg%d" % (1 + i), CIMG, h(("imageName", image)), (-50, 130 + 55 * i, 30, 30)))
    rows += [
        ("buttonClose", CBTN, h(("typeName", "back2")), (482, -336, 48, 48)),
        ("buttonDo", BTN, h(("buttonType", "greenButtonRim"), ("label", "合成")), (139, -130, 123, 60)),
        ("buttonEquip", BTN, h(("buttonType", "greenButton"), ("label", "装备")), (-50, -20, 110, 56)),
        ("buttonProtect", BTN, h(("buttonType", "redButton"), ("label", "保护")), (340, -20, 110, 56)),
    ]
    for i, (x, y) in enumerate(FRAGMENT_AT):
        rows.append(("iconAncFragment%d" % i, ICON, LOCKED if i == 4 else dict(SET_DRAG), (x, y, 100, 100)))
    rows += [
        ("iconAssembleEquip", ICON, slot(False, False, True), (160, -240, 100, 100)),
        ("pointBGEffect", LP, None, (200, -200, 0, 0)),
        ("pointTitleInfo", LP, None, (200, -290, 0, 0)),
        ("pointWeaponList", LP, None, (-400, -290, 0, 0)),
    ]
    for family, skin in (("progressBar_", "progressbar_green"), ("progressBarUp_", "ProgressBar_blue")):
        for i in range(3):
            rows.append(("%s%d" % (family, i + 1), FLA, h(("imageSkin", skin)), (62, 136 + 55 * i, 246, 18)))
    rows += [
        ("tabBarWeaponRank", TABS, h(("imageSkin", "tabButton"), ("direction", "vertical"),
                                     ("dataProvider", ["白色", "绿色", "蓝色", "紫色", "红色", "金色"])),
         (-500, -290, 80, 360)),
        ("txtPrompt", TF, None, (-60, 8, 545, 30, text(20, CREAM, "center"))),
    ]
    for name, i, _image in MASTER_ROWS:
        rows.append(("txtWeapon%s" % name, TF, None, (-12, 130 + 55 * (i - 1), 70, 30, text(20, CREAM, "left"))))
        rows.append(("txtWeapon%sAdd" % name, TF, None, (366, 130 + 55 * (i - 1), 110, 30, text(20, GREEN, "left"))))
    return sorted(rows, key=lambda r: r[0].lower())


WEAPON_EQUIP = Layout("WeaponEquipUIMC", "centre", equip_rows())

WEAPON_EQUIP_BOX = Layout("WeaponEquipBox", "row", [
    ("bgBox", S9, h(("imageSkin", "9s_3")), (0, 0, 140, 130)),
    ("iconAnc", ICON, slot(False, False, False, icon_bg=True), (20, 15, 100, 100)),
    ("imgLvBG", CIMG, h(("imageName", "Lv")), (86, 96, 44, 24)),
    ("txtLv", TF, None, (86, 96, 44, 24, text(16, CREAM, "center"))),
])

# The rob target list, shown centred: four booths side by side, a rob button under each (clear of the booth's
# name plate), the counts below.
BOOTH_X = [-375, -125, 125, 375]


def rob_list_rows():
    rows = [
        ("bg_0", S9, h(("imageSkin", "9s_0")), (-520, -320, 1040, 640)),
        ("bg_1", S9, h(("imageSkin", "9s_4")), (-500, -290, 1000, 470)),
        ("bg_2", S9, h(("imageSkin", "9s_7")), (-500, 200, 330, 64)),
        ("bg_3", S9, h(("imageSkin", "9s_7")), (-160, 200, 330, 64)),
        ("bg_count", S9, h(("imageSkin", "9s_numBg")), (-270, 214, 80, 36)),
        ("bg_money", S3, hbar("3s_numberBg"), (70, 214, 90, 36)),
        ("bg_moneyBg2", CIMG, h(("imageName", "coinIcon")), (72, 214, 36, 36)),
        ("buttonBuyRobCount", BTN, h(("buttonType", "greenButton"), ("label", "购买")), (180, 204, 100, 56)),
        ("buttonClose", CBTN, h(("typeName", "back2")), (472, -316, 48, 48)),
        ("buttonRefresh", BTN, h(("buttonType", "greenButton"), ("label", "刷新")), (290, 204, 100, 56)),
    ]
    for i, x in enumerate(BOOTH_X):
        rows.append(("buttonRob%d" % i, BTN, h(("buttonType", "redButtonRim"), ("label", "抢夺")), (x - 62, 116, 123, 64)))
    rows.append(("buttonRobInfo", BTN, h(("buttonType", "greenButton"), ("label", "战报")), (400, 204, 100, 56)))
    for i, x in enumerate(BOOTH_X):
        rows.append(("rolePoint%d" % i, LP, None, (x, 6, 0, 0)))
    rows += [
        ("txtBuyGoldCast", TF, None, (108, 218, 52, 30, text(20, GOLD, "center"))),
        ("txtCountPrompt", TF, None, (-490, 218, 210, 30, text(20, CREAM, "right"))),
        ("txtReCount", TF, None, (0, 218, 66, 30, text(20, CREAM, "center"))),
        ("txtReTime", TF, None, (-150, 218, 146, 30, text(20, CREAM, "right"))),
        ("txtRobCount", TF, None, (-270, 218, 80, 30, text(20, CREAM, "center"))),
    ]
    return rows


WEAPON_EQUIP_ROB_LIST = Layout("WeaponEquipRobListUIMC", "centre", rob_list_rows())

WEAPON_EQUIP_ROB_INFO = Layout("WeaponEquipRobInfoUIMC", "centre", [
    ("bg_0", S9, h(("imageSkin", "9s_0")), (-478, -260, 1000, 530)),
    ("bg_1", S9, h(("imageSkin", "9s_1")), (-462, -176, 968, 440)),
    ("Bg_3", S3, hbar("3s_0"), (-200, -248, 400, 50)),
    ("goBlack", CBTN, h(("typeName", "back2")), (474, -256, 48, 48)),
    ("pointList", LP, None, (-453, -165, 0, 0)),
    ("tltleTex", TF, None, (-200, -242, 400, 36, text(26, GOLD, "center", True))),
])

WEAPON_EQUIP_ROB_BAR = Layout("WeaponEquipRobBarUIMC", "row", [
    ("bg_3", S9, h(("imageSkin", "9s_3")), (0, 0, 940, 80)),
    ("checkRob", BTN, h(("buttonType", "greenButton"), ("label", "查看战斗")), (776, 12, 150, 56)),
    ("txtRobGift", TF, None, (614, 25, 156, 30, text(20, BROWN, "left"))),
    ("txtRobInfo", HTML, h(("hAlign", "left"), ("vAlign", "center"), ("fontSize", 22), ("fontColor", 0x5B2D2D),
                           ("text", "")), (150, 10, 470, 60)),
    ("txtTime", TF, None, (16, 25, 130, 30, text(20, BROWN, "left"))),
])


def particular_rows():
    rows = [
        ("__id2_", S9, h(("imageSkin", "9s_0")), (-520, -320, 1040, 640)),
        ("__id3_", S9, h(("imageSkin", "9s_1")), (-500, -292, 1000, 596)),
        ("__id4_", S9, h(("imageSkin", "9s_4")), (-490, -282, 310, 576)),
        ("__id5_", S9, h(("imageSkin", "9s_4")), (-170, -282, 320, 576)),
        ("__id6_", S9, h(("imageSkin", "9s_4")), (160, -282, 330, 576)),
        ("__id7_", S3, hbar("line"), (175, -16, 300, 6)),
        ("__id8_", S3, hbar("3s_0"), (-160, -274, 300, 42)),
        ("__id9_", S3, hbar("3s_0"), (170, -274, 310, 42)),
        ("cmdClose", CBTN, h(("typeName", "back2")), (472, -316, 48, 48)),
        ("cmdLoot", BTN, h(("buttonType", "redButton"), ("label", "抢夺")), (-72, 230, 120, 56)),
        ("list", LP, None, (-480, -272, 0, 0)),
        ("radarImage", IMG, h(("imageName", "DaJian_Radar")), (265, -226, 120, 120)),
        ("rolePoint", LP, None, (-10, 60, 0, 0)),
    ]
    for i in range(6):
        rows.append(("skillIconAnchor%d" % i, ICON, dict(SET_A), (180 + (i % 3) * 102, 20 + (i // 3) * 132, 90, 90)))
    for i in range(6):
        rows.append(("txt%d" % i, TF, None, (180 + (i % 3) * 102, 112 + (i // 3) * 132, 90, 28, text(18, BROWN, "center"))))
    rows += [
        ("txtAttr", TF, None, (-160, -268, 300, 32, text(24, GOLD, "center", True))),
        ("txtIntro", TF, None, (170, -268, 310, 32, text(20, GOLD, "center"))),
        ("txtSay", TF, None, (176, -90, 300, 64, text(20, BROWN, "left"))),
    ]
    return rows


WEAPON_PARTICULAR = Layout("WeaponParticularUIMC", "centre", particular_rows())

LAYOUTS = [WEAPON_BOX, WEAPON_SLOT, WEAPON_CATE, WEAPON_FASHION, WEAPON_EQUIP, WEAPON_EQUIP_BOX, WEAPON_EQUIP_ROB_LIST,
           WEAPON_EQUIP_ROB_INFO, WEAPON_EQUIP_ROB_BAR, WEAPON_PARTICULAR]


def documents():
    """(file name, text) of every layout document made here."""
    return [(layout.cls + ".json", layout.document()) for layout in LAYOUTS]
