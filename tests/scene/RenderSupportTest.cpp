// Render support and quad batching on the recording backend: draw calls, state changes and scissors counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>

#include "base/Errors.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/scene/TestScene.h"
#include "tests/support/TestSupport.h"

using namespace kv::scene;
using kv::platform::ScissorRect;

namespace {

// Draws into a recording scene and reads the results from its counters. These add up over a whole
// test unless it resets them, whereas a support's drawCount starts again with each frame.
class RenderSupportTest : public ::testing::Test {
protected:
    // Makes an opaque white square through the current context, so unlike an invented handle it
    // can also serve as a render target.
    std::shared_ptr<ConcreteTexture> texture(int size = 64)
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
        return ConcreteTexture::fromPixels(size, size, pixels);
    }
    // One frame as the root instance draws it.
    void renderFrame(RenderSupport& support, DisplayObject& stage)
    {
        // The order matters: nextFrame starts the batches and the draw count over, and the target
        // is set ahead of the projection and the clear that apply to it. The closing
        // finishQuadBatch draws the last batch, which no further state change would push out.
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, 800, 600);
        support.clear(0, 1.0);
        stage.render(support, 1.0);
        support.finishQuadBatch();
    }
    const kv::platform::GpuCounters& counters() const { return scene.context.counters(); }

    kv::test::RecordingScene scene;
};

} // namespace

TEST_F(RenderSupportTest, AutoBlendModeKeepsTheCurrentOne)
{
    RenderSupport support;
    EXPECT_EQ(support.blendMode(), "normal");
    support.setBlendMode("auto");
    EXPECT_EQ(support.blendMode(), "normal");
    support.setBlendMode("add");
    // "auto" must keep the mode set last, not fall back to the initial "normal".
    support.setBlendMode("auto");
    EXPECT_EQ(support.blendMode(), "add");
}

TEST_F(RenderSupportTest, AtlasImagesShareADrawAndQuadsDoNot)
{
    auto atlas = texture();
    const Rectangle left{0, 0, 32, 64}, right{32, 0, 32, 64};
    Image a(Texture::fromTexture(atlas, &left));
    Image b(Texture::fromTexture(atlas, &right));
    Quad plain(10, 10);
    RenderSupport support;
    // Both halves belong to one root texture. Batches compare that root and not the sub-texture,
    // so the two images fit into one draw.
    support.batchQuad(a, 1.0, a.texture(), a.smoothing());
    support.batchQuad(b, 1.0, b.texture(), b.smoothing());
    support.finishQuadBatch();
    EXPECT_EQ(support.drawCount(), 1);
    support.batchQuad(a, 1.0, a.texture(), a.smoothing());
    // A quad without a texture cannot join the image's batch, so this call draws the image first.
    // That makes two more draws, three in all.
    support.batchQuad(plain, 1.0);
    support.finishQuadBatch();
    // Finishing again with nothing gathered must not count as a draw.
    support.finishQuadBatch();
    EXPECT_EQ(support.drawCount(), 3);
    EXPECT_EQ(counters().drawCalls, 3);
}

TEST_F(RenderSupportTest, TrimKeepsWhatTheWindowUsed)
{
    // A window whose first frame draws `batches`, then frames drawing `used` and, once, `peak`.
    struct Case {
        int batches;
        int used;
        int peak;
        std::size_t left;
    };
    // The rows sit around the trim rule. The first has 20 batches against 6 needed and shrinks;
    // the second has fewer than 16 and is left alone; the third needs 9, and 16 is not more than
    // twice that; in the last a single frame with 9 draws raises the need to 10, and 20 is not
    // more than 20.
    const Case cases[] = {{20, 5, 0, 20}, {15, 2, 0, 15}, {16, 8, 0, 16}, {20, 5, 9, 20}};
    // Each finish closes a batch and opens the next, so n finishes need n + 1 batches. This is why
    // the first frame below asks for one less than the number it wants.
    const auto draw = [](RenderSupport& support, int finishes) {
        Quad quad(1, 1);
        for (int i = 0; i < finishes; ++i) {
            support.batchQuad(quad, 1.0);
            support.finishQuadBatch();
        }
        support.nextFrame();
    };
    for (const Case& c : cases) {
        RenderSupport support;
        draw(support, c.batches - 1);
        ASSERT_EQ(support.numQuadBatches(), static_cast<std::size_t>(c.batches));
        // The window that saw the big frame keeps its batches, whatever the frames after it drew.
        for (int frame = 1; frame < RenderSupport::TRIM_WINDOW_FRAMES; ++frame)
            draw(support, c.used);
        EXPECT_EQ(support.numQuadBatches(), c.left) << c.batches << " batches, " << c.used << " used";
        // The next window drops what none of its frames used.
        for (int frame = 0; frame < RenderSupport::TRIM_WINDOW_FRAMES; ++frame)
            draw(support, frame == 7 ? c.peak : c.used);
        // The one extra is the open batch that follows the last finish.
        const auto most = static_cast<std::size_t>(std::max(c.used, c.peak) + 1);
        const bool trims = c.batches >= 16 && static_cast<std::size_t>(c.batches) > 2 * most;
        EXPECT_EQ(support.numQuadBatches(), trims ? most : static_cast<std::size_t>(c.batches))
            << c.batches << " batches, " << c.used << " used, " << c.peak << " at the peak";
    }
}

