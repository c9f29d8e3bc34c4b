#include "app/BattleSetup.h"

#include "app/CampaignSetup.h"
#include "app/ConfigDispatch.h"
#include "app/GainsSetup.h"
#include "app/MainUIManager.h"
#include "app/SetupKit.h"
#include "app/WeaponsSetup.h"
#include "app/WorldMapSetup.h"
#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "battle/config/BattleTables.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleSession.h"
#include "battle/plot/BattlePlotManager.h"
#include "battle/plot/PlotBubbleDialogUI.h"
#include "battle/plot/PlotDialogUI.h"
#include "battle/plot/PlotFullScreenInfoUI.h"
#include "battle/plot/PlotPlayer.h"
#include "battle/results/BattleBonusUI.h"
#include "battle/results/BattleMercenaryBar.h"
#include "battle/results/BattleWinLoseUI.h"
#include "battle/results/CommonWinLoseUI.h"
#include "battle/results/TrusteeshipUI.h"
#include "battle/roles/LearnedSkills.h"
#include "battle/roles/SkillManager.h"
#include "battle/screens/BatterMatchUI.h"
#include "battle/screens/BattleComboUI.h"
#include "battle/screens/BattleHitGoldUI.h"
#include "battle/screens/BattleLoadingUI.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleUI.h"
#include "battle/screens/BattleUIHp.h"
#include "battle/screens/BattleUIHpItem.h"
#include "battle/screens/FightingEffUI.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/MapManager.h"
#include "events/activity/ActivityManager.h"
#include "events/task/ForenoticeManager.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/login/LoginScene.h"
#include "game/map/ActMapManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/scenes/CreateRolePlotScene.h"
#include "game/scenes/GameMainScene.h"
#include "game/scenes/IOpeningBattle.h"
#include "game/scenes/SceneStack.h"
#include "net/GameClient.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/ActMapUI.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::app {

namespace {

// The run's main scene, through the scene stack its game context holds; null without one.
game::GameMainScene* mainScene()
{
    game::RunContext* run = game::RunContext::current();
    game::SceneStack* stack = run ? run->sceneStack() : nullptr;
    return stack ? stack->mainScene().get() : nullptr;
}

// The story battle of a new account, played by the battle manager for the opening scene.
class OpeningBattle : public game::IOpeningBattle {
public:
    bool playBattleInfoConfig(std::string_view name, std::function<void()> onComplete) override
    {
        battle::BattleSession* session = battle::BattleSession::current();
        if (!session || !session->playBattleInfoConfig(name))
            return false;
        session->onBattleCompleteFun = std::move(onComplete);
        return true;
    }
    // The battle's record goes with its map: the player is not in a battle any more once the story ends.
    void clearBattleMap() override { battle::BattleManager::recoveryToClear(); }
    void disposeBattleTexture() override { battle::BattleManager::disposeBattleTexture(); }
};

// Effects on windows (a plot's pointers and tap marks): the configured effects, played on the UI juggler.
class UiEffects : public ui::IUiEffects {
public:
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view effCode, std::int32_t direction,
                                                          engine::KvTextureManager* textureManager) override
    {
        return engine::KvEffectManager::getEffectByCode(effCode, direction, textureManager);
    }
    void playEffect(const std::shared_ptr<scene::DisplayObject>& effect, std::int32_t loop,
                    scene::Juggler* juggler) override
    {
        if (auto* kvEffect = dynamic_cast<engine::KvEffect*>(effect.get()))
            kvEffect->playEffect(loop, 0, juggler, true);
    }
};

// The plot's windows: the bubbles of a plot that ended go with it.
class PlotScreens : public battle::PlotEnvironment {
public:
    void plotEnded() override
    {
        if (battle::PlotBubbleDialogUI* bubbles = battle::inBattleSlot(&battle::BattleServices::bubbles))
            bubbles->onPlotEnded();
    }
};

// What the bonus pop-up asks of the game: the draws the battle counts, and the gained-items pop-up it held back.
class BonusEnvironment : public battle::BattleBonusEnvironment {
public:
    std::optional<std::int32_t> battleBonusTimes() override { return battle::BattleManager::battleBonusTimes(); }
    void releaseItemAddNew() override { GainsSetup::releaseItemAddNew(); }
};

} // namespace

