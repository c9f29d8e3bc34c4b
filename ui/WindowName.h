#pragma once

#include <array>
#include <string_view>

namespace kv::ui {

// Every name a window is registered, shown or closed under, spelt once. Each constant is spelt like the name
// it holds, so a search for the name finds both. A window class's REG_UI_NAME holds the same text; the window
// registries' test checks that every name they list is here.
struct WindowName {
    WindowName() = delete;

    // The feature windows of the window registries, in their tables' order.
    static constexpr std::string_view GmconsoleUI = "GmconsoleUI";
    static constexpr std::string_view cdKeyUI = "cdKeyUI";
    static constexpr std::string_view battleBonusUI = "battleBonusUI";
    static constexpr std::string_view playerSpUI = "playerSpUI";
    static constexpr std::string_view HeroChallengeUI = "HeroChallengeUI";
    static constexpr std::string_view HeroBonusUI = "HeroBonusUI";
    static constexpr std::string_view CommonWinLoseUI = "CommonWinLoseUI";
    static constexpr std::string_view LoginBonusUI = "LoginBonusUI";
    static constexpr std::string_view itemAddTip = "itemAddTip";
    static constexpr std::string_view ItemAddNewUI = "ItemAddNewUI";
    static constexpr std::string_view ChestItemTipUI = "ChestItemTipUI";
    static constexpr std::string_view coinToDiamondUI = "coinToDiamondUI";
    static constexpr std::string_view shopRandomUI = "shopRandomUI";
    static constexpr std::string_view integralShop = "integralShop";
    static constexpr std::string_view trusteeshipUI = "trusteeshipUI";
    static constexpr std::string_view FriendNewUI = "FriendNewUI";
    static constexpr std::string_view FriendNewInfoUI = "FriendNewInfoUI";
    static constexpr std::string_view FriendNewTipsUI = "FriendNewTipsUI";
    static constexpr std::string_view commonTopSprite = "commonTopSprite";
    static constexpr std::string_view GemGetGoodsUI = "GemGetGoodsUI";
    static constexpr std::string_view FightingEffUI = "FightingEffUI";
    static constexpr std::string_view eliteUI = "eliteUI";
    static constexpr std::string_view rankUI = "rankUI";
    static constexpr std::string_view levelForenoticeUI = "levelForenoticeUI";
    static constexpr std::string_view merAnalyzeUI = "merAnalyzeUI";
    static constexpr std::string_view goodsDetailUI = "goodsDetailUI";
    static constexpr std::string_view MercenaryCopyUI = "MercenaryCopyUI";
    static constexpr std::string_view MercenaryCopyDetailUI = "MercenaryCopyDetailUI";
    static constexpr std::string_view PlayerSettingUI = "PlayerSettingUI";
    static constexpr std::string_view SelectSetting = "SelectSetting";
    static constexpr std::string_view HeadSetting = "HeadSetting";
    static constexpr std::string_view CustomerServiceUI = "CustomerServiceUI";
    static constexpr std::string_view playerAttributeUI = "playerAttributeUI";
    static constexpr std::string_view ClearItemAdd = "ClearItemAdd";
    static constexpr std::string_view MercenaryCopyAskUI = "MercenaryCopyAskUI";
    static constexpr std::string_view ExpeditionUI = "ExpeditionUI";
    static constexpr std::string_view ExpeditionInfoUI = "ExpeditionInfoUI";
    static constexpr std::string_view ExpeditionAwardUI = "ExpeditionAwardUI";
    static constexpr std::string_view firstChargeUI = "firstChargeUI";
    static constexpr std::string_view RunningTextUI = "RunningTextUI";
    static constexpr std::string_view bagUI = "bagUI";
    static constexpr std::string_view battleUI = "battleUI";
    static constexpr std::string_view battleHitGoldUI = "battleHitGoldUI";
    static constexpr std::string_view battleLoadingUI = "battleLoadingUI";
    static constexpr std::string_view battleWinLoseUI = "battleWinLoseUI";
    static constexpr std::string_view gameTipsUI = "gameTipsUI";
    static constexpr std::string_view touchTipsUI = "touchTipsUI";
    static constexpr std::string_view mercenaryNewUI = "mercenaryNewUI";
    static constexpr std::string_view mercenaryNewInfoUI = "mercenaryNewInfoUI";
    static constexpr std::string_view mercenaryNewDesUI = "mercenaryNewDesUI";
    static constexpr std::string_view mercenaryNewRankUpUI = "mercenaryNewRankUpUI";
    static constexpr std::string_view mercenaryNewFitUI = "mercenaryNewFitUI";
    static constexpr std::string_view mercenaryNewEvolveUI = "mercenaryNewEvolveUI";
    static constexpr std::string_view mercenaryNewSkillUI = "mercenaryNewSkillUI";
    static constexpr std::string_view battlePlotDialogUI = "battlePlotDialogUI";
    static constexpr std::string_view plotBubbleDialogUI = "plotBubbleDialogUI";
    static constexpr std::string_view PlotFullScreenInfoUI = "PlotFullScreenInfoUI";
    static constexpr std::string_view actMapUI = "actMapUI";
    static constexpr std::string_view actLevelMapPassUI = "actLevelMapPassUI";
    static constexpr std::string_view soulUI = "soulUI";
    static constexpr std::string_view VipChargeUI = "VipChargeUI";
    static constexpr std::string_view taskUI = "taskUI";
    static constexpr std::string_view RightShowUI = "RightShowUI";
    static constexpr std::string_view ArenaReportNewUI = "ArenaReportNewUI";
    static constexpr std::string_view AddNewItemUI = "AddNewItemUI";
    static constexpr std::string_view ChatNewUI = "ChatNewUI";
    static constexpr std::string_view ChatBtn = "ChatBtn";
    static constexpr std::string_view SucessUI = "SucessUI";
    static constexpr std::string_view MailUI = "MailUI";
    static constexpr std::string_view MailDetailUI = "MailDetailUI";
    static constexpr std::string_view MartixUI = "MartixUI";
    static constexpr std::string_view ContinualSkill = "ContinualSkill";
    static constexpr std::string_view ArenaUI = "ArenaUI";
    static constexpr std::string_view chestMapUI = "chestMapUI";
    static constexpr std::string_view activityUI = "activityUI";
    static constexpr std::string_view activityParticular = "activityParticular";
    static constexpr std::string_view ActShowMessUI = "ActShowMessUI";
    static constexpr std::string_view batchUI = "batchUI";
    static constexpr std::string_view fullAttrUI = "fullAttrUI";
    static constexpr std::string_view gemBoxUI = "gemBoxUI";
    static constexpr std::string_view mercenaryAddUI = "mercenaryAddUI";
    static constexpr std::string_view VoskWorldMapUI = "VoskWorldMapUI";
    static constexpr std::string_view openServerUI = "openServerUI";
    static constexpr std::string_view lotteryUI = "lotteryUI";

