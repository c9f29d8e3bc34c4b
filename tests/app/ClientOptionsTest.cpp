/*
 * Checks how the client is set up from its command line, settings and folders, and how whole runs
 * of it begin and end. The parsing and checking tests feed tables of cases to functions that
 * answer with a problem text, where an empty text means accepted. The run tests build a ClientApp
 * on a ManualLoop, whose clock moves only when the test advances it, and learn the end of the run
 * from the exit code passed to the callback given to start. The stage handed to the client decides
 * the course: one with a recording context runs its frames, one without a context leads to the
 * fatal error. Only headlessRun draws through real GLES, and its two runs share one storage folder
 * so that the second can use what the first cached.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "app/ClientApp.h"
#include "app/ClientOptions.h"
#include "app/DemoRoot.h"
#include "base/Settings.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/image/Image.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Stage.h"
#include "tests/support/TestSupport.h"

using namespace kv;

// Both spellings of a valued option are covered, the value as the next argument ("--frames", "60")
// and joined by an equals sign ("--fixed-fps=30"), along with switches that take no value.
TEST(ClientOptions, ParsesEveryOption)
{
    const auto r = app::parseClientOptions({"--headless",
                                            "--frames",
                                            "60",
                                            "--fixed-fps=30",
                                            "--screenshot",
                                            "out.png",
                                            "--log-level",
                                            "error",
                                            "--app-dir",
                                            "a",
                                            "--storage-dir",
                                            "s",
                                            "--server",
                                            "127.0.0.1:4000",
                                            "--resource-url",
                                            "http://127.0.0.1:9/res/resourceUrl?v=",
                                            "--no-vsync",
                                            "--auto-login",
                                            "demo",
                                            "--until",
                                            "server-list"});
    // ASSERT stops the test here, since the options mean nothing once parsing has failed.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_FALSE(r.options.vsync);
    EXPECT_EQ(r.options.frames, 60);
    EXPECT_EQ(r.options.fixedFps, 30);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.logLevel, platform::LogLevel::Error);
    EXPECT_EQ(r.options.appDir, "a");
    EXPECT_EQ(r.options.storageDir, "s");
    EXPECT_EQ(r.options.server, "127.0.0.1:4000");
    EXPECT_EQ(r.options.resourceUrl, "http://127.0.0.1:9/res/resourceUrl?v=");
    EXPECT_EQ(r.options.autoLoginUser, "demo");
    EXPECT_EQ(r.options.until, "server-list");
    // The help text is written apart from the option values checked above, so an option could work
    // and still be undocumented; these look for three of them.
    EXPECT_NE(app::clientHelp().find("--until STATE"), std::string::npos);
    EXPECT_NE(app::clientHelp().find("--resource-url URL"), std::string::npos);
    EXPECT_NE(app::clientHelp().find("--auto-login USER"), std::string::npos);
}

// Messages are compared whole, so rewording one in the parser means changing it here as well.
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
        {{"--resource-url"}, "--resource-url needs a value"},
        {{"--resource-url", "file:///etc/passwd"},
         "--resource-url needs an http or https URL, not: file:///etc/passwd"},
        {{"--resource-url=127.0.0.1:8780/res"}, "--resource-url needs an http or https URL, not: 127.0.0.1:8780/res"},
        {{"--resource-url", "http://"}, "--resource-url needs an http or https URL, not: http://"},
        {{"--resource-url", "http://h/a b"}, "--resource-url needs an http or https URL, not: http://h/a b"},
        {{"--auto-login"}, "--auto-login needs a value"},
        {{"--auto-login", ""}, "--auto-login needs an account name"},
        {{"--until"}, "--until needs a value"},
        {{"--until", "town"}, "--until needs logo, login, server-list, create-role or world, not: town"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure, which would otherwise point at the same line for every row
        // of the table.
        SCOPED_TRACE(c.error);
        EXPECT_EQ(app::parseClientOptions(c.args).error, c.error);
    }
}

namespace {
// A headless stage whose contexts only count.
std::unique_ptr<platform::NativeStage> recordingStage(platform::EventLoop& loop)
{
    return std::make_unique<platform::NativeStage>(loop, 960, 640, 0, test::recordingSurface);
}
} // namespace

TEST(ClientApp, QuitsAfterTheRequestedFramesWithFixedTimeSteps)
{
    // The loop is declared before the client, which is built on it, so it is also destroyed after
    // it.
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.frames = 3;
    options.fixedFps = 10;
    app::ClientApp client(loop, options, recordingStage(loop));
    // -1 is a code none of these runs ends with, so it stands for "not finished yet".
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    // Frames follow one another without waiting for the clock, which never moves here.
    loop.poll();
    EXPECT_EQ(loop.now(), 0);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(client.frameCount(), 3);
    // This is the length of one step, not the time since the start: at 10 frames a second a step
    // is 1/10 = 0.1 s, whatever the number of frames.
    EXPECT_DOUBLE_EQ(client.lastFrameTime(), 0.1);
    loop.advance(1000);
    EXPECT_EQ(client.frameCount(), 3) << "no frame after quitting";
}

// One options object goes through three states: no file named, a missing file named, an existing
// file named. The last load fills Settings::current(), which belongs to the process and not to
// this test.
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

// No fixed rate is set here, so the frames are paced by the clock: advancing it by 200 has to be
// enough for all five.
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
    // The cast gives null if the surface holds another kind of context, so the ASSERT below guards
    // the read of the counters. Five frames must give exactly five presents: none skipped, none
    // shown twice.
    auto* context = dynamic_cast<platform::RecordingGpuContext*>(client.stage()->surface().context());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->counters().presents, 5);
}

namespace {
std::unique_ptr<platform::NativeStage> contextlessStage(platform::EventLoop& loop)
{
    // An empty Answer carries no context, which is what puts the client into its fatal error
    // state.
    return std::make_unique<platform::NativeStage>(
        loop, 960, 640, 0, [](const std::string&, const std::string&) { return platform::NativeSurface::Answer{}; });
}

// A window that someone looks at; it keeps the frames it was asked to show.
class WindowStage : public platform::NativeStage {
public:
    explicit WindowStage(platform::EventLoop& loop)
        : NativeStage(loop, 960, 640, 0x000000,
                      [](const std::string&, const std::string&) { return platform::NativeSurface::Answer{}; })
    {
    }
    // This answer is what separates the two fatal error tests: with frames shown to somebody the
    // client stays open, while the plain contextless stage ends with code 1 by itself.
    bool showsFrames() const override { return true; }
    void showFrame(const platform::PixelBuffer& frame) override
    {
        // The frame comes in as const, so it is copied before the overlays are drawn into it. The
        // fatal error is a native text field, which lies in the overlay and would be absent from
        // the bare frame.
        shown = frame;
        compositeOverlays(shown);
        ++framesShown;
    }
    platform::PixelBuffer shown;
    int framesShown = 0;
};

// The fatal error's background colour shows just inside its field's left edge, half-way down.
void expectFatalErrorIn(const platform::PixelBuffer& frame, const platform::NativeTextField& field)
{
    // The size is checked before any pixel is read. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(frame.width, 960);
    ASSERT_EQ(frame.height, 640);
    // Pixels read as red, green, blue, alpha from the top byte down: 0x440000FF is an opaque dark
    // red. Two pixels in from the left edge keeps the sample clear of the text.
    EXPECT_EQ(
        frame.pixel(static_cast<std::int32_t>(field.x) + 2, static_cast<std::int32_t>(field.y + field.height / 2)),
        0x440000FFu);
    // The corner lies outside the field and must keep the stage's black, opaque.
    EXPECT_EQ(frame.pixel(2, 2), 0x000000FFu);
}
} // namespace

TEST(ClientApp, HeadlessWithoutAContextWritesTheFatalErrorAndFails)
{
    platform::ManualLoop loop;
    test::TempDir dir;
    app::ClientOptions options; // no --frames: a failed run must not wait for ever
    // The screenshot is expected even though no frame can be rendered, so a failed headless run
    // leaves its message in a picture.
    options.screenshot = (dir.path() / "f.png").string();
    app::ClientApp client(loop, options, contextlessStage(loop));
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    loop.advance(100);
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(client.sceneGraph()->nativeOverlay().textFields().size(), 1u);
    const auto& field = *client.sceneGraph()->nativeOverlay().textFields()[0];
    EXPECT_EQ(field.text, client.sceneGraph()->fatalError());
    std::ifstream in(dir.path() / "f.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto image =
        platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), error);
    ASSERT_TRUE(image) << error;
    // The decoded file is wrapped as a PixelBuffer so that the same helper can judge both a saved
    // picture and a window's frame.
    platform::PixelBuffer frame{image->width, image->height, image->pixels};
    expectFatalErrorIn(frame, field);
}

TEST(ClientApp, AWindowKeepsShowingTheFatalErrorUntilTheUserClosesIt)
{
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.frames = 2;
    auto owned = std::make_unique<WindowStage>(loop);
    // Ownership moves into the client below; this plain pointer stays usable for as long as the
    // client lives.
    WindowStage* window = owned.get();
    app::ClientApp client(loop, options, std::move(owned));
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    loop.advance(1000);
    EXPECT_EQ(exitCode, -1) << "--frames does not cut the message short";
    EXPECT_EQ(window->framesShown, 1) << "an unchanging picture is drawn once";
    ASSERT_EQ(client.sceneGraph()->nativeOverlay().textFields().size(), 1u);
    expectFatalErrorIn(window->shown, *client.sceneGraph()->nativeOverlay().textFields()[0]);
    // The size is the same as before, yet the resize alone must cause a new drawing.
    window->resize(960, 640);
    loop.advance(100);
    EXPECT_EQ(window->framesShown, 2) << "and again after a resize";
    // Closing the window is what ends this run, and the code still reports the failure.
    window->onExit.emit();
    EXPECT_EQ(exitCode, 1);
}

namespace {
// One headless run of 60 frames at a fixed rate; the PNG's bytes, or empty without EGL. `compiled` and
// `loaded` count the shader programs compiled and those taken from the storage directory's cache.
std::string headlessRun(const std::filesystem::path& png, std::string* reason, int* compiled = nullptr,
                        int* loaded = nullptr)
{
    // A trial context tells whether this machine can render at all. The empty result and the
    // filled reason let the caller decide before a client is built.
    if (!platform::GlesContext::createHeadless(16, 16, reason))
        return {};
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.storageDir = (png.parent_path() / "storage").string(); // the second run loads the first's programs
    options.headless = true;
    options.frames = 60;
    options.fixedFps = 60;
    options.screenshot = png.string();
    app::ClientApp client(loop, options);
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    // Sixty frames at 60 a second cover one second; the clock goes a little past that.
    loop.advance(1100);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(client.frameCount(), 60);
    if (auto* gles = dynamic_cast<platform::GlesContext*>(client.stage()->surface().context())) {
        if (compiled)
            *compiled = gles->programsCompiled();
        if (loaded)
            *loaded = gles->programsLoadedFromCache();
    }
    std::ifstream in(png, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(ClientApp, HeadlessScreenshotsOfFixedRateRunsAreIdentical)
{
    test::TempDir dir;
    std::string reason;
    int compiled = -1, loaded = -1;
    const std::string first = headlessRun(dir.path() / "a.png", &reason, &compiled, &loaded);
    KV_GPU_OR_SKIP(!first.empty(), reason);
    EXPECT_GT(compiled, 0);
    EXPECT_EQ(loaded, 0);
    // Kept aside because the second run overwrites compiled; its cache hits must equal this
    // number.
    const int programs = compiled;
    const std::string second = headlessRun(dir.path() / "b.png", &reason, &compiled, &loaded);
    // The second run takes every program from the first run's cache (where the driver offers binaries).
    if (std::filesystem::exists(dir.path() / "storage" / "program-cache")) {
        EXPECT_EQ(compiled, 0);
        EXPECT_EQ(loaded, programs);
    }
    // A PNG begins with an 8-byte signature whose bytes 1 to 3 spell "PNG", so a longer file holds
    // more than the signature.
    EXPECT_GT(first.size(), 8u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_EQ(first, second);

    // The demo scene shows: the first quad's centre is red (faded to a third after one second), the corner
    // stays the black background.
    std::string error;
    const auto image =
        platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(first.data()), first.size()), error);
    ASSERT_TRUE(image) << error;
    // Four bytes a pixel, row by row: in a picture 960 wide, (2, 2) starts at byte (2 * 960 + 2) *
    // 4 = 7688. The pointer returned leads to red, then green, blue and alpha.
    auto pixel = [&](int x, int y) { return &image->pixels[static_cast<std::size_t>((y * image->width + x) * 4)]; };
    const double scaleX = image->width / app::DemoRoot::kWidth;
    const double scaleY = image->height / app::DemoRoot::kHeight;
    const std::uint8_t* centre = pixel(static_cast<int>(160 * scaleX), static_cast<int>(320 * scaleY));
    // A third of full red is 255 / 3 = 85, so 60 leaves room for rounding and blending. The
    // comparison with blue below rules out a grey or white of the same brightness.
    EXPECT_GT(centre[0], 60);
    EXPECT_GT(centre[0], 2 * centre[2]);
    EXPECT_EQ(pixel(2, 2)[0] + pixel(2, 2)[1] + pixel(2, 2)[2], 0);
}

TEST(ClientOptions, UnusableFoldersAreNamedInOneLine)
{
    test::TempDir dir;
    // The unnamed stream closes at the end of the statement, so the file exists before the first
    // case runs.
    std::ofstream(dir.path() / "file") << "x";
    const std::string here = dir.path().string();
    struct Case {
        std::string appDir;
        std::string storageDir;
        const char* expected; // a fragment of the line; nullptr: accepted
    };
    // Each folder option is tried with a path that is missing and one that is a plain file; /proc
    // exists and is a directory, but no file can be created there, which only an attempt to write
    // reveals.
    const Case cases[] = {
        {here, "", nullptr},
        {here, here, nullptr},
        {here + "/missing", "", "--app-dir "},
        {here + "/file", "", "not a directory"},
        {here, here + "/missing", "--storage-dir "},
        {here, here + "/file", "not a directory"},
        {here, "/proc", "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appDir + " | " + c.storageDir);
        app::ClientOptions options;
        options.appDir = c.appDir;
        options.storageDir = c.storageDir;
        const std::string problem = app::checkDirectories(options);
        if (!c.expected) {
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
    // The one entry left is "file", made above. Checking the storage folder must not leave
    // anything of its own behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "the probe is gone";
}

TEST(ClientOptions, AMalformedConfigKeyIsRefused)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    // A key may be absent, but if present it must be a string of 16 hexadecimal digits: the
    // refused ones have 15 digits, a "g" at the end, or a number in place of a string.
    const Case cases[] = {
        {R"({})", true},
        {R"({"configKey": "0123456789abcdef"})", true},
        {R"({"configKey": "0123456789abcde"})", false},
        {R"({"configKey": "0123456789abcdeg"})", false},
        {R"({"configKey": 12})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        base::Settings settings;
        // Every text is valid JSON and must parse, so a refusal can come only from checkSettings.
        ASSERT_EQ(base::Settings::parse(c.text, settings), "");
        const std::string problem = app::checkSettings(settings);
        EXPECT_EQ(problem.empty(), c.accepted) << problem;
        // "0123" begins every string key in the table, so even a partly quoted key in the message
        // would be caught.
        EXPECT_EQ(problem.find("0123"), std::string::npos) << "the key's value is never shown";
    }
}
