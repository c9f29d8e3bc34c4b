"""The layouts of the battle screens (the battle HUD, loading, matching, results, bonus, auto play and
the news rows), in layout_table.py's table form."""
from layout_table import (IMG, CIMG, S9, S3, IBTN, CBTN, BTN, FLA, ICON, TF, LP, CREAM, WHITE, GOLD, GREEN, text, h,
                          Layout, icon_slot)

B_BATTLE = Layout("BattleUIMC", "stage", [
    ("speedButtonX1", IBTN, h(("imageType", "speedx1")), (1000, 688, 64, 64)),
    ("speedButtonX2", IBTN, h(("imageType", "speedx2")), (1000, 688, 64, 64)),
    ("pointHpBar", LP, None, (0, 0, 0, 0)),
    ("timeText", TF, None, (486, 72, 180, 34, text(26, WHITE, "center", True))),
    ("pointOtherEffect", LP, None, (576, 384, 0, 0)),
    # Three link-skill rows of 65 end above the front heroes' HP bars.
    ("pointCombo", LP, None, (24, 156, 0, 0)),
    ("skipButton", IBTN, h(("imageType", "skipBattle")), (1076, 688, 64, 64)),
    ("pointWave", LP, None, (576, 168, 0, 0)),
])

B_BATTLEENERGY = Layout("BattleEnergyUIMC", "row", [
    ("imgLeftEnergy2", IMG, h(("imageName", "energy_empty")), (52, 0, 24, 24)),
    ("imgLeftEnergy5", IMG, h(("imageName", "energy_empty")), (130, 0, 24, 24)),
    ("imgLeftEnergy4", IMG, h(("imageName", "energy_empty")), (104, 0, 24, 24)),
    ("imgLeftEnergy7", IMG, h(("imageName", "energy_empty")), (182, 0, 24, 24)),
    ("imgLeftEnergy6", IMG, h(("imageName", "energy_empty")), (156, 0, 24, 24)),
    ("imgLeftEnergy9", IMG, h(("imageName", "energy_empty")), (234, 0, 24, 24)),
    ("imgLeftEnergy8", IMG, h(("imageName", "energy_empty")), (208, 0, 24, 24)),
    ("imgLeftEnergy1", IMG, h(("imageName", "energy_empty")), (26, 0, 24, 24)),
    ("imgLeftEnergy0", IMG, h(("imageName", "energy_empty")), (0, 0, 24, 24)),
    ("imgLeftEnergy3", IMG, h(("imageName", "energy_empty")), (78, 0, 24, 24)),
], assigned=["imgLeftEnergy0", "imgLeftEnergy1", "imgLeftEnergy2", "imgLeftEnergy3", "imgLeftEnergy4", "imgLeftEnergy5", "imgLeftEnergy6", "imgLeftEnergy7", "imgLeftEnergy8", "imgLeftEnergy9"])

B_BATTLECOMBO = Layout("BattleComboUIMC", "row", [
    ("text_skillName", TF, None, (68, 14, 200, 32, text(24, GOLD, "left", True))),
    ("pointMerHead", LP, None, (32, 30, 0, 0)),
    ("pointCombo", LP, None, (140, 76, 0, 0)),
    ("skillNameBg", IMG, h(("imageName", "bg")), (0, 0, 280, 60)),
    ("imgType", IMG, None, (212, -28, 64, 32)),
])

