/*
 * Runs quad batches against a recording GPU context, so that draws, uploads, buffers and programs
 * can be counted instead of looked at. The first tests cover the batch alone: when a new quad
 * would need another batch, how capacity grows, which program a state selects, and what cloning
 * and compiling a display tree yield. The later ones follow batches through flattened sprites,
 * lost contexts and changes of the current host. Those last tests depend on order: a host must be
 * made current before objects draw with it, and the fixture's host has to be made current again
 * once a local one has gone.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/filters/FragmentFilter.h"
#include "scene/textures/ConcreteTexture.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;

namespace {

class QuadBatchTest : public ::testing::Test {
protected:
    // Each call counts nextHandle up, so two textures never share a handle and a batch can tell
    // them apart. The handle is an invented number, not one the context gave out, which is enough
    // where only state is compared or draws are counted.
    std::shared_ptr<ConcreteTexture> texture(bool mipMapping = false)
    {
        return std::make_shared<ConcreteTexture>(kv::platform::TextureHandle{++nextHandle}, "bgra", 8, 8, mipMapping,
                                                 true);
    }

    // Supplies the host and context that the tests draw with. GoogleTest builds a new fixture for
    // each test, so the counters start afresh every time.
    kv::test::RecordingScene scene;
    std::uint32_t nextHandle = 1000;
};

// Draws nothing itself: it stands in for an object that draws on its own and cannot be compiled.
class SelfDrawing : public DisplayObject {
public:
    using DisplayObject::getBounds;
    // Overriding one overload would hide the inherited ones, hence the using-declaration above.
    // The result is written as an empty rectangle because callers pass in a variable that may hold
    // old values.
    void getBounds(const DisplayObject*, Rectangle& result) const override { result = {}; }
    void render(RenderSupport&, double) override { }
};

// Replaces (or adds below/above) its object with one blue quad.
class MarkerFilter : public FragmentFilter {
public:
    void render(DisplayObject&, RenderSupport&, double) override { }
    // The pure blue colour is what lets the compile test find this quad's place among the white
    // and red ones.
    std::shared_ptr<QuadBatch> compile(DisplayObject&) override
    {
        auto batch = std::make_shared<QuadBatch>();
        Quad marker(1, 1, 0x0000FF);
        batch->addQuad(marker);
        return batch;
    }
};

} // namespace

TEST_F(QuadBatchTest, StateChanges)
{
    QuadBatch batch;
    auto a = texture();
    auto b = texture();
    // With no quads there is no state to clash with, so even a foreign texture and a count of
    // 20000 are accepted. The first quad added fixes the state that later ones are compared with.
    EXPECT_FALSE(batch.isStateChange(true, 0.5, a.get(), "none", "add", 20000));

    Quad quad(1, 1);
    batch.addQuad(quad);
    EXPECT_TRUE(batch.isStateChange(false, 1.0, nullptr, {}, "add"));
    // "auto" takes over the batch's own blend mode. An alpha of 0.5 is no change here because the
    // batch has no texture; the textured batch below does treat it as one.
    EXPECT_FALSE(batch.isStateChange(false, 0.5, nullptr, {}, "auto"));
    EXPECT_TRUE(batch.isStateChange(false, 1.0, a.get(), "bilinear", "auto"));

    QuadBatch textured;
    Image image(a);
    textured.addImage(image);
    // This is the matching call; each of the next five differs from it in a single respect, and
    // that one difference must be enough to break the batch.
    EXPECT_FALSE(textured.isStateChange(false, 1.0, a.get(), "bilinear", "auto"));
    EXPECT_TRUE(textured.isStateChange(false, 1.0, b.get(), "bilinear", "auto"));
    EXPECT_TRUE(textured.isStateChange(false, 1.0, a.get(), "none", "auto"));
    EXPECT_TRUE(textured.isStateChange(true, 1.0, a.get(), "bilinear", "auto"));
    // Transparency counts as tinting for a textured batch: untinted images are drawn with a
    // different program, as the QB_i names further down show.
    EXPECT_TRUE(textured.isStateChange(false, 0.5, a.get(), "bilinear", "auto"));
    EXPECT_TRUE(textured.isStateChange(false, 1.0, nullptr, {}, "auto"));
}

TEST_F(QuadBatchTest, CapacityLimit)
{
    QuadBatch batch;
    Quad quad(1, 1);
    for (int i = 0; i < 17; ++i)
        batch.addQuad(quad);
    // The seventeenth quad no longer fits into 16, so the capacity doubles to 32.
    EXPECT_EQ(batch.capacity(), 32);
    // A request beyond the limit is cut down to it without an error, unlike zero, which throws.
    batch.setCapacity(20000);
    EXPECT_EQ(batch.capacity(), QuadBatch::MAX_NUM_QUADS);
    // Stops one short of the limit: 17 quads are in already and MAX_NUM_QUADS - 18 are added,
    // which leaves room for exactly one more. The two checks that follow sit on either side of
    // that edge.
    for (int i = 17; i < QuadBatch::MAX_NUM_QUADS - 1; ++i)
        batch.addQuad(quad);
    EXPECT_FALSE(batch.isStateChange(false, 1.0, nullptr, {}, "auto"));
    batch.addQuad(quad);
    EXPECT_TRUE(batch.isStateChange(false, 1.0, nullptr, {}, "auto"));
    try {
        batch.setCapacity(0);
        FAIL();
    } catch (const kv::base::Error& e) {
        EXPECT_STREQ(e.what(), "Capacity must be > 0");
    }
    // The refused call must leave the capacity as it was.
    EXPECT_EQ(batch.capacity(), QuadBatch::MAX_NUM_QUADS);
}

TEST_F(QuadBatchTest, GrowthSequence)
{
    QuadBatch batch;
    Quad quad(1, 1);
    std::vector<std::int32_t> capacities;
    for (int i = 0; i < 5000; ++i) {
        batch.addQuad(quad);
        // A capacity is noted only when it differs from the last one, so 5000 additions shrink to
        // the list of steps. The last step comes with quad 4097, which takes 4096 to 8192.
        if (capacities.empty() || capacities.back() != batch.capacity())
            capacities.push_back(batch.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::int32_t>{16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192}));
}

TEST_F(QuadBatchTest, ProgramNames)
{
    struct Case {
        bool tinted, mipMap, repeat;
        const char* format;
        const char* smoothing;
        const char* name;
    };
    // The suffix is a hexadecimal sum of flags. Tinted gives 1, mip maps 2, smoothing "none" 8 and
    // "compressed" 20, so the second row is 2 + 8 = a and the last is 20 + 8 = 28. In the fourth
    // row 3 comes from tint and mip maps, and repeat, compressedAlpha and trilinear make up the
    // other 54.
    const Case cases[] = {
        {true, true, false, "bgra", "bilinear", "QB_i.3"},
        {false, true, false, "bgra", "none", "QB_i.a"},
        {false, false, false, "bgra", "bilinear", "QB_i.0"},
        {true, true, true, "compressedAlpha", "trilinear", "QB_i.57"},
        {false, false, false, "compressed", "none", "QB_i.28"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuadBatch::getImageProgramName(c.tinted, c.mipMap, c.repeat, c.format, c.smoothing), c.name);
}

TEST_F(QuadBatchTest, ProgramsAreRegisteredByName)
{
    QuadBatch plain;
    Quad quad(1, 1);
    plain.addQuad(quad);
    plain.renderCustom(Matrix{});
    EXPECT_TRUE(scene.host.hasProgram("QB_q"));

    QuadBatch textured;
    Image image(texture(true));
    textured.addImage(image);
    // The image itself is white and opaque; the parent alpha of 0.5 alone selects the tinted
    // program, 1 + 2 = 3. Drawn at full alpha afterwards, the same batch needs program 2.
    textured.renderCustom(Matrix{}, 0.5);
    EXPECT_TRUE(scene.host.hasProgram("QB_i.3"));
    textured.renderCustom(Matrix{});
    EXPECT_TRUE(scene.host.hasProgram("QB_i.2"));
    // One program for the plain quad and two for the image. The repeated draw below must find its
    // program by name and create none.
    EXPECT_EQ(scene.context.counters().programsCreated, 3);
    textured.renderCustom(Matrix{});
    EXPECT_EQ(scene.context.counters().programsCreated, 3);
}

TEST_F(QuadBatchTest, CloneHoldsTheUsedQuads)
{
    QuadBatch batch;
    Quad quad(2, 3, 0xFF0000);
    for (int i = 0; i < 5; ++i) {
        // Spreads the quads from x = 0 to x = 40, so the bounds reach 42 and a clone that lost a
        // quad at either end would have different ones.
        quad.setX(i * 10);
        batch.addQuad(quad);
    }
    EXPECT_EQ(batch.capacity(), 16);
    auto clone = batch.clone();
    // The clone is sized to the five quads in use, not to the sixteen there is room for.
    EXPECT_EQ(clone->capacity(), 5);
    EXPECT_EQ(clone->numQuads(), 5);
    EXPECT_EQ(clone->getBounds(clone.get()), batch.getBounds(&batch));
    EXPECT_EQ(clone->getQuadColor(4), 0xFF0000u);
    clone->renderCustom(Matrix{});
    // Five quads of two triangles each. The source was never drawn, so the whole count belongs to
    // the clone.
    EXPECT_EQ(scene.context.counters().triangles, 10);
}

TEST_F(QuadBatchTest, CompileOrderAndErrors)
{
    auto sprite = std::make_shared<Sprite>();
    auto white = std::make_shared<Quad>(4, 4);
    auto red = std::make_shared<Quad>(4, 4, 0xFF0000);
    red->setX(10);
    sprite->addChild(white);
    sprite->addChild(red);
    auto filter = std::make_shared<MarkerFilter>();
    filter->setMode("below");
    red->setFilter(filter);

    std::vector<std::shared_ptr<QuadBatch>> batches;
    QuadBatch::compile(*sprite, batches);
    ASSERT_EQ(batches.size(), 1u);
    // White, marker and red are all untextured with one blend mode, so they share a batch. "below"
    // puts the marker just ahead of its own object, not ahead of the whole sprite.
    ASSERT_EQ(batches[0]->numQuads(), 3);
    EXPECT_EQ(batches[0]->getQuadColor(0), 0xFFFFFFu);
    EXPECT_EQ(batches[0]->getQuadColor(1), 0x0000FFu);
    EXPECT_EQ(batches[0]->getQuadColor(2), 0xFF0000u);
    // Positions are in the coordinates of the compiled sprite, so red keeps its x of 10.
    EXPECT_EQ(batches[0]->getQuadBounds(2).x, 10);

    filter->setMode("above");
    // The same vector is passed again without clearing it: compile replaces the contents of the
    // batches already there.
    QuadBatch::compile(*sprite, batches);
    EXPECT_EQ(batches[0]->getQuadColor(1), 0xFF0000u);
    EXPECT_EQ(batches[0]->getQuadColor(2), 0x0000FFu);

    // A filter on the compiled sprite itself is not applied.
    sprite->setFilter(filter);
    red->setFilter(nullptr);
    QuadBatch::compile(*sprite, batches);
    // Only white and red are left. Had the sprite's own filter been applied, a marker would have
    // made it three.
    EXPECT_EQ(batches[0]->numQuads(), 2);

    // Three states make three batches; a smaller tree afterwards shortens the list.
    auto image = std::make_shared<Image>(texture());
    auto added = std::make_shared<Quad>(1, 1);
    added->setBlendMode("add");
    sprite->addChild(image);
    sprite->addChild(added);
    QuadBatch::compile(*sprite, batches);
    EXPECT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2]->blendMode(), "add");
    // Removes from index 2 to the end, that is the image and the added quad, so the untextured
    // pair is one state again.
    sprite->removeChildren(2);
    QuadBatch::compile(*sprite, batches);
    EXPECT_EQ(batches.size(), 1u);

    EXPECT_TRUE(QuadBatch::canCompile(*sprite));
    sprite->addChild(std::make_shared<SelfDrawing>());
    EXPECT_FALSE(QuadBatch::canCompile(*sprite));
    try {
        QuadBatch::compile(*sprite, batches);
        FAIL();
    } catch (const kv::base::Error& e) {
        // The message names the runtime class, including its anonymous namespace, so moving or
        // renaming SelfDrawing changes this text.
        EXPECT_STREQ(e.what(), "Unsupported display object: (anonymous namespace)::SelfDrawing");
    }
}

TEST_F(QuadBatchTest, FlattenedSpriteDrawsItsCompiledBatches)
{
    auto sprite = std::make_shared<Sprite>();
    for (int i = 0; i < 3; ++i)
        sprite->addChild(std::make_shared<Quad>(4, 4, 0x00FF00));
    int flattenHeard = 0;
    // The listener sits on a child, not on the sprite, because flattening must tell the
    // descendants too.
    sprite->getChildAt(0)->addEventListener(Event::FLATTEN, [&] { ++flattenHeard; });
    sprite->flatten();
    EXPECT_EQ(flattenHeard, 1);
    EXPECT_TRUE(sprite->isFlattened());

    RenderSupport support;
    sprite->render(support, 1.0);
    EXPECT_EQ(support.drawCount(), 1);
    // Three quads of two triangles, drawn without a call to finishQuadBatch: compiled batches are
    // drawn directly and do not wait in the support.
    EXPECT_EQ(scene.context.counters().triangles, 6);

    // A child added while the sprite is flattened does not show: the next draw adds 6 triangles
    // again, not 8.
    sprite->addChild(std::make_shared<Quad>(4, 4));
    sprite->render(support, 1.0);
    EXPECT_EQ(scene.context.counters().triangles, 12);
    sprite->unflatten();
    EXPECT_FALSE(sprite->isFlattened());
    sprite->render(support, 1.0);
    // Unflattened quads are gathered in the support, so they reach the context only with this
    // call. All four are drawn now, and 12 + 8 makes 20.
    support.finishQuadBatch();
    EXPECT_EQ(scene.context.counters().triangles, 20);
}

// A flattened sprite that goes gives its batches back; the next sprite flattened under the same host draws
// with them (their buffers included) and shows only its own quads. Another host makes its own.
TEST_F(QuadBatchTest, FlatteningTakesTheBatchesOthersGaveBack)
{
    const auto flattened = [](int quads, std::uint32_t color) {
        auto sprite = std::make_shared<Sprite>();
        for (int i = 0; i < quads; ++i)
            sprite->addChild(std::make_shared<Quad>(4, 4, color));
        sprite->flatten();
        return sprite;
    };
    RenderSupport support;
    auto first = flattened(20, 0xFF0000);
    first->render(support, 1.0);
    // One batch, so one vertex and one index buffer.
    EXPECT_EQ(scene.context.counters().buffersCreated, 2);
    // Drops the last reference, which destroys the sprite and hands its batch back before the next
    // one is flattened.
    first.reset();

    scene.context.resetCounters();
    auto second = flattened(3, 0x00FF00);
    second->render(support, 1.0);
    EXPECT_EQ(scene.context.counters().buffersCreated, 0);
    EXPECT_EQ(scene.context.counters().triangles, 6);
    // Three quads of four vertices. A figure of 80 would mean that the twenty quads of the first
    // sprite were still in the batch.
    EXPECT_EQ(scene.context.counters().verticesUploaded, 12);
    second->unflatten();
    {
        kv::platform::RecordingGpuContext otherContext(nullptr, 10, 10);
        RenderHost other(&otherContext);
        other.makeCurrent();
        // Declared after the other host, so it is destroyed before that host and its context are.
        auto third = flattened(1, 0x0000FF);
        third->render(support, 1.0);
        EXPECT_EQ(otherContext.counters().buffersCreated, 2);
        EXPECT_EQ(otherContext.counters().staleHandleUses, 0);
        EXPECT_EQ(otherContext.counters().triangles, 2);
    }
    scene.host.makeCurrent();
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
}

TEST_F(QuadBatchTest, BuffersComeBackAfterContextLoss)
{
    QuadBatch batch;
    Quad quad(1, 1);
    batch.addQuad(quad);
    batch.renderCustom(Matrix{});
    EXPECT_EQ(scene.context.counters().buffersCreated, 2);

    scene.context.loseContext();
    // Drawing while the context is lost must neither throw nor count as a draw, which is why the
    // total below is 2 and not 3.
    batch.renderCustom(Matrix{});
    scene.context.restoreContext();
    scene.host.contextCreated();
    // The batch listens for the new context and makes both its buffers again at once. Programs, in
    // contrast, are forgotten and come back only with the next draw.
    EXPECT_EQ(scene.context.counters().buffersCreated, 4);
    EXPECT_FALSE(scene.host.hasProgram("QB_q"));
    batch.renderCustom(Matrix{});
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
    EXPECT_EQ(scene.context.counters().drawCalls, 2);
    EXPECT_TRUE(scene.host.hasProgram("QB_q"));
}

TEST_F(QuadBatchTest, DisposeDropsTheListenerAndBuffers)
{
    auto batch = std::make_shared<QuadBatch>();
    Quad quad(1, 1);
    batch->addQuad(quad);
    batch->renderCustom(Matrix{});
    batch->dispose();
    EXPECT_EQ(batch->numQuads(), 0);
    scene.context.resetCounters();
    // A batch still listening would create buffers at this point; the counters were reset so that
    // even one would show.
    scene.host.contextCreated();
    EXPECT_EQ(scene.context.counters().buffersCreated, 0);
}

TEST_F(QuadBatchTest, BatchesMadeBeforeTheHostSurviveContextLoss)
{
    kv::platform::RecordingGpuContext context(nullptr, 100, 100);
    auto support = std::make_unique<RenderSupport>();
    {
        RenderHost host(&context);
        host.makeCurrent();
        Quad quad(10, 10);
        // The support was made before this host existed. Its batch must still join the host it is
        // drawn under, or it would miss the contextCreated call below and draw with stale buffers.
        support->batchQuad(quad, 1.0);
        support->finishQuadBatch();
        context.loseContext();
        context.restoreContext();
        host.contextCreated();
        support->nextFrame();
        support->batchQuad(quad, 1.0);
        support->finishQuadBatch();
        EXPECT_EQ(context.counters().drawCalls, 2);
        EXPECT_EQ(context.counters().staleHandleUses, 0);
        // Ends the support while its host and context are still alive.
        support.reset();
    }
    scene.host.makeCurrent();
}

TEST_F(QuadBatchTest, ObjectsLeaveTheHostTheyRegisteredWith)
{
    // Made on the fixture's host, destroyed while another host is current.
    auto batch = std::make_unique<QuadBatch>();
    auto image = std::make_unique<Image>(ConcreteTexture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 255)));
    Quad quad(1, 1);
    batch->addQuad(quad);
    batch->renderCustom(Matrix{});
    {
        kv::platform::RecordingGpuContext otherContext(nullptr, 10, 10);
        RenderHost other(&otherContext);
        other.makeCurrent();
        // Destroyed under the wrong host on purpose: freeing the buffers through the current
        // context would use handles it does not know.
        batch.reset();
        image.reset();
        EXPECT_EQ(otherContext.counters().staleHandleUses, 0);
    }
    scene.host.makeCurrent();
    scene.context.resetCounters();
    // Asks the original host to announce a new context. Had the batch or the texture stayed
    // registered there, the call would reach a destroyed object or create something anew.
    scene.host.contextCreated();
    EXPECT_EQ(scene.context.counters().buffersCreated, 0);
    EXPECT_EQ(scene.context.counters().texturesCreated, 0);
}

TEST_F(QuadBatchTest, ObjectsOutlivingTheirHostAreSafe)
{
    std::unique_ptr<QuadBatch> batch;
    {
        kv::platform::RecordingGpuContext otherContext(nullptr, 10, 10);
        RenderHost other(&otherContext);
        other.makeCurrent();
        batch = std::make_unique<QuadBatch>();
        Quad quad(1, 1);
        batch->addQuad(quad);
        batch->renderCustom(Matrix{});
    }
    scene.host.makeCurrent();
    // The host and the context that held the buffers are gone, so the batch must notice the change
    // and build new buffers under the fixture's host.
    batch->renderCustom(Matrix{});
    EXPECT_EQ(scene.context.counters().drawCalls, 1);
    EXPECT_EQ(scene.context.counters().staleHandleUses, 0);
    batch.reset();
}

TEST_F(QuadBatchTest, DrawsUploadOnlyTheQuadsInUse)
{
    struct Case {
        const char* what;
        int quads;
        std::int64_t vertices;
    };
    // Capacities are 16 and 64 quads: the unused rest never goes up.
    const Case cases[] = {{"one image", 1, 4}, {"three images", 3, 12}, {"forty images", 40, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = texture();
        RenderSupport support;
        auto sprite = std::make_shared<Sprite>();
        for (int i = 0; i < c.quads; ++i)
            sprite->addChild(std::make_shared<Image>(tex));
        // The first frame creates the buffers and the second fills existing ones; both have to
        // upload the same amount.
        for (int frame = 0; frame < 2; ++frame) {
            scene.context.resetCounters();
            support.nextFrame();
            sprite->render(support, 1.0);
            support.finishQuadBatch();
            EXPECT_EQ(scene.context.counters().drawCalls, 1);
            EXPECT_EQ(scene.context.counters().verticesUploaded, c.vertices);
        }
    }
}