    // The windows registered by the shell, the login and the main UI bootstrap.
    static constexpr std::string_view AssembleUI = "AssembleUI";
    static constexpr std::string_view BatterMatchUI = "BatterMatchUI";
    static constexpr std::string_view FuncationPromptUI = "FuncationPromptUI";
    static constexpr std::string_view NoticeUI = "NoticeUI";
    static constexpr std::string_view confirmBoxUI = "confirmBoxUI";
    static constexpr std::string_view createRoleUI = "createRoleUI";
    static constexpr std::string_view functionBarUI = "functionBarUI";
    static constexpr std::string_view headUI = "headUI";
    static constexpr std::string_view loginScene = "loginScene";
    static constexpr std::string_view messageBoxUI = "messageBoxUI";
    static constexpr std::string_view msgRegisterUI = "msgRegisterUI";
    static constexpr std::string_view reConnectUI = "reConnectUI";
    static constexpr std::string_view answerWaitUI = "answerWaitUI";
    static constexpr std::string_view serveceListUI = "serveceListUI";
    static constexpr std::string_view topleftUI = "topleftUI";
    static constexpr std::string_view upgradeUI = "upgradeUI";

    // Windows the town's menus open that no registry lists yet.
    static constexpr std::string_view EquipUI = "EquipUI";
    static constexpr std::string_view weaponBoxUI = "weaponBoxUI";
    static constexpr std::string_view weaponEquipUI = "weaponEquipUI";
    static constexpr std::string_view WeaponParticularUI = "WeaponParticularUI";
    static constexpr std::string_view weaponEquipRobListUI = "weaponEquipRobListUI";
    static constexpr std::string_view weaponEquipRobInfo = "weaponEquipRobInfo";
    static constexpr std::string_view FriendUI = "FriendUI";
    static constexpr std::string_view ReceiveAddFriendUI = "ReceiveAddFriendUI";
    static constexpr std::string_view equipBagUI = "equipBagUI";
    static constexpr std::string_view attrDetailUI = "attrDetailUI";

