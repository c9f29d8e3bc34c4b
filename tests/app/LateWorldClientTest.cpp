#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/KvGameSwc.h"
#include "engine/sound/GameSoundManager.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/gpu/GlesContext.h"
#include "shell/PhoneShellStore.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

// The demo's application folder, its resource host at `resourceUrl`.
app::ClientOptions demoOptions(const std::filesystem::path& dir, const std::string& resourceUrl)
{
    const auto demo = test::sourceDir() / "demo";
    const auto appDir = dir / "app";
    std::filesystem::create_directories(appDir / "logo");
    for (const char* file : {"config.inf", "diversity.inf", "logo/ruvologo.png"})
        std::filesystem::copy_file(demo / file, appDir / file);
    app::ClientOptions options;
    options.appDir = appDir.string();
    options.storageDir = (dir / "storage").string();
    std::filesystem::create_directories(options.storageDir);
    options.headless = true;
    options.frames = 100000; // the test ends the run
    options.resourceUrl = resourceUrl + "/res/resourceUrl?v=";
    return options;
}

// The resource host of a world: the demo content, and the server list naming a game server.
void serveWorld(test::HttpTestServer& server)
{
    server.serveFolder(test::sourceDir() / "demo" / "world" / "content");
    server.setBody("/res/resourceUrl", server.baseUrl());
    server.setBody("/res/data3", R"({"serverList":[{"sid":"1","host":"127.0.0.1","port":1}]})");
    server.setBody("/res/remoteUrl", R"({"noticeUrl":"/res/notice.txt","priceConfig":[],"payNotifyUrl":""})");
    server.setBody("/res/notice.txt", "NOTICE");
}

// Frames on the manual clock, I/O in between, until done holds or maxMs of manual time passed. Each frame
// waits up to ioWaitMs of wall time for I/O: where the world answers, the manual clock must not outrun the
// real downloads on a loaded machine, or the client's own time-outs fire on answers that were coming.
bool drive(platform::ManualLoop& loop, const std::function<bool()>& done, platform::TimeMs maxMs, int ioWaitMs = 2)
{
    for (platform::TimeMs spent = 0; spent < maxMs && !done(); spent += 34) {
        loop.runUntil(done, ioWaitMs);
        loop.advance(34);
    }
    return done();
}

// The whole demo content is downloaded before the login scene: a sanitizer build on a machine at load 50 took
// longer than 20 ms a frame (the 30 s of manual time ran out with the files still coming).
constexpr int kDownloadWaitMs = 100;

bool atLogin(const app::ClientApp& client)
{
    return client.mainModule() && client.mainModule()->step() == app::KvGameSwc::Step::Running;
}

// The player starts the client before the world: the resource host refuses connections. The shell falls back to
// the host's root, the start chain keeps asking with the wait counted down on the status line, and once the
// world is up the login scene opens in the same run.
TEST(LateWorldClient, AWorldStartedAfterTheClientIsReachedWithoutARestart)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::TempDir dir;
    test::HttpTestServer world(test::HttpTestServer::Start::Refusing);
    serveWorld(world);
    platform::ManualLoop loop;
    app::ClientApp client(loop, demoOptions(dir.path(), world.baseUrl()));
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });

    // The shell's own attempts, then the main module's: the server list is asked for at the host's root.
    ASSERT_TRUE(drive(
        loop,
        [&] { return client.mainModule() && client.mainModule()->statusText().find("秒后重试") != std::string::npos; },
        30000));
    EXPECT_EQ(client.shell()->resourceServerUrl(), world.baseUrl());
    ASSERT_FALSE(client.mainModule()->requestedUrls().empty());
    EXPECT_EQ(client.mainModule()->requestedUrls().front().rfind(world.baseUrl() + "/res/data3?", 0), 0u)
        << client.mainModule()->requestedUrls().front();
    EXPECT_NE(client.mainModule()->statusText().find("data3"), std::string::npos);

    world.startListening();
    ASSERT_TRUE(drive(
        loop, [&] { return atLogin(client); }, 30000, kDownloadWaitMs))
        << client.mainModule()->statusText() << " / " << client.mainModule()->errorText();
    EXPECT_EQ(exitCode, -1);
    EXPECT_TRUE(client.mainModule()->errorText().empty());
}

// A run that asked for a window and had to fall back to the headless stage opens no sound device, even where
// one could be opened: what the run got decides, not the option.
TEST(LateWorldClient, ARunThatFellBackToHeadlessOpensNoSoundDevice)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    // SDL's silent driver opens on any machine, so a device would be opened if the run asked for one.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir dir;
    test::HttpTestServer world;
    serveWorld(world);
    platform::ManualLoop loop;
    app::ClientOptions options = demoOptions(dir.path(), world.baseUrl());
    auto stage = app::ClientApp::openStage(loop, options); // what a run without a display falls back to
    options.headless = false;
    app::ClientApp client(loop, options, std::move(stage));
    client.start([](int) {});
    ASSERT_TRUE(drive(
        loop, [&] { return atLogin(client); }, 30000, kDownloadWaitMs));
    EXPECT_NE(engine::GameSoundManager::audioOutput(), nullptr);
    EXPECT_NE(dynamic_cast<platform::RecordingAudio*>(engine::GameSoundManager::audioOutput()), nullptr)
        << "a sound device was opened";
    if (before)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace kv
