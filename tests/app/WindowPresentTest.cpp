/*
 * Runs the client in an SDL window on an X display and checks that what the window holds is what
 * the client rendered. The pixel tests fetch the window through the X server and compare it with a
 * headless run's screenshot or with the context's own back buffer. Others resize, minimise or take
 * the surface away while the test steps a manual loop by hand, so frames run only when a test
 * advances it. Without a display or a GPU context the tests end early through the skip macro.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

#include "app/ClientApp.h"
#include "app/ClientOptions.h"
#include "platform/gpu/GlesContext.h"
#include "platform/image/Image.h"
#include "platform/stage/NativeApplication.h"
#include "platform/stage/SdlStage.h"
#include "scene/animation/Juggler.h"
#include "scene/core/SceneGraph.h"
#include "tests/app/WindowPixels.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbDisplay.h"

using namespace kv;

namespace {

// Ends the test without an X display and a GPU context on it.
#define REQUIRE_WINDOW(display)                                                                                        \
    do {                                                                                                               \
        KV_GPU_OR_SKIP((display).available(), (display).reason());                                                     \
        std::string headlessReason;                                                                                    \
        KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &headlessReason) != nullptr, headlessReason);     \
    } while (false)

// A fixed frame count and rate let a headless and a windowed run be compared pixel by pixel. The
// storage folder is created here, its parents with it, so callers may name a folder that does not
// exist yet.
app::ClientOptions runOptions(const std::filesystem::path& dir, bool headless, std::int64_t frames)
{
    app::ClientOptions options;
    options.headless = headless;
    options.vsync = false;
    options.frames = frames;
    options.fixedFps = 30;
    options.appDir = dir.string();
    options.storageDir = (dir / "storage").string();
    std::filesystem::create_directories(options.storageDir);
    return options;
}

// Paced by the loop, not by a frame count or a fixed rate.
app::ClientOptions liveOptions(const std::filesystem::path& dir)
{
    // The 0 passed as frame count is only a filler: both optionals are reset below, so the run has
    // no set length and goes on until the test quits it.
    app::ClientOptions options = runOptions(dir, false, 0);
    options.frames.reset();
    options.fixedFps.reset();
    return options;
}

// A client drawing into a window of the display, its first frames run.
struct Windowed {
    // The ASSERT returns from this function alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with a null client.
    void open(const app::ClientOptions& options)
    {
        auto stage = app::ClientApp::openStage(loop, options);
        // Taken before the stage is moved into the client. The pointer owns nothing and is good
        // only while the client keeps the stage.
        sdl = dynamic_cast<platform::SdlStage*>(stage.get());
        ASSERT_NE(sdl, nullptr);
        client = std::make_unique<app::ClientApp>(loop, options, std::move(stage));
        client->start([](int) {});
        loop.advance(100);
    }

    // Declared before the client, which refers to it: members are destroyed in reverse order, so
    // the loop outlives the client.
    platform::ManualLoop loop;
    std::unique_ptr<app::ClientApp> client;
    platform::SdlStage* sdl = nullptr;
};

// A file that cannot be decoded is reported with the decoder's error but does not end the test, so
// callers assert on the returned pointer before using it.
std::shared_ptr<platform::Image> readPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto image = platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), error);
    EXPECT_TRUE(image) << path << ": " << error;
    return image;
}

// The largest difference of any colour channel, and how many pixels differ at all.
struct Difference {
    int largest = 0;
    std::size_t pixels = 0;
};

// Goes pixel by pixel over the bytes both buffers hold and leaves alpha out. A longer buffer's
// tail is not looked at, so equal sizes have to be checked separately. For example (10, 20, 30)
// against (11, 20, 27) gives a difference of 3 and counts as one pixel.
Difference compare(const platform::PixelBuffer& window, const platform::Image& shot)
{
    Difference d;
    for (std::size_t i = 0; i + 3 < window.rgba.size() && i + 3 < shot.pixels.size(); i += 4) {
        int here = 0;
        for (std::size_t c = 0; c < 3; ++c)
            here = std::max(here, std::abs(int(window.rgba[i + c]) - int(shot.pixels[i + c])));
        d.largest = std::max(d.largest, here);
        d.pixels += here > 0 ? 1 : 0;
    }
    return d;
}

// Null both when there is no scene graph yet and when its context is not a GlesContext, so one
// assertion covers the two cases.
platform::GlesContext* windowContext(app::ClientApp& client)
{
    return client.sceneGraph() ? dynamic_cast<platform::GlesContext*>(client.sceneGraph()->deviceContext()) : nullptr;
}

} // namespace

// The headless run comes first and its screenshot is the reference for two windowed runs, one
// without and one with a screenshot of its own. The read-back counter shows that the window's
// picture was not made by copying frames through memory.
TEST(WindowPresent, WindowShowsTheHeadlessFrameWithoutReadingFramesBack)
{
    tests::XvfbDisplay display;
    REQUIRE_WINDOW(display);
    test::TempDir temp;
    const auto dir = temp.path();
    constexpr std::int64_t kFrames = 20;

    platform::ManualLoop headlessLoop;
    app::ClientOptions headless = runOptions(dir / "headless", true, kFrames);
    headless.screenshot = (dir / "headless.png").string();
    // Stays -1 until the exit callback stores a code, which is what runUntil waits for.
    int headlessExit = -1;
    {
        // The inner block destroys the headless client before a windowed one is opened.
        app::ClientApp client(headlessLoop, headless);
        client.start([&](int code) { headlessExit = code; });
        ASSERT_TRUE(headlessLoop.runUntil([&] { return headlessExit >= 0; }, 60000));
    }
    ASSERT_EQ(headlessExit, 0);
    const auto shot = readPng(headless.screenshot);
    ASSERT_TRUE(shot);

    // Without a screenshot no frame is read back; with one, only the screenshot is.
    for (const bool screenshot : {false, true}) {
        SCOPED_TRACE(screenshot ? "with a screenshot" : "without a screenshot");
        platform::ManualLoop loop;
        app::ClientOptions windowed = runOptions(dir / "window", false, kFrames);
        if (screenshot)
            windowed.screenshot = (dir / "window.png").string();
        std::string kind;
        // Opened apart from the client so that the test can check which kind of stage it got; a
        // fallback to another kind would make the comparison meaningless.
        auto stage = app::ClientApp::openStage(loop, windowed, &kind);
        ASSERT_EQ(kind, "window");
        auto* sdl = dynamic_cast<platform::SdlStage*>(stage.get());
        ASSERT_NE(sdl, nullptr);
        app::ClientApp client(loop, windowed, std::move(stage));
        int exitCode = -1;
        client.start([&](int code) { exitCode = code; });
        ASSERT_TRUE(loop.runUntil([&] { return exitCode >= 0; }, 60000));
        EXPECT_EQ(exitCode, 0);
        platform::GlesContext* context = windowContext(client);
        ASSERT_NE(context, nullptr);
        EXPECT_TRUE(context->presentsToWindow());
        EXPECT_EQ(context->readBacks(), screenshot ? 1 : 0);

        // Fetched while the client is still in scope, since it owns the stage and the window with
        // it.
        const platform::PixelBuffer pixels = tests::windowPixels(sdl->nativeWindow());
        // Sizes are asserted first because the comparison would pass over missing rows in silence.
        ASSERT_EQ(pixels.width, shot->width);
        ASSERT_EQ(pixels.height, shot->height);
        // The window's pixel format rounds some blends one step apart from the offscreen buffer's.
        const Difference seen = compare(pixels, *shot);
        EXPECT_LE(seen.largest, 1) << seen.pixels << " pixels differ";
        if (screenshot) {
            const auto windowShot = readPng(windowed.screenshot);
            ASSERT_TRUE(windowShot);
            // Wrapped as a PixelBuffer only to suit the comparison's first parameter; the windowed
            // run's file is held to the same limit of one step.
            platform::PixelBuffer fromShot{windowShot->width, windowShot->height, windowShot->pixels};
            EXPECT_LE(compare(fromShot, *shot).largest, 1);
        }
    }
}

// Follows a size change from the SDL window to the stage, the view port and the back buffer, once
// to a larger shape and once to a smaller one.
TEST(WindowPresent, ResizeReachesTheStageAndTheViewPort)
{
    tests::XvfbDisplay display;
    REQUIRE_WINDOW(display);
    test::TempDir temp;
    const auto& dir = temp.path();
    Windowed w;
    ASSERT_NO_FATAL_FAILURE(w.open(liveOptions(dir)));
    platform::ManualLoop& loop = w.loop;
    app::ClientApp& client = *w.client;
    platform::SdlStage* sdl = w.sdl;
    ASSERT_NE(windowContext(client), nullptr);

    struct Size {
        std::int32_t width;
        std::int32_t height;
    };
    for (const Size size : {Size{1280, 720}, Size{960, 640}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        sdl->resizeWindow(size.width, size.height);
        // The X server answers in its own time; frames pump its events meanwhile.
        for (int i = 0; i < 2000 && (sdl->stageWidth() != size.width || sdl->stageHeight() != size.height); ++i)
            loop.advance(17);
        EXPECT_EQ(sdl->stageWidth(), size.width);
        EXPECT_EQ(sdl->stageHeight(), size.height);
        loop.advance(17); // a frame at the new size
        const scene::Rectangle& viewPort = client.sceneGraph()->viewPort();
        EXPECT_EQ(viewPort.x, 0);
        EXPECT_EQ(viewPort.y, 0);
        EXPECT_EQ(viewPort.width, size.width);
        EXPECT_EQ(viewPort.height, size.height);
        EXPECT_EQ(windowContext(client)->backBufferWidth(), size.width);
        EXPECT_EQ(windowContext(client)->backBufferHeight(), size.height);
        // The game's own stage keeps its size and is drawn scaled.
        EXPECT_EQ(client.sceneGraph()->stageWidth(), app::ClientApp::kStageWidth);
    }
    // A live run has no frame count to end it, so the test does.
    client.quit(0);
}

// Uses the juggler's elapsed time as the sign that frames are advanced: it must stand still while
// the stage is minimised and grow again afterwards.
TEST(WindowPresent, MinimisingPausesRenderingAndRestoringResumesIt)
{
    tests::XvfbDisplay display;
    REQUIRE_WINDOW(display);
    test::TempDir temp;
    const auto& dir = temp.path();
    Windowed w;
    ASSERT_NO_FATAL_FAILURE(w.open(liveOptions(dir)));
    platform::ManualLoop& loop = w.loop;
    app::ClientApp& client = *w.client;
    platform::SdlStage* sdl = w.sdl;
    auto* application = platform::NativeApplication::current();
    ASSERT_NE(application, nullptr);
    // Active beforehand, so the false expected below is a change brought about by minimising.
    ASSERT_TRUE(application->active());

    // Xvfb has no window manager to minimise the window: the stage is told as the event pump would tell it.
    sdl->setMinimised(true);
    loop.advance(17);
    EXPECT_TRUE(sdl->minimised());
    EXPECT_FALSE(application->active());
    // Read after the loop has run once in the minimised state, so the later comparison can ask for
    // exact equality.
    const double juggled = client.sceneGraph()->juggler()->elapsedTime();
    loop.advance(500);
    EXPECT_EQ(client.sceneGraph()->juggler()->elapsedTime(), juggled) << "no frame is advanced while minimised";

    sdl->setMinimised(false);
    loop.advance(17);
    EXPECT_FALSE(sdl->minimised());
    EXPECT_TRUE(application->active());
    loop.advance(100);
    EXPECT_GT(client.sceneGraph()->juggler()->elapsedTime(), juggled);
    client.quit(0);
}

// Loses the surface, lets the loop run without it, restores it, and then checks both the state
// flags and the pixels that reach the window.
TEST(WindowPresent, ALostWindowSurfaceIsRestoredLikeALostContext)
{
    tests::XvfbDisplay display;
    REQUIRE_WINDOW(display);
    test::TempDir temp;
    app::ClientOptions options = liveOptions(temp.path());
    // Keeps each presented frame readable, to compare with the window.
    options.screenshot = (temp.path() / "unused.png").string();
    Windowed w;
    ASSERT_NO_FATAL_FAILURE(w.open(options));
    platform::ManualLoop& loop = w.loop;
    app::ClientApp& client = *w.client;
    platform::SdlStage* sdl = w.sdl;
    platform::GlesContext* context = windowContext(client);
    ASSERT_NE(context, nullptr);

    sdl->surface().loseContext();
    EXPECT_TRUE(context->isLost());
    EXPECT_FALSE(client.sceneGraph()->contextValid());
    // Runs the loop while the context is lost, so the client has to get through that time without
    // one.
    loop.advance(100);
    sdl->surface().restoreContext();
    EXPECT_FALSE(context->isLost());
    // The context reports itself restored at once, while the scene graph is asked only after the
    // loop has run again.
    loop.advance(100);
    EXPECT_TRUE(client.sceneGraph()->contextValid());
    EXPECT_TRUE(context->presentsToWindow());

    platform::PixelBuffer presented = context->readBackBuffer();
    // Overlays are added to the copy read back, so that it can be matched against the window's
    // full picture.
    sdl->compositeOverlays(presented);
    const platform::PixelBuffer pixels = tests::windowPixels(sdl->nativeWindow());
    ASSERT_EQ(pixels.width, presented.width);
    ASSERT_EQ(pixels.height, presented.height);
    const platform::Image asImage{presented.width, presented.height, presented.rgba};
    EXPECT_LE(compare(pixels, asImage).largest, 1) << "the window shows the frames drawn after the loss";
    // A black frame would match a black window, so one pixel with some colour is required too.
    // Alpha is left out, as it says nothing about drawing.
    bool drawn = false;
    for (std::size_t i = 0; i < presented.rgba.size() && !drawn; i += 4)
        drawn = presented.rgba[i] || presented.rgba[i + 1] || presented.rgba[i + 2];
    EXPECT_TRUE(drawn) << "the scene is drawn again";
    client.quit(0);
}

// Needs a GPU context but no X display. An empty target must be refused with a reason when asked
// for directly, while the client's context factory answers the same target with an offscreen
// context.
TEST(WindowPresent, AWindowWithoutAGpuSurfaceFallsBackToOffscreenFrames)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    EXPECT_EQ(platform::GlesContext::createForWindow({}, 64, 32, &reason), nullptr);
    EXPECT_EQ(reason, "no X11 window to draw into");

    const platform::GlesContext::WindowTarget noWindow;
    // The factory returns a callable, which is invoked here at once; the target is passed by
    // address and outlives the call.
    auto answer = app::ClientApp::glesContexts(64, 32, {}, &noWindow)("auto", "baseline");
    auto* context = dynamic_cast<platform::GlesContext*>(answer.context.get());
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->presentsToWindow());
    // The offscreen buffer still has the width asked for, 64.
    EXPECT_EQ(context->backBufferWidth(), 64);
}