// The battle screens of the run: the HUD playback drives, the curtain and the result screen.
void BattleSetup::installScreens()
{
    battle::BattleSession* session = m_session.get();
    if (!session)
        return;
    platform::EventLoop& loop = m_loop;
    // One instance of each serves every battle of the run.
    ui::KvUIManager::regUI(battle::BattleUI::REG_UI_NAME, ui::KvUIBase::create<battle::BattleUI>());
    session->setHudProvider([]() -> battle::IBattleHud* {
        auto* hud =
            dynamic_cast<battle::BattleUI*>(ui::KvUIManager::getRegedUIInstance(battle::BattleUI::REG_UI_NAME).get());
        // A HUD whose layout has not arrived leaves playback on the counting one.
        return hud && hud->pendingLayout().empty() ? hud : nullptr;
    });
    auto loading =
        ui::KvUIBase::create<battle::BattleLoadingUI>(&loop, [this] { return m_environment.loginSceneOnStage(); });
    ui::KvUIManager::regUI(battle::BattleLoadingUI::REG_UI_NAME, loading);
    session->setLoadingScreen(loading);
    ui::KvUIManager::regUI(battle::BattleWinLoseUI::REG_UI_NAME, ui::KvUIBase::create<battle::BattleWinLoseUI>());
    ui::KvUIManager::regUI(
        battle::BattleBonusUI::REG_UI_NAME,
        ui::KvUIBase::create<battle::BattleBonusUI>(game::GameContext::gameClient(), &loop, m_bonusEnvironment.get()));
    ui::KvUIManager::regUI(battle::BattleHitGoldUI::REG_UI_NAME, ui::KvUIBase::create<battle::BattleHitGoldUI>());
    ui::KvUIManager::regUI(battle::FightingEffUI::REG_UI_NAME,
                           ui::KvUIBase::create<battle::FightingEffUI>(game::GameContext::gameClient()));
    ui::KvUIManager::regUI(battle::CommonWinLoseUI::REG_UI_NAME, ui::KvUIBase::create<battle::CommonWinLoseUI>());
    ui::KvUIManager::regUI(battle::TrusteeshipUI::REG_UI_NAME,
                           ui::KvUIBase::create<battle::TrusteeshipUI>(game::GameContext::gameClient(), &loop));
    session->setResultScreens(
        {&battle::BattleWinLoseUI::showBattleWinLose, &battle::CommonWinLoseUI::showBattleWinLose});
}

std::vector<FeatureWindow> BattleSetup::windows() const
{
    // The plots' windows are made by the registries; the screens by this setup, with the run's session, once
    // their art has loaded.
    std::vector<FeatureWindow> windows{registryMade<battle::PlotDialogUI>(), registryMade<battle::PlotBubbleDialogUI>(),
                                       registryMade<battle::PlotFullScreenInfoUI>()};
    for (const FeatureWindow& window : selfMade(
             {battle::BattleUI::REG_UI_NAME, battle::BattleLoadingUI::REG_UI_NAME, battle::BattleWinLoseUI::REG_UI_NAME,
              battle::BattleBonusUI::REG_UI_NAME, battle::BattleHitGoldUI::REG_UI_NAME,
              battle::FightingEffUI::REG_UI_NAME, battle::CommonWinLoseUI::REG_UI_NAME,
              battle::TrusteeshipUI::REG_UI_NAME, battle::BatterMatchUI::REG_UI_NAME}))
        windows.push_back(window);
    return windows;
}

// The screens' atlases and layouts load behind the world (the curtain's art is large; start-up does not wait for
// it); the screens are made once they are here. A battle before that plays with the plain curtain and HUD.
void BattleSetup::registerScreens()
{
    base::ResourceManager* manager = base::ResourceManager::instance();
    std::shared_ptr<base::ResourceBag> bag = manager ? manager->getBag("#BattleScreens", true) : nullptr;
    base::ResourceBagLoader* loader = nullptr;
    if (bag) {
        for (const std::string& res : BattleSetup::preloadList())
            bag->importResourceByUrd(res);
        loader = bag->loader();
    }
    if (!loader) {
        installScreens();
        return;
    }
    loader->addEventListener(base::LoadingEvent::COMPLETE, [this, done = false]() mutable {
        if (done)
            return;
        done = true;
        installScreens();
        // Held for the run: the screens read their art from disk when they are shown.
        if (auto* resources = base::ResourceManager::instance())
            if (std::shared_ptr<base::ResourceBag> art = resources->getBag("#BattleScreens"))
                art->dropArt();
    });
    try {
        bag->load(2);
    } catch (const std::exception& error) {
        base::Debugger::log(std::string("battle screens: their art could not load: ") + error.what());
    }
}

// A hero's role wears the model its configuration names; a hero without configuration has no role.
std::optional<std::string> BattleSetup::Environment::mercenaryModelId(const std::string& roleId)
{
    const auto* config = game::MercenaryManager::getMercenaryConfig(roleId);
    if (!config)
        return std::nullopt;
    return base::JSONUtil::getStr(config, {"modelId"});
}

