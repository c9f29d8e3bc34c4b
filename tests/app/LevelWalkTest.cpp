// A player near the end of level 5 follows the novice guide to the campaign screen and its GO; the battle's
// experience raises the player to level 6, the head panel shows it and the guide, whose groups end at level 5,
// is gone from the town.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/WindowName.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kCampaign(ui::WindowName::actMapUI);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);
// The demo guide's words beside the camp.
const std::string kGuideText = "点一下出征营地：整理阵型，然后出发作战！";

// The town with its head panel, its camp building in view and no campaign screen over it.
bool inTownWithHud(app::ClientApp& client)
{
    return PlayerScript::isShown(client, ui::WindowName::headUI) && !PlayerScript::isShown(client, kCampaign) &&
           PlayerScript::positionOf(client, kTown, kCamp).has_value();
}

// The mean brightness of the frame as the player sees it (0 to 255), or -1 without a frame.
double frameBrightness(app::ClientApp& client)
{
    std::string ignored;
    const std::optional<platform::PixelBuffer> shown = test::shownFrame(client, ignored);
    if (!shown)
        return -1;
    const platform::PixelBuffer& frame = *shown;
    if (frame.width <= 0 || frame.height <= 0)
        return -1;
    double sum = 0;
    for (std::int32_t y = 0; y < frame.height; y += 4)
        for (std::int32_t x = 0; x < frame.width; x += 4) {
            const std::uint32_t p = frame.pixel(x, y);
            sum += (((p >> 24) & 0xFF) + ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF)) / 3.0;
        }
    return sum / (((frame.height + 3) / 4) * ((frame.width + 3) / 4));
}

TEST(LevelWalk, ABattlesExperienceRaisesTheLevelAndTheGuideRetires)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Level 5 needs 2500; the camp's stage for a new account, the campaign's second, pays 50.
    walk.addPlayer("climber", "Climber", [](net::messages::LocalPlayerInfo& info) {
        info.level = 5;
        info.exp = 2480;
    });
    walk.startClient();
    double masked = -1;
    double unmasked = -1;
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("climber", "climber-password");
    script->waitSettled(PlayerState::World)
        .waitUntil("the guide to the campaign camp", [&walk](app::ClientApp&) { return walk.showsText(kGuideText); })
        .waitFrames(test::PlayerWalk::kFps)
        .step("the guide's mask over the town",
              [&masked](app::ClientApp& client, std::string&) {
                  masked = frameBrightness(client);
                  return PlayerScript::Status::Done;
              })
        .tap(kTown, kCamp)
        .waitForWindow(kCampaign)
        // GO is taken once the role stands on its stage: the player taps until the battle's result shows.
        .tapUntil(kCampaign, "goButton", "the battle begun", [](app::ClientApp& client) {
            return !PlayerScript::isShown(client, kCampaign) ||
                   PlayerScript::isShown(client, ui::WindowName::battleWinLoseUI);
        });
    script->setTimeoutFrames(6000);
    script->waitForWindow(ui::WindowName::battleWinLoseUI).waitFrames(60);
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(ui::WindowName::battleWinLoseUI, "commonOKButton")
        .waitForWindow(kCampaign)
        .tap(kCampaign, "backButton")
        .waitUntil("back in the town with its HUD", inTownWithHud)
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("level-six-town"))
        .step("the town without the mask", [&unmasked](app::ClientApp& client, std::string&) {
            unmasked = frameBrightness(client);
            return PlayerScript::Status::Done;
        });
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    const auto* role = walk.state().roleOf("climber", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.level, 6u);
    EXPECT_EQ(role->info.exp, 30);
    EXPECT_EQ(PlayerScript::textOf(walk.client(), ui::WindowName::headUI, "inputLevel"), "6")
        << "the head panel shows the new level";
    EXPECT_FALSE(walk.showsText(kGuideText)) << "the guide points at the camp again";
    // The mask darkened the whole town but the camp; without it the town is clearly brighter.
    ASSERT_GT(masked, 0);
    EXPECT_GT(unmasked, masked * 1.3) << "the guide's mask is still over the town";
}

} // namespace
} // namespace kv
