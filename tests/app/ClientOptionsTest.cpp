#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/ClientOptions.h"
#include "app/DemoRoot.h"
#include "platform/image/Image.h"
#include "base/Settings.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Stage.h"
#include "tests/support/TestSupport.h"

using namespace kv;

TEST(ClientOptions, ParsesEveryOption)
{
    const auto r = app::parseClientOptions({"--headless", "--frames", "60", "--fixed-fps=30", "--screenshot",
                                            "out.png", "--log-level", "error", "--app-dir", "a", "--storage-dir",
                                            "s", "--server", "127.0.0.1:4000"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 60);
    EXPECT_EQ(r.options.fixedFps, 30);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.logLevel, platform::LogLevel::Error);
    EXPECT_EQ(r.options.appDir, "a");
    EXPECT_EQ(r.options.storageDir, "s");
    EXPECT_EQ(r.options.server, "127.0.0.1:4000");
}

TEST(ClientOptions, RejectsBadCommandLines)
{
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "x"}, "--frames needs a whole number >= 0, not: x"},
        {{"--fixed-fps", "0"}, "--fixed-fps needs a whole number from 1 to 1000, not: 0"},
        {{"--log-level", "loud"}, "unknown log level: loud"},
        {{"--server", "host"}, "--server needs HOST:PORT, not: host"},
        {{"--server", "host:0"}, "--server needs HOST:PORT, not: host:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(app::parseClientOptions(c.args).error, c.error);
    }
}

namespace {
// A headless stage whose contexts only count.
std::unique_ptr<platform::NativeStage> recordingStage(platform::EventLoop& loop)
{
    return std::make_unique<platform::NativeStage>(loop, 960, 640, 0, [](const std::string&, const std::string&) {
        platform::NativeSurface::Answer answer;
        answer.context = std::make_unique<platform::RecordingGpuContext>();
        return answer;
    });
}
} // namespace

TEST(ClientApp, QuitsAfterTheRequestedFramesWithFixedTimeSteps)
{
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.frames = 3;
    options.fixedFps = 10;
    app::ClientApp client(loop, options, recordingStage(loop));
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    loop.advance(250);
    EXPECT_EQ(exitCode, -1);
    EXPECT_EQ(client.frameCount(), 2);
    loop.advance(100);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(client.frameCount(), 3);
    EXPECT_DOUBLE_EQ(client.lastFrameTime(), 0.1);
    loop.advance(1000);
    EXPECT_EQ(client.frameCount(), 3) << "no frame after quitting";
}

TEST(ClientApp, SettingsFileIsOptionalOnlyWhenNotNamed)
{
    platform::LogCapture log;
    app::ClientOptions options;
    options.appDir = "/nonexistent-app-dir";
    EXPECT_TRUE(app::loadSettings(options)) << "the default file may be missing";
    EXPECT_TRUE(log.contains("no settings file at"));

    options.settingsFile = "/nonexistent-app-dir/settings.json";
    EXPECT_FALSE(app::loadSettings(options)) << "a named file must exist";

    options.settingsFile = (test::sourceDir() / "demo" / "settings.json").string();
    EXPECT_TRUE(app::loadSettings(options));
    EXPECT_TRUE(base::Settings::current().has("configKey"));
}

TEST(ClientApp, RunsTheSceneGraphOnTheFrameSignal)
{
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.frames = 5;
    app::ClientApp client(loop, options, recordingStage(loop));
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    loop.advance(200);
    EXPECT_EQ(exitCode, 0);
    ASSERT_NE(client.sceneGraph(), nullptr);
    EXPECT_NE(client.sceneGraph()->root(), nullptr);
    auto* context = dynamic_cast<platform::RecordingGpuContext*>(client.stage()->surface().context());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->counters().presents, 5);
}

TEST(ClientApp, ScreenshotWithoutAContextFails)
{
    platform::ManualLoop loop;
    test::TempDir dir;
    app::ClientOptions options;
    options.frames = 2;
    options.screenshot = (dir.path() / "f.png").string();
    auto stage = std::make_unique<platform::NativeStage>(
        loop, 960, 640, 0, [](const std::string&, const std::string&) { return platform::NativeSurface::Answer{}; });
    app::ClientApp client(loop, options, std::move(stage));
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    loop.advance(100);
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "f.png"));
    // The fatal error is on the overlay.
    ASSERT_EQ(client.sceneGraph()->nativeOverlay().textFields().size(), 1u);
}

namespace {
// One headless run of 60 frames at a fixed rate; the PNG's bytes, or empty without EGL.
std::string headlessRun(const std::filesystem::path& png, std::string* reason)
{
    if (!platform::GlesContext::createHeadless(16, 16, reason))
        return {};
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.headless = true;
    options.frames = 60;
    options.fixedFps = 60;
    options.screenshot = png.string();
    app::ClientApp client(loop, options);
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    loop.advance(1100);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(client.frameCount(), 60);
    std::ifstream in(png, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(ClientApp, HeadlessScreenshotsOfFixedRateRunsAreIdentical)
{
    test::TempDir dir;
    std::string reason;
    const std::string first = headlessRun(dir.path() / "a.png", &reason);
    KV_GPU_OR_SKIP(!first.empty(), reason);
    const std::string second = headlessRun(dir.path() / "b.png", &reason);
    EXPECT_GT(first.size(), 8u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_EQ(first, second);

    // The demo scene shows: the first quad's centre is red (faded to a third after one second), the corner
    // stays the black background.
    std::string error;
    const auto image = platform::decodeImage(
        std::span(reinterpret_cast<const std::uint8_t*>(first.data()), first.size()), error);
    ASSERT_TRUE(image) << error;
    auto pixel = [&](int x, int y) { return &image->pixels[static_cast<std::size_t>((y * image->width + x) * 4)]; };
    const double scaleX = image->width / app::DemoRoot::kWidth;
    const double scaleY = image->height / app::DemoRoot::kHeight;
    const std::uint8_t* centre = pixel(static_cast<int>(160 * scaleX), static_cast<int>(320 * scaleY));
    EXPECT_GT(centre[0], 60);
    EXPECT_GT(centre[0], 2 * centre[2]);
    EXPECT_EQ(pixel(2, 2)[0] + pixel(2, 2)[1] + pixel(2, 2)[2], 0);
}