B_BATTLEUIHP = Layout("BattleUIHpMC", "stage", [
    ("rightPlayerLevel", TF, None, (1068, 86, 56, 26, text(20, WHITE, "center", True))),
    ("leftWeapon2", "BattleWeaponIcon", None, (150, 112, 32, 32)),
    ("leftPlayerLevel", TF, None, (28, 86, 56, 26, text(20, WHITE, "center", True))),
    ("txtRoundCount", TF, None, (526, 20, 100, 34, text(26, GOLD, "center", True))),
    ("pointLeftEnergy", LP, None, (112, 80, 0, 0)),
    ("roundBG", LP, None, (526, 6, 0, 0)),
    ("hitTipLeft", LP, None, (-560, 420, 0, 0)),
    ("rightHpBar", LP, None, (1040, 44, 0, 0)),
    ("levelBgRight", LP, None, (1068, 84, 0, 0)),
    ("levelBgLeft", LP, None, (28, 84, 0, 0)),
    ("pointRightEnergy", LP, None, (1040, 80, 0, 0)),
    ("leftPlayerName", TF, None, (112, 10, 300, 30, text(24, CREAM, "left", True))),
    ("hitTipRight", LP, None, (972, 220, 0, 0)),
    ("rightHeadPoint", LP, None, (1096, 46, 0, 0)),
    ("leftHeadPoint", LP, None, (56, 46, 0, 0)),
    ("rightWeapon3", "BattleWeaponIcon", None, (932, 112, 32, 32)),
    ("rightPlayerName", TF, None, (740, 10, 300, 30, text(24, CREAM, "right", True))),
    ("rightWeapon2", "BattleWeaponIcon", None, (970, 112, 32, 32)),
    ("rightWeapon1", "BattleWeaponIcon", None, (1008, 112, 32, 32)),
    ("leftWeapon1", "BattleWeaponIcon", None, (112, 112, 32, 32)),
    ("leftHpBar", LP, None, (112, 44, 0, 0)),
    ("leftWeapon3", "BattleWeaponIcon", None, (188, 112, 32, 32)),
])

B_BATTLEUIHPITEM = Layout("BattleUIHpItemMC", "stage", [
    ("txtRoundCount", TF, None, (526, 20, 100, 34, text(26, GOLD, "center", True))),
    ("pointLeftEnergy", LP, None, (112, 80, 0, 0)),
    ("roundBG", LP, None, (526, 6, 0, 0)),
    ("hitTipLeft", LP, None, (-560, 420, 0, 0)),
    ("rightHpBar", LP, None, (776, 44, 0, 0)),
])

B_BATTLELOADING = Layout("BattleLoadingUIMC", "stage", [
    ("loadingCircle", IMG, h(("imageName", "loadingCircle")), (548, 536, 56, 56)),
    ("bgUp", IMG, h(("imageName", "bgUp")), (0, 0, 1152, 176)),
    ("leftSite", LP, None, (256, 520, 0, 0)),
    ("roleBGLeft", LP, None, (96, 196, 0, 0)),
    ("txtLeftPlayerLevel", TF, None, (96, 644, 320, 30, text(22, GOLD, "center"))),
    ("txtTips", TF, None, (176, 708, 800, 32, text(22, WHITE, "center"))),
    ("bgDown", IMG, h(("imageName", "bgDown")), (0, 592, 1152, 176)),
    ("roleBGRight", LP, None, (736, 196, 0, 0)),
    ("txtRightPlayer", TF, None, (736, 604, 320, 36, text(28, CREAM, "center", True))),
    ("txtLeftPlayer", TF, None, (96, 604, 320, 36, text(28, CREAM, "center", True))),
    ("bgImage", IMG, h(("imageName", "bg")), (0, 0, 1152, 768)),
    ("rightSite", LP, None, (896, 520, 0, 0)),
    ("roleHeadRight", LP, None, (896, 356, 0, 0)),
    ("roleHeadLeft", LP, None, (256, 356, 0, 0)),
    ("pointBG", LP, None, (0, 0, 0, 0)),
    ("txtRightPlayerLevel", TF, None, (736, 644, 320, 30, text(22, GOLD, "center"))),
], assigned=["bgImage", "bgDown", "bgUp", "loadingCircle"])

