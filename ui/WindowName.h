#pragma once

#include <array>
#include <string_view>

// Every name a window is registered, shown or closed under, spelt once: here, as X(name), in alphabetical order.
// Each makes the constant ui::WindowName::name holding the text "name", and `all` lists them. A window class's
// REG_UI_NAME is its constant and every registration names one (tools/check_window_names.py, run as a test);
// the window registries' test checks that each window a feature names is here, named by one feature.
// clang-format off
#define KV_WINDOW_NAMES(X) \
    X(activityParticular) X(activityUI) X(actLevelMapPassUI) X(actMapUI) X(ActShowMessUI) X(AddNewItemUI) \
    X(answerWaitUI) X(ArenaReportNewUI) X(ArenaUI) X(AssembleUI) X(attrDetailUI) X(bagUI) X(batchUI) \
    X(BatterMatchUI) X(battleBonusUI) X(battleHitGoldUI) X(battleLoadingUI) X(battlePlotDialogUI) X(battleUI) \
    X(battleWinLoseUI) X(cdKeyUI) X(ChatBtn) X(ChatNewUI) X(ChestItemTipUI) X(chestMapUI) X(ClearItemAdd) \
    X(coinToDiamondUI) X(commonTopSprite) X(CommonWinLoseUI) X(confirmBoxUI) X(ContinualSkill) X(createRoleUI) \
    X(CustomerServiceUI) X(eliteUI) X(equipBagUI) X(EquipUI) X(EquipUpInfoUI) X(ExpeditionAwardUI) \
    X(ExpeditionInfoUI) X(ExpeditionUI) X(FightingEffUI) X(firstChargeUI) X(FriendMenuUI) X(FriendNewInfoUI) \
    X(FriendNewTipsUI) X(FriendNewUI) X(FriendUI) X(fullAttrUI) X(FuncationPromptUI) X(functionBarUI) X(gameTipsUI) \
    X(gemBoxUI) X(GemGetGoodsUI) X(GmconsoleUI) X(goodsDetailBarUI) X(goodsDetailUI) X(HeadSetting) X(headUI) \
    X(HeroBonusUI) X(HeroChallengeUI) X(integralShop) X(ItemAddNewUI) X(itemAddTip) X(levelForenoticeUI) \
    X(LoginBonusUI) X(loginScene) X(lotteryUI) X(MailDetailUI) X(MailUI) X(MartixUI) X(merAnalyzeUI) \
    X(mercenaryAddUI) X(MercenaryCopyAskUI) X(MercenaryCopyDetailUI) X(MercenaryCopyUI) X(mercenaryNewDesUI) \
    X(mercenaryNewEvolveUI) X(mercenaryNewFitUI) X(mercenaryNewInfoUI) X(mercenaryNewRankUpUI) \
    X(mercenaryNewSkillUI) X(mercenaryNewUI) X(messageBoxUI) X(msgRegisterUI) X(NoticeUI) X(openServerUI) \
    X(playerAttributeUI) X(PlayerSettingUI) X(playerSpUI) X(plotBubbleDialogUI) X(PlotFullScreenInfoUI) X(rankUI) \
    X(ReceiveAddFriendUI) X(reConnectUI) X(RightShowUI) X(RunningTextUI) X(SelectSetting) X(serveceListUI) \
    X(shopRandomUI) X(soulUI) X(SucessUI) X(taskUI) X(topleftUI) X(touchTipsUI) X(trusteeshipUI) X(upgradeUI) \
    X(VipChargeUI) X(VoskWorldMapUI) X(weaponBoxUI) X(weaponEquipRobInfo) X(weaponEquipRobListUI) X(weaponEquipUI) \
    X(WeaponParticularUI)
// clang-format on

namespace kv::ui {

struct WindowName {
    WindowName() = delete;

#define KV_WINDOW_NAME(name) static constexpr std::string_view name = #name;
    KV_WINDOW_NAMES(KV_WINDOW_NAME)
#undef KV_WINDOW_NAME

#define KV_WINDOW_NAME(name) name,
    static constexpr std::array all{KV_WINDOW_NAMES(KV_WINDOW_NAME)};
#undef KV_WINDOW_NAME

    static constexpr bool contains(std::string_view name)
    {
        for (const std::string_view known : all)
            if (known == name)
                return true;
        return false;
    }
};

} // namespace kv::ui
