/*
 * Runs the whole client headlessly on a hand-driven clock and judges the start-up screen by the
 * pixels of its screenshots. Each run gets its own copy of the demo's shell files, with the
 * resource address pointed at a local server that holds its reply back. The test runs the client
 * twice from the start, for 60 and for 120 frames, and compares the two pictures: logo first,
 * status line later.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "app/ClientApp.h"
#include "platform/gpu/GlesContext.h"
#include "platform/image/Image.h"
#include "shell/PhoneShellStore.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

// The demo's shell files in a folder of the test's own, asking the test's server for the resource host (which
// never answers, so the status line keeps its loading text).
std::filesystem::path demoApp(const std::filesystem::path& dir, const std::string& resourceUrl)
{
    const auto demo = test::sourceDir() / "demo";
    const auto app = dir / "app";
    std::filesystem::create_directories(app / "logo");
    std::filesystem::copy_file(demo / "diversity.inf", app / "diversity.inf");
    std::filesystem::copy_file(demo / "logo" / "ruvologo.png", app / "logo" / "ruvologo.png");
    std::ifstream in(demo / "config.inf");
    std::string config{std::istreambuf_iterator<char>(in), {}};
    const auto at = config.find("http://127.0.0.1:8780/res/resourceUrl?v=");
    EXPECT_NE(at, std::string::npos);
    // The whole address up to and including "?v=" is replaced, so resourceUrl has to end in "?v="
    // as well.
    config.replace(at, std::string("http://127.0.0.1:8780/res/resourceUrl?v=").size(), resourceUrl);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // client reads it.
    std::ofstream(app / "config.inf") << config;
    return app;
}

// Returns the decoded screenshot of a run of the given length, or nullptr when no headless context
// can be made or the picture does not decode.
std::shared_ptr<platform::Image> runTo(int frames, const std::filesystem::path& dir, const std::string& resourceUrl,
                                       std::string* reason)
{
    if (!platform::GlesContext::createHeadless(16, 16, reason))
        return nullptr;
    // One folder per frame count: the runs share no storage, and copy_file would fail on files
    // already there, so a count can be used once per dir.
    const auto shotDir = dir / std::to_string(frames);
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.appDir = demoApp(shotDir, resourceUrl).string();
    options.storageDir = (shotDir / "storage").string();
    std::filesystem::create_directories(options.storageDir);
    options.headless = true;
    options.frames = frames;
    options.fixedFps = 30;
    options.screenshot = (shotDir / "shot.png").string();
    app::ClientApp client(loop, options);
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    // A frame at 30 fps lasts 33.3 ms, so each 34 ms step covers one; 60 frames get at most 62
    // steps. A client that never finishes leaves exitCode at -1 and fails below instead of
    // hanging.
    for (int i = 0; i < frames + 2 && exitCode < 0; ++i)
        loop.advance(34);
    EXPECT_EQ(exitCode, 0);
    std::ifstream in(options.screenshot, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto image = platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), error);
    EXPECT_TRUE(image) << error;
    return image;
}

TEST(ShellClient, ShowsTheLogoAndThenTheStatusLine)
{
    test::TempDir dir;
    test::HttpTestServer server;
    server.setHeldBody("/res/resourceUrl", "http://res.example/", 1, false);
    const std::string url = server.baseUrl() + "/res/resourceUrl?v=";
    std::string reason;
    const auto at60 = runTo(60, dir.path(), url, &reason);
    KV_GPU_OR_SKIP(at60 != nullptr, reason);
    const auto at120 = runTo(120, dir.path(), url, &reason);
    ASSERT_TRUE(at60 && at120);
    ASSERT_EQ(at60->width, 960);
    auto pixel = [](const platform::Image& image, int x, int y) {
        // Four bytes a pixel, row by row: (460, 300) at width 960 starts at byte 1153840. The
        // fourth byte is left out of the 0xRRGGBB result.
        const std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * image.width + x) * 4)];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    };
    // The logo's black box covers the demo scene (its red quad is at 160, 320); its centre disc is red.
    EXPECT_EQ(pixel(*at60, 160, 320), 0u);
    const std::uint32_t disc = pixel(*at60, 460, 300);
    EXPECT_GT(disc >> 16, 200u);
    EXPECT_LT(disc & 0xFF, 100u);
    // The status line's band (y 540..700 on a 640-high stage) holds white text only after frame 107.
    auto whiteIn = [&](const platform::Image& image) {
        int white = 0;
        // Only pure white counts, so blended glyph edges add nothing.
        for (int y = 541; y < 600; ++y)
            for (int x = 80; x < 880; ++x)
                white += pixel(image, x, y) == 0xFFFFFFu;
        return white;
    };
    EXPECT_EQ(whiteIn(*at60), 0);
    EXPECT_GT(whiteIn(*at120), 20);
    server.release();
}

} // namespace
} // namespace kv