B_BATTLEMATCH = Layout("BattleMatchUIMC", "stage", [
    ("txtMySevrel", TF, None, (36, 376, 216, 26, text(20, WHITE, "center"))),
    ("pointMyHead", LP, None, (120, 200, 0, 0)),
    ("pointMatchSp", LP, None, (40, 690, 0, 0)),
    ("pointRoleBg", LP, None, (40, 96, 0, 0)),
    ("playerInfo1", LP, None, (506, 96, 0, 0)),
    ("playerInfo0", LP, None, (300, 96, 0, 0)),
    ("playerInfo3", LP, None, (918, 96, 0, 0)),
    ("buttonBuyMatchsp", BTN, h(("buttonType", "greenButtonRim"), ("label", "购买活力")), (560, 584, 190, 72)),
    ("playerInfo2", LP, None, (712, 96, 0, 0)),
    ("buttonRefresh", BTN, h(("buttonType", "greenButton"), ("label", "刷新")), (904, 584, 190, 72)),
    ("buttonBack", CBTN, h(("typeName", "back")), (1086, 16, 52, 52)),
    ("txtRereshGold", TF, None, (904, 660, 190, 28, text(20, GOLD, "center"))),
    ("txtMyPostion", TF, None, (36, 408, 216, 26, text(20, GOLD, "center"))),
    ("txtMyLevel", TF, None, (60, 302, 45, 24, text(20, WHITE, "center", True))),
    ("pointMyLevel", LP, None, (60, 300, 0, 0)),
    ("txtBuySpGold", TF, None, (560, 660, 190, 28, text(20, GOLD, "center"))),
    ("pointMySex", LP, None, (170, 110, 0, 0)),
    ("txtMyName", TF, None, (36, 340, 216, 30, text(24, CREAM, "center", True))),
    ("pointBg", LP, None, (0, 0, 0, 0)),
], assigned=["buttonBack", "buttonBuyMatchsp", "buttonRefresh"])

B_MATCHPLAYER = Layout("MatchPlayerUIMC", "row", [
    ("pointLevel", LP, None, (16, 286, 0, 0)),
    ("pointRoleBg", LP, None, (20, 56, 0, 0)),
    ("pointHead", LP, None, (100, 168, 0, 0)),
    ("txtPostion", TF, None, (12, 16, 140, 28, text(22, GOLD, "left", True))),
    ("txtName", TF, None, (10, 326, 180, 30, text(22, CREAM, "center", True))),
    ("txtLevel", TF, None, (16, 288, 45, 24, text(20, WHITE, "center", True))),
    ("pointSex", LP, None, (160, 16, 0, 0)),
    ("txtSevrel", TF, None, (10, 360, 180, 26, text(18, WHITE, "center"))),
    ("pointBg", LP, None, (0, 0, 0, 0)),
])

