/*
 * Connects the hero challenge model to a run: its config table fills it, and an entry step
 * registers the two windows before the model subscribes to the game connection. The windows
 * receive both the model and this setup, so their requests, battle starts and top bar come back
 * through the methods here. Leaving the world clears the model but keeps the windows registered;
 * clearRun() takes those down when the run ends.
 */
#include "app/HeroChallengeSetup.h"

#include "app/ConfigDispatch.h"
#include "app/GameSession.h"
#include "app/SetupKit.h"
#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "battle/formation/ContinualSkill.h"
#include "game/GameContext.h"
#include "hud/top/CommonTopSprite.h"
#include "net/GameClient.h"
#include "platform/Log.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/hero_challenge/HeroBonusBarUI.h"
#include "world/hero_challenge/HeroBonusUI.h"
#include "world/hero_challenge/HeroChallengeUI.h"
#include "world/hero_challenge/HeroFloorBar.h"

namespace kv::app {

HeroChallengeSetup::HeroChallengeSetup()
    : m_slot(&GameSession::heroChallenge, this)
{
}

HeroChallengeSetup::~HeroChallengeSetup() = default;

void HeroChallengeSetup::registerTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/heroChallenge.inf",
                           [this](const rapidjson::Value* table) { m_model.initConfig(table); });
}

std::vector<std::string> HeroChallengeSetup::preloadList()
{
    return PreloadList()
        .layouts({world::HeroChallengeUI::LAYOUT, world::HeroFloorBar::LAYOUT, world::HeroBonusUI::LAYOUT,
                  world::HeroBonusBarUI::LAYOUT})
        .atlases({world::HeroChallengeUI::UI_RES});
}

void HeroChallengeSetup::install()
{
    // The cleanup and the entry step both capture this setup, so it has to be alive when either of
    // them runs.
    base::RunScope::atEnd("HeroChallengeSetup", [this] { clearRun(); });
    game::GameContext::addInitStep("HeroChallengeManager.initListener", [this] {
        registerWindows();
        // Without a game connection the windows are still registered, but the model gets no
        // listeners.
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.initListener(*client);
    });
}

void HeroChallengeSetup::registerWindows()
{
    // The windows listen from here on; the model's listeners, added next, go ahead of theirs.
    registerOnce<world::HeroChallengeUI>(m_model, *this);
    registerOnce<world::HeroBonusUI>(m_model, *this);
}

void HeroChallengeSetup::send(net::NetCommandPtr request) { sendToGame(std::move(request)); }

// False tells the caller that the formation screen could not be shown, so the floor has not been
// started.
bool HeroChallengeSetup::startBattle(net::NetCommandPtr request)
{
    if (!showFormation(std::move(request), "hero challenge: no formation screen to start the floor from"))
        return false;
    return true;
}

void HeroChallengeSetup::attachTopBar(std::string_view windowName) { addToTopBar(windowName); }

void HeroChallengeSetup::leaveWorld() { m_model.clear(); }

void HeroChallengeSetup::clearRun()
{
    for (const std::string_view name : {world::HeroChallengeUI::REG_UI_NAME, world::HeroBonusUI::REG_UI_NAME}) {
        // A run that ends before game entry finds no window under the name and skips it. Closing
        // comes first, while the name is still registered.
        if (auto window = ui::KvUIManager::getRegedUIInstance(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
    }
}

} // namespace kv::app
