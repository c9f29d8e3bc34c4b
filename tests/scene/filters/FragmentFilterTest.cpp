// Fragment filters on the recording backend: pass-texture sizes, draw order of the modes, caching, context loss,
// the stacking error and flattening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/filters/BlurFilter.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/filters/FragmentFilterMode.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;

namespace {

// A quad that notes where it was drawn: into a pass texture ("pass") or straight to the back buffer ("screen").
class LoggingQuad : public Quad {
public:
    // Keeps only a reference to the log, so no render may follow once the log is gone; the tests
    // that loop over cases take the quad off the stage before each log ends.
    LoggingQuad(double width, double height, std::vector<std::string>& log)
        : Quad(width, height, 0xFF0000)
        , m_log(log)
    {
    }
    void render(RenderSupport& support, double parentAlpha) override
    {
        // A null render target stands for the back buffer. Each entry is one real drawing of the
        // object, so a log that does not grow shows that the object itself was not drawn.
        m_log.push_back(support.renderTarget() ? "pass" : "screen");
        Quad::render(support, parentAlpha);
    }

private:
    std::vector<std::string>& m_log;
};

// Overrides neither hook.
class HooklessFilter : public FragmentFilter {
public:
    explicit HooklessFilter(std::int32_t numPasses = 1)
        : FragmentFilter(numPasses)
    {
        // Called here and not by the base constructor, because a virtual call made there would not
        // reach a subclass's overrides. With numPasses 0 the base throws first and this line is
        // never reached.
        init();
    }
};

class FragmentFilterTest : public ::testing::Test {
protected:
    void SetUp() override { stage = std::make_shared<Stage>(800, 600); }

    // One frame of the stage, as the root instance draws it.
    void drawFrame()
    {
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, 800, 600);
        stage->render(support, 1.0);
        // Draws the quads still waiting in the batch; without it they would be missing from the
        // draw counts.
        support.finishQuadBatch();
    }

    kv::test::RecordingScene scene;
    std::shared_ptr<Stage> stage;
    RenderSupport support;
};

} // namespace