B_BATTLEWINLOSE = Layout("BattleWinLoseUIMC", "centre", [
    ("imageWin", IMG, h(("imageName", "win")), (-210, -344, 420, 120)),
    ("line2_hide", S3, h(("imageSkin", "line"), ("direction", "horizontal")), (-330, 72, 660, 8)),
    # The window stands a hero row at twice this y and its columns about -75: the rows, their portraits
    # over them, stand centred between the two lines.
    ("pointMercenary_hide", LP, None, (75, -6, 0, 0)),
    ("txtMaxHits_hide", TF, None, (-160, -202, 120, 32, text(24, GOLD, "left", True))),
    ("imageLose", IMG, h(("imageName", "lose")), (-210, -344, 420, 120)),
    ("bg_txtHits_hide", TF, None, (-310, -202, 140, 32, text(22, CREAM, "right"))),
    ("replayButton", BTN, h(("buttonType", "redButtonRim"), ("label", "再看一遍")), (-250, 262, 210, 72)),
    ("pointAwardItems_hide", LP, None, (0, 190, 0, 0)),
    ("bg_txtDamage_hide", TF, None, (10, -202, 150, 32, text(22, CREAM, "right"))),
    ("pointexp", LP, None, (40, 88, 0, 0)),
    ("bg_glod_hide", CIMG, h(("imageName", "glod1")), (-200, 88, 36, 36)),
    ("txtImageBg_hide", IMG, h(("imageName", "txtBg")), (-330, -212, 660, 52)),
    ("pointWinEffect", LP, None, (0, -280, 0, 0)),
    ("txtGold_hide", TF, None, (-158, 92, 120, 30, text(24, WHITE, "left", True))),
    ("txtMaxDamage_hide", TF, None, (170, -202, 140, 32, text(24, GOLD, "left", True))),
    ("bg_ImgHide", IMG, h(("imageName", "hideImg")), (-160, -130, 320, 150)),
    ("pointWinBg", LP, None, (0, -280, 0, 0)),
    ("commonOKButton", BTN, h(("buttonType", "greenButtonRim"), ("label", "确定")), (40, 262, 210, 72)),
    ("txtExp_hide", TF, None, (82, 92, 120, 30, text(24, WHITE, "left", True))),
    ("bg_exp_hide", CIMG, h(("imageName", "exp")), (40, 88, 36, 36)),
    ("imageWinLoseBG", LP, None, (-360, -250, 0, 0)),
    ("bg_txthide", TF, None, (-320, 30, 640, 30, text(22, CREAM, "center"))),
    ("pointItems_hide", LP, None, (0, 190, 0, 0)),
    ("pointglod", LP, None, (-200, 88, 0, 0)),
    ("line1_hide", S3, h(("imageSkin", "line"), ("direction", "horizontal")), (-330, -150, 660, 8)),
], assigned=["txtImageBg_hide", "replayButton", "commonOKButton", "imageWin", "bg_glod_hide", "line1_hide", "line2_hide", "bg_exp_hide", "bg_ImgHide", "imageLose"])

B_BATTLEMERCENARYBAR = Layout("BattleMercenaryBarUIMC", "row", [
    ("pointAttrUp", LP, None, (112, 34, 0, 0)),
    ("__id0_", IMG, h(("imageName", "barBg")), (0, 0, 140, 150)),
    ("txtExp", TF, None, (38, 92, 96, 26, text(20, CREAM, "left", True))),
    ("__id1_", IMG, h(("imageName", "exp")), (8, 94, 24, 24)),
    ("pointLevelBg", LP, None, (6, 64, 0, 0)),
    ("txtLevel", TF, None, (6, 64, 44, 24, text(18, WHITE, "center", True))),
    ("pointHeadIcon", LP, None, (30, 88, 0, 0)),
    ("expBar", FLA, h(("imageSkin", "ProgressBar_blue")), (10, 122, 120, 18)),
], assigned=["__id0_", "expBar", "__id1_"])

