#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/KvGameSwc.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvSkillServices.h"
#include "engine/skill/SkillConfig.h"
#include "engine/sound/GameSoundManager.h"
#include "platform/Log.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/gpu/GlesContext.h"
#include "platform/image/Image.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"
#include "ui/text/DiversityManager.h"

namespace kv {
namespace {

// The whole client in-process, on Mesa: the shell, the start chain against the demo world's content on a test
// server, the engine, and the login scene with the notice window in the last frame.
TEST(LoginSceneClient, TheChainReachesTheLoginSceneWithTheNotice)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::TempDir dir;
    test::HttpTestServer server;
    const auto content = test::sourceDir() / "demo" / "world" / "content";
    server.serveFolder(content);
    server.setBody("/res/resourceUrl", server.baseUrl());
    server.setBody("/res/data3", R"({"serverList":[{"sid":"1","host":"127.0.0.1","port":1}]})");
    server.setBody("/res/remoteUrl", R"({"noticeUrl":"/res/notice.txt","priceConfig":[],"payNotifyUrl":""})");
    server.setBody("/res/notice.txt", "NOTICE NOTICE NOTICE NOTICE NOTICE");

    const auto demo = test::sourceDir() / "demo";
    const auto appDir = dir.path() / "app";
    std::filesystem::create_directories(appDir / "logo");
    for (const char* file : {"config.inf", "diversity.inf", "logo/ruvologo.png"})
        std::filesystem::copy_file(demo / file, appDir / file);
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.appDir = appDir.string();
    options.storageDir = (dir.path() / "storage").string();
    std::filesystem::create_directories(options.storageDir);
    options.headless = true;
    // Paced by the loop's clock: a fixed-rate run would race through its frames before the downloads answer.
    options.frames = 480;
    options.screenshot = (dir.path() / "shot.png").string();
    options.resourceUrl = server.baseUrl() + "/res/resourceUrl?v=";
    platform::LogCapture log;
    app::ClientApp client(loop, options);
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    // Each step lets the downloads under way finish (bounded in real time), so a loaded machine changes nothing.
    for (int i = 0; i < 400 && exitCode < 0; ++i) {
        loop.runUntil([] { return false; }, 2);
        loop.runUntil([&client] { return client.networkIdle(); }, 5000);
        loop.advance(34);
    }
    ASSERT_EQ(exitCode, 0);
    ASSERT_NE(client.mainModule(), nullptr);
    EXPECT_EQ(client.mainModule()->step(), app::KvGameSwc::Step::Running) << client.mainModule()->statusText();
    EXPECT_GT(server.requestCount("/res/resourceUrl"), 0);
    EXPECT_FALSE(log.contains("layout not loaded")) << "a window was built before its layout arrived";
    // The windows read their texts from the language pack the chain loaded.
    EXPECT_EQ(ui::DiversityManager::getString("LoginScene", "changCount"), "切换账号");
    // The chain's login music reaches the engine's sound manager, which a headless run only records.
    EXPECT_EQ(engine::GameSoundManager::currentMusicId(), std::optional<std::string>("login"));
    EXPECT_NE(dynamic_cast<platform::RecordingAudio*>(engine::GameSoundManager::audioOutput()), nullptr);
    // The served effect and particle tables reached the effect registry, and the maps build effects through it.
    EXPECT_NE(engine::KvEffectManager::getEffectConfig("E_slash"), nullptr);
    EXPECT_NE(engine::KvEffectManager::getParticleConfig("P_spark"), nullptr);
    EXPECT_NE(engine::KvSkillServices::getEffectByCode("E_hit", 3, nullptr), nullptr);
    // The served skills too, handed to creatures through the skill services.
    EXPECT_NE(engine::SkillConfig::getSkillConfig("10001"), nullptr);
    EXPECT_NE(engine::KvSkillServices::getSkillConfig("10012"), nullptr);

    std::ifstream in(options.screenshot, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto image = platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), error);
    ASSERT_TRUE(image) << error;
    auto count = [&](int y0, int y1, auto match) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image->width; ++x) {
                const std::uint8_t* p = &image->pixels[static_cast<std::size_t>((y * image->width + x) * 4)];
                n += match(p[0], p[1], p[2]);
            }
        return n;
    };
    // The emblem's red banner and blue shield near the top, the notice window's parchment below it, nothing of
    // the start-up logo left.
    EXPECT_GT(count(30, 140, [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 50; }), 500);
    EXPECT_GT(count(190, 430, [](int r, int g, int b) { return r > 225 && g > 210 && b > 160 && b < 225; }), 2000);
}

} // namespace
} // namespace kv
