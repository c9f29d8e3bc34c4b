#include "app/GmSetup.h"

#include <memory>

#include "base/RunScope.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleSession.h"
#include "engine/basic/KvEng.h"
#include "game/GameContext.h"
#include "game/debug/GmconsoleUI.h"
#include "game/misc/MiscManager.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Stage.h"
#include "scene_events/Subscription.h"

namespace kv::app {

namespace {

scene::Subscription s_openKey;

} // namespace

void installGm()
{
    base::RunScope::atEnd("gm", &clearGm);
    game::GameContext::addInitStep("MiscManager.init", [] { game::MiscManager::init(); });
    game::GmconsoleUI::hooks.playBattle = [](const std::string& id) {
        battle::BattleManager::playBattleInfoConfig(id);
    };
    game::GmconsoleUI::hooks.startPlot = [](const std::string& id) {
        battle::BattleSession* session = battle::BattleSession::current();
        if (session && session->plotHooks().startPlot)
            session->plotHooks().startPlot(id);
    };
    game::GameContext::addInitStep("GmconsoleUI open key", [] {
        if (scene::SceneGraph* graph = engine::KvEng::instance().sceneGraph(); graph && graph->stage())
            s_openKey = game::GmconsoleUI::listenForOpenKey(*graph->stage());
    });
}

void clearGm()
{
    s_openKey.reset();
    game::GmconsoleUI::clearAll();
}

} // namespace kv::app
