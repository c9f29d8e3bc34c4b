#include <gtest/gtest.h>

#include "platform/gpu/GlesContext.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/scene/SceneTestSupport.h"

namespace kv::scene {
namespace {

TEST(SceneGraphGpuTest, DrawsTheStageIntoTheClippedViewPort)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    platform::ManualLoop loop;
    platform::NativeStage native(loop, 200, 100, 0xFF0000, [](const std::string&, const std::string&) {
        platform::NativeSurface::Answer answer;
        answer.context = platform::GlesContext::createHeadless(200, 100, nullptr);
        return answer;
    });
    // Half the stage hangs off the left edge: only its right half (the blue quad) is drawn.
    Rectangle viewPort{-100, 0, 200, 100};
    SceneGraph graph(RootClass{"Root", [] { return std::make_shared<Sprite>(); }}, &native, &viewPort);
    loop.poll();
    ASSERT_TRUE(graph.contextValid());
    auto quad = std::make_shared<Quad>(100, 100, 0x0000FF);
    quad->setX(100);
    graph.stage()->addChild(quad);
    graph.start();
    loop.advance(16);
    native.enterFrame();
    const platform::PixelBuffer frame = graph.context()->readBackBuffer();
    ASSERT_EQ(frame.width, 100);
    EXPECT_EQ(frame.pixel(10, 50), 0x0000FFFFu);
    EXPECT_EQ(frame.pixel(90, 50), 0x0000FFFFu);
    graph.stage()->removeChild(quad.get());
    native.enterFrame();
    EXPECT_EQ(graph.context()->readBackBuffer().pixel(50, 50), 0xFF0000FFu); // the stage colour
}

} // namespace
} // namespace kv::scene