TEST_F(RenderSupportTest, ScissorFollowsProjectionAndTarget)
{
    // A back buffer twice as large as the projection, so clip rectangles given in scene units
    // double when they become pixels: x = 10 turns into 20 and a width of 100 into 200.
    scene.context.configureBackBuffer(800, 600, 0);
    RenderSupport support;
    support.setOrthographicProjection(0, 0, 400, 300);
    support.pushClipRect({10, 20, 100, 50});
    EXPECT_EQ(scene.context.scissor(), (ScissorRect{20, 40, 200, 100}));
    // Lies outside the clip already in force, which ends at x = 110 and y = 70. An empty
    // intersection has to set an empty scissor; having none at all would let everything through.
    const Rectangle& empty = support.pushClipRect({300, 200, 10, 10});
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(scene.context.scissor(), (ScissorRect{0, 0, 0, 0}));
    support.popClipRect();
    EXPECT_EQ(scene.context.scissor(), (ScissorRect{20, 40, 200, 100}));
    support.popClipRect();
    EXPECT_FALSE(scene.context.scissor().has_value());
    // One pop more than there were pushes is harmless and leaves the scissor off.
    support.popClipRect();
    EXPECT_FALSE(scene.context.scissor().has_value());

    auto target = texture(128);
    support.setRenderTarget(target.get());
    support.setOrthographicProjection(0, 0, 128, 128);
    // Cut to the 128 x 128 target: x from -10 to 40 leaves 0 to 40, and y from 100 to 150 leaves
    // 100 to 128.
    support.pushClipRect({-10, 100, 50, 50});
    EXPECT_EQ(scene.context.scissor(), (ScissorRect{0, 100, 40, 28}));
    EXPECT_EQ(scene.context.renderTarget(), target->base());
    support.popClipRect();
    support.setRenderTarget(nullptr);
    EXPECT_FALSE(scene.context.renderTarget());
}

TEST_F(RenderSupportTest, BatchOfBatchesSplitsPastTheLimit)
{
    Quad quad(1, 1);
    QuadBatch big;
    for (int i = 0; i < 10000; ++i)
        big.addQuad(quad);
    big.setBatchable(true);
    RenderSupport support;
    // The first 10000 quads fit. The second lot would bring the batch to 20000, past the limit, so
    // the first is drawn and the second starts a new batch.
    support.batchQuadBatch(big, 1.0);
    support.batchQuadBatch(big, 1.0);
    support.finishQuadBatch();
    EXPECT_EQ(support.drawCount(), 2);
}

TEST_F(RenderSupportTest, TextureLookupFlags)
{
    // "bgra" adds no format entry, while the compressed formats appear as dxt1 and dxt5. Without
    // mip maps the last entry is mipnone whatever the smoothing; with them only "trilinear" gives
    // miplinear.
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("bgra", false), "<2d,clamp,linear,mipnone>");
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("compressed", true, true, "trilinear"),
              "<2d,repeat,dxt1,linear,miplinear>");
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("bgra", true, false, "none"), "<2d,clamp,nearest,mipnearest>");
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("compressedAlpha", true, false, "bilinear"),
              "<2d,clamp,dxt5,linear,mipnearest>");
    // The way back from text to sampler state. The format entry in the middle must not disturb the
    // reading of the others.
    const auto sampler = RenderSupport::samplerStateFromLookupFlags("<2d,repeat,dxt1,nearest,miplinear>");
    EXPECT_EQ(sampler.wrap, kv::platform::TextureWrap::Repeat);
    EXPECT_EQ(sampler.filter, kv::platform::TextureFilter::Nearest);
    EXPECT_EQ(sampler.mipFilter, kv::platform::MipFilter::Linear);
}