# The results stand left of the centre, the column of buttons right of them: three 103-high buttons fit
# between the two anchors, and the prizes fill the band between the two lines.
B_COMMONWINLOSE = Layout("CommonWinLoseUIMC", "centre", [
    ("pointSpecialStar", LP, None, (-120, -180, 0, 0)),
    ("imageWin", IMG, h(("imageName", "win")), (-330, -320, 420, 120)),
    ("line2_hide", S3, h(("imageSkin", "line"), ("direction", "horizontal")), (-450, 112, 660, 8)),
    ("remarkBg_hide", IMG, h(("imageName", "remarkBg")), (-450, -62, 660, 56)),
    ("txtMaxHits_hide", TF, None, (-280, -122, 120, 32, text(24, GOLD, "left", True))),
    ("imageStarBg", IMG, h(("imageName", "starBg")), (-270, -206, 300, 64)),
    ("bg_txtHits_hide", TF, None, (-430, -122, 140, 32, text(22, CREAM, "right"))),
    ("pointStar1", LP, None, (-30, -174, 0, 0)),
    ("imageLose", IMG, h(("imageName", "lose")), (-330, -320, 420, 120)),
    ("bg_txtDamage_hide", TF, None, (-110, -122, 150, 32, text(22, CREAM, "right"))),
    ("pointStar0", LP, None, (-210, -174, 0, 0)),
    ("pointexp", LP, None, (-100, 124, 0, 0)),
    ("bg_glod_hide", CIMG, h(("imageName", "glod1")), (-270, 124, 36, 36)),
    ("txtImageBg_hide", IMG, h(("imageName", "txtBg")), (-450, -132, 660, 52)),
    ("pointWinEffect", LP, None, (-120, -250, 0, 0)),
    ("txtGold_hide", TF, None, (-228, 128, 90, 30, text(24, WHITE, "left", True))),
    ("txtMaxDamage_hide", TF, None, (50, -122, 140, 32, text(24, GOLD, "left", True))),
    ("pointButton0", LP, None, (340, -150, 0, 0)),
    ("bg_txtHide", TF, None, (-440, 100, 640, 30, text(22, CREAM, "center"))),
    ("pointButton1", LP, None, (340, 130, 0, 0)),
    ("txtExp_hide", TF, None, (-58, 128, 90, 30, text(24, WHITE, "left", True))),
    ("bg_exp_hide", CIMG, h(("imageName", "exp")), (-100, 124, 36, 36)),
    ("pointItems_hide", LP, None, (-120, 50, 0, 0)),
    ("bg_imaHide", IMG, h(("imageName", "hideImg")), (-280, -60, 320, 150)),
    ("pointglod", LP, None, (-270, 124, 0, 0)),
    ("txtRemark_hide", TF, None, (-430, -60, 620, 52, text(22, CREAM, "center"))),
    ("line1_hide", S3, h(("imageSkin", "line"), ("direction", "horizontal")), (-450, -70, 660, 8)),
    ("HerostarBg_hide", IMG, h(("imageName", "HerostarBg")), (-270, -206, 300, 64)),
], assigned=["remarkBg_hide", "imageWin", "imageLose", "imageStarBg", "HerostarBg_hide", "line1_hide", "line2_hide", "txtImageBg_hide", "bg_glod_hide", "bg_exp_hide", "bg_imaHide"])

B_BATTLEBONUS = Layout("BattleBonusUIMC", "centre", [
    ("iconAnchorage0", ICON, icon_slot(label="bottom"), (-280, -90, 100, 100)),
    ("iconAnchorage1", ICON, icon_slot(label="bottom"), (-50, -90, 100, 100)),
    ("iconAnchorage2", ICON, icon_slot(label="bottom"), (180, -90, 100, 100)),
    ("iconText2", TF, None, (130, 100, 200, 30, text(22, CREAM, "center", True))),
    ("iconText1", TF, None, (-100, 100, 200, 30, text(22, CREAM, "center", True))),
    ("iconText0", TF, None, (-330, 100, 200, 30, text(22, CREAM, "center", True))),
    ("cardImg2", LP, None, (230, -30, 0, 0)),
    ("cardImg0", LP, None, (-230, -30, 0, 0)),
    ("cardImg1", LP, None, (0, -30, 0, 0)),
    ("cclosePoint", LP, None, (296, -196, 0, 0)),
])

