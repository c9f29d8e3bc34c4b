// Headless pixel tests on Mesa: scenes rendered into the back buffer, read back and probed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <vector>

#include "scene/core/RenderSupport.h"
#include "scene/display/BlendMode.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/scene/TestScene.h"
#include "tests/support/TestSupport.h"

using namespace kv::scene;
using kv::platform::PixelBuffer;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 64;

using kv::test::pixelNear;

// A 2×2 texture: red, green / blue, white (straight alpha, opaque).
std::shared_ptr<ConcreteTexture> checkerTexture()
{
    // Four bytes per texel in R, G, B, A order, row by row from the top: (0,0) red, (1,0) green,
    // (0,1) blue, (1,1) white. Four different colours let a probe tell a flipped or swapped axis
    // from a correct one.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return ConcreteTexture::fromPixels(2, 2, pixels);
}

// gtest builds a new fixture for each test, so no stage or GPU state carries over. Objects take
// colours as 0xRRGGBB, while read-back pixels are compared as 0xRRGGBBAA, hence the trailing FF of
// an opaque result.
class PixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip or fatal failure raised in SetUp keeps gtest from running the test body, so the
        // tests can use gpu and stage without checking them.
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        stage = std::make_shared<Stage>(kWidth, kHeight, 0x000000);
    }
    PixelBuffer draw(bool transparent = false) { return stage->drawToBitmapData(transparent); }

    // Declared before stage because members are destroyed in reverse order: the stage releases its
    // reference while the GPU scene still exists.
    kv::test::GpuScene gpu;
    std::shared_ptr<Stage> stage;
};

} // namespace

TEST_F(PixelTest, ColouredQuad)
{
    auto quad = std::make_shared<Quad>(20, 10, 0xFF8000);
    quad->setX(10);
    quad->setY(20);
    stage->addChild(quad);
    const PixelBuffer pixels = draw();
    ASSERT_EQ(pixels.width, kWidth);
    EXPECT_TRUE(pixelNear(pixels, 10, 20, 0xFF8000FF));
    // The quad starts at (10, 20) and is 20×10, so it covers x 10 to 29 and y 20 to 29. This is
    // its last pixel; the next probes sit just past each edge, where an off-by-one would show.
    EXPECT_TRUE(pixelNear(pixels, 29, 29, 0xFF8000FF));
    EXPECT_TRUE(pixelNear(pixels, 30, 20, 0x000000FF));
    EXPECT_TRUE(pixelNear(pixels, 10, 30, 0x000000FF));
    EXPECT_TRUE(pixelNear(pixels, 9, 19, 0x000000FF));
}

TEST_F(PixelTest, HalfTransparentQuadBlendsOverBackground)
{
    stage->setColor(0x0000FF);
    auto quad = std::make_shared<Quad>(kWidth, kHeight, 0xFF0000);
    quad->setAlpha(0.5);
    stage->addChild(quad);
    // Half of 0xFF is 127.5, so the red source and the blue background each contribute about 0x80.
    EXPECT_TRUE(pixelNear(draw(), 5, 5, 0x800080FF));
}

