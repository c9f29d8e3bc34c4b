#include "app/CampaignSetup.h"

#include "app/ConfigDispatch.h"
#include "game/GameContext.h"
#include "game/map/ActMapManager.h"
#include "net/GameClient.h"

namespace kv::app {

void CampaignSetup::registerTables(ConfigDispatch& dispatch, game::CampaignModel& model)
{
    dispatch.registerTable("config/actMapConfig.inf", [&model](const rapidjson::Value* value) {
        if (value && value->IsObject())
            model.initConfig(value);
    });
}

void CampaignSetup::install(game::CampaignModel& model)
{
    game::GameContext::addInitStep("ActMapManager.init", [&model] {
        if (net::GameClient* client = game::GameContext::gameClient())
            model.init(*client);
    });
}

void CampaignSetup::leaveWorld()
{
    if (game::CampaignModel* model = game::CampaignModel::current())
        model->clearPlayerState();
}

} // namespace kv::app
