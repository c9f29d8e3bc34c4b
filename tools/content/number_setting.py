"""The demo world's global number settings (config/numberSetting.inf): every key of the table's vocabulary,
with small values that make the demo's costs, caps and level gates readable."""
import equip_content
import vip_tables


def vip_row(level):
    return {
        "addSpBuyTime": level, "addEliteActTime": level, "addEveDayAvtTime": level, "addExpeResetTime": level,
        "addMercCopyTime": level, "addArenaBuyTime": level, "addCToGBuyTime": level, "addCToGRate": 0.1 * level,
        "addReSpMaxValue": 10 * level, "addRobRefreshTime": level, "vipGiftCondition": {"vipLevelGE": level},
        "actMapAwardArray": [{"actMapType": 1}],
        **vip_tables.vip_row_extra(level),
    }


def body():
    return {
        "levelExp": {"maxRoleLevel": 60, "roleLevelUpExp": [100 * i * i for i in range(1, 61)]},
        "spSetting": {
            "friendPresentSp": 1, "recycleSp": 10, "recycleCostGold": [5, 10, 20], "buyCostGold": [10, 20, 50],
            "buyMatchSpCostGold": [10, 20], "maxBuyTimes": 3, "buyGainSp": 60,
            "buySpMacro": {"receiveItems": {"potionBlue": 1}},
            # The reserve's base capacity, and what a new character holds in it (the world's rule).
            "maxSpInSlot": 100, "startSpInSlot": 40,
            "initSp": 100, "roleLevelUpSp": [10 + level // 5 for level in range(1, 61)], "maxMatchSp": 10, "resetSpCost": 20,
            "fetchSpList": [{"timeDuring": "12:00~14:00"}, {"timeDuring": "18:00~20:00"}],
        },
        "expLibs": {"exp1": [0, 10, 30, 60, 100]},
        "goldLibs": {"gold1": [0, 100, 200, 400, 800]},
        "equipAbsorbExpRate": 0.8,
        "skillBaseDamage": [10, 20, 30, 40, 50],
        "skillUpGoldCost": [100, 200, 300, 400, 500],
        "attrPoint": {"playerMaxAttrCoes": 1000, "weaponMaxAttrCoes": 500, "startMaxPoint": 10, "maxPointEachLevel": 2},
        "vipSetting": {
            "vipLevelArray": [vip_row(level) for level in range(1, 11)],
            "skipWarVipLevel": 3, "skipWarAfterTimes": 3, "clearEliteVipLv": 0, "clearEliteTenVipLv": 0,
            "moneyToGoldTenVipLv": 5, "clearMercCopyVipLv": 4,
        },
        "bagSetting": {"bagInitOpen": 40, "openBagCost": [50, 60, 80, 100]},
        "weaponSetting": {"slotUpGolds": [100, 200, 300, 400], "open2thWeapon": 2, "open3thWeapon": 4,
                          "openWeapons": ["DaJian", "JuFu", "FaZhang", "GongJian"]},
        "equipmentRankSetting": equip_content.rank_settings(),
        "mercenarySetting": {"mercenaryLevelUpExp": [50 * i for i in range(1, 61)], "equipAssembleMinLv": 10,
                             "mercenaryOverRoleLevel": 5},
        "defaultLeaderCode": "m01",
        "rankingSetting": {"openLevel": 12, "arenaRankingOpenLevel": 15, "maxRankingSize": 50},
        # What each level opens, the lines split at "<BR>".
        "forenoticeSetting": {"forenoticeLevelArray": [
            {"forenoticeLevel": 3, "forenoticeInfo": "开放任务<BR>每日任务每天刷新"},
            {"forenoticeLevel": 4, "forenoticeInfo": "开放主线任务奖励<BR>体力上限提升<BR>可挑战更多关卡"},
            {"forenoticeLevel": 5, "forenoticeInfo": "开放竞技场<BR>开放战斗加速"},
            {"forenoticeLevel": 7, "forenoticeInfo": "开放装备强化<BR>每日任务奖励提升<BR>可招募更多英雄"},
        ]},
        "runningTextSetting": {"runningSpeed": 60, "maxNumber": 5},
        "friendSetting": {
            "fetchFriendSpLimit": 20, "praiseAddFriendSp": 1, "maxFriendNumber": 50, "oneFetchFriendSp": 2,
            "removeNumLimit": 5, "addFriendSpCdTime": 3600, "friendSpMax": 100, "praiseNumLimit": 10,
        },
        "functionSwitch": {"openForenotice": True, "useRanking": True, "useMerAnalyze": True, "useMonthCard": True,
                           "useSoulTemple": True, "useExpedition": True},
        "coinToGoldSetting": {"coinCostTimes": 10, "coinCostList": [10, 20, 40, 60, 80],
                              "gainGoldList": [1000, 1800, 3200, 4500, 6000]},
        "clearSetting": {"needItemCode": "clearTicket", "needItemCount": 1, "needMoney": 5},
        "robSetting": {"freeTimes": 5, "openLevel": 14, "buyCosts": [10, 20]},
        "junctionSetting": {"matrixLevels": {"0": 1, "1": 1, "2": 1, "3": 3, "4": 5, "5": 8, "6": 10}},
        "defaultMatrix": {"0": 1, "1": 2, "2": 3},
        "defaultLeaderMerId": "m01",
        "functionAdvance": [
            {"openLevel": level, "iconSource": "icon/funcAdvance.atf#" + frame, "functionRemark": remark}
            for level, frame, remark in [(3, "faTask", "3级开启任务"), (6, "faEquip", "6级开启装备强化"),
                                         (8, "faWeapon", "8级开启武器升级"), (16, "faActivity", "16级开启活动"),
                                         (18, "faGem", "18级开启宝石抽取"), (20, "faArena", "20级开启竞技场")]],
        "taskOpenLevel": 3, "battleSpeedLevel": 5, "equipUpgradeLevel": 6, "weaponUpgradeLevel": 8,
        "gemOpenLevel": 18, "activityOpenLevel": 16, "merAnalyzeOpenLevel": 20, "mercCopyOpenLevel": 22,
        "normalShopOpenLevel": 7, "expeditionOpenLevel": 25,
        "enterWorldPlot": "Pworld01",
    }
