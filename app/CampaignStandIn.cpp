#include "app/CampaignStandIn.h"

#include <memory>
#include <vector>

#include "battle/formation/ContinualSkill.h"
#include "battle/screens/FightingEffUI.h"
#include "game/GameContext.h"
#include "hud/town/MainMapDisplayObject.h"
#include "net/GameClient.h"
#include "net/messages/map/actMap.h"
#include "platform/Log.h"
#include "ui/KvUIManager.h"

namespace kv::app {

namespace {

std::string& playerAt()
{
    static std::string code(CampaignStandIn::FIRST_STAGE);
    return code;
}

void takeStage(const std::string& code)
{
    if (!code.empty())
        playerAt() = code;
}

// The listeners of the last install step: a second run's step replaces them.
std::vector<net::CommandSubscription>& stageListeners()
{
    static std::vector<net::CommandSubscription> listeners;
    return listeners;
}

} // namespace

void CampaignStandIn::install()
{
    game::GameContext::addInitStep("CampaignStandIn.install", [] {
        if (net::GameClient* client = game::GameContext::gameClient()) {
            using namespace net::messages;
            client->regNetCommand<PassActMapAnswer>();
            auto& listeners = stageListeners();
            listeners.clear();
            listeners.push_back(client->on<ActMapInfoCheckNotify>(
                [](const ActMapInfoCheckNotify& n) { takeStage(n.playerAtActMapCode); }));
            listeners.push_back(client->on<ActMapPassCheckNotify>(
                [](const ActMapPassCheckNotify& n) { takeStage(n.playerAtActMapCode); }));
        }
        hud::MainMapDisplayObject::campaignStandIn = [] { return openFirstStage(); };
    });
}

const std::string& CampaignStandIn::playerAtActMapCode() { return playerAt(); }

void CampaignStandIn::leaveWorld() { playerAt() = std::string(FIRST_STAGE); }

bool CampaignStandIn::openFirstStage()
{
    const std::string name(battle::ContinualSkill::REG_UI_NAME);
    auto window = std::dynamic_pointer_cast<battle::ContinualSkill>(ui::KvUIManager::getRegedUIInstance(name));
    if (!window)
        return false;
    platform::logInfo("town: the campaign map is not built yet; stage " + playerAt() +
                      " is fought from the formation screen");
    auto request = std::make_shared<net::messages::PassActMapRequest>();
    request->actMapCode = playerAt();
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
