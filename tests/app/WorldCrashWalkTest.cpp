// The world program killed outright while a player is in it, and started again on its data folder: the
// client shows the reconnect screen while nothing answers, is told its session is gone once the world is back,
// logs in again and is in the world with the role it made before the kill (no second character creation).
#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WorldProcess.h"

namespace kv {
namespace {

using app::PlayerState;

// The demo language pack's texts, as the player reads them.
constexpr const char* kReconnecting = "正在重新连接";
constexpr const char* kConnectionLost = "与服务器的连接断开了，请稍后再试";
constexpr const char* kSessionGone = "登录已失效，请重新登录";

TEST(WorldCrashWalk, AKilledWorldStartedOnItsDataIsReachedAgainWithTheRole)
{
    KV_WALK_NEEDS_GPU();
    test::TempDir dir;
    std::vector<std::string> args{"--content",  (test::sourceDir() / "demo" / "world" / "content").string(),
                                  "--data",     (dir.path() / "data").string(),
                                  "--settings", test::fixturePath("settings.dev.json").string()};
    const auto log = dir.path() / "world.log";
    auto world = std::make_unique<test::WorldProcess>(KV_WORLD_EXE, args, log);
    const test::WorldProcess::Ports ports = world->readPorts();
    ASSERT_GT(ports.http, 0);
    ASSERT_GT(ports.game, 0);
    // Started again on the same ports: the client knows the world by its address.
    args.insert(args.end(), {"--http-port", std::to_string(ports.http), "--game-port", std::to_string(ports.game)});

    test::PlayerWalk walk;
    walk.useWorldAt("http://127.0.0.1:" + std::to_string(ports.http));
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "crasher", "Crasher");
    script->waitSettled(PlayerState::World);
    script->then([&world] { world->stop(SIGKILL); });
    // Back in the foreground while nothing answers, the player meets the reconnect screen with its caption.
    script->comeBackUntil(ui::WindowName::reConnectUI);
    script->waitUntil("the reconnect screen's caption", [&walk](app::ClientApp& client) {
        return app::PlayerScript::isShown(client, ui::WindowName::reConnectUI) && walk.showsText(kReconnecting);
    });
    script->waitForWindow(ui::WindowName::messageBoxUI);
    script->waitUntil("the lost connection's text",
                      [&walk](app::ClientApp&) { return walk.showsText(kConnectionLost); });
    script->then([&world, &args, &log] {
        world = std::make_unique<test::WorldProcess>(KV_WORLD_EXE, args, log);
        world->readPorts();
    });
    script->tap(ui::WindowName::messageBoxUI, "buttonOK");
    script->deactivate().activate();
    // The new process knows the account and its role but not the killed one's session.
    script->waitUntil("the refused session's text", [&walk](app::ClientApp&) { return walk.showsText(kSessionGone); });
    script->tap(ui::WindowName::messageBoxUI, "buttonOK");
    script->waitFor(PlayerState::Login).dismissNotice().tap(ui::WindowName::serveceListUI, "BTN_begin");
    script->waitSettled(PlayerState::World).screenshot(walk.shotPath("world-after-the-kill"));
    script->waitUntil("the role's name in the world", [&walk](app::ClientApp&) { return walk.showsText("Crasher"); });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(app::PlayerScript::isIn(walk.client(), PlayerState::World));
    EXPECT_FALSE(app::PlayerScript::isIn(walk.client(), PlayerState::CreateRole));
    walk.stopClient();
    EXPECT_EQ(world->stop(SIGTERM), 0);
}

} // namespace
} // namespace kv