TEST_F(FragmentFilterTest, PassTextureSizes)
{
    struct Case {
        const char* what;
        bool wholeStage;
        double resolution;
        Rectangle bounds;
        Rectangle boundsPot;
        double nativeSide;
    };
    // Sizes in pixels are rounded up to a power of two, at least 64, then turned back into points.
    // At resolution 0.5, 100 points are 50 pixels, 64 after rounding and 128 points again; 30
    // points also end at 64 pixels.
    const Case cases[] = {
        {"100 x 30 points", false, 1.0, {10, 20, 100, 30}, {10, 20, 128, 64}, 128},
        {"half resolution keeps 64 pixels", false, 0.5, {10, 20, 100, 30}, {10, 20, 128, 128}, 64},
        {"the stage is filtered whole", true, 1.0, {0, 0, 800, 600}, {0, 0, 1024, 1024}, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto quad = std::make_shared<Quad>(100, 30);
        quad->setX(10);
        quad->setY(20);
        stage->addChild(quad);
        ColorMatrixFilter filter;
        filter.setResolution(c.resolution);
        Rectangle bounds;
        Rectangle boundsPot;
        DisplayObject& object = c.wholeStage ? static_cast<DisplayObject&>(*stage) : *quad;
        filter.calculateBounds(object, *stage, c.resolution, true, bounds, boundsPot);
        EXPECT_EQ(bounds, c.bounds);
        EXPECT_EQ(boundsPot, c.boundsPot);

        // The same size must show up in the texture a real frame makes: its width is in points and
        // its native width in pixels, 128 × 0.5 = 64.
        if (!c.wholeStage) {
            quad->setFilter(std::make_shared<ColorMatrixFilter>());
            quad->filter()->setResolution(c.resolution);
            drawFrame();
            const auto& textures = quad->filter()->passTextures();
            ASSERT_EQ(textures.size(), 1u);
            EXPECT_EQ(textures[0]->width(), c.boundsPot.width);
            EXPECT_EQ(textures[0]->height(), c.boundsPot.height);
            EXPECT_EQ(textures[0]->root()->nativeWidth(), c.nativeSide);
        }
        stage->removeChildren();
    }
}

TEST_F(FragmentFilterTest, MarginsGrowTheBoundsAndTheStageIgnoresThem)
{
    auto quad = std::make_shared<Quad>(50, 50);
    quad->setX(100);
    quad->setY(100);
    stage->addChild(quad);
    BlurFilter blur; // margins 4 at resolution 1
    Rectangle bounds;
    Rectangle boundsPot;
    blur.calculateBounds(*quad, *stage, 1.0, true, bounds, boundsPot);
    // 50 + 2 × 4 = 58 on each side, starting 4 before the quad; 64 is the next power of two.
    EXPECT_EQ(bounds, (Rectangle{96, 96, 58, 58}));
    EXPECT_EQ(boundsPot, (Rectangle{96, 96, 64, 64}));

    // Half outside the stage: only the visible part, unless caching.
    quad->setX(-25);
    blur.calculateBounds(*quad, *stage, 1.0, true, bounds, boundsPot);
    // The stage clips before the margins are added: 0 to 25 is visible, grown to −4 to 29, width
    // 33. Clipping last would lose the margin at the stage's edge.
    EXPECT_EQ(bounds, (Rectangle{-4, 96, 33, 58}));
    blur.calculateBounds(*quad, *stage, 1.0, false, bounds, boundsPot);
    EXPECT_EQ(bounds, (Rectangle{-29, 96, 58, 58}));
}

TEST_F(FragmentFilterTest, ConstructionChecks)
{
    try {
        HooklessFilter filter(0);
        FAIL();
    } catch (const kv::base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "At least one pass is required.");
    }
    try {
        // One pass satisfies the base constructor, so this time init() runs into a hook that is
        // not overridden.
        HooklessFilter filter;
        FAIL();
    } catch (const kv::base::Error& e) {
        EXPECT_STREQ(e.what(), "Method has to be implemented in subclass!");
    }
    ColorMatrixFilter filter;
    EXPECT_EQ(filter.numPasses(), 1);
    EXPECT_EQ(filter.resolution(), 1.0);
    EXPECT_EQ(filter.mode(), FragmentFilterMode::REPLACE);
    EXPECT_EQ(filter.marginX(), 0);
    EXPECT_EQ(filter.offsetY(), 0);
    EXPECT_THROW(filter.setResolution(0), kv::base::ArgumentError);
    EXPECT_EQ(filter.resolution(), 1.0);
    EXPECT_TRUE(scene.host.hasProgram(ColorMatrixFilter::PROGRAM_NAME));
}

