/*
 * Ties the campaign screen to the rest of the run, in both directions. Surroundings answers what
 * the screen asks about formations, heroes, plots, bag, town and arena, while PlotMap lets a
 * playing story act on the screen's stage path. install() only queues init steps; the second of
 * them builds the screen, registers it and hands PlotMap to the plot side. The static calls and
 * PlotMap find the screen through the setup's slot in the run's session, so until that step has
 * run they do nothing or give empty results.
 */
#include "app/CampaignSetup.h"

#include "app/ConfigDispatch.h"
#include "app/GameSession.h"
#include "app/MainUIManager.h"
#include "app/SetupKit.h"
#include "base/JSONUtil.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/playback/BattleManager.h"
#include "battle/plot/BattlePlotManager.h"
#include "battle/plot/IPlotActMap.h"
#include "battle/screens/FightingEffUI.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/arena/ArenaManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/BagModel.h"
#include "game/map/ActMapManager.h"
#include "game/map/GameRole.h"
#include "hud/right/RightShowUI.h"
#include "hud/town/MainMapDisplayObject.h"
#include "net/GameClient.h"
#include "net/messages/map/actMap.h"
#include "scene/core/SceneGraph.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActMapStagePath.h"
#include "world/ActMapUI.h"
#include "world/ActShowMessUI.h"
#include "world/ChestMapUI.h"
#include "world/FuncAdvanceBar.h"