B_TRUSTEESHIP = Layout("TrusteeshipUIMC", "centre", [
    ("txtGold", TF, None, (-48, -48, 260, 32, text(24, WHITE, "left", True))),
    ("btn_OK", BTN, h(("buttonType", "greenButton"), ("label", "确定")), (-95, 112, 190, 68)),
    ("txtexp", TF, None, (-48, -112, 260, 32, text(24, WHITE, "left", True))),
    ("BG_titleTxt", TF, None, (-170, -230, 340, 38, text(28, GOLD, "center", True))),
    ("BG_1", S9, h(("imageSkin", "9s_0")), (-290, -210, 580, 420)),
    ("BG_2", S9, h(("imageSkin", "9s_4")), (-244, 16, 488, 60)),
    ("BG_settle", IMG, h(("imageName", "settle")), (-244, -132, 120, 120)),
    ("BG_3", S9, h(("imageSkin", "9s_1")), (-262, -150, 524, 240)),
    ("BG_4", S3, h(("imageSkin", "3s_0"), ("direction", "horizontal")), (-190, -246, 380, 72)),
    ("BG_5", S9, h(("imageSkin", "9s_numBg")), (-100, -120, 330, 48)),
    ("BG_6", S9, h(("imageSkin", "9s_numBg")), (-100, -56, 330, 48)),
    ("BG_exp", CIMG, h(("imageName", "exp")), (-92, -114, 36, 36)),
    ("BG_glod", CIMG, h(("imageName", "glod1")), (-92, -50, 36, 36)),
], assigned=["BG_1", "BG_2", "BG_3", "BG_4", "BG_5", "BG_6", "BG_exp", "BG_glod", "BG_settle", "btn_OK"])

B_FIGHTINGEFF = Layout("FightingEffUIMC", "centre", [
    ("textAddNum", TF, None, (114, -20, 120, 40, text(30, GREEN, "left", True))),
    ("bg_1", IMG, h(("imageName", "bg")), (-260, -50, 520, 100)),
    ("iconAdd", IMG, h(("imageName", "add")), (70, -20, 40, 40)),
    ("bg_fight", IMG, h(("imageName", "bg_fight")), (-236, -40, 80, 80)),
    ("txtfightingNum", TF, None, (-146, -26, 210, 52, text(40, GOLD, "left", True))),
], assigned=["bg_1", "bg_fight", "iconAdd"])

B_BATTLENEWS = Layout("BattleNewsMC", "row", [
    ("okButton", BTN, h(("buttonType", "redButton"), ("label", "确定")), (440, 20, 130, 64)),
    ("txtLevelText", TF, None, (156, 60, 100, 30, text(22, GOLD, "left"))),
    ("faceImage", LP, None, (12, 10, 0, 0)),
    ("sexPoint", LP, None, (112, 16, 0, 0)),
    ("addFriendBarPoint", LP, None, (270, 56, 0, 0)),
    ("txtNameText", TF, None, (150, 14, 270, 32, text(24, CREAM, "left", True))),
    ("sexImage", LP, None, (112, 16, 0, 0)),
    ("levelPoint", LP, None, (112, 60, 0, 0)),
    ("noButton", BTN, h(("buttonType", "greenButton"), ("label", "取消")), (580, 20, 130, 64)),
])

B_BATTLEREPORT = Layout("BattleReportMC", "row", [
    ("txtRemark", TF, None, (20, 16, 400, 72, text(22, CREAM, "left"))),
    ("viewButton", BTN, h(("buttonType", "greenButton"), ("label", "按钮")), (440, 20, 130, 64)),
    ("contorlButton", BTN, h(("buttonType", "redButton"), ("label", "按钮")), (580, 20, 130, 64)),
    ("BarPoint", LP, None, (0, 0, 0, 0)),
])

# A nested symbol without children: the six weapon slots of BattleUIHpMC are instances of it.
B_WEAPON_ICON = Layout("BattleWeaponIcon", "row", [])

BATTLE = [B_BATTLE, B_BATTLEENERGY, B_BATTLECOMBO, B_BATTLEUIHP, B_BATTLEUIHPITEM, B_BATTLELOADING, B_BATTLEMATCH, B_MATCHPLAYER, B_BATTLEWINLOSE, B_BATTLEMERCENARYBAR, B_COMMONWINLOSE, B_BATTLEBONUS, B_TRUSTEESHIP, B_FIGHTINGEFF, B_BATTLENEWS, B_BATTLEREPORT, B_WEAPON_ICON]
