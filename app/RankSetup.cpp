/*
 * Ties the ranking window and its model to the run. Installing queues two callbacks: an init step
 * that starts the model and registers the window with this object as its environment, and a
 * cleanup that removes the window at the end of the run. Both capture this object, so it must
 * still exist when they run.
 */
#include "app/RankSetup.h"

#include "app/SetupKit.h"
#include "base/RunScope.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "social/rank/RankBar.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

RankSetup::RankSetup() = default;

RankSetup::~RankSetup() = default;

std::vector<std::string> RankSetup::preloadList()
{
    // The rows cut their medals from the atlas the moment they are built, so it is loaded with the layouts.
    return PreloadList().layouts({social::RankUI::LAYOUT, social::RankBar::LAYOUT}).atlases({social::RankUI::UI_RES});
}

void RankSetup::install()
{
    base::RunScope::atEnd("RankSetup", [this] { clearRun(); });
    game::GameContext::addInitStep("RankManager.init", [this] {
        // Without a client the model is not started, but the window is registered all the same.
        if (net::GameClient* client = game::GameContext::gameClient())
            m_model.init(*client);
        registerOnce<social::RankUI>(*this);
    });
}

void RankSetup::send(net::NetCommandPtr request) { sendToGame(std::move(request)); }

void RankSetup::clearRun()
{
    // The local pointer keeps the window alive while it is closed and then unregistered.
    if (auto window = ui::KvUIManager::getRegedUIInstance(social::RankUI::REG_UI_NAME)) {
        ui::KvUIManager::closeUI(window, true);
        ui::KvUIManager::unregUI(social::RankUI::REG_UI_NAME);
    }
}

} // namespace kv::app
