#include "app/HudSetup.h"

#include "app/CampaignSetup.h"
#include "app/ConfigDispatch.h"
#include "app/HeroesSetup.h"
#include "app/MainUIManager.h"
#include "app/TasksSetup.h"

#include <functional>
#include <memory>

#include "base/RunScope.h"
#include "base/res/ResourceManager.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/results/BattleBonusUI.h"
#include "events/loginBonus/LoginBonusManager.h"
#include "game/GameContext.h"
#include "game/arena/ArenaManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GemManager.h"
#include "game/map/ActMapManager.h"
#include "game/scenes/IResReadySources.h"
#include "game/scenes/ResReadyScene.h"
#include "hud/HudServices.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/guide/NoviceGroups.h"
#include "hud/guide/NoviceGuide.h"
#include "hud/head/HeadUI.h"
#include "hud/left/LeftUI.h"
#include "hud/prompt/FuncationPromptUI.h"
#include "hud/right/PromptTimer.h"
#include "hud/right/RightShowUI.h"
#include "hud/ticker/RunningTextUI.h"
#include "hud/top/CommonTopSprite.h"
#include "hud/town/MainMapDisplayObject.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "shop/ShopRandomUI.h"
#include "social/chat/ChatBtn.h"
#include "social/friends/FriendManager.h"
#include "ui/KvUIManager.h"
#include "ui/layout/PreloadList.h"
#include "world/ActMapUI.h"

namespace kv::app {

// What the resource-ready scene preloads for the town: its map configuration's pictures and the buildings'
// atlas (a building's picture is the frame of its feature code).
class HudSetup::TownReadySources : public game::IResReadySources {
public:
    const base::JsonValue* getMapConfig(std::string_view mapCode) override
    {
        base::ResourceManager* manager = base::ResourceManager::instance();
        m_buildingsListed = false;
        if (!manager)
            return nullptr;
        m_config = manager->getAndParseJSON("mapConfig/" + std::string(mapCode) + ".inf");
        return m_config.get();
    }
    std::vector<std::string> getEffectRes(std::string_view effCode) override
    {
        if (!hud::MainMapFuncationTypeList::isContain(effCode) || m_buildingsListed)
            return {};
        m_buildingsListed = true;
        // The town's first building brings the HUD's layouts and atlases along, so the panels, built when
        // first shown, open whole with the town.
        std::vector<std::string> list = ui::PreloadList().atlases({hud::MainMapDisplayObject::PICTURES});
        for (std::string& res : hudPreload())
            list.push_back(std::move(res));
        return list;
    }
    std::vector<std::string> mapEffectCodes() override { return {}; }
    engine::KvTextureManager* mainMapTextureManager() override { return nullptr; }

private:
    std::shared_ptr<rapidjson::Document> m_config;
    bool m_buildingsListed = false;
};

// What the HUD shows of the other features, asked of them when it is shown; a feature that is not there (yet, or
// any more) answers the HUD's default.
class HudSetup::Sources : public hud::HudSources {
public:
    std::int32_t loginBonusOpenLevel() override { return events::LoginBonusManager::openLevel(); }
    std::int32_t spCost() override { return game::ActMapManager::spCost(); }
    bool hasCanUpgradeWeapon() override { return canUpgradeWeapon && canUpgradeWeapon(); }
    std::int32_t inviteBattleCount() override
    {
        const social::FriendManager* friends = social::FriendManager::current();
        return friends ? static_cast<std::int32_t>(friends->InviteBattleArray.size()) : 0;
    }
    std::int32_t presentSpCount() override
    {
        const social::FriendManager* friends = social::FriendManager::current();
        return friends ? friends->receivePresentSpSize() : 0;
    }
    bool showBattleBonus() override { return battle::BattleBonusUI::showBattleBonus(); }
    std::int32_t arenaChallengeNum() override
    {
        const game::ArenaManager* arena = game::ArenaManager::current();
        return arena ? arena->getChallengeNum() : 0;
    }
    bool heroCanUp() override { return HeroesSetup::heroCanUp(); }
    std::optional<std::int32_t> shopRandomType() override
    {
        if (auto shop = std::dynamic_pointer_cast<shop::ShopRandomUI>(
                ui::KvUIManager::getRegedUIInstance(shop::ShopRandomUI::REG_UI_NAME)))
            return shop->shopType();
        return std::nullopt;
    }
    bool isDayFreeTimes() override
    {
        const game::GemManager* gems = game::GemManager::current();
        return gems && gems->isDayFreeTimes();
    }
    std::int32_t freeTimes() override
    {
        const game::GemManager* gems = game::GemManager::current();
        return gems ? gems->freeTimes() : 0;
    }
    hud::RightShowUI* campaignRightMenu() override
    {
        const auto campaign = CampaignSetup::screen();
        return campaign ? dynamic_cast<hud::RightShowUI*>(campaign->right()) : nullptr;
    }

