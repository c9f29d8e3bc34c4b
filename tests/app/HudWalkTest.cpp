// The main scene as a new player meets it: after character creation the town hub fills the screen under the
// head panel, the top bar and the prompt strip, which show the player's name, level and gold as the world
// sent them; the town scrolls by dragging.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/head/HeadUI.h"
#include "hud/right/RightShowUI.h"
#include "hud/ticker/RunningTextUI.h"
#include "hud/top/CommonTopSprite.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using hud::MainMapFuncationTypeList;

const std::string kTown(PlayerScript::kTown);
const std::string kTicker(hud::RunningTextUI::REG_UI_NAME);
// Long enough for the world's announcements to cross the ticker.
constexpr std::int32_t kTickerFrames = 9000;
// The town's first guide, pointing at the campaign camp over its mask.
const std::string kTownGuide = "点一下出征营地：整理阵型，然后出发作战！";

// The town's buildings on the screen.
std::size_t buildingsShown(app::ClientApp& client)
{
    return static_cast<std::size_t>(
        std::count_if(MainMapFuncationTypeList::ALL.begin(), MainMapFuncationTypeList::ALL.end(),
                      [&client](std::string_view code) { return PlayerScript::positionOf(client, kTown, code); }));
}

// Counts the frames the news ticker runs from its first frame on the screen until it closes itself, once it has
// told what waits in it.
std::function<bool(app::ClientApp&)> tickerRun(std::int32_t& frames)
{
    return [&frames](app::ClientApp& client) {
        if (PlayerScript::isShown(client, kTicker)) {
            ++frames;
            return false;
        }
        return frames > 0;
    };
}

TEST(HudWalk, ANewPlayerLandsInTheTownWithTheHud)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "townie", "Townie");
    script->waitSettled(PlayerState::World);
    script->waitForWindow(ui::WindowName::headUI);
    script->waitForWindow(ui::WindowName::functionBarUI);
    script->waitUntil("the town under the windows", [](app::ClientApp& client) {
        return PlayerScript::positionOf(client, kTown, MainMapFuncationTypeList::GO).has_value();
    });
    script->waitUntil("the player's name on the head panel",
                      [&walk](app::ClientApp&) { return walk.showsText("Townie"); });
    const std::string town = walk.shotPath("town");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(town);
    std::size_t buildings = 0;
    script->step("the buildings", [&buildings](app::ClientApp& client, std::string&) {
        buildings = buildingsShown(client);
        return PlayerScript::Status::Done;
    });
    // The guide's first step points at the campaign camp, over a mask with a hole on it.
    script->waitUntil("the guide to the campaign camp",
                      [&walk](app::ClientApp&) { return walk.showsText(kTownGuide); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town-guide"));
    // A tap outside the hole is refused (the gem box stays shut); the tap on the camp goes through.
    script->tap(kTown, std::string(MainMapFuncationTypeList::GEM));
    script->tap(kTown, std::string(MainMapFuncationTypeList::GO));
    // The camp opens the campaign screen, a new player's formation over it; back from both, the town again.
    script->waitForWindow(ui::WindowName::ContinualSkill)
        .step("the gem box never opened", [](app::ClientApp& client, std::string& why) {
            if (!PlayerScript::isShown(client, ui::WindowName::gemBoxUI))
                return PlayerScript::Status::Done;
            why = "the refused tap opened the gem box";
            return PlayerScript::Status::Failed;
        });
    script->waitFrames(4).tap(ui::WindowName::ContinualSkill, "goBlack");
    script->waitUntil("the formation closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, ui::WindowName::ContinualSkill);
    });
    script->tap(ui::WindowName::actMapUI, "backButton").waitForWindow(ui::WindowName::headUI);
    script->waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("townie", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(walk.showsText(std::to_string(role->info.level)));
    EXPECT_TRUE(walk.showsText(hud::CommonTopSprite::formatCurrency(role->info.gold)));
    EXPECT_EQ(buildings, MainMapFuncationTypeList::ALL.size());
    EXPECT_TRUE(test::shotMatchesGolden(town, "app/hud/town.png"));
}

// The way back to the login scene (the world restarted and refused the session) takes every HUD window and the
// town off the screen; a second account then finds the same HUD showing nothing of the first, and hears each
// announcement once: the ticker runs as long for it as for the first.
TEST(HudWalk, ASecondAccountFindsTheHudBuiltOnceAndNothingOfTheFirst)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    const std::vector<std::string> hud{
        std::string(hud::HeadUI::REG_UI_NAME), std::string(hud::FuncationBarUI::REG_UI_NAME),
        std::string(hud::RightShowUI::REG_UI_NAME), std::string(hud::CommonTopSprite::REG_UI_NAME)};
    test::PlayerWalk::newPlayer(*script, "firstcomer", "Firstcomer");
    // The world's greeting runs across the screen from the entry on; how long shows how often it arrived.
    std::int32_t firstRun = 0;
    script->setTimeoutFrames(kTickerFrames).waitUntil("the greeting on the ticker, to its end", tickerRun(firstRun));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->waitSettled(PlayerState::World);
    script->waitForWindow(ui::WindowName::headUI);
    script->waitUntil("the first name on the head panel",
                      [&walk](app::ClientApp&) { return walk.showsText("Firstcomer"); });
    script->then([&walk] { walk.restartWorld(); });
    // The lost connection shows once the player comes back to the client.
    script->comeBackUntil(ui::WindowName::messageBoxUI);
    script->waitUntil("the login scene under the box", [](app::ClientApp& client) {
        return PlayerScript::isIn(client, PlayerState::Login) && !PlayerScript::isIn(client, PlayerState::World);
    });
    script->step("no HUD window and no town left", [&hud](app::ClientApp& client, std::string& reason) {
        for (const std::string& name : hud) {
            if (PlayerScript::isShown(client, name)) {
                reason = name + " is still on the screen";
                return PlayerScript::Status::Failed;
            }
        }
        if (buildingsShown(client) > 0) {
            reason = "the town is still on the screen";
            return PlayerScript::Status::Failed;
        }
        return PlayerScript::Status::Done;
    });
    script->tap(ui::WindowName::messageBoxUI, "buttonOK");
    // The scene remembers the first account: another one is typed after "change account".
    script->waitFor(PlayerState::Login)
        .dismissNotice()
        .changeAccount("newcomer", "newcomer-password")
        .nameRole("Newcomer");
    std::int32_t secondRun = 0;
    script->setTimeoutFrames(kTickerFrames)
        .waitUntil("the greeting on the ticker again, to its end", tickerRun(secondRun));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->waitSettled(PlayerState::World);
    script->waitForWindow(ui::WindowName::headUI);
    script->waitUntil("the town again", [](app::ClientApp& client) {
        return PlayerScript::positionOf(client, kTown, MainMapFuncationTypeList::GO).has_value();
    });
    script->waitUntil("the second name on the head panel",
                      [&walk](app::ClientApp&) { return walk.showsText("Newcomer"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("second-account"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_FALSE(walk.showsText("Firstcomer"));
    EXPECT_GT(firstRun, 0);
    EXPECT_EQ(secondRun, firstRun) << "each announcement heard once";
    const world::WorldState::Player* role = walk.state().roleOf("newcomer", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(walk.showsText(hud::CommonTopSprite::formatCurrency(role->info.gold)));
}

} // namespace
} // namespace kv