TEST_F(FragmentFilterTest, ModesDrawInOrder)
{
    struct Case {
        std::string_view mode;
        std::vector<std::string> log;
    };
    // BELOW puts the filter's output under the object, so the object is rendered twice, first into
    // the pass texture. ABOVE turns that round, REPLACE shows the output alone, and a mode that is
    // not known acts as REPLACE.
    const Case cases[] = {
        {FragmentFilterMode::BELOW, {"pass", "screen"}},
        {FragmentFilterMode::REPLACE, {"pass"}},
        {FragmentFilterMode::ABOVE, {"screen", "pass"}},
        {"unknown", {"pass"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::vector<std::string> log;
        auto quad = std::make_shared<LoggingQuad>(40, 40, log);
        stage->addChild(quad);
        auto filter = std::make_shared<BlurFilter>();
        filter->setMode(std::string(c.mode));
        quad->setFilter(filter);
        scene.context.resetCounters();
        drawFrame();
        EXPECT_EQ(log, c.log);
        // The object into texture 0, two passes (the last to the back buffer), and the object itself when shown.
        const auto screens = static_cast<std::int64_t>(std::count(log.begin(), log.end(), "screen"));
        EXPECT_EQ(scene.context.counters().drawCalls, 3 + screens);
        // An empty handle is the back buffer, so the filter has put the target back.
        EXPECT_EQ(scene.context.renderTarget(), kv::platform::TextureHandle{});
        stage->removeChildren();
    }
}

TEST_F(FragmentFilterTest, CacheRunsThePassesOnce)
{
    std::vector<std::string> log;
    auto quad = std::make_shared<LoggingQuad>(40, 40, log);
    // Moved off zero so that stage space and object space differ: the cached quad starts at −4
    // below, not at 26.
    quad->setX(30);
    stage->addChild(quad);
    auto filter = std::make_shared<BlurFilter>();
    quad->setFilter(filter);
    // Merely asks for the cache; the next render runs the passes and fills it.
    filter->cache();
    EXPECT_TRUE(filter->isCached());

    drawFrame();
    EXPECT_EQ(log.size(), 1u);
    ASSERT_TRUE(filter->cachedBatch());
    EXPECT_TRUE(filter->passTextures().empty()) << "released once the cache is filled";
    // The cache sits in the object's space, grown by the margins.
    EXPECT_EQ(filter->cachedBatch()->getQuadBounds(0).x, -filter->marginX());

    scene.context.resetCounters();
    drawFrame();
    drawFrame();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(scene.context.counters().drawCalls, 2) << "one textured quad a frame";
    EXPECT_EQ(scene.context.counters().renderTargetChanges, 0);

    filter->clearCache();
    EXPECT_FALSE(filter->isCached());
    drawFrame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FragmentFilterTest, ContextLossRegistersProgramsAndRebuildsTheCache)
{
    RenderHost::current()->setHandleLostContext(true);
    std::vector<std::string> log;
    auto quad = std::make_shared<LoggingQuad>(40, 40, log);
    stage->addChild(quad);
    auto filter = BlurFilter::createGlow();
    quad->setFilter(filter);
    filter->cache();
    drawFrame();
    ASSERT_EQ(log.size(), 2u); // into the pass texture, then the object over its glow

    scene.context.loseContext();
    scene.context.restoreContext();
    // The host is told only after the context is back, since programs cannot be uploaded to a lost
    // one.
    scene.host.contextCreated();
    EXPECT_TRUE(scene.host.hasProgram(BlurFilter::NORMAL_PROGRAM_NAME));
    EXPECT_TRUE(scene.host.hasProgram(BlurFilter::TINTED_PROGRAM_NAME));
    // The request for a cache outlives the context; its contents do not.
    EXPECT_TRUE(filter->isCached());
    EXPECT_FALSE(filter->cachedBatch()) << "refilled at the next render";

    scene.context.resetCounters();
    drawFrame();
    EXPECT_EQ(log.size(), 4u);
    ASSERT_TRUE(filter->cachedBatch());
    // The first count shows that no handle from the old context was used, the second that new
    // buffers were made.
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
    EXPECT_GT(scene.context.counters().buffersCreated, 0);
    RenderHost::current()->setHandleLostContext(false);
}

TEST_F(FragmentFilterTest, StackingErrorLeavesTheSupportBalanced)
{
    auto quad = std::make_shared<Quad>(40, 40);
    stage->addChild(quad);
    ColorMatrixFilter filter;
    auto target = Texture::empty(64, 64, true, false, true);

    support.nextFrame();
    // Rendering a filter while a target is already set is what gets refused as stacking.
    support.setRenderTarget(target.get());
    support.setOrthographicProjection(0, 0, 64, 64);
    Quad pending(4, 4);
    // Left waiting in the batch on purpose, to see whether the failing filter flushes it.
    support.batchQuad(pending, 1.0);
    Matrix outer;
    outer.translate(5, 6);
    support.modelViewMatrix() = outer;
    // This push matches the one popMatrix() below. If the filter left a push of its own, that pop
    // would give the translation (6, 7) instead of outer's (5, 6).
    support.pushMatrix();
    support.translateMatrix(1, 1);
    scene.context.resetCounters();

    try {
        filter.render(*quad, support, 1.0);
        FAIL();
    } catch (const kv::base::IllegalOperationError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("It's currently not possible to stack filters! ", 0), 0u);
    }
    EXPECT_EQ(support.drawCount(), 0);
    support.popMatrix();
    EXPECT_EQ(support.modelViewMatrix(), outer) << "nothing left pushed";
    // The pending quad was not drawn: the next one joins it in one draw.
    support.batchQuad(pending, 1.0);
    support.finishQuadBatch();
    EXPECT_EQ(scene.context.counters().drawCalls, 1);
    // Two quads of two triangles each, in the one draw; an early flush would have made it two
    // draws.
    EXPECT_EQ(scene.context.counters().triangles, 4);
}

TEST_F(FragmentFilterTest, InsideARenderTextureOnlyAnObjectThatDrawsIsRefused)
{
    struct Case {
        const char* what;
        double x, scaleX;
        bool refused;
    };
    // The bounds on the 800 × 600 stage decide before the target does: x 2000 and zero width leave
    // nothing to draw, so those two are no error.
    for (const Case& c :
         {Case{"off the stage", 2000, 1, false}, Case{"no size", 10, 0, false}, Case{"on the stage", 10, 1, true}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto quad = std::make_shared<LoggingQuad>(40, 40, log);
        quad->setX(c.x);
        quad->setScaleX(c.scaleX);
        stage->addChild(quad);
        ColorMatrixFilter filter;
        auto target = Texture::empty(64, 64, true, false, true);
        support.nextFrame();
        support.setRenderTarget(target.get());
        support.setOrthographicProjection(0, 0, 64, 64);
        scene.context.resetCounters();

        bool refused = false;
        try {
            filter.render(*quad, support, 1.0);
        } catch (const kv::base::IllegalOperationError&) {
            refused = true;
        }
        support.finishQuadBatch();
        EXPECT_EQ(refused, c.refused);
        EXPECT_TRUE(log.empty()) << "the object is not drawn";
        EXPECT_EQ(scene.context.counters().drawCalls, 0);
        EXPECT_TRUE(filter.passTextures().empty());
        // The log ends with this round, so the quad that refers to it must leave the stage.
        stage->removeChild(quad.get());
    }
}

TEST_F(FragmentFilterTest, FilteredObjectMustBeOnTheStage)
{
    // Has no parent, and compile() needs the stage to work out the bounds.
    Quad quad(10, 10);
    ColorMatrixFilter filter;
    try {
        filter.compile(quad);
        FAIL();
    } catch (const kv::base::Error& e) {
        EXPECT_STREQ(e.what(), "Filtered object must be on the stage.");
    }
}

TEST_F(FragmentFilterTest, FlattenedSpriteDrawsTheFilterOutput)
{
    auto sprite = std::make_shared<Sprite>();
    stage->addChild(sprite);
    auto plain = std::make_shared<Quad>(10, 10);
    std::vector<std::string> log;
    auto filtered = std::make_shared<LoggingQuad>(40, 40, log);
    filtered->setX(20);
    sprite->addChild(plain);
    sprite->addChild(filtered);
    filtered->setFilter(BlurFilter::createDropShadow());

    std::vector<std::shared_ptr<QuadBatch>> batches;
    QuadBatch::compile(*sprite, batches);
    // The plain quad, the shadow (a texture) and the object over it, in three states.
    ASSERT_EQ(batches.size(), 3u);
    ASSERT_TRUE(batches[1]->texture());
    const Rectangle shadow = batches[1]->getQuadBounds(0);
    EXPECT_NEAR(shadow.x, 20 - 8 + 2.82955, 1e-4);
    EXPECT_NEAR(shadow.y, -8 + 2.82730, 1e-4);
    EXPECT_EQ(batches[2]->numQuads(), 1);

    sprite->flatten();
    drawFrame();
    // Counting starts at the second frame, so work done once after flatten() does not blur the
    // result.
    scene.context.resetCounters();
    log.clear();
    drawFrame();
    EXPECT_TRUE(log.empty()) << "the flattened sprite does not run the passes again";
    EXPECT_EQ(scene.context.counters().drawCalls, 3);
}