TEST_F(PixelTest, TexturedImageShowsItsTexels)
{
    auto image = std::make_shared<Image>(checkerTexture());
    // Linear filtering would mix neighbours: the centre of pixel 20 lies 20.5 / 16 = 1.28 texels
    // in, between the red centre at 0.5 and the green one at 1.5.
    image->setSmoothing("none");
    image->setScaleX(16);
    image->setScaleY(16);
    stage->addChild(image);
    const PixelBuffer pixels = draw();
    EXPECT_TRUE(pixelNear(pixels, 4, 4, 0xFF0000FF));
    EXPECT_TRUE(pixelNear(pixels, 20, 4, 0x00FF00FF));
    EXPECT_TRUE(pixelNear(pixels, 4, 20, 0x0000FFFF));
    EXPECT_TRUE(pixelNear(pixels, 20, 20, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(pixels, 40, 40, 0x000000FF));
}

TEST_F(PixelTest, SubTextureAndTintedImage)
{
    auto atlas = checkerTexture();
    // Selects the single texel at (1, 1). A red or blue texel under the same green tint would come
    // out black.
    const Rectangle region{1, 1, 1, 1};
    auto image = std::make_shared<Image>(Texture::fromTexture(atlas, &region));
    image->setSmoothing("none");
    image->setColor(0x00FF00);
    image->setScaleX(10);
    image->setScaleY(10);
    stage->addChild(image);
    // The white texel of the region times the green tint.
    EXPECT_TRUE(pixelNear(draw(), 5, 5, 0x00FF00FF));
}

TEST_F(PixelTest, EachFrameShowsOnlyItsOwnQuads)
{
    // The batch buffer is refilled with fewer quads each frame; what the earlier frames left behind must not show.
    std::vector<std::shared_ptr<Quad>> quads;
    for (int i = 0; i < 3; ++i) {
        auto quad = std::make_shared<Quad>(8, 8, 0xFF0000);
        // Left edges fall at 8, 24 and 40, so the probes at x = 12, 28 and 44 each hit the middle
        // of one quad.
        quad->setX(8 + i * 16);
        quad->setY(8);
        stage->addChild(quad);
        // The vector keeps its own references, so the quads can still be recoloured and removed by
        // pointer in the later frames.
        quads.push_back(quad);
    }
    PixelBuffer pixels = draw();
    EXPECT_TRUE(pixelNear(pixels, 44, 12, 0xFF0000FF));
    stage->removeChild(quads[2].get());
    quads[1]->setColor(0x00FF00);
    pixels = draw();
    EXPECT_TRUE(pixelNear(pixels, 12, 12, 0xFF0000FF));
    EXPECT_TRUE(pixelNear(pixels, 28, 12, 0x00FF00FF));
    EXPECT_TRUE(pixelNear(pixels, 44, 12, 0x000000FF));
    stage->removeChild(quads[1].get());
    pixels = draw();
    EXPECT_TRUE(pixelNear(pixels, 12, 12, 0xFF0000FF));
    EXPECT_TRUE(pixelNear(pixels, 28, 12, 0x000000FF));
}

// The batches keep their grown capacity and buffers from frame to frame: after a frame of many quads, a frame
// of a few draws those few and nothing of what the larger one left in the buffers.
TEST_F(PixelTest, ABatchReusedAfterALargerFrameDrawsTheSame)
{
    auto white = ConcreteTexture::fromPixels(1, 1, std::vector<std::uint8_t>(4, 255));
    // Both makers return an 8×8 object of the given colour, one untextured and one a tinted white
    // texel, so the loop runs the same checks on plain and textured batches.
    const std::function<std::shared_ptr<DisplayObject>(std::uint32_t)> makers[] = {
        [](std::uint32_t color) -> std::shared_ptr<DisplayObject> { return std::make_shared<Quad>(8, 8, color); },
        [&white](std::uint32_t color) -> std::shared_ptr<DisplayObject> {
            auto image = std::make_shared<Image>(white);
            image->setScaleX(8);
            image->setScaleY(8);
            image->setColor(color);
            return image;
        },
    };
    for (const auto& make : makers) {
        // 64 quads of 4×4 over the whole stage, then two of 8×8.
        stage->removeChildren();
        for (int i = 0; i < 64; ++i) {
            auto object = make(0xFF0000);
            // Halves the current scale instead of setting 0.5, since the makers start from
            // different scales: the quad goes from 1 to 0.5 and the image from 8 to 4, both ending
            // at 4×4.
            object->setScaleX(object->scaleX() / 2);
            object->setScaleY(object->scaleY() / 2);
            // Column and row in an 8×8 grid of 8-pixel cells. The last object, i = 63, lands at
            // (56, 56) and covers up to 59, so the probe at (57, 57) shows that the whole batch
            // was drawn.
            object->setX((i % 8) * 8);
            object->setY((i / 8) * 8);
            stage->addChild(object);
        }
        ASSERT_TRUE(pixelNear(draw(), 57, 57, 0xFF0000FF));
        stage->removeChildren();
        auto green = make(0x00FF00);
        auto blue = make(0x0000FF);
        blue->setX(40);
        blue->setY(48);
        stage->addChild(green);
        stage->addChild(blue);
        const PixelBuffer pixels = draw();
        int lit = 0;
        // Counts over the whole frame with an exact comparison, so a leftover quad is caught
        // wherever it lies, not just at a probed spot.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                lit += pixels.pixel(x, y) != 0x000000FFu;
        EXPECT_EQ(lit, 2 * 8 * 8);
        EXPECT_TRUE(pixelNear(pixels, 4, 4, 0x00FF00FF));
        EXPECT_TRUE(pixelNear(pixels, 44, 52, 0x0000FFFF));
    }
}

TEST_F(PixelTest, NestedTransformedSprites)
{
    auto outer = std::make_shared<Sprite>();
    outer->setX(32);
    outer->setY(32);
    // Radians, with y pointing down: (x, y) turns into (−y, x). The far corner (16, 8) becomes
    // (−8, 16), which is (24, 48) on the stage, so the quad fills x 24 to 31 and y 32 to 47.
    outer->setRotation(std::numbers::pi / 2);
    auto inner = std::make_shared<Sprite>();
    inner->setScaleX(2);
    inner->setScaleY(2);
    auto quad = std::make_shared<Quad>(8, 4, 0x00FF00);
    inner->addChild(quad);
    outer->addChild(inner);
    stage->addChild(outer);
    // The quad spans 16×8 before the quarter turn, so 8 wide and 16 down to the left of (32, 32) after it.
    const PixelBuffer pixels = draw();
    EXPECT_TRUE(pixelNear(pixels, 28, 40, 0x00FF00FF));
    EXPECT_TRUE(pixelNear(pixels, 36, 40, 0x000000FF));
    EXPECT_TRUE(pixelNear(pixels, 28, 50, 0x000000FF));
}

TEST_F(PixelTest, ClipRectangleCutsTheSprite)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(std::make_shared<Quad>(kWidth, kHeight, 0xFFFFFF));
    // Position and size, not two corners: pixels 8 to 23 stay visible on both axes, and 24 is the
    // first one cut.
    const Rectangle clip{8, 8, 16, 16};
    sprite->setClipRect(&clip);
    stage->addChild(sprite);
    const PixelBuffer pixels = draw();
    EXPECT_TRUE(pixelNear(pixels, 8, 8, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(pixels, 23, 23, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(pixels, 24, 24, 0x000000FF));
    EXPECT_TRUE(pixelNear(pixels, 7, 12, 0x000000FF));
}

TEST_F(PixelTest, FullyClippedContentDrawsNothingEvenAtTheOrigin)
{
    RenderSupport support;
    support.setOrthographicProjection(0, 0, kWidth, kHeight);
    support.clear(0x000000, 1.0);
    support.pushClipRect(Rectangle{0, 0, 10, 10});
    // Shares no pixel with the clip already pushed, so the intersection is empty. That must mean
    // drawing nothing, not drawing without a clip.
    support.pushClipRect(Rectangle{20, 20, 5, 5});
    Quad quad(kWidth, kHeight, 0xFFFFFF);
    support.batchQuad(quad, 1.0);
    // Finished while both clips are still pushed, so that the batched quad is drawn under them.
    support.finishQuadBatch();
    support.popClipRect();
    support.popClipRect();
    EXPECT_TRUE(pixelNear(gpu.context->readBackBuffer(), 0, 0, 0x000000FF));
}

TEST_F(PixelTest, EveryBlendMode)
{
    // Destination: opaque grey (0x80); source: red quad at alpha 0.5 (premultiplied: 0.5, 0, 0, 0.5).
    struct Case {
        std::string_view mode;
        std::uint32_t expected;
    };
    // Expected values are premultiplied. For normal, red is 0.5 + 0.5 · 0.5 = 0.75 (0xC0), and
    // green and blue are 0.5 · 0.5 = 0.25 (0x40). For add, alpha reaches 1.5 and clamps to 0xFF.
    // For below, the opaque destination cancels the source entirely.
    const Case cases[] = {
        {"normal", 0xC04040FF}, // src + dst·(1 − αs)
        {"none", 0x80000080}, // src
        {"add", 0xFF8080FF}, // src + dst
        {"multiply", 0x804040FF}, // src·dst + dst·(1 − αs)
        {"screen", 0xC08080FF}, // src + dst·(1 − src)
        {"erase", 0x40404080}, // dst·(1 − αs)
        {"below", 0x808080FF}, // src·(1 − αd) + dst·αd
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode));
        stage->removeChildren();
        stage->setColor(0x808080);
        auto quad = std::make_shared<Quad>(kWidth, kHeight, 0xFF0000);
        quad->setAlpha(0.5);
        quad->setBlendMode(c.mode);
        stage->addChild(quad);
        EXPECT_TRUE(pixelNear(draw(), 10, 10, c.expected));
    }
}