    static constexpr std::array<std::string_view, 110> all{
        GmconsoleUI,
        cdKeyUI,
        battleBonusUI,
        playerSpUI,
        HeroChallengeUI,
        HeroBonusUI,
        CommonWinLoseUI,
        LoginBonusUI,
        itemAddTip,
        ItemAddNewUI,
        ChestItemTipUI,
        coinToDiamondUI,
        shopRandomUI,
        integralShop,
        trusteeshipUI,
        FriendNewUI,
        FriendNewInfoUI,
        FriendNewTipsUI,
        commonTopSprite,
        GemGetGoodsUI,
        FightingEffUI,
        eliteUI,
        rankUI,
        levelForenoticeUI,
        merAnalyzeUI,
        goodsDetailUI,
        MercenaryCopyUI,
        MercenaryCopyDetailUI,
        PlayerSettingUI,
        SelectSetting,
        HeadSetting,
        CustomerServiceUI,
        playerAttributeUI,
        ClearItemAdd,
        MercenaryCopyAskUI,
        ExpeditionUI,
        ExpeditionInfoUI,
        ExpeditionAwardUI,
        firstChargeUI,
        RunningTextUI,
        bagUI,
        battleUI,
        battleHitGoldUI,
        battleLoadingUI,
        battleWinLoseUI,
        gameTipsUI,
        touchTipsUI,
        mercenaryNewUI,
        mercenaryNewInfoUI,
        mercenaryNewDesUI,
        mercenaryNewRankUpUI,
        mercenaryNewFitUI,
        mercenaryNewEvolveUI,
        mercenaryNewSkillUI,
        battlePlotDialogUI,
        plotBubbleDialogUI,
        PlotFullScreenInfoUI,
        actMapUI,
        actLevelMapPassUI,
        soulUI,
        VipChargeUI,
        taskUI,
        RightShowUI,
        ArenaReportNewUI,
        AddNewItemUI,
        ChatNewUI,
        ChatBtn,
        SucessUI,
        MailUI,
        MailDetailUI,
        MartixUI,
        ContinualSkill,
        ArenaUI,
        chestMapUI,
        activityUI,
        activityParticular,
        ActShowMessUI,
        batchUI,
        fullAttrUI,
        gemBoxUI,
        mercenaryAddUI,
        VoskWorldMapUI,
        openServerUI,
        lotteryUI,
        AssembleUI,
        BatterMatchUI,
        FuncationPromptUI,
        NoticeUI,
        confirmBoxUI,
        createRoleUI,
        functionBarUI,
        headUI,
        loginScene,
        messageBoxUI,
        msgRegisterUI,
        reConnectUI,
        answerWaitUI,
        serveceListUI,
        topleftUI,
        upgradeUI,
        EquipUI,
        weaponBoxUI,
        weaponEquipUI,
        WeaponParticularUI,
        weaponEquipRobListUI,
        weaponEquipRobInfo,
        FriendUI,
        ReceiveAddFriendUI,
        equipBagUI,
        attrDetailUI,
    };

    static constexpr bool contains(std::string_view name)
    {
        for (const std::string_view known : all)
            if (known == name)
                return true;
        return false;
    }
};

} // namespace kv::ui
