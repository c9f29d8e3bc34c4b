#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GlesContext.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/image/BitmapData.h"
#include "platform/overlay/NativeClip.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/overlay/NativeSprite.h"
#include "platform/stage/NativeStage.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/core/SceneGraph.h"
#include "scene/core/UnchangedFrameSkipper.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"

namespace kv::scene {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;

// A root instance on headless Mesa with unchanged frames left out; the device is recorded, so presents count.
struct SkippingScene {
    explicit SkippingScene(SceneSettings settings = {.skipUnchangedFrames = true})
    {
        graph = std::make_unique<SceneGraph>(RootClass{"Root", [] { return std::make_shared<Sprite>(); }}, &native,
                                             nullptr, "auto", base::Value("baselineConstrained"), settings);
        loop.poll();
        graph->start();
        quad->setX(4);
        graph->stage()->addChild(quad);
    }

    platform::RecordingGpuContext& device()
    {
        return dynamic_cast<platform::RecordingGpuContext&>(*graph->deviceContext());
    }
    // Frames the device presented over `frames` frames of the loop.
    std::int64_t presentsOver(int frames)
    {
        const std::int64_t before = device().counters().presents;
        for (int i = 0; i < frames; ++i) {
            loop.advance(16);
            native.enterFrame();
        }
        return device().counters().presents - before;
    }
    platform::PixelBuffer shown() { return graph->context()->readBackBuffer(); }

    platform::ManualLoop loop;
    platform::NativeStage native{loop, kWidth, kHeight, 0x000000, [](const std::string&, const std::string&) {
                                     platform::NativeSurface::Answer answer;
                                     answer.context = std::make_unique<platform::RecordingGpuContext>(
                                         platform::GlesContext::createHeadless(kWidth, kHeight, nullptr));
                                     return answer;
                                 }};
    std::unique_ptr<SceneGraph> graph;
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(8, 8, 0xFF0000);
};

TEST(UnchangedFrameSkipper, AnIdleSceneIsDrawnOnceAndStaysOnScreen)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    SkippingScene scene;
    ASSERT_NE(scene.graph->frameSkipper(), nullptr);
    // The first frame makes the batches' buffers, so the second differs from it.
    EXPECT_EQ(scene.presentsOver(2), 2);
    const platform::PixelBuffer drawn = scene.shown();
    EXPECT_EQ(drawn.pixel(6, 4), 0xFF0000FFu);
    // Twenty idle frames: the device draws nothing, and what it shows is the frame drawn last.
    EXPECT_EQ(scene.presentsOver(20), 0);
    EXPECT_FALSE(scene.graph->frameSkipper()->lastFrameDrawn());
    EXPECT_EQ(scene.shown().rgba, drawn.rgba);
    // A window uncovered while nothing changes is painted again within the frames left out in a row.
    const int limit = scene.graph->frameSkipper()->maxFramesLeftOut();
    EXPECT_EQ(scene.presentsOver(limit + 1), 1);
    EXPECT_EQ(scene.shown().rgba, drawn.rgba);
}

TEST(UnchangedFrameSkipper, EveryKindOfChangeIsDrawn)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    struct Case {
        const char* name;
        std::function<void(SkippingScene&)> change;
        int x; // where the change shows
        std::uint32_t pixel;
    };
    const std::vector<Case> cases{
        {"moved", [](SkippingScene& s) { s.quad->setX(40); }, 44, 0xFF0000FFu},
        {"recoloured", [](SkippingScene& s) { s.quad->setColor(0x00FF00); }, 6, 0x00FF00FFu},
        {"hidden", [](SkippingScene& s) { s.quad->setVisible(false); }, 6, 0x000000FFu},
        {"faded", [](SkippingScene& s) { s.quad->setAlpha(0); }, 6, 0x000000FFu},
        {"added",
         [](SkippingScene& s) {
             auto other = std::make_shared<Quad>(8, 8, 0x0000FF);
             other->setX(20);
             s.graph->stage()->addChild(other);
         },
         24, 0x0000FFFFu},
        {"stage colour", [](SkippingScene& s) { s.graph->stage()->setColor(0x808080); }, 30, 0x808080FFu},
    };
    for (const Case& c : cases) {
        SkippingScene scene;
        scene.presentsOver(2);
        ASSERT_EQ(scene.presentsOver(3), 0) << c.name;
        c.change(scene);
        EXPECT_EQ(scene.presentsOver(1), 1) << c.name;
        EXPECT_EQ(scene.shown().pixel(c.x, 4), c.pixel) << c.name;
        EXPECT_EQ(scene.presentsOver(3), 0) << c.name << ": idle again after the change";
    }
}

