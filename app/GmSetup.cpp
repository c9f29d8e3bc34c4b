#include "app/GmSetup.h"

#include "base/RunScope.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleSession.h"
#include "engine/basic/KvEng.h"
#include "game/GameContext.h"
#include "game/misc/ChangeCDKeyUI.h"
#include "game/misc/MiscManager.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Stage.h"
#include "ui/KvUIManager.h"

namespace kv::app {

std::vector<FeatureWindow> GmSetup::windows() const
{
    // The console is made with its reach into battles and plots by this setup; the gift-code dialog by the
    // registries.
    return {{game::GmconsoleUI::REG_UI_NAME, {}}, registryMade<game::ChangeCDKeyUI>()};
}

GmSetup::GmSetup()
{
    base::RunScope::atEnd("gm", [this] { end(); });
    game::GameContext::addInitStep("MiscManager.init", [] { game::MiscManager::init(); });
    game::GameContext::addInitStep("GmconsoleUI open key", [this] {
        // With the registries: the console is the run's whether or not this account may open it.
        if (!ui::KvUIManager::isRegUI(game::GmconsoleUI::REG_UI_NAME)) {
            ui::KvUIManager::regUI(game::GmconsoleUI::REG_UI_NAME, game::GmconsoleUI::make(*this));
            m_registered = true;
        }
        if (scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph(); graph && graph->stage())
            m_openKey = game::GmconsoleUI::listenForOpenKey(*graph->stage());
    });
}

GmSetup::~GmSetup() { end(); }

void GmSetup::playBattle(const std::string& battleId) { battle::BattleManager::playBattleInfoConfig(battleId); }

void GmSetup::startPlot(const std::string& plotId)
{
    battle::BattleSession* session = battle::BattleSession::current();
    if (session && session->plotHooks().startPlot)
        session->plotHooks().startPlot(plotId);
}

void GmSetup::end()
{
    m_openKey.reset();
    if (!m_registered)
        return;
    m_registered = false;
    // The console reaches this setup: it goes first.
    if (ui::KvUIManager::getRegedUIInstance(game::GmconsoleUI::REG_UI_NAME)) {
        ui::KvUIManager::closeUI(game::GmconsoleUI::REG_UI_NAME, true);
        ui::KvUIManager::unregUI(game::GmconsoleUI::REG_UI_NAME);
    }
}

} // namespace kv::app