TEST_F(PixelTest, ContextLossIsRepairedOnContextCreated)
{
    // On only while the texture is made. The later restore has to work although the setting is off
    // again by then.
    RenderHost::current()->setHandleLostContext(true);
    auto image = std::make_shared<Image>(checkerTexture());
    RenderHost::current()->setHandleLostContext(false);
    image->setSmoothing("none");
    image->setScaleX(16);
    image->setScaleY(16);
    stage->addChild(image);
    EXPECT_TRUE(pixelNear(draw(), 4, 4, 0xFF0000FF));

    gpu.context->loseContext();
    gpu.context->restoreContext();
    gpu.host->contextCreated();
    // Zeroed after the repair, so the counts below cover just the next draw: one image, one draw
    // call, and no handle from the lost context.
    gpu.context->resetCounters();
    EXPECT_TRUE(pixelNear(draw(), 20, 20, 0xFFFFFFFF));
    EXPECT_EQ(gpu.context->counters().staleHandleUses, 0);
    EXPECT_EQ(gpu.context->counters().drawCalls, 1);
}

TEST_F(PixelTest, FlattenedSpriteShowsItsCompiledState)
{
    auto sprite = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(10, 10, 0xFFFFFF);
    sprite->addChild(quad);
    stage->addChild(sprite);
    sprite->flatten();
    EXPECT_TRUE(pixelNear(draw(), 5, 5, 0xFFFFFFFF));
    // Moving the child of a flattened sprite must not show until flatten() is called again, which
    // rebuilds the compiled state from the current children.
    quad->setX(30);
    EXPECT_TRUE(pixelNear(draw(), 5, 5, 0xFFFFFFFF));
    sprite->flatten();
    PixelBuffer pixels = draw();
    EXPECT_TRUE(pixelNear(pixels, 5, 5, 0x000000FF));
    EXPECT_TRUE(pixelNear(pixels, 35, 5, 0xFFFFFFFF));
    sprite->unflatten();
    // After unflatten() the children are drawn live, so this move shows without another flatten().
    quad->setX(0);
    EXPECT_TRUE(pixelNear(draw(), 5, 5, 0xFFFFFFFF));
}

TEST(Screenshot, TestSceneIsWrittenAndRepeatable)
{
    kv::test::GpuScene probe;
    KV_OPEN_GPU_OR_SKIP(probe, 8, 8);
    // The small scene only decides whether to skip; it is closed so that it is not open during the
    // renders below.
    probe.close();
    kv::test::TempDir dir;
    std::string error;
    ASSERT_TRUE(renderTestSceneToPng(dir.path() / "a.png", 160, 120, &error)) << error;
    ASSERT_TRUE(renderTestSceneToPng(dir.path() / "b.png", 160, 120, &error)) << error;
    const auto size = std::filesystem::file_size(dir.path() / "a.png");
    // Guards the comparison below, which two empty files would also pass.
    EXPECT_GT(size, 200u);
    std::ifstream a(dir.path() / "a.png", std::ios::binary), b(dir.path() / "b.png", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. Equal bytes
    // require both the pixels and the PNG encoding to be repeatable.
    const std::string bytesA((std::istreambuf_iterator<char>(a)), {}), bytesB((std::istreambuf_iterator<char>(b)), {});
    EXPECT_EQ(bytesA, bytesB);
}
