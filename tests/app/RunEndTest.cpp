#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "base/RunScope.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/login/LoginScene.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "platform/gpu/GlesContext.h"
#include "shell/services/DataCollecterManager.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/text/DiversityManager.h"

namespace kv {
namespace {

using app::PlayerState;

// What a run in the world holds class-wide, each probe true while held.
struct Held {
    const char* what;
    std::function<bool()> held;
};

const Held kHeldInTheWorld[] = {
    {"the window layer", [] { return ui::KvUIManager::uiSprite() != nullptr; }},
    {"the head panel", [] { return ui::KvUIManager::isRegUI("headUI"); }},
    {"the town", [] { return app::MainUIManager::mainMap() != nullptr; }},
    {"the windows' font", [] { return !ui::KvUIBase::defaultFontName.empty(); }},
    {"the language pack", [] { return ui::DiversityManager::diversityStrConfig() != nullptr; }},
    {"the game connection", [] { return game::GameContext::gameClient() != nullptr; }},
    {"the player", [] { return game::LocalPlayerManager::localPlayerInfo() != nullptr; }},
    {"the sound output", [] { return engine::GameSoundManager::audioOutput() != nullptr; }},
    {"the analytics", [] { return shell::DataCollecterManager::collecter() != nullptr; }},
};

// A run that went through two accounts ends what it started, while its GPU context is still there, so the next
// run in the same process starts with nothing of the first one's; its login scene holds no player and no
// connection of the last account.
TEST(RunEnd, ARunEndsWhatItStartedAndASecondRunStartsClean)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    base::RunScope::end();
    test::PlayerWalk walk;
    walk.addAccount("veteran", "veteran-password", "Veteran");

    walk.startClient();
    auto first = walk.script();
    test::PlayerWalk::newPlayer(*first, "newcomer", "Newcomer");
    first->waitSettled(PlayerState::World);
    // The world restarts and refuses the session: back at the login scene, the second account logs in.
    first->then([&walk] { walk.restartWorld(); });
    first->waitUntil("the lost connection noticed", [](app::ClientApp&) {
        return !game::GameContext::gameClient() || !game::GameContext::gameClient()->isConnected();
    });
    first->deactivate().activate();
    first->waitForWindow("messageBoxUI").tap("messageBoxUI", "buttonOK");
    first->waitFor(PlayerState::Login)
        .dismissNotice()
        .changeAccount("veteran", "veteran-password")
        .waitSettled(PlayerState::World)
        .waitForWindow("headUI");
    ASSERT_TRUE(walk.play(*first)) << walk.why();
    for (const Held& probe : kHeldInTheWorld)
        EXPECT_TRUE(probe.held()) << probe.what << " is not held in the world";
    // The login scene's pictures went through the shared texture caches.
    EXPECT_GT(base::RunScope::size(), 0u);
    walk.stopClient();
    EXPECT_EQ(base::RunScope::size(), 0u);
    for (const Held& probe : kHeldInTheWorld)
        EXPECT_FALSE(probe.held()) << probe.what << " outlived the run";

    walk.startClient();
    auto second = walk.script();
    second->waitSettled(PlayerState::Login);
    ASSERT_TRUE(walk.play(*second)) << walk.why();
    EXPECT_NE(game::LoginScene::registered(), nullptr);
    EXPECT_EQ(game::LocalPlayerManager::localPlayerInfo(), nullptr);
    EXPECT_EQ(game::GameContext::gameClient(), nullptr);
    EXPECT_FALSE(ui::KvUIManager::isRegUI("headUI"));
    EXPECT_GT(base::RunScope::size(), 0u);
    walk.stopClient();
    EXPECT_EQ(base::RunScope::size(), 0u);
    EXPECT_EQ(game::LoginScene::registered(), nullptr);
    for (const Held& probe : kHeldInTheWorld)
        EXPECT_FALSE(probe.held()) << probe.what << " outlived the second run";
}

} // namespace
} // namespace kv