std::string BattleSetup::Environment::playerModelId(const std::string& weaponEquipCode, std::int32_t sex)
{
    if (m_weapons)
        return m_weapons->bodyModelId(weaponEquipCode, sex);
    return "player_" + std::to_string(sex == 1 ? 1 : 0);
}

bool BattleSetup::Environment::loginSceneOnStage()
{
    auto scene = ui::KvUIManager::getRegedUIInstance(game::LoginScene::REG_UI_NAME);
    return scene && scene->parent() != nullptr;
}

std::string BattleSetup::Environment::levelMapBattleMapCode()
{
    const game::CampaignModel* campaign = game::CampaignModel::current();
    return campaign ? campaign->levelMapBattleMapCode() : std::string();
}

std::string BattleSetup::Environment::eliteBattleMapCode() { return WorldMapSetup::eliteBattleMapCode(); }

bool BattleSetup::Environment::isActNormal()
{
    const game::CampaignModel* campaign = game::CampaignModel::current();
    return campaign && campaign->isActNormal();
}

// The main scene is drawn over the stage: it steps aside while a battle is on.
void BattleSetup::Environment::closeMainUI()
{
    if (game::GameMainScene* scene = mainScene())
        scene->setVisible(false);
    MainUIManager::closeMainUI();
}

void BattleSetup::Environment::setForenoticeShowBattleUI(bool show)
{
    if (events::ForenoticeManager* forenotice = events::ForenoticeManager::current())
        forenotice->setShowBattleUI(show);
}

void BattleSetup::Environment::showLvForenoticeUI()
{
    if (events::ForenoticeManager* forenotice = events::ForenoticeManager::current())
        forenotice->showLvForenoticeUI();
}

std::string BattleSetup::Environment::activityCurrMap() { return events::ActivityManager::activityCurrMap(); }

std::string BattleSetup::Environment::currentChallengeMapId()
{
    const world::HeroChallengeManager* model = world::HeroChallengeManager::current();
    return model ? model->currentChallengeMapId() : std::string();
}

void BattleSetup::Environment::showMainUI()
{
    if (game::GameMainScene* scene = mainScene())
        scene->setVisible(true);
    MainUIManager::showMainUI();
}

BattleSetup::BattleSetup(platform::EventLoop& loop, const WeaponsSetup* weapons)
    : m_loop(loop)
    , m_environment(weapons)
    , m_openingBattle(std::make_unique<OpeningBattle>())
    , m_uiEffects(std::make_unique<UiEffects>())
    , m_bonusEnvironment(std::make_unique<BonusEnvironment>())
    , m_plotScreens(std::make_unique<PlotScreens>())
    , m_plot(std::make_unique<battle::PlotPlayer>(nullptr, m_plotScreens.get()))
{
}

BattleSetup::~BattleSetup() { leaveRun(); }

// What this run lent the scenes and the window system goes back with it.
void BattleSetup::leaveRun()
{
    if (game::CreateRolePlotScene::battle() == m_openingBattle.get())
        game::CreateRolePlotScene::setBattle(nullptr);
    ui::KvUIManager::setUiEffects(nullptr);
}

std::vector<std::string> BattleSetup::preloadList()
{
    return PreloadList()
        .atlases({battle::BattleScreenRes::HUD, battle::BattleScreenRes::LOADING, battle::BattleScreenRes::WIN_LOSE,
                  battle::BattleBonusUI::UI_RES, battle::FightingEffUI::UI_RES, battle::TrusteeshipUI::UI_RES,
                  battle::BatterMatchUI::UI_RES, battle::PlotDialogUI::UI_RES, battle::PlotBubbleDialogUI::UI_RES})
        .layouts({battle::BattleUI::LAYOUT, battle::BattleUIHp::LAYOUT, battle::BattleUIHpItem::LAYOUT,
                  std::string_view("BattleEnergyUIMC"), battle::BattleLoadingUI::LAYOUT,
                  battle::BattleWinLoseUI::LAYOUT, battle::CommonWinLoseUI::LAYOUT, battle::TrusteeshipUI::LAYOUT,
                  battle::BatterMatchUI::LAYOUT, std::string_view("MatchPlayerUIMC"),
                  battle::BattleMercenaryBar::LAYOUT, battle::BattleBonusUI::LAYOUT, battle::BattleComboUI::LAYOUT,
                  battle::FightingEffUI::LAYOUT, battle::PlotDialogUI::LAYOUT, battle::PlotBubbleDialogBox::LAYOUT});
}

void FormationRefresh::refreshTownHeroes() { MainUIManager::setMainMapMercenary(); }

