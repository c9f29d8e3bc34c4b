#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ClientApp.h"
#include "app/FixedStepRunner.h"
#include "app/GameLoginScreens.h"
#include "base/Settings.h"
#include "game/GameContext.h"
#include "net/DigestSettings.h"
#include "platform/gpu/GlesContext.h"
#include "server/GameServer.h"
#include "server/WorldState.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"
#include "ui/box/MessageBoxUI.h"
#include "ui/controls/KvTextField.h"

namespace kv {
namespace {

// The whole client in-process with --auto-login against the local world's game server on the same loop: the
// start chain ends in the login flow, which logs a new player in, creates a role and enters the world.
struct Outcome {
    bool inWorld = false;
    std::string status;
    std::string playerName;
    std::string failureBox; // the modal box's text, "" when none is shown
    bool enterWorldPlot = false;
    std::size_t players = 0;
};

Outcome runAutoLogin(bool createAccounts)
{
    Outcome outcome;
    EXPECT_EQ(base::Settings::load(test::fixturePath("settings.dev.json")), "");
    net::DigestSettings digest;
    EXPECT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
    net::DigestSettings::install(std::move(digest));

    test::TempDir dir;
    platform::ManualLoop loop;
    world::WorldState state(dir.path() / "world", 64);
    std::filesystem::create_directories(dir.path() / "world");
    EXPECT_EQ(state.load(), "");
    world::GameServer::Config config;
    config.createAccounts = createAccounts;
    config.clockSeconds = [] { return std::int64_t{1700000000}; };
    world::GameServer game(loop, state, config);
    EXPECT_TRUE(game.start()) << game.error();

    test::HttpTestServer server;
    server.serveFolder(test::sourceDir() / "demo" / "world" / "content");
    server.setBody("/res/resourceUrl", server.baseUrl());
    server.setBody("/res/data3",
                   R"({"serverList":[{"sid":"1","serverIndex":1,"name":"Local","host":"127.0.0.1","port":)" +
                       std::to_string(game.port()) + R"(,"polPort":843}]})");
    server.setBody("/res/remoteUrl", R"({"noticeUrl":"","priceConfig":[],"payNotifyUrl":""})");

    const auto demo = test::sourceDir() / "demo";
    const auto appDir = dir.path() / "app";
    std::filesystem::create_directories(appDir / "logo");
    for (const char* file : {"config.inf", "diversity.inf", "logo/ruvologo.png"})
        std::filesystem::copy_file(demo / file, appDir / file);
    app::ClientOptions options;
    options.appDir = appDir.string();
    options.storageDir = (dir.path() / "storage").string();
    std::filesystem::create_directories(options.storageDir);
    options.headless = true;
    options.frames = 100000;
    options.fixedFps = 30;
    options.resourceUrl = server.baseUrl() + "/res/resourceUrl?v=";
    options.autoLoginUser = "auto";
    ::setenv("KV_AUTO_LOGIN_PASSWORD", "auto-password", 1);
    {
        // On the fixed-step clock, as the program runs with --fixed-fps.
        app::ClientApp client(loop, options);
        client.setDrivenFrames(true);
        client.start([](int) {});
        auto done = [&] {
            const app::GameLoginScreens* screens = client.loginScreens();
            return screens && (screens->inWorld() || screens->failureBox());
        };
        app::FixedStepRunner runner(loop, client, *options.fixedFps);
        runner.runUntil(done, 6000);
        if (const app::GameLoginScreens* screens = client.loginScreens()) {
            outcome.inWorld = screens->inWorld();
            outcome.status = screens->status();
            outcome.playerName = screens->playerName();
            if (auto box = screens->failureBox(); box && box->txtContent())
                outcome.failureBox = box->txtContent()->text();
        }
        outcome.enterWorldPlot = game::GameContext::isEnterWorldPlot();
    }
    outcome.players = state.playerCount();
    return outcome;
}

TEST(AutoLoginClient, ANewPlayerLogsInCreatesARoleAndEntersTheWorld)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    const Outcome outcome = runAutoLogin(true);
    EXPECT_TRUE(outcome.inWorld) << outcome.status;
    EXPECT_NE(outcome.playerName, "") << outcome.status;
    EXPECT_EQ(outcome.failureBox, "");
    // A new role owes the welcome plot: its first entry into the world schedules it and takes the flag.
    EXPECT_FALSE(outcome.enterWorldPlot);
    EXPECT_EQ(outcome.players, 1u);
}

TEST(AutoLoginClient, ARefusedLoginShowsTheReasonInAModalBox)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    const Outcome outcome = runAutoLogin(false);
    EXPECT_FALSE(outcome.inWorld);
    // The world names the refusal; the box shows the demo language pack's text for it.
    EXPECT_EQ(outcome.failureBox, "账号或密码错误");
    EXPECT_EQ(outcome.players, 0u);
}

} // namespace
} // namespace kv