TEST(UnchangedFrameSkipper, NewPixelsInTheSameTextureAreDrawn)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    SkippingScene scene;
    platform::BitmapData red(8, 8, false, 0xFFFF0000);
    auto texture = std::dynamic_pointer_cast<ConcreteTexture>(
        Texture::fromBitmapData(std::make_shared<platform::BitmapData>(red), false));
    ASSERT_NE(texture, nullptr);
    auto image = std::make_shared<Image>(texture);
    image->setX(30);
    scene.graph->stage()->addChild(image);
    scene.presentsOver(2);
    EXPECT_EQ(scene.shown().pixel(33, 4), 0xFF0000FFu);
    // The same texture, the same quad, new pixels: the words drawn are the same, the picture is not.
    texture->uploadBitmapData(platform::BitmapData(8, 8, false, 0xFF00FF00));
    EXPECT_EQ(scene.presentsOver(1), 1);
    EXPECT_EQ(scene.shown().pixel(33, 4), 0x00FF00FFu);
}

TEST(UnchangedFrameSkipper, AnAnimationDrawsEveryFrameUntilItEnds)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    SkippingScene scene;
    scene.presentsOver(1);
    auto tween = std::make_shared<Tween>(scene.quad, 0.2);
    tween->moveTo(50, 0);
    scene.graph->juggler()->add(tween);
    // 0.2 s at 16 ms a frame: moving for thirteen frames, then still.
    EXPECT_GE(scene.presentsOver(12), 12);
    scene.presentsOver(2);
    EXPECT_EQ(scene.presentsOver(5), 0);
    EXPECT_EQ(scene.shown().pixel(54, 4), 0xFF0000FFu);
}

TEST(UnchangedFrameSkipper, FramesUnderANativeOverlayAreAlwaysDrawn)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    SkippingScene scene;
    platform::NativeOverlay overlay;
    scene.native.addOverlay(&overlay);
    scene.presentsOver(2);
    // The device composites the overlay as it presents; an overlay's change is not in the scene's words.
    overlay.addTextField(std::make_shared<platform::NativeTextField>());
    EXPECT_EQ(scene.presentsOver(3), 3);
    // Emptied: one more frame takes the overlay off the screen, then the scene is idle again.
    overlay.removeAll();
    EXPECT_EQ(scene.presentsOver(4), 1);
    scene.native.removeOverlay(&overlay);
}

TEST(UnchangedFrameSkipper, ANativeLayerSeenOnlyInReadBacksLeavesUnchangedFramesOut)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    SkippingScene scene({.skipUnchangedFrames = true, .nativeLayerOnlyInReadBacks = true});
    platform::NativeOverlay overlay;
    scene.native.addOverlay(&overlay);
    scene.presentsOver(2);
    overlay.addTextField(std::make_shared<platform::NativeTextField>());
    EXPECT_EQ(scene.presentsOver(3), 0);
    scene.native.removeOverlay(&overlay);
}

TEST(UnchangedFrameSkipper, UnderAnOpaqueNativeLayerThatHoldsTheFrameTheStageIsNotDrawn)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    SkippingScene scene;
    platform::NativeOverlay overlay;
    scene.native.addOverlay(&overlay);
    auto cover = std::make_shared<platform::NativeClip>(nullptr, platform::NativeClip::Box{0, 0, kWidth, kHeight});
    cover->setBackground(kWidth, kHeight, 0x000000);
    overlay.root().addChild(cover);
    auto tween = std::make_shared<Tween>(scene.quad, 1.0);
    tween->moveTo(50, 0);
    scene.graph->juggler()->add(tween);
    // The frames go on (the layer changes over them) and the stage's clock with them, but nothing is drawn.
    const auto drawsBefore = scene.device().counters().drawCalls;
    EXPECT_EQ(scene.presentsOver(4), 4);
    EXPECT_EQ(scene.device().counters().drawCalls, drawsBefore);
    cover->setVisible(false);
    scene.presentsOver(1);
    EXPECT_GT(scene.device().counters().drawCalls, drawsBefore);
    EXPECT_GT(scene.quad->x(), 4);
    scene.native.removeOverlay(&overlay);
}

} // namespace
} // namespace kv::scene
