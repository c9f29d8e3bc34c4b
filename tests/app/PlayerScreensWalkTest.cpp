// The player's own screens walked from the town: the head panel opens the settings, the head picker slides out
// and a new portrait is picked, which the world keeps across a restart; the attribute points screen adds a
// point that the world stores.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "platform/gpu/GlesContext.h"
#include "tests/app/PlayerWalk.h"
#include "tools/world/features/PlayerScreensFeature.h"

namespace kv {
namespace {

using app::PlayerState;

TEST(PlayerScreensWalk, APlayerPicksAHeadAndSpendsAnAttributePoint)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.addAccount("header", "header-password", "Header");
    // Past the novice guide, whose mask would keep the head panel from the player's taps.
    const std::string playerId = walk.state().roleOf("header", walk.serverId())->info.playerId;
    walk.state().updateRecord(playerId, [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login)
        .dismissNotice()
        .tap("loginScene", "inputUser")
        .clearInput()
        .type("header")
        .tap("loginScene", "inputPassword")
        .clearInput()
        .type("header-password")
        .tap("serveceListUI", "BTN_begin");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("headUI");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town"));
    script->tap("headUI", "headPoint");
    script->waitForWindow("PlayerSettingUI");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("settings"));
    script->tap("PlayerSettingUI", "btnChange");
    script->waitFrames(test::PlayerWalk::kFps * 2).screenshot(walk.shotPath("head-picker"));
    // The picker slid out from behind the settings: the second row's last common head.
    script->tap("PlayerSettingUI", "head_7");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("head-picked"));
    script->tap("PlayerSettingUI", "buttonClose");
    script->waitUntil("the world's answer", [&walk](app::ClientApp&) {
        const auto* role = walk.state().roleOf("header", walk.serverId());
        return role && role->info.currHeadIndex == 7;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town-new-head"));
    auto& points = script;
    points->tap("headUI", "headPoint");
    points->waitForWindow("PlayerSettingUI");
    points->tap("PlayerSettingUI", "btnAttribute");
    points->waitForWindow("playerAttributeUI");
    points->waitFrames(test::PlayerWalk::kFps);
    points->tap("playerAttributeUI", "vitalityadd");
    points->waitUntil("the world's points", [&walk](app::ClientApp&) {
        const auto* role = walk.state().roleOf("header", walk.serverId());
        if (!role)
            return false;
        auto it = role->features.find("playerScreens");
        return it != role->features.end() && it->second.find("\"vitality\":1") != std::string::npos;
    });
    points->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("attribute-points"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    // A restart of the world keeps both.
    walk.restartWorld();
    const auto* kept = walk.state().roleOf("header", walk.serverId());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->info.currHeadIndex, 7);
    ASSERT_TRUE(kept->features.contains("playerScreens"));
    EXPECT_NE(kept->features.at("playerScreens").find("\"vitality\":1"), std::string::npos);
}

} // namespace
} // namespace kv
