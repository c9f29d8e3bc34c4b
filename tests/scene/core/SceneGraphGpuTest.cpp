#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gpu/GlesContext.h"
#include "platform/image/BitmapData.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/scene/SceneTestSupport.h"

namespace kv::scene {
namespace {

// Mesa's software rasterizer threads of this process (they name themselves "llvmpipe-N").
int rasterizerThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("llvmpipe", 0) == 0)
            ++count;
    }
    return count;
}

// The count stays set for the process (an earlier case may have set it already): a peer context drawn beside
// ours gets the same threads.
TEST(SceneGraphGpuTest, TheHeadlessSoftwareRasterizerRunsFewThreads)
{
    if (const char* set = std::getenv("LP_NUM_THREADS"); set && std::string(set) != "4")
        GTEST_SKIP() << "LP_NUM_THREADS is set: the count is the user's";
    std::string reason;
    auto context = platform::GlesContext::createHeadless(8, 8, &reason);
    KV_GPU_OR_SKIP(context, reason);
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "4");
    if (context->driverInfo().find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "not Mesa's software rasterizer: " << context->driverInfo();
    // Each headless context of the process shares the display's rasterizer, however many are made.
    auto second = platform::GlesContext::createHeadless(16, 16, &reason);
    ASSERT_TRUE(second);
    EXPECT_GT(rasterizerThreads(), 0);
    EXPECT_LE(rasterizerThreads(), 4);
}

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
    // Made at 200 x 100, configured to 32 x 32 and then to the clipped view port: storage made once.
    EXPECT_EQ(dynamic_cast<platform::GlesContext&>(*graph.context()).backBufferAllocations(), 1);
}

TEST(SceneGraphGpuTest, DrawsTheStageIntoAGivenBitmap)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(8, 8, &reason), reason);
    platform::ManualLoop loop;
    platform::NativeStage native(loop, 40, 20, 0x00FF00, [](const std::string&, const std::string&) {
        platform::NativeSurface::Answer answer;
        answer.context = platform::GlesContext::createHeadless(40, 20, nullptr);
        return answer;
    });
    SceneGraph graph(RootClass{"Root", [] { return std::make_shared<Sprite>(); }}, &native);
    loop.poll();
    ASSERT_TRUE(graph.contextValid());
    auto quad = std::make_shared<Quad>(10, 20, 0x0000FF);
    graph.stage()->addChild(quad);

    // A smaller bitmap takes the top-left part; the rest of a larger one is left as it was.
    auto small = std::make_shared<platform::BitmapData>(20, 10, false, 0xFF123456);
    EXPECT_EQ(graph.stage()->drawToBitmapData(small, false), small);
    EXPECT_EQ(small->getPixel32(5, 5), 0xFF0000FFu);
    EXPECT_EQ(small->getPixel32(15, 5), 0xFF00FF00u);
    auto large = std::make_shared<platform::BitmapData>(60, 30, true, 0x80FFFFFF);
    graph.stage()->drawToBitmapData(large, false);
    EXPECT_EQ(large->getPixel32(5, 15), 0xFF0000FFu);
    EXPECT_EQ(large->getPixel32(50, 25), 0x80FFFFFFu);

    auto made = graph.stage()->drawToBitmapData(nullptr, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width(), 40);
    EXPECT_EQ(made->height(), 20);
    EXPECT_EQ(made->getPixel32(5, 5), 0xFF0000FFu);
    EXPECT_EQ(made->getPixel32(30, 5) >> 24, 0u) << "transparent background";
}

} // namespace
} // namespace kv::scene
