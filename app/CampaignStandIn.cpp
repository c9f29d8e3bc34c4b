#include "app/CampaignStandIn.h"

#include <memory>

#include "battle/formation/ContinualSkill.h"
#include "game/GameContext.h"
#include "hud/town/MainMapDisplayObject.h"
#include "net/GameClient.h"
#include "net/messages/map/actMap.h"
#include "platform/Log.h"
#include "ui/KvUIManager.h"

namespace kv::app {

void CampaignStandIn::install()
{
    game::GameContext::addInitStep("CampaignStandIn.install", [] {
        if (net::GameClient* client = game::GameContext::gameClient())
            client->regNetCommand<net::messages::PassActMapAnswer>();
        hud::MainMapDisplayObject::campaignStandIn = [] { return openFirstStage(); };
    });
}

bool CampaignStandIn::openFirstStage()
{
    const std::string name(battle::ContinualSkill::REG_UI_NAME);
    auto window = std::dynamic_pointer_cast<battle::ContinualSkill>(ui::KvUIManager::getRegedUIInstance(name));
    if (!window)
        return false;
    platform::logInfo("town: the campaign map is not built yet; its first stage is fought from the formation "
                      "screen");
    auto request = std::make_shared<net::messages::PassActMapRequest>();
    request->actMapCode = std::string(FIRST_STAGE);
    window->setBettle(request);
    ui::KvUIManager::showUI(name, true);
    return true;
}

} // namespace kv::app