    std::function<bool()> canUpgradeWeapon;
};

// What the guide and its groups read of the run: the town map of the main scene, the client's macro
// interpreter, the heroes, the campaign's progress and its formation.
class HudSetup::Surroundings : public hud::NoviceGuideEnvironment,
                               public hud::NoviceGroupEnvironment,
                               public hud::PromptTimerEnvironment {
public:
    bool taskDone() override { return TasksSetup::awardWaits(); }
    hud::MainMap* mainMap() override { return MainUIManager::mainMap(); }
    bool isMercenaryCanCall(std::int32_t type) override { return game::MercenaryManager::isMercenaryCanCall(type); }
    std::int32_t openedLevelMapIndex() override
    {
        const game::CampaignModel* campaign = game::CampaignModel::current();
        return campaign ? campaign->openedLevelMapIndex() : 0;
    }
    // The campaign formation's edit copy.
    std::int32_t heroesOnCampaignFormation() override
    {
        return battle::ContinualSkillManager::getNumOfOnMartix(1, true);
    }
};

HudSetup::HudSetup(ConfigDispatch& dispatch, platform::EventLoop& loop, std::function<void()> registerWindows)
    : m_hudSources(std::make_unique<Sources>())
    , m_services(std::make_unique<hud::HudServices>(m_hudSources.get()))
    , m_town(std::make_unique<MainTown>([](scene::Event& event) { CampaignSetup::onTownPrompt(event); }))
    , m_sources(std::make_unique<TownReadySources>())
    , m_surroundings(std::make_unique<Surroundings>())
    , m_guide(std::make_unique<hud::NoviceGuide>(*m_surroundings))
    , m_groups(std::make_unique<hud::NoviceGroups>(m_surroundings.get()))
    , m_prompts(std::make_unique<hud::PromptTimer>(m_surroundings.get(), &loop))
{
    dispatch.registerTable("config/noviceGuideConfig.inf", [this](const rapidjson::Value* table) {
        if (m_guide)
            m_guide->initConfig(table);
    });
    game::ResReadyScene::setSources(m_sources.get());
    base::RunScope::atEnd("hud", [this] { end(); });
    game::GameContext::addInitStep("MainUIManager.init", [this] {
        MainUIManager::init();
        // The main scene's panels end before the windows and tables they read.
        base::RunScope::atEnd("hud panels", [this] { end(); });
    });
    game::GameContext::addInitStep("WindowRegistries.initUI", [registerWindows = std::move(registerWindows)] {
        if (registerWindows)
            registerWindows();
        // The HUD's layer: below every pop-up, full-screen and plot window, so none of its close buttons,
        // title bands or fields lies under a bar, the ticker or the chat button.
        ui::KvUIManager::setHudWindows(
            {std::string(hud::HeadUI::REG_UI_NAME), std::string(hud::FuncationBarUI::REG_UI_NAME),
             std::string(hud::CommonTopSprite::REG_UI_NAME), std::string(hud::RightShowUI::REG_UI_NAME),
             std::string(hud::RunningTextUI::REG_UI_NAME), std::string(hud::LeftUI::REG_UI_NAME),
             std::string(hud::FuncationPromptUI::REG_UI_NAME), std::string(social::ChatBtn::REG_UI_NAME)});
    });
    game::GameContext::addInitStep("NoviceGuideManager.init", [this] {
        if (platform::EventLoop* loop = game::GameContext::loop(); loop && m_guide)
            m_guide->start(*loop);
    });
}

// Ended with the run's scope, before the engine goes.
HudSetup::~HudSetup() = default;

std::vector<FeatureWindow> HudSetup::windows() const
{
    // The right menu's conditions read the top bar: it is made first.
    return {registryMade<hud::CommonTopSprite>(),
            registryMade<hud::RightShowUI>(),
            registryMade<hud::RunningTextUI>(),
            {hud::HeadUI::REG_UI_NAME, {}},
            {hud::FuncationBarUI::REG_UI_NAME, {}}};
}

void HudSetup::setWeaponUpgrade(std::function<bool()> canUpgrade)
{
    m_hudSources->canUpgradeWeapon = std::move(canUpgrade);
}

std::vector<std::string> hudPreload()
{
    return ui::PreloadList()
        .layouts({"HeadUIMC", "commonTopMC", "rightShowUIMC", "FunctionBarUIMC", "RunningTextUIMC"})
        .atlases(
            {hud::HeadUI::UI_RES, hud::FuncationBarUI::UI_RES, hud::RightShowUI::UI_RES, hud::RunningTextUI::UI_RES})
        // The head panel's portrait.
        .atlases({"ui/headUI/headIcon.atf"});
}

void HudSetup::end()
{
    game::ResReadyScene::setSources(nullptr);
    m_sources.reset();
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->detach();
    // The guide's pictures stand on the panels and the town: they go first.
    m_groups.reset();
    m_guide.reset();
    m_town->clear();
    // After the menus that listen to it.
    m_prompts.reset();
    hud::FriendPrompts::clearAll();
}

} // namespace kv::app
