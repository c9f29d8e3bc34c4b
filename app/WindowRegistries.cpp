#include "app/WindowRegistries.h"

#include "battle/formation/ContinualSkill.h"
#include "battle/formation/MartixUI.h"
#include "battle/plot/PlotBubbleDialogUI.h"
#include "battle/plot/PlotDialogUI.h"
#include "battle/plot/PlotFullScreenInfoUI.h"
#include "game/debug/GmconsoleUI.h"
#include "game/misc/ChangeCDKeyUI.h"
#include "game/player/ui/HeadSetting.h"
#include "game/player/ui/PlayerAttributePointUI.h"
#include "game/player/ui/PlayerSettingUI.h"
#include "game/player/ui/SettingPages.h"
#include "hud/right/RightShowUI.h"
#include "hud/ticker/RunningTextUI.h"
#include "hud/top/CommonTopSprite.h"
#include "platform/Log.h"
#include "social/chat/ChatBtn.h"
#include "social/chat/ChatNewUI.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/tips/TouchTipsUI.h"

namespace kv::app {

namespace {

template <class T>
std::shared_ptr<ui::KvUIBase> make()
{
    return ui::KvUIBase::create<T>();
}

std::vector<std::string> pairs(std::initializer_list<std::string_view> atlases)
{
    std::vector<std::string> list;
    for (const std::string_view atlas : atlases) {
        list.emplace_back(atlas);
        list.push_back(std::string(atlas) + ".xml");
    }
    return list;
}

} // namespace

const std::vector<WindowRegistries::Entry>& WindowRegistries::gmAndGiftCode()
{
    static const std::vector<Entry> table{
        // Made with its reach into battles and plots by the run's GM setup.
        {game::GmconsoleUI::REG_UI_NAME, {}, true},
        {game::ChangeCDKeyUI::REG_UI_NAME, make<game::ChangeCDKeyUI>},
    };
    return table;
}

const std::vector<WindowRegistries::Entry>& WindowRegistries::rewardsSocialAndSettings()
{
    static const std::vector<Entry> table{
        {ui::WindowName::battleBonusUI, {}, true},
        {ui::WindowName::playerSpUI, {}, true},
        // Made with the hero-challenge model by its setup.
        {ui::WindowName::HeroChallengeUI, {}, true},
        {ui::WindowName::HeroBonusUI, {}, true},
        {ui::WindowName::CommonWinLoseUI, {}, true},
        {ui::WindowName::LoginBonusUI, {}, true},
        {ui::WindowName::itemAddTip, {}, true},
        {ui::WindowName::ItemAddNewUI, {}, true},
        {ui::WindowName::ChestItemTipUI, {}, true},
        {ui::WindowName::coinToDiamondUI, {}, true},
        {ui::WindowName::shopRandomUI, {}, true},
        {ui::WindowName::integralShop, {}, true},
        {ui::WindowName::trusteeshipUI, {}, true},
        {ui::WindowName::FriendNewUI, {}, true},
        {ui::WindowName::FriendNewInfoUI, {}, true},
        {ui::WindowName::FriendNewTipsUI, {}, true},
        {hud::CommonTopSprite::REG_UI_NAME, make<hud::CommonTopSprite>},
        {ui::WindowName::GemGetGoodsUI, {}, true},
        {ui::WindowName::FightingEffUI, {}, true},
        {ui::WindowName::eliteUI, {}, true},
        {ui::WindowName::rankUI, {}, true},
        {ui::WindowName::levelForenoticeUI, {}, true},
        {ui::WindowName::merAnalyzeUI, {}, true},
        {ui::WindowName::goodsDetailUI, {}, true},
        {ui::WindowName::MercenaryCopyUI, {}, true},
        {ui::WindowName::MercenaryCopyDetailUI, {}, true},
        {game::PlayerSettingUI::REG_UI_NAME, make<game::PlayerSettingUI>},
        {game::SelectSettingUI::REG_UI_NAME, make<game::SelectSettingUI>},
        {game::HeadSetting::REG_UI_NAME, make<game::HeadSetting>},
        {game::CustomerServiceUI::REG_UI_NAME, make<game::CustomerServiceUI>},
        {game::PlayerAttributePointUI::REG_UI_NAME, make<game::PlayerAttributePointUI>},
        {ui::WindowName::ClearItemAdd, {}, true},
        {ui::WindowName::MercenaryCopyAskUI, {}, true},
        {ui::WindowName::ExpeditionUI, {}, true},
        {ui::WindowName::ExpeditionInfoUI, {}, true},
        {ui::WindowName::ExpeditionAwardUI, {}, true},
        {ui::WindowName::firstChargeUI, {}, true},
        {hud::RunningTextUI::REG_UI_NAME, make<hud::RunningTextUI>},
    };
    return table;
}

const std::vector<WindowRegistries::Entry>& WindowRegistries::battleHeroesAndItems()
{
    static const std::vector<Entry> table{
        {ui::WindowName::bagUI, {}, true},
        {ui::WindowName::weaponBoxUI, {}, true},
        {ui::WindowName::EquipUI, {}, true},
        {ui::WindowName::equipBagUI, {}, true},
        {ui::WindowName::attrDetailUI, {}, true},
        {ui::WindowName::battleUI, {}, true},
        {ui::WindowName::battleHitGoldUI, {}, true},
        {ui::WindowName::battleLoadingUI, {}, true},
        {ui::WindowName::battleWinLoseUI, {}, true},
        {ui::GameTipsUI::REG_UI_NAME, make<ui::GameTipsUI>},
        {ui::TouchTipsUI::REG_UI_NAME, make<ui::TouchTipsUI>},
        {ui::WindowName::mercenaryNewUI, {}, true},
        {ui::WindowName::mercenaryNewInfoUI, {}, true},
        {ui::WindowName::mercenaryNewDesUI, {}, true},
        {ui::WindowName::mercenaryNewRankUpUI, {}, true},
        {ui::WindowName::mercenaryNewFitUI, {}, true},
        {ui::WindowName::mercenaryNewEvolveUI, {}, true},
        {ui::WindowName::mercenaryNewSkillUI, {}, true},
        {battle::PlotDialogUI::REG_UI_NAME, make<battle::PlotDialogUI>},
        {battle::PlotBubbleDialogUI::REG_UI_NAME, make<battle::PlotBubbleDialogUI>},
        {battle::PlotFullScreenInfoUI::REG_UI_NAME, make<battle::PlotFullScreenInfoUI>},
        {ui::WindowName::actMapUI, {}, true},
        {ui::WindowName::actLevelMapPassUI, {}, true},
        {ui::WindowName::soulUI, {}, true},
        {ui::WindowName::VipChargeUI, {}, true},
        {ui::WindowName::taskUI, {}, true},
        {hud::RightShowUI::REG_UI_NAME, make<hud::RightShowUI>},
        {ui::WindowName::ArenaReportNewUI, {}, true},
        {ui::WindowName::AddNewItemUI, {}, true},
        // The window before the button: the window's history is there before the button hears a line.
        {social::ChatNewUI::REG_UI_NAME, make<social::ChatNewUI>},
        {social::ChatBtn::REG_UI_NAME, make<social::ChatBtn>},
        {ui::WindowName::SucessUI, {}, true},
        {ui::WindowName::MailUI, {}, true},
        {ui::WindowName::MailDetailUI, {}, true},
        // The board before the screen: the screen takes the registered board when it is made.
        {ui::WindowName::MartixUI, make<battle::MartixUI>},
        {ui::WindowName::ContinualSkill, make<battle::ContinualSkill>},
    };
    return table;
}

const std::vector<WindowRegistries::Entry>& WindowRegistries::arenaAndEvents()
{
    static const std::vector<Entry> table{
        // Made with the arena model by its setup; the entries stay one a line.
        // clang-format off
        {ui::WindowName::ArenaUI, {}, true},
        {ui::WindowName::chestMapUI, {}, true},
        {ui::WindowName::activityUI, {}, true},
        {ui::WindowName::activityParticular, {}, true},
        {ui::WindowName::ActShowMessUI, {}, true},
        {ui::WindowName::batchUI, {}, true},
        {ui::WindowName::fullAttrUI, {}, true},
        {ui::WindowName::gemBoxUI, {}, true},
        {ui::WindowName::mercenaryAddUI, {}, true},
        {ui::WindowName::VoskWorldMapUI, {}, true},
        {ui::WindowName::openServerUI, {}, true},
        {ui::WindowName::lotteryUI, {}, true},
        // clang-format on
    };
    return table;
}

void WindowRegistries::initUI(const std::vector<Entry>& registry)
{
    for (const Entry& entry : registry) {
        if (!entry.make) {
            if (!entry.madeByTheRun)
                ui::KvUIManager::regUnbuiltUI(entry.name);
            continue;
        }
        if (ui::KvUIManager::isRegUI(entry.name))
            continue;
        if (auto window = entry.make())
            ui::KvUIManager::regUI(entry.name, window);
    }
}

void WindowRegistries::initAll()
{
    initUI(battleHeroesAndItems());
    initUI(rewardsSocialAndSettings());
    hud::RightShowUI::regCondition();
    initUI(gmAndGiftCode());
    initUI(arenaAndEvents());
    for (const std::string_view name : missing())
        platform::logError("window registries: \"" + std::string(name) + "\" has no window yet");
}

std::vector<std::string_view> WindowRegistries::missing()
{
    std::vector<std::string_view> names;
    for (const auto* registry :
         {&battleHeroesAndItems(), &rewardsSocialAndSettings(), &gmAndGiftCode(), &arenaAndEvents()})
        for (const Entry& entry : *registry)
            if (!entry.make && !entry.madeByTheRun)
                names.push_back(entry.name);
    return names;
}

std::vector<std::string> WindowRegistries::gmAndGiftCodeResList() { return {}; }

std::vector<std::string> WindowRegistries::rewardsSocialAndSettingsResList()
{
    return pairs({"ui/battleBonus/battleBonus.atf",
                  "ui/sp/playerSp.atf",
                  "ui/selectServer/selectServer.atf",
                  "ui/createRole/createRole.atf",
                  "ui/login/login.atf",
                  "ui/heroChallengeUI/HeroChallenge.atf",
                  "ui/loginBonus/loginBonus.atf",
                  "ui/worldMap/worldMap.atf",
                  "ui/itemAddTip/itemAddTip.atf",
                  "ui/itemAddNewUI/itemAddNewUI.atf",
                  "ui/chestItemTip/ChestItemTip.atf",
                  "ui/winLoseUI/WinLose.atf",
                  "ui/coinToDiamondUI/coinToDiamond.atf",
                  "ui/shopRandomUI/shopRandomUI.atf",
                  "ui/trusteeship/trusteeship.atf",
                  "ui/friendNewUI/FriendNewUI.atf",
                  "ui/task/taskUI.atf",
                  "ui/fightingEff/fightingEff.atf",
                  "ui/rankUI/rankUI.atf",
                  "ui/levelForenotice/levelForenotice.atf",
                  "ui/merAnalyzeUI/analyze.atf",
                  "ui/mercenaryCopy/MercenaryCopy.atf",
                  "ui/playerSetting/playerSetting.atf",
                  "ui/playerAttributePointUI/playerAttributePointUI.atf",
                  "ui/expeditionUI/expedition.atf",
                  "ui/runningText/runningText.atf"});
}

std::vector<std::string> WindowRegistries::battleHeroesAndItemsResList()
{
    return pairs({"ui/Common/common.atf", "ui/Common/common2.atf", "ui/battleUI/battleUI.atf",
                  "ui/battleLoading/battleLoading.atf", "ui/gameTips/gameTips.atf", "ui/mercenaryUI/mercenaryUI.atf",
                  "ui/battleWinLose/battleWinLose.atf", "ui/actMap/actMap.atf", "ui/plotDialogUI/plotDialogUI.atf",
                  "ui/bubbleDialog/bubbleDialog.atf", "ui/weaponUI/weaponUI.atf", "ui/weaponEquipUI/weaponEquipUI.atf",
                  "ui/soulUI/soulUI.atf", "ui/vipCharge/vipCharge.atf", "ui/rightShow/RightShow.atf",
                  "ui/addNewItem/addNewItem.atf", "ui/chat/chat.atf", "ui/mail/mail.atf",
                  "ui/continualSkill/continualSkill.atf"});
}

std::vector<std::string> WindowRegistries::arenaAndEventsResList()
{
    return pairs({"ui/arena/arena.atf", "ui/pvpWinLose/PvpWinLoseUI.atf", "ui/battleMatchUI/battleMatchUI.atf",
                  "ui/headUI/headIcon.atf", "ui/activityUI/activityUI.atf", "ui/fullAttrUI/fullAttrUI.atf",
                  "ui/gemBox/gemBoxUI.atf", "ui/mercenaryUI/mercenaryAddUI.atf", "ui/openServer/openServer.atf"});
}

} // namespace kv::app