TEST_F(RenderSupportTest, NoContextMeansMissingContextError)
{
    // The host stays current but has no context, which is a different case from a lost one:
    // drawing through a lost context is quietly skipped, this one throws.
    scene.host.setContext(nullptr);
    try {
        RenderSupport::assembleShaders("x", "y");
        FAIL();
    } catch (const kv::base::MissingContextError& e) {
        EXPECT_STREQ(e.what(), "SceneGraph context is missing");
    }
    QuadBatch batch;
    Quad quad(1, 1);
    batch.addQuad(quad);
    EXPECT_THROW(batch.renderCustom(Matrix{}), kv::base::MissingContextError);
    // The failed draw must not mark the vertices as uploaded, or a later draw would leave these
    // quads out.
    EXPECT_TRUE(batch.syncRequired());
}

TEST_F(RenderSupportTest, ThousandImagesOfOneTextureInNestedSpritesDrawOnce)
{
    auto atlas = texture();
    auto stage = std::make_shared<Stage>(800, 600);
    for (int s = 0; s < 10; ++s) {
        auto outer = std::make_shared<Sprite>();
        outer->setX(s * 10);
        auto inner = std::make_shared<Sprite>();
        inner->setRotation(0.1 * s);
        outer->addChild(inner);
        stage->addChild(outer);
        for (int i = 0; i < 100; ++i) {
            // Eight strips, each 8 wide, side by side across the 64 pixel atlas. Image 13, for
            // example, takes strip 5, which starts at 40.
            const Rectangle region{static_cast<double>(i % 8) * 8, 0, 8, 8};
            auto image = std::make_shared<Image>(Texture::fromTexture(atlas, &region));
            image->setX(i);
            inner->addChild(image);
        }
    }
    RenderSupport support;
    // A first frame to create the programs and buffers; the counters are then reset so that only
    // the steady state is measured.
    renderFrame(support, *stage);
    scene.context.resetCounters();
    renderFrame(support, *stage);
    EXPECT_EQ(counters().drawCalls, 1);
    EXPECT_EQ(support.drawCount(), 1);
    // Ten sprites with 100 images make 1000 quads of two triangles each. Different positions and
    // rotations do not split the batch, since they are worked into the vertices.
    EXPECT_EQ(counters().triangles, 2000);
    EXPECT_EQ(counters().programsCreated, 0);
}

TEST_F(RenderSupportTest, AlternatingTexturesDrawOncePerChange)
{
    auto first = texture();
    auto second = texture();
    auto stage = std::make_shared<Stage>(800, 600);
    for (int i = 0; i < 10; ++i)
        stage->addChild(std::make_shared<Image>(i % 2 ? second : first));
    // The loop ends on the second texture, so this one is a change as well and there are eleven
    // runs of one image each.
    stage->addChild(std::make_shared<Image>(first));
    RenderSupport support;
    renderFrame(support, *stage);
    EXPECT_EQ(counters().drawCalls, 11);

    // Runs of one texture share their draw.
    stage->sortChildren([&](DisplayObject& l, DisplayObject& r) {
        // Maps the two textures to 0 and 1; the difference of two keys is negative, zero or
        // positive as a comparison needs. Six images of the first texture then come before five of
        // the second, which makes two draws.
        auto key = [&](DisplayObject& o) { return static_cast<Image&>(o).texture() == first ? 0.0 : 1.0; };
        return key(l) - key(r);
    });
    scene.context.resetCounters();
    renderFrame(support, *stage);
    EXPECT_EQ(counters().drawCalls, 2);
}

