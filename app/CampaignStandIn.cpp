/*
 * Lets the town's campaign building lead straight to a battle. An init step fills the town map's
 * hook; when the hook is called, the next stage is worked out from the campaign model and goes to
 * the formation screen in a pass request. Nothing is stored here between calls, so each one
 * follows the model's present position.
 */
#include "app/CampaignStandIn.h"

#include <memory>

#include "base/JSONUtil.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/screens/FightingEffUI.h"
#include "game/GameContext.h"
#include "game/map/ActMapManager.h"
#include "hud/town/MainMapDisplayObject.h"
#include "net/messages/map/actMap.h"
#include "platform/Log.h"
#include "ui/KvUIManager.h"

namespace kv::app {

void CampaignStandIn::install()
{
    game::GameContext::addInitStep("CampaignStandIn.install", [] {
        hud::MainMapDisplayObject::campaignStandIn = [] { return openFirstStage(); };
    });
}

std::string CampaignStandIn::nextStage()
{
    const game::CampaignModel* model = game::CampaignModel::current();
    if (!model || model->playerAtActMapCode().empty())
        return {};
    const std::string& at = model->playerAtActMapCode();
    if (const rapidjson::Value* next = model->getNextActMapConfig(at))
        return base::JSONUtil::getStr(next, {"actMapCode"});
    // The level map's last act: the next level map's first, in this area or the next.
    const std::int32_t area = model->getActMapAtAreaIndex(at);
    const std::int32_t levelMap = model->getActMapAtLevelMapIndex(at);
    // Indexes count from 0: after the last act of area 1, level map 2 comes (1, 3), or (2, 0) when
    // level map 2 is the area's last.
    const rapidjson::Value* nextMap = model->isLastLevel(area, levelMap)
                                          ? model->getLevelMapConfigByIndex(area + 1, 0)
                                          : model->getLevelMapConfigByIndex(area, levelMap + 1);
    const std::string first = base::JSONUtil::getStr(nextMap, {"actMapList", 0, "actMapCode"});
    return first.empty() ? at : first;
}

bool CampaignStandIn::openFirstStage()
{
    const std::string name(battle::ContinualSkill::REG_UI_NAME);
    auto window = std::dynamic_pointer_cast<battle::ContinualSkill>(ui::KvUIManager::getRegedUIInstance(name));
    const std::string stage = nextStage();
    // Checked before anything is handed over or shown, so a false answer leaves the formation
    // screen untouched.
    if (!window || stage.empty())
        return false;
    platform::logInfo("town: the campaign map is not built yet; stage " + stage +
                      " is fought from the formation screen");
    auto request = std::make_shared<net::messages::PassActMapRequest>();
    request->actMapCode = stage;
    // The request goes in before the window is shown, so the screen opens with its stage already
    // set.
    window->setBettle(request);
    ui::KvUIManager::showUI(name, true);
    // The campaign screen's check: a rise kept while a battle loaded shows now.
    if (auto pop = std::dynamic_pointer_cast<battle::FightingEffUI>(
            ui::KvUIManager::getRegedUIInstance(battle::FightingEffUI::REG_UI_NAME));
        pop && pop->playerScoreChangeCmd())
        pop->isShowLodingUI(pop->playerScoreChangeCmd());
    return true;
}

} // namespace kv::app
