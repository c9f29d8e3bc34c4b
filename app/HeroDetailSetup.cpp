/*
 * Registers the hero detail screen and its panels in one game entry step, handing each the
 * connection that exists at that moment. The detail screen also gets a helper that reaches the top
 * bar, and the fit and rank-up panels get one that sends requests and supplies random numbers.
 * Both helpers hold no state and look up the run's services on every call.
 */
#include "app/HeroDetailSetup.h"

#include <memory>

#include "app/SetupKit.h"
#include "base/Environment.h"
#include "engine/skill/SkillConfig.h"
#include "game/GameContext.h"
#include "heroes/detail/HeroDetailSurroundings.h"
#include "heroes/detail/HeroGrowthSurroundings.h"
#include "heroes/detail/MercenaryNewDesUI.h"
#include "heroes/detail/MercenaryNewFitUI.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "heroes/detail/MercenaryNewRankUpUI.h"
#include "heroes/detail/MercenaryNewSkillBar.h"
#include "heroes/detail/MercenaryNewSkillUI.h"
#include "hud/HudServices.h"
#include "hud/top/CommonTopSprite.h"
#include "net/GameClient.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

class TopBar : public heroes::HeroDetailSurroundings {
public:
    void attachTopBar(std::string_view windowName) override
    {
        // With no top bar at the time of the call, the window simply opens without one.
        if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
            bar->addCommonTopSprite(windowName);
    }
};

// The growth panels send on the run's game connection and fly on the run's seeded random source.
class GrowthRun : public heroes::HeroGrowthSurroundings {
public:
    void send(const net::NetCommandPtr& request) override
    {
        // The connection is looked up for each request; when there is none, the request is dropped
        // and the panel gets no sign of it.
        if (net::GameClient* client = game::GameContext::gameClient())
            client->sendNetComamnd(request);
    }
    // Drawing from the shared source means each call advances the same sequence that other users
    // of Environment::random() read.
    double random() override { return base::Environment::random(); }
};

} // namespace

std::vector<std::string> HeroDetailSetup::preloadList()
{
    return PreloadList().layouts({heroes::MercenaryNewInfoUI::LAYOUT, heroes::MercenaryNewDesUI::LAYOUT,
                                  heroes::MercenaryNewSkillUI::LAYOUT, heroes::MercenaryNewSkillBar::LAYOUT,
                                  heroes::MercenaryNewFitUI::LAYOUT, heroes::MercenaryNewRankUpUI::LAYOUT});
}

void HeroDetailSetup::install()
{
    // The pointer is read inside the step, not when install() runs, because the connection may not
    // exist yet at that point.
    game::GameContext::addInitStep("MercenaryNewInfoUI", [] {
        net::GameClient* client = game::GameContext::gameClient();
        registerOnce<heroes::MercenaryNewInfoUI>(client, std::make_shared<TopBar>());
        registerOnce<heroes::MercenaryNewDesUI>(client);
        registerOnce<heroes::MercenaryNewSkillUI>(client);
        // The fit and rank-up panels share this one object, and shared ownership lets either panel
        // outlast the other.
        const auto growth = std::make_shared<GrowthRun>();
        registerOnce<heroes::MercenaryNewFitUI>(client, growth);
        registerOnce<heroes::MercenaryNewRankUpUI>(client, growth);
    });
}

} // namespace kv::app
