// The world map and the elite stages walked as a player: a new account opens the world map from the campaign
// screen, taps the first elite stage, challenges it through the formation screen, comes back to the map with
// the stage beaten, sweeps it with the tickets of its starting bag and finds the drops in the bag.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "server/WorldStore.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/WindowName.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kCampaign(ui::WindowName::actMapUI);
const std::string kFormation(ui::WindowName::ContinualSkill);
const std::string kMap(ui::WindowName::VoskWorldMapUI);
const std::string kElite(ui::WindowName::eliteUI);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);

// Whether the world keeps the elite stage as beaten by the account.
bool beaten(test::PlayerWalk& walk, const std::string& user, const std::string& code)
{
    const std::string saved = walk.featureOf(user, "elite");
    const auto list = saved.find("\"beaten\":[");
    if (list == std::string::npos)
        return false;
    const auto end = saved.find(']', list);
    return saved.substr(list, end - list).find("\"" + code + "\"") != std::string::npos;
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
    // An account that has passed the first level map (its elite stage is open) and the novice guide.
    const std::string id =
        walk.addPlayer("elite", "Elite", [](net::messages::LocalPlayerInfo& info) { info.level = 10; });
    walk.state().setFeatureState(id, "campaign",
                                 R"({"open":6,"at":"a0201","day":0,"today":0,"fetched":[],)"
                                 R"("canFetch":["lm0101"]})");
    // Three sweep tickets in the bag.
    walk.state().store().run(
        "INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
        {id, std::int64_t{13}, id + "-13", std::string("clearTicket"), std::int64_t{3}, std::int64_t{0}});
    auto script = walk.startLoggingIn("elite");
    script->waitForWindow(ui::WindowName::headUI);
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
    script->waitForWindow(ui::WindowName::battleWinLoseUI).waitFrames(30).screenshot(walk.shotPath("elite-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    std::int64_t ore = -1;
    std::int64_t tickets = -1;
    script->tap(ui::WindowName::battleWinLoseUI, "commonOKButton")
        .waitForWindow(kMap)
        .waitUntil("the world's beaten stage", [&walk](app::ClientApp&) { return beaten(walk, "elite", "e01"); })
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("worldmap-beaten"))
        .step("the stage's row without the new mark", test::frameMatchesGolden("app/worldmap-beaten.png"));
    script->tap(kMap, "e01")
        .waitForWindow(kElite)
        .waitFrames(test::PlayerWalk::kFps)
        .step("the bag before the sweep",
              [&walk, &ore, &tickets, id](app::ClientApp&, std::string&) {
                  ore = walk.itemsOf(id, "oreIron");
                  tickets = walk.itemsOf(id, "clearTicket");
                  return PlayerScript::Status::Done;
              })
        .tap(kElite, "btnClear")
        // The sweep takes a ticket and drops one with the ore.
        .waitUntil("a ticket spent and the drops in the world's bag",
                   [&walk, &ore, &tickets, id](app::ClientApp&) {
                       bool swept = false;
                       for (const std::string& line : walk.worldLog())
                           swept = swept || line.find("elite e01 swept 1 times") != std::string::npos;
                       return swept && walk.itemsOf(id, "clearTicket") == tickets &&
                              walk.itemsOf(id, "oreIron") == ore + 1;
                   })
        .waitUntil("the window's tickets as the world's bag holds them",
                   [&tickets](app::ClientApp& client) {
                       return PlayerScript::textOf(client, kElite, "txtClearCoins") == std::to_string(tickets);
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("elite-swept"));
    ASSERT_TRUE(walk.play(*script, 90000)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("elite", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_NE(role->features.find("elite"), role->features.end()) << "the world keeps the elite state";
    EXPECT_EQ(walk.itemsOf(id, "clearTicket"), tickets);
    EXPECT_EQ(walk.itemsOf(id, "oreIron"), ore + 1);
}

// The area the world map shows.
PlayerScript::Step showsArea(std::string name)
{
    return [name](app::ClientApp& client, std::string& why) {
        const auto shown = PlayerScript::textOf(client, kMap, "areaName");
        if (shown == name)
            return PlayerScript::Status::Done;
        why = "the map shows " + shown.value_or("no area") + ", not " + name;
        return PlayerScript::Status::Waiting;
    };
}

// An account on the world map: the campaign stage the world has opened for it and the elite stages it beat.
void openMap(test::PlayerWalk& walk, PlayerScript& script, const std::string& user, std::int32_t open,
             const std::string& beaten)
{
    walk.addAccount(user, user + "-password", "Swiper");
    const std::string id = walk.state().roleOf(user, walk.serverId())->info.playerId;
    walk.state().updateRecord(id, [](net::messages::LocalPlayerInfo& info) { info.level = 10; });
    walk.state().setFeatureState(id, "campaign",
                                 R"({"open":)" + std::to_string(open) +
                                     R"(,"at":"a0101","day":0,"today":0,"fetched":[],"canFetch":[]})");
    walk.state().setFeatureState(id, "elite", R"({"beaten":[)" + beaten + "]}");
    walk.startClient();
    test::PlayerWalk::logIn(script, user);
    script.waitForWindow(ui::WindowName::headUI);
    script.tap(kTown, kCamp).waitForWindow(kCampaign);
    script.waitFrames(test::PlayerWalk::kFps * 3)
        .tap(kCampaign, "worldButton")
        .waitForWindow(kMap)
        .waitFrames(test::PlayerWalk::kFps * 2);
}

// A swipe to the left across the world map asks for the next area: while that area's elite stages are closed
// the map says why and stays.
TEST(WorldMapWalk, ASwipeToAClosedAreaSaysWhy)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    auto script = walk.script();
    openMap(walk, *script, "swiper", 6, "");
    script->step("the first area", showsArea("绿野"))
        .drag(kMap, "area02", "area01")
        .waitUntil("told why", [&walk](app::ClientApp&) { return walk.showsText("需要先通关 绿野 的精英关卡"); })
        .waitFrames(test::PlayerWalk::kFps / 2)
        .screenshot(walk.shotPath("worldmap-swipe-refused"))
        .waitFrames(test::PlayerWalk::kFps * 2)
        .step("still the first area", showsArea("绿野"));
    ASSERT_TRUE(walk.play(*script, 30000)) << walk.why();
}

// With the second area's elite stages open (the first area's beaten), swipes page back and forth.
TEST(WorldMapWalk, SwipesPageTheOpenAreas)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    auto script = walk.script();
    openMap(walk, *script, "pager", 24, R"("e01","e02","e03")");
    // The map opens on the area of the open elite stage; a swipe to the right goes back, one to the left on.
    script->waitUntil("the second area",
                      [](app::ClientApp& client) { return PlayerScript::textOf(client, kMap, "areaName") == "灰岩"; });
    script->drag(kMap, "area01", "area02")
        .waitUntil("back on the first area",
                   [](app::ClientApp& client) { return PlayerScript::textOf(client, kMap, "areaName") == "绿野"; })
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("worldmap-swiped-back"))
        .drag(kMap, "area02", "area01")
        .waitUntil("on the second area again",
                   [](app::ClientApp& client) { return PlayerScript::textOf(client, kMap, "areaName") == "灰岩"; })
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("worldmap-swiped-on"));
    ASSERT_TRUE(walk.play(*script, 30000)) << walk.why();
}

} // namespace
} // namespace kv
