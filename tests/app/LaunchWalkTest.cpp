// The server-launch events and the lottery walked from the town: the head panel's event button opens the events
// window on the level rewards, the player claims the two reached rows and the first login day and the world pays
// them; the left column's lottery button opens the lottery, a pull spins the reels onto the world's targets and
// the world charges the day's price and adds the points. A restart of the world keeps all of it.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "platform/gpu/GlesContext.h"
#include "server/features/LotteryFeature.h"
#include "server/features/OpenServerFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

std::string featureState(test::PlayerWalk& walk, const std::string& user, std::string_view feature)
{
    const auto* role = walk.state().roleOf(user, walk.serverId());
    if (!role)
        return {};
    const auto it = role->features.find(std::string(feature));
    return it == role->features.end() ? std::string() : it->second;
}

// What a claim pays pops up as a row of cards; its OK closes it.
void closeGains(app::PlayerScript& script)
{
    script.waitForWindow(ui::WindowName::ItemAddNewUI).tap(ui::WindowName::ItemAddNewUI, "btnOK");
    script.waitUntil("the cards closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::ItemAddNewUI);
    });
}

TEST(LaunchWalk, APlayerClaimsLaunchRewardsAndSpinsTheLottery)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would keep the head panel from the player's taps.
    walk.addPlayer("lucky", "Lucky", [](net::messages::LocalPlayerInfo& info) {
        info.level = 8;
        info.money = 200;
    });
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::logIn(*script, "lucky");
    script->waitForWindow(ui::WindowName::headUI)
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("launch-town"));
    script->tap(ui::WindowName::headUI, "btnActivity").waitForWindow(ui::WindowName::openServerUI);
    script->waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("launch-events"))
        .step("the level rewards", test::frameMatchesGolden("events/launch-events.png"));
    for (const char* row : {"101_0", "101_1"}) {
        script->tap(ui::WindowName::openServerUI, std::string("cmdDraw_") + row);
        script->waitUntil(std::string("the world pays ") + row, [&walk, row](app::ClientApp&) {
            return featureState(walk, "lucky", world::OpenServerFeature::NAME).find(row) != std::string::npos;
        });
        script->waitForWindow(ui::WindowName::ItemAddNewUI)
            .screenshot(walk.shotPath(std::string("launch-claimed-") + row));
        closeGains(*script);
    }
    script->screenshot(walk.shotPath("launch-events-claimed"));
    script->tap(ui::WindowName::openServerUI, "tab_102").waitFrames(test::PlayerWalk::kFps / 2);
    script->tap(ui::WindowName::openServerUI, "cmdDraw_102_0");
    script->waitUntil("the world pays the first login day", [&walk](app::ClientApp&) {
        return featureState(walk, "lucky", world::OpenServerFeature::NAME).find("102_0") != std::string::npos;
    });
    closeGains(*script);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("launch-logins"));
    // A selected tab grows: its label keeps clear of its icon and of the title bar below it.
    script->tap(ui::WindowName::openServerUI, "tab_103").waitFrames(test::PlayerWalk::kFps / 2);
    script
        ->step("the spending tab's label clear of its icon",
               test::apart(ui::WindowName::openServerUI, "tab_103/txtName", "tab_103/iconAnch"))
        .step("the spending tab's label above the title",
              test::apart(ui::WindowName::openServerUI, "tab_103/txtName", "txtDeyName"))
        .step("the spending tab's label whole", test::shownWhole(ui::WindowName::openServerUI, "tab_103/txtName"))
        .screenshot(walk.shotPath("launch-spending"));
    // The first-charge tab names its gift from the content and counts no time down.
    script->tap(ui::WindowName::openServerUI, "tab_firstGift")
        .waitForText(ui::WindowName::openServerUI, "红色药水 ×10");
    script->waitUntil("no countdown", [](app::ClientApp& client) {
        const std::optional<std::string> time =
            app::PlayerScript::textOf(client, ui::WindowName::openServerUI, "txt_time");
        return !time || time->empty();
    });
    // The countdown is written on the screen's half-second check: still none after it.
    script->waitFrames(test::PlayerWalk::kFps).step("still no countdown", [](app::ClientApp& client, std::string& why) {
        const std::optional<std::string> time =
            app::PlayerScript::textOf(client, ui::WindowName::openServerUI, "txt_time");
        if (!time || time->empty())
            return app::PlayerScript::Status::Done;
        why = "the first-charge tab counts down: " + *time;
        return app::PlayerScript::Status::Failed;
    });
    script->screenshot(walk.shotPath("launch-first-charge"));
    script->tap(ui::WindowName::openServerUI, "cmdClose").waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("launch-town-claimed"));
    script->tap(ui::WindowName::topleftUI, "lotteryButton").waitForWindow(ui::WindowName::lotteryUI);
    // The reels show the world's draw for the account, new each run: looked at, not compared.
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("launch-lottery"));
    script->tap(ui::WindowName::lotteryUI, "rodButton");
    script->waitUntil("the world spins", [&walk](app::ClientApp&) {
        return featureState(walk, "lucky", world::LotteryFeature::NAME).find("\"spins\":1") != std::string::npos;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("launch-lottery-spinning"));
    // The reels run at most 1 + 4 + 1 s and a turn; the next view comes 2 s after the last stops.
    script->waitFrames(test::PlayerWalk::kFps * 10).screenshot(walk.shotPath("launch-lottery-done"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    const auto* after = walk.state().roleOf("lucky", walk.serverId());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->info.money, 190) << "the day's first spin";
    EXPECT_EQ(after->info.lotteryIntegral, 5);
    walk.restartWorld();
    const auto* kept = walk.state().roleOf("lucky", walk.serverId());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->info.lotteryIntegral, 5);
    const std::string events = featureState(walk, "lucky", world::OpenServerFeature::NAME);
    for (const char* row : {"101_0", "101_1", "102_0"})
        EXPECT_NE(events.find(row), std::string::npos) << events;
    EXPECT_NE(featureState(walk, "lucky", world::LotteryFeature::NAME).find("\"spins\":1"), std::string::npos);
}

} // namespace
} // namespace kv