namespace kv::app {

// The campaign screen's view of the features around it, on what the run has today.
class CampaignSetup::Surroundings : public world::ActMapSurroundings {
public:
    bool hasFightMercenary() override
    {
        return battle::ContinualSkillManager::isMatrixFightMercenary(battle::ContinualSkillManager::defutMatrixIndex());
    }
    bool leaderSiteEmpty() override
    {
        // The default formation is looked up on each call, so a change of the default index counts
        // at once. An empty id at site 0 is what makes the leader's site free.
        const battle::Formation* formation =
            battle::ContinualSkillManager::getOneMatrix(battle::ContinualSkillManager::defutMatrixIndex(), false);
        return battle::ContinualSkillManager::getSiteMarId(0, formation).empty();
    }
    void handToFormation(std::shared_ptr<net::messages::PassActMapRequest> request) override
    {
        showFormation(std::move(request), {});
    }
    // True means a plot is playing and will take onComplete; on false the callback is dropped
    // uncalled, so the caller has to go on by itself.
    bool startPlot(const std::string& plotId, std::function<void()> onComplete) override
    {
        battle::BattlePlotManager::startPlot(plotId);
        if (!battle::BattlePlotManager::isPlaying())
            return false;
        // Handed over only after the playing check: a plot that starts and ends inside startPlot
        // takes the false path above, and its callback is not left behind for a later plot.
        battle::BattlePlotManager::setPlotCompleteFun(std::move(onComplete));
        return true;
    }
    bool hasFreeBagCells(std::int32_t count) override
    {
        const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
        // Without a bag the answer is yes, so a missing model does not hold the player up. With 3
        // free cells a count of 3 passes and 4 does not.
        return !bag || bag->emptyBagCount() >= count;
    }
    std::int32_t battleBonusTimes() override { return battle::BattleManager::battleBonusTimes(); }
    void playFixBattle(const std::string& fixBattleId) override
    {
        battle::BattleManager::playBattleInfoConfig(fixBattleId);
    }
    void showPendingScoreChange() override
    {
        // The cast gives null for a window that is not registered or is of another type. Nothing
        // is shown then, nor when the window holds no pending command.
        if (auto pop = std::dynamic_pointer_cast<battle::FightingEffUI>(
                ui::KvUIManager::getRegedUIInstance(battle::FightingEffUI::REG_UI_NAME));
            pop && pop->playerScoreChangeCmd())
            pop->isShowLodingUI(pop->playerScoreChangeCmd());
    }
    std::int32_t campaignFormationHeroes() override { return battle::ContinualSkillManager::getNumOfOnMartix(1, true); }
    std::int32_t summonedHeroes() override { return game::MercenaryManager::getMercenaryHasCalledNum(); }
    std::string leaderMerId() override { return battle::ContinualSkillManager::getLeaderMerId(-1); }
    void closeTown() override { MainUIManager::closeMainUI(); }
    void showTown() override { MainUIManager::showMainUI(); }
    bool plotPlaying() override { return battle::BattlePlotManager::isPlaying(); }
    // The town's right-side menu, a copy of its own on the campaign screen, with its prompts from the start.
    std::shared_ptr<ui::KvUIBase> makeRightMenu() override
    {
        auto menu = ui::KvUIBase::create<hud::RightShowUI>();
        // Not a registered window, so nobody else fetches its layout: it is built when the layout is in.
        menu->requireLayout({});
        menu->setPointADP(0, 0);
        return menu;
    }
    bool rightMenuOpen(const ui::KvUIBase& menu) override
    {
        // The pointer form of the cast gives null for another kind of window instead of throwing,
        // so such a menu counts as closed.
        const auto* right = dynamic_cast<const hud::RightShowUI*>(&menu);
        return right && right->isOpen();
    }
    std::int32_t openArenaLevel() override
    {
        const game::ArenaManager* arena = game::ArenaManager::current();
        // Level 0 stands for a run without an arena manager.
        return arena ? arena->getOpenLevel() : 0;
    }
};

// The story's side of the campaign screen: its roles on the stage path, the view over it and the layers a story
// fades. Each call finds the screen the setup made; before it exists the points find no map.
class CampaignSetup::PlotMap : public battle::IPlotActMap {
public:
    game::GameRole* getRoleById(std::string_view id) override
    {
        const world::ActMapPieceMap* map = pieceMap();
        return map ? map->getRoleById(std::string(id)) : nullptr;
    }
    void addRoleToMap(const std::shared_ptr<game::GameRole>& role) override
    {
        world::ActMapPieceMap* map = pieceMap();
        if (!map || !role)
            return;
        // Named by its id, as the player's own role is not: a story's role is found on the screen by it.
        role->setName(role->id());
        map->addRoleToMap(role, -1, false);
    }
    void removeRoleById(std::string_view id) override
    {
        if (world::ActMapPieceMap* map = pieceMap())
            map->removeRoleById(std::string(id));
    }
    void setViewCenter(std::int32_t x, std::int32_t y, bool smooth) override
    {
        if (world::ActMapPieceMap* map = pieceMap())
            map->setViewCenter(x, y, smooth);
    }
    scene::Point playerRolePosition() override
    {
        const auto campaign = screen();
        const game::GameMercenary* role = campaign ? campaign->playerRole() : nullptr;
        // The default point stands for "no screen" and "no player role" alike; the caller gets no
        // separate sign of either.
        return role ? scene::Point{role->x(), role->y()} : scene::Point{};
    }
    std::shared_ptr<scene::DisplayObject> uiSprite() override
    {
        const auto campaign = screen();
        return campaign ? campaign->uiSprite() : nullptr;
    }
    std::shared_ptr<scene::DisplayObject> noviceGuideSprite() override
    {
        const auto campaign = screen();
        scene::DisplayObject* guide = campaign ? campaign->noviceGuideSprite() : nullptr;
        // Turns the screen's raw pointer into a share in the ownership, so the layer lives as long
        // as the caller holds it. This needs an object already owned by a shared_ptr.
        return guide ? guide->shared_from_this() : nullptr;
    }
    std::shared_ptr<scene::DisplayObject> friendLayer() override
    {
        world::ActMapPieceMap* map = pieceMap();
        scene::DisplayObject* layer = map ? map->friendLayer() : nullptr;
        return layer ? layer->shared_from_this() : nullptr;
    }

private:
    // The hold on the screen ends when this returns, so the raw pointer is good only while another
    // owner keeps the screen. Use it within the call and do not store it.
    static world::ActMapPieceMap* pieceMap()
    {
        const auto campaign = screen();
        return campaign ? campaign->pieceMap() : nullptr;
    }
};

// The slot is the last member, so it is filled once the surroundings and the plot map exist, and
// it is the first member to go at destruction.
CampaignSetup::CampaignSetup(game::CampaignModel& model, platform::EventLoop& loop)
    : m_model(model)
    , m_loop(loop)
    , m_surroundings(std::make_unique<Surroundings>())
    , m_plotMap(std::make_unique<PlotMap>())
    , m_slot(&GameSession::campaignSetup, this)
{
}

// Null also once the screen's owners have let it go, since the setup holds it weakly. The returned
// handle keeps the screen alive for as long as the caller has it.
std::shared_ptr<world::ActMapUI> CampaignSetup::screen()
{
    const CampaignSetup* setup = base::inRunSlot(&GameSession::campaignSetup);
    return setup ? setup->m_screen.lock() : nullptr;
}

// Defined here because the unique_ptr members need the full Surroundings and PlotMap types to
// delete them.
CampaignSetup::~CampaignSetup()
{
    // The plot side holds a plain pointer to m_plotMap, which is destroyed right after this body.
    // The comparison leaves alone a map that someone else has set since.
    if (battle::PlotActMap::actMap() == m_plotMap.get())
        battle::PlotActMap::setActMap(nullptr);
}

void CampaignSetup::registerTables(ConfigDispatch& dispatch, game::CampaignModel& model)
{
    // The callback keeps a reference to the model, so the model must still be there when the table
    // is dispatched. A value that is missing or not an object is skipped and leaves the model as
    // it was.
    dispatch.registerTable("config/actMapConfig.inf", [&model](const rapidjson::Value* value) {
        if (value && value->IsObject())
            model.initConfig(value);
    });
}

// Both steps capture this setup, so it must still exist when the queued steps run.
void CampaignSetup::install()
{
    game::GameContext::addInitStep("ActMapManager.init", [this] {
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.init(*client);
    });
    // After the model: the screen's listeners of the same notices run after the model's.
    game::GameContext::addInitStep("ActMapUI", [this] {
        world::StagePassClocks clocks;
        clocks.ui = engine::JugglerManager::uiJuggler();
        // Without a scene graph the unscaled clock keeps its default value.
        if (scene::SceneGraph* graph = scene::SceneGraph::current())
            clocks.unscaled = graph->juggler();
        clocks.loop = &m_loop;
        auto screen =
            ui::KvUIBase::create<world::ActMapUI>(m_model, *m_surroundings, game::GameContext::gameClient(), clocks);
        ui::KvUIManager::regUI(world::ActMapUI::REG_UI_NAME, screen);
        m_screen = screen;
        // Set after m_screen, so the first story call that comes through the map already finds a
        // screen.
        battle::PlotActMap::setActMap(m_plotMap.get());
        // Looks the client up for each command instead of capturing it, so the windows hold no
        // pointer to a client that has ended. With no client the command is dropped.
        const auto send = [](std::shared_ptr<net::NetCommand> command) {
            if (net::GameClient* client = game::GameContext::gameClient())
                client->sendNetComamnd(std::move(command));
        };
        ui::KvUIManager::regUI(world::ActLevelMapPassUI::REG_UI_NAME,
                               ui::KvUIBase::create<world::ActLevelMapPassUI>(
                                   m_model, clocks.ui, send, [campaign = std::weak_ptr(screen)] {
                                       // The weak pointer keeps the pass window from holding the
                                       // campaign screen alive; if the screen has gone, there is
                                       // nothing to clear.
                                       if (const auto screen = campaign.lock())
                                           screen->flow().clearActLevelMapPassed();
                                   }));
        ui::KvUIManager::regUI(world::ChestMapUI::REG_UI_NAME, ui::KvUIBase::create<world::ChestMapUI>(m_model, send));
        ui::KvUIManager::regUI(world::ActShowMessUI::REG_UI_NAME,
                               ui::KvUIBase::create<world::ActShowMessUI>(clocks.ui));
    });
}

// The model is cleared even when no screen was made. The screen is only emptied here, not taken
// out of the registry.
void CampaignSetup::leaveWorld()
{
    m_model.clearPlayerState();
    if (const auto campaign = screen())
        campaign->clearPlayerState();
}

std::vector<std::string> CampaignSetup::preloadList()
{
    return PreloadList()
        // The right-side menu the screen carries is drawn from the HUD's atlas.
        .atlases({world::ActMapUI::UI_RES, hud::RightShowUI::UI_RES})
        // Built before their layouts arrived, the pass window would show no awards and the advance slots no bars.
        .layouts({world::ActMapUI::LAYOUT, world::ActLevelMapPassUI::LAYOUT, world::ChestMapUI::LAYOUT,
                  world::FuncAdvanceBar::LAYOUT, hud::RightShowUI::LAYOUT});
}

void CampaignSetup::onTownPrompt(scene::Event& event)
{
    const auto* prompt = event.dataAs<hud::MainMapDisplayObject::CampaignPrompt>();
    const auto campaign = screen();
    // A prompt that arrives before the screen exists is dropped here, not kept for later.
    if (!prompt || !campaign)
        return;
    if (prompt->shown)
        campaign->addPrompt(prompt->type);
    else
        campaign->removePrompt(prompt->type);
}

} // namespace kv::app
