/*
 * Hooks the player state into the life of a run: installPlayerState registers four start steps
 * with the game context, and clearPlayerState as the run-end callback. The managers' init calls
 * sit inside the steps, so registering does not itself start them.
 */
#include "game/player/PlayerState.h"

#include "base/Debugger.h"
#include "base/RunScope.h"
#include "game/GameContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "ui/KvUIManager.h"

namespace kv::game {

void installPlayerState()
{
    base::RunScope::atEnd("player state", &clearPlayerState);
    GameContext::addInitStep("ConditionManager.init", [] { ConditionManager::init(); });
    GameContext::addInitStep("DynamicVarManager.init", [] { DynamicVarManager::init(); });
    GameContext::addInitStep("LocalPlayerManager.init", [] { LocalPlayerManager::init(); });
    GameContext::addInitStep("CountDownManager.init", [] {
        // The client is looked up when the step runs, not at registration; without one the
        // countdowns are not initialised and only a log line is written.
        if (net::GameClient* client = GameContext::gameClient())
            CountDownManager::init(*client, ui::KvUIManager::uiSprite());
        else
            base::Debugger::log("CountDownManager: no game client");
    });
}

void clearPlayerState()
{
    // The conditions and number settings end with the run's context.
    LocalPlayerManager::clearLocalPlayerInfo();
}

} // namespace kv::game
