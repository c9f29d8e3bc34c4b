// The world map and the elite stages walked as a player: a new account opens the world map from the campaign
// screen, taps the first elite stage, challenges it through the formation screen, comes back to the map with
// the stage beaten, sweeps it with the tickets of its starting bag and finds the drops in the bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/playback/BattleManager.h"
#include "game/map/ActMapManager.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "items/BagUI.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "world/ActMapUI.h"
#include "world/EliteBar.h"
#include "world/EliteUI.h"
#include "world/VoskWorldMapUI.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kCampaign(world::ActMapUI::REG_UI_NAME);
const std::string kFormation(battle::ContinualSkill::REG_UI_NAME);
const std::string kMap(world::VoskWorldMapUI::REG_UI_NAME);
const std::string kElite(world::EliteUI::REG_UI_NAME);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);

bool beaten(const std::string& code)
{
    const game::CampaignModel* model = game::CampaignModel::current();
    if (!model)
        return false;
    const auto& list = model->fetchedEliteActsArr();
    return std::find(list.begin(), list.end(), code) != list.end();
}

std::int32_t inBag(const std::string& code)
{
    items::BagUI* bag = items::BagUI::inc();
    return bag ? bag->getBagItemCount(code) : -1;
}

void closeFormation(PlayerScript& script)
{
    script.waitForWindow(kFormation)
        .waitFrames(4)
        .tap(kFormation, "btn_bettle")
        .waitUntil("the formation closed", [](app::ClientApp& c) { return !PlayerScript::isShown(c, kFormation); });
}

TEST(WorldMapWalk, ANewPlayerBeatsTheFirstEliteStageAndSweepsItWithTickets)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("elite", "elite-password", "Elite");
    const std::string id = walk.state().roleOf("elite", walk.serverId())->info.playerId;
    // An account that has passed the first level map (its elite stage is open) and the novice guide.
    walk.state().updateRecord(id, [](net::messages::LocalPlayerInfo& info) { info.level = 10; });
    walk.state().setFeatureState(id, "campaign",
                                 R"({"open":6,"at":"a0201","day":0,"today":0,"fetched":[],)"
                                 R"("canFetch":["lm0101"]})");
    // Three sweep tickets in the bag.
    walk.state().store().run(
        "INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
        {id, std::int64_t{13}, id + "-13", std::string("clearTicket"), std::int64_t{3}, std::int64_t{0}});
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("elite", "elite-password");
    script->waitSettled(PlayerState::World).waitForWindow("headUI");
    script->tap(kTown, kCamp).waitForWindow(kCampaign);
    script->waitFrames(test::PlayerWalk::kFps * 3)
        .tap(kCampaign, "worldButton")
        .waitForWindow(kMap)
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("worldmap-open"))
        .step("the world map of the first area", test::frameMatchesGolden("app/worldmap-open.png"))
        .tap(kMap, "e01")
        .waitForWindow(kElite)
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("elite-open"))
        .step("the first elite stage", test::frameMatchesGolden("app/elite-open.png"))
        .tap(kElite, "btnEnter");
    closeFormation(*script);
    script->setTimeoutFrames(6000);
    script->waitForWindow("battleWinLoseUI").waitFrames(30).screenshot(walk.shotPath("elite-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    std::int32_t ore = -1;
    script->tap("battleWinLoseUI", "commonOKButton")
        .waitForWindow(kMap)
        .waitUntil("the stage beaten, its row without the new mark",
                   [&ore](app::ClientApp&) {
                       ore = inBag("oreIron");
                       world::VoskWorldMapUI* map = world::VoskWorldMapUI::inc();
                       if (!beaten("e01") || !map || map->bars().empty())
                           return false;
                       world::EliteBar* row = map->bars().front();
                       return row->code() == "e01" && row->imgNew() && !row->imgNew()->visible();
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("worldmap-beaten"));
    script->tap(kMap, "e01")
        .waitForWindow(kElite)
        .waitFrames(test::PlayerWalk::kFps)
        .tap(kElite, "btnClear")
        .waitUntil("a ticket spent and the drops in the bag",
                   [&ore](app::ClientApp&) { return inBag("clearTicket") == 3 && inBag("oreIron") == ore + 1; })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("elite-swept"));
    ASSERT_TRUE(walk.play(*script, 90000)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("elite", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_NE(role->features.find("elite"), role->features.end()) << "the world keeps the elite state";
}

} // namespace
} // namespace kv