TEST_F(RenderSupportTest, ClipOutsideTheClipInForceDrawsNothing)
{
    auto stage = std::make_shared<Stage>(800, 600);
    auto outer = std::make_shared<Sprite>();
    const Rectangle outerClip{0, 0, 100, 100};
    outer->setClipRect(&outerClip);
    auto inner = std::make_shared<Sprite>();
    const Rectangle innerClip{200, 200, 10, 10};
    inner->setClipRect(&innerClip);
    // Large enough to cover both clips, so it is the empty overlap that stops the drawing and not
    // the quad's position.
    inner->addChild(std::make_shared<Quad>(800, 600));
    outer->addChild(inner);
    stage->addChild(outer);
    RenderSupport support;
    renderFrame(support, *stage);
    EXPECT_EQ(counters().drawCalls, 0);
}

TEST_F(RenderSupportTest, HiddenChildrenAreSkipped)
{
    auto stage = std::make_shared<Stage>(800, 600);
    // Three separate ways to be invisible: no alpha, no width and the flag. A single draw would
    // mean that one of them is not caught.
    const std::function<void(Quad&)> hide[] = {[](Quad& q) { q.setAlpha(0); }, [](Quad& q) { q.setScaleX(0); },
                                               [](Quad& q) { q.setVisible(false); }};
    for (const auto& h : hide) {
        auto quad = std::make_shared<Quad>(10, 10);
        h(*quad);
        stage->addChild(quad);
    }
    RenderSupport support;
    renderFrame(support, *stage);
    EXPECT_EQ(counters().drawCalls, 0);
}

TEST_F(RenderSupportTest, DrawingWithoutAContextIsReportedNotCrashed)
{
    auto stage = std::make_shared<Stage>(10, 10);
    stage->addChild(std::make_shared<Quad>(5, 5));
    scene.host.setContext(nullptr);
    EXPECT_THROW(stage->drawToBitmapData(), kv::base::MissingContextError);
    kv::test::TempDir dir;
    std::string error;
    // Unlike drawToBitmapData, this catches the exception and reports it as a result and a text.
    // No file may be left behind by the failed attempt.
    EXPECT_FALSE(writeScreenshot(*stage, dir.path() / "x.png", &error));
    EXPECT_EQ(error, "SceneGraph context is missing");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

// Containers work out the turns of two turned children at once, ahead of the second one's drawing; what the
// first one's drawing does to its siblings must still hold.
TEST_F(RenderSupportTest, TurnedChildrenAreDrawnAtTheTurnTheyHaveWhenTheirTurnComes)
{
    // Runs a callback in the middle of its parent's loop over the children, before drawing itself.
    // That is the moment at which siblings can change or vanish.
    class Meddler final : public Sprite {
    public:
        std::function<void()> onRender;
        void render(RenderSupport& support, double parentAlpha) override
        {
            onRender();
            Sprite::render(support, parentAlpha);
        }
    };
    auto stage = std::make_shared<Stage>(800, 600);
    auto meddler = std::make_shared<Meddler>();
    auto turned = std::make_shared<Quad>(10, 10);
    auto removed = std::make_shared<Quad>(10, 10);
    for (const auto& child : std::initializer_list<std::shared_ptr<DisplayObject>>{meddler, turned, removed}) {
        // All three are turned, since the shared calculation applies to neighbours that both have
        // a rotation.
        child->setRotation(0.5);
        stage->addChild(child);
    }
    // Changes the next sibling after its turn of 0.5 may already have been worked out along with
    // this one. The matrix must then match 2.5, so the early result has to be dropped.
    meddler->onRender = [&] { turned->setRotation(2.5); };
    RenderSupport support;
    renderFrame(support, *stage);
    EXPECT_NEAR(turned->transformationMatrix().a, std::cos(2.5), 1e-15);
    EXPECT_NEAR(turned->transformationMatrix().b, std::sin(2.5), 1e-15);

    // The child after the next is gone, and freed, by the time the loop reaches the next.
    turned->setRotation(1.5);
    removed->setRotation(1.0);
    // Gives up the test's own reference. The stage now holds the last one, so removing the child
    // really destroys it while the loop is running.
    removed.reset();
    meddler->onRender = [&] { stage->removeChildren(2); };
    renderFrame(support, *stage);
    EXPECT_EQ(stage->numChildren(), 2);
    // The middle child is still drawn at its own turn of 1.5, although its neighbour at 1.0
    // disappeared after the loop had begun.
    EXPECT_NEAR(turned->transformationMatrix().d, std::cos(1.5), 1e-15);
}