void FormationRefresh::refreshCampaignRole()
{
    if (const auto campaign = CampaignSetup::screen())
        campaign->checkPieceRole();
}

void BattleSetup::registerTables(ConfigDispatch& dispatch)
{
    m_tables = std::make_unique<battle::BattleTables>();
    m_formations = std::make_unique<battle::FormationModel>(&m_formationRefresh);
    dispatch.registerTable("config/armoryConfig.inf",
                           [this](const rapidjson::Value* value) { m_formations->initConfig(value); });
    dispatch.registerTable("config/buffConfig.inf",
                           [this](const rapidjson::Value* value) { m_tables->initBuffConfig(value); });
    dispatch.registerTable("config/battleConfig.inf",
                           [this](const rapidjson::Value* value) { m_tables->initConfig(value); });
    dispatch.registerTable("config/battleInfo.inf",
                           [this](const rapidjson::Value* value) { m_tables->initBattleInfoConfig(value); });
    dispatch.registerTable("config/monsterConfig.inf",
                           [this](const rapidjson::Value* value) { m_tables->initMonsterConfig(value); });
    dispatch.registerTable("config/battlePlotConfig.inf",
                           [](const rapidjson::Value* value) { battle::BattlePlotManager::initConfig(value); });
}

void BattleSetup::install()
{
    base::RunScope::atEnd("BattleSetup", [this] {
        leaveRun();
        clearAll();
        m_plot.reset();
    });
    game::GameContext::addInitStep("BattleManager.init", [this] {
        m_skills.reset();
        m_session.reset();
        m_session = std::make_unique<battle::BattleSession>(m_environment, game::GameContext::gameClient(), &m_loop);
        m_skills = std::make_unique<battle::LearnedSkills>(game::GameContext::gameClient());
        // The battle ends with the run, before the texture caches it drew from.
        base::RunScope::atEnd("BattleSession", [this] {
            m_skills.reset();
            m_session.reset();
        });
        registerScreens();
        // The PvP list takes the lists the world pushes from world entry on; it is built on its first show.
        ui::KvUIManager::regUI(battle::BatterMatchUI::REG_UI_NAME,
                               ui::KvUIBase::create<battle::BatterMatchUI>(game::GameContext::gameClient(),
                                                                           battle::BatterMatchUI::Send{},
                                                                           [] { MainUIManager::showMainUI(); }));
        game::CreateRolePlotScene::setBattle(m_openingBattle.get());
    });
    game::GameContext::addInitStep("BattlePlotManager.init", [this] {
        battle::BattlePlotManager::init();
        ui::KvUIManager::setUiEffects(m_uiEffects.get());
        if (m_session)
            m_session->setPlotHooks({[](const std::string& id) { battle::BattlePlotManager::startPlot(id); },
                                     [] { return battle::BattlePlotManager::isPlaying(); },
                                     [] { battle::BattlePlotManager::stopAndClearCurrentPlot(); }});
        game::LocalPlayerManager::setStartPlot(
            [](const std::string& id) { return battle::BattlePlotManager::startPlot(id); });
    });
}

void BattleSetup::leaveWorld()
{
    // A plot of the player who leaves ends without calling back into the world that is gone.
    battle::BattlePlotManager::setPlotCompleteFun(nullptr);
    battle::BattlePlotManager::stopAndClearCurrentPlot();
    if (battle::BattleManager::isInBattle())
        battle::BattleManager::recoveryToClear();
    if (battle::BattleSession* session = battle::BattleSession::current())
        session->onBattleCompleteFun = nullptr;
    battle::SkillManager::clearSkills();
    // The world sends the next player's formations kind by kind: a kind it does not send must not keep this one's.
    battle::ContinualSkillManager::clearAll();
    if (auto pop = std::dynamic_pointer_cast<battle::FightingEffUI>(
            ui::KvUIManager::getRegedUIInstance(battle::FightingEffUI::REG_UI_NAME)))
        pop->clearPlayerState();
    if (auto trusteeship = std::dynamic_pointer_cast<battle::TrusteeshipUI>(
            ui::KvUIManager::getRegedUIInstance(battle::TrusteeshipUI::REG_UI_NAME)))
        trusteeship->clearPlayerState();
    if (auto match = std::dynamic_pointer_cast<battle::BatterMatchUI>(
            ui::KvUIManager::getRegedUIInstance(battle::BatterMatchUI::REG_UI_NAME)))
        match->clearPlayerState();
}

void BattleSetup::clearAll()
{
    ui::KvUIManager::setUiEffects(nullptr);
    engine::MapManager::clearAll();
}

} // namespace kv::app
