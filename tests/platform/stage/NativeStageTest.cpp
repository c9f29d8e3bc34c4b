/*
 * Exercises the stage, its GPU surface, the application object, the signals that join them and the
 * overlay, all without opening a window. Input is fed in by direct calls and reaches handlers
 * before the call returns, whereas a requested context arrives when the manual loop is polled.
 * Surfaces are given recording contexts or made to fail. The overlay tests composite into plain
 * buffers and read the pixels back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include <SDL2/SDL_keycode.h>

#include "platform/gpu/RecordingGpuContext.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/stage/NativeApplication.h"
#include "platform/stage/NativeStage.h"
#include "platform/stage/SdlStage.h"
#include "tests/support/TestSupport.h"

namespace kv::platform {
namespace {

TEST(NativeStageTest, ScriptedInputReachesTheHandlers)
{
    ManualLoop loop;
    NativeStage stage(loop, 640, 480, 0, kv::test::recordingSurface);
    std::vector<NativeTouch::Kind> kinds;
    int resizes = 0;
    int leaves = 0;
    stage.onTouch.connect([&](const NativeTouch& t) { kinds.push_back(t.kind); });
    stage.onResize.connect([&] { ++resizes; });
    stage.onMouseLeave.connect([&] { ++leaves; });
    // The key is passed by mutable reference, so the handler's verdict travels back to the caller
    // in defaultPrevented.
    stage.onKey.connect([](NativeKey& k) { k.defaultPrevented = k.keyCode == KeyCode::BACK; });
    stage.touch({NativeTouch::Kind::TouchBegin, 3, 1, 2});
    stage.touch({NativeTouch::Kind::MouseUp});
    stage.resize(800, 600);
    stage.mouseLeave();
    NativeKey back{true, 0, KeyCode::BACK};
    stage.key(back);
    EXPECT_EQ(kinds, (std::vector{NativeTouch::Kind::TouchBegin, NativeTouch::Kind::MouseUp}));
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(stage.stageWidth(), 800);
    EXPECT_TRUE(back.defaultPrevented);
}

TEST(NativeStageTest, SignalHandlersRemovedDuringAnEmissionAreNotCalled)
{
    Signal<> signal;
    int second = 0;
    // Declared ahead of the first handler, which captures it by reference, because the id is known
    // only once the second handler is connected.
    Signal<>::Id secondId = 0;
    signal.connect([&] { signal.disconnect(secondId); });
    secondId = signal.connect([&] { ++second; });
    signal.emit();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(signal.size(), 1u);
}

// An emission walks the handlers there were when it began: one added waits for the next emission, one that
// destroys the signal with its owner leaves the rest of the walk whole, and a nested emission sees both.
TEST(NativeStageTest, SignalEmissionsWalkTheHandlersOfTheirStart)
{
    std::string log;
    {
        Signal<int> signal;
        Signal<int>::Id second = 0;
        signal.connect([&](int v) {
            log += "a" + std::to_string(v);
            // The first emission removes b and adds an n that has to wait, leaving two handlers
            // and the log "a1". In the second, a adds another n, which waits in turn, and the
            // earlier n runs, giving "a2n".
            signal.disconnect(second);
            signal.connect([&](int) { log += "n"; });
        });
        second = signal.connect([&](int) { log += "b"; });
        signal.emit(1);
        EXPECT_EQ(log, "a1");
        EXPECT_EQ(signal.size(), 2u);
        signal.emit(2);
        EXPECT_EQ(log, "a1a2n");
    }
    log.clear();
    {
        auto signal = std::make_unique<Signal<>>();
        signal->connect([&] {
            log += "x";
            // Destroys the signal while its own emit is still running. The handler after it must
            // still be called, so the walk cannot rely on the signal object being alive.
            signal.reset();
        });
        signal->connect([&] { log += "y"; });
        signal->emit();
        EXPECT_EQ(log, "xy");
        EXPECT_EQ(signal, nullptr);
    }
    log.clear();
    {
        Signal<> signal;
        bool nested = false;
        signal.connect([&] {
            log += "x";
            // exchange returns the old value, so only the first pass emits again. The nested
            // emission logs x and y and disconnects y, so the outer walk then skips it: "xxy", not
            // "xxyy".
            if (!std::exchange(nested, true))
                signal.emit();
        });
        Signal<>::Id once = 0;
        once = signal.connect([&] {
            log += "y";
            signal.disconnect(once);
        });
        signal.emit();
        EXPECT_EQ(log, "xxy");
        EXPECT_EQ(signal.size(), 1u);
    }
}

TEST(NativeSurfaceTest, ContextArrivesOnTheLoopAndSurvivesALoss)
{
    ManualLoop loop;
    NativeSurface surface(loop, kv::test::recordingSurface);
    int created = 0;
    surface.onContextCreated.connect([&] { ++created; });
    surface.requestContext("auto", "baseline");
    EXPECT_EQ(surface.context(), nullptr);
    loop.poll();
    ASSERT_NE(surface.context(), nullptr);
    EXPECT_EQ(created, 1);
    // A lost context stays reachable and reports itself as disposed. Restoring raises
    // onContextCreated again without a poll, so a listener that builds its resources there runs a
    // second time.
    surface.loseContext();
    EXPECT_EQ(surface.context()->driverInfo(), "Disposed");
    surface.restoreContext();
    EXPECT_FALSE(surface.context()->isLost());
    EXPECT_EQ(created, 2);
}

TEST(NativeSurfaceTest, RefusalsAndErrors)
{
    ManualLoop loop;
    // Failure takes two routes: a factory that throws passes its exception straight to the caller
    // of requestContext, while one that returns an empty answer is reported through onError once
    // the loop is polled.
    NativeSurface refusing(
        loop, [](const std::string&, const std::string&) -> NativeSurface::Answer { throw std::runtime_error("no"); });
    EXPECT_THROW(refusing.requestContext("auto", "baseline"), std::runtime_error);
    NativeSurface failing(loop, [](const std::string&, const std::string&) { return NativeSurface::Answer{}; });
    std::int32_t errorId = 0;
    failing.onError.connect([&](std::int32_t id, const std::string&) { errorId = id; });
    failing.requestContext("auto", "baseline");
    loop.poll();
    EXPECT_EQ(errorId, NativeSurface::NO_CONTEXT_ERROR);
}

TEST(NativeApplicationTest, SuspendDeactivatesFirst)
{
    NativeApplication app("LNX");
    EXPECT_EQ(NativeApplication::current(), &app);
    std::vector<std::string> order;
    app.onDeactivate.connect([&] { order.push_back("deactivate"); });
    app.onSuspend.connect([&] { order.push_back("suspend"); });
    // One call raises both signals, deactivation first, and leaves the application inactive.
    app.suspend();
    EXPECT_EQ(order, (std::vector<std::string>{"deactivate", "suspend"}));
    EXPECT_FALSE(app.active());
}

TEST(SdlStageTest, KeyCodes)
{
    struct Case {
        std::int32_t sdl;
        std::uint32_t code;
    };
    // Left and right Ctrl share one code, a letter maps to its capital, and a key without a code
    // gives 0.
    for (const Case c :
         {Case{SDLK_LCTRL, 17}, Case{SDLK_RCTRL, 17}, Case{SDLK_LSHIFT, 16}, Case{SDLK_LGUI, 15}, Case{SDLK_a, 'A'},
          Case{SDLK_7, '7'}, Case{SDLK_LEFT, 37}, Case{SDLK_AC_BACK, KeyCode::BACK}, Case{SDLK_F13, 0}})
        EXPECT_EQ(SdlStage::keyCodeOf(c.sdl), c.code) << c.sdl;
}

TEST(NativeOverlayTest, TextFieldIsCompositedInItsBoxOnItsBackground)
{
    NativeOverlay overlay;
    overlay.setX(10);
    overlay.setScaleX(2);
    overlay.setScaleY(2);
    auto field = std::make_shared<NativeTextField>();
    field->text = "Surface3D error: something went wrong";
    field->centred = true;
    field->width = 100;
    field->x = 20;
    field->y = 40; // the fitted box grows about its centre and must stay inside the frame
    // The height is fitted to the text as wrapped at this width, so both are set first. The fit
    // can also move y, which is why the expected top edge is read from the field afterwards.
    field->fitHeight();
    field->background = true;
    field->backgroundColor = 0x440000;
    EXPECT_GT(field->height, 20.0); // wrapped onto more than one line
    overlay.addTextField(field);

    PixelBuffer frame{400, 300, std::vector<std::uint8_t>(400 * 300 * 4, 0)};
    overlay.composite(frame);
    // The overlay's offset is not scaled but the field's is: 10 + 20 * 2 = 50. The field's width
    // of 100 likewise covers 200 pixels.
    const auto left = static_cast<std::int32_t>(10 + 20 * 2);
    const auto top = static_cast<std::int32_t>(field->y * 2);
    EXPECT_EQ(frame.pixel(left - 1, top + 1), 0u);
    EXPECT_EQ(frame.pixel(left, top), 0x440000FFu);
    // Counts by the red byte. The background's red is 0x44, below the limit of 0x80, so only glyph
    // pixels are counted.
    int lit = 0;
    for (std::int32_t y = top; y < top + static_cast<std::int32_t>(field->height * 2); ++y)
        for (std::int32_t x = left; x < left + 200; ++x)
            lit += (frame.pixel(x, y) >> 24) > 0x80;
    EXPECT_GT(lit, 50) << "no glyph pixels: is a system font installed?";
}

TEST(NativeOverlayTest, ImagesAreBlendedOver)
{
    NativeOverlay overlay;
    auto image = std::make_shared<NativeImage>();
    image->pixels = PixelBuffer{1, 1, {255, 0, 0, 128}};
    image->x = 2;
    image->y = 1;
    overlay.addImage(image);
    PixelBuffer frame{4, 4, std::vector<std::uint8_t>(64, 0)};
    // Makes the frame opaque black, so the blend has a solid backdrop and the result keeps full
    // alpha.
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
        frame.rgba[i + 3] = 255;
    overlay.composite(frame);
    // Red 255 at alpha 128 over black gives 255 * 128 / 255 = 128 = 0x80. The neighbour at x = 1
    // stays black.
    EXPECT_EQ(frame.pixel(2, 1), 0x800000FFu);
    EXPECT_EQ(frame.pixel(1, 1), 0x000000FFu);
}

} // namespace
} // namespace kv::platform
