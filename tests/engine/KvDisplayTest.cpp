/*
 * Checks how a display holds a counted texture handle, picks a frame from it and derives its size,
 * pivot and quad. Handles come from the fixture's manager by name and start without frames; feed()
 * supplies the frames later, and a display already bound reacts to that without another call. Use
 * counts read back from the manager show whether binding, rebinding and disposal balance. Tests
 * that need a handle to outlive its display therefore take an extra use on it first.
 */
#include "engine/core/KvDisplay.h"

#include "scene/display/Sprite.h"
#include "scene/textures/SubTexture.h"
#include "tests/engine/EngineCharTestSupport.h"

namespace kv::engine {
namespace {

using test::CharTest;
using test::feed;

class KvDisplayTest : public CharTest {
protected:
    // The first false means that creation counts no use, so a count comes only from the displays
    // bound to the handle or from explicit useTexture() calls. Asking again for a live name gives
    // the same handle.
    std::shared_ptr<KvTexture> handle(const char* res) { return manager->createKvTexture(res, false, false); }
};

TEST_F(KvDisplayTest, UnboundDisplayShowsTheHolderAndCountsNothing)
{
    auto display = std::make_shared<KvDisplay>();
    EXPECT_EQ(display->texture(), KvDisplay::emptyTexture());
    EXPECT_EQ(display->texture()->width(), 2);
    // Building an unbound display must not make the manager create a handle.
    EXPECT_EQ(manager->liveCount(), 0u);
    EXPECT_EQ(display->frameTexture(), nullptr);
    EXPECT_EQ(display->imageTexture(), nullptr);
}

TEST_F(KvDisplayTest, BindingCountsOneUseAndRebindingMovesIt)
{
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer; their
        // auto parameters take the types named here.
        void (*act)(KvDisplay&, const std::shared_ptr<KvTexture>& a, const std::shared_ptr<KvTexture>& b);
        // Uses expected from the display alone, on top of the one the test itself holds.
        std::int32_t useA, useB;
    };
    const Case cases[] = {
        {"same texture twice is one use",
         [](KvDisplay& d, auto& a, auto&) {
             d.setKvTexture(a);
             d.setKvTexture(a);
         },
         1, 0},
        {"rebinding moves the use",
         [](KvDisplay& d, auto& a, auto& b) {
             d.setKvTexture(a);
             d.setKvTexture(b);
         },
         0, 1},
        {"unbinding releases it",
         [](KvDisplay& d, auto& a, auto&) {
             d.setKvTexture(a);
             d.setKvTexture(nullptr);
         },
         0, 0},
        {"dispose releases once",
         [](KvDisplay& d, auto& a, auto&) {
             // The second dispose() must find nothing left to give back: a double release would
             // leave the count at 0 instead of the holder's 1.
             d.setKvTexture(a);
             d.dispose();
             d.dispose();
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = handle("a");
        auto b = handle("b");
        // A second holder keeps each texture live, so a release shows as a count rather than an eviction.
        a->useTexture();
        b->useTexture();
        {
            // The inner scope destroys the display before the last two counts are read, so cases
            // that never call dispose() test the destructor's release.
            auto display = std::make_shared<KvDisplay>();
            c.act(*display, a, b);
            EXPECT_EQ(manager->useCount("a"), 1 + c.useA);
            EXPECT_EQ(manager->useCount("b"), 1 + c.useB);
        }
        // Dropped without dispose: the use goes back all the same.
        EXPECT_EQ(manager->useCount("a"), 1);
        EXPECT_EQ(manager->useCount("b"), 1);
        // The manager lives through all cases, so the holder's uses go back here; otherwise the
        // next case would start one use too high.
        a->disposeUse();
        b->disposeUse();
    }
}

TEST_F(KvDisplayTest, FrameIndexIsClamped)
{
    auto texture = handle("hero");
    auto display = std::make_shared<KvDisplay>(texture);
    feed(*texture, 5);
    // Five frames give the valid indices 0 to 4, so -1 is raised to 0, 9 is lowered to 4 and 2
    // passes unchanged.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{-1, 0}, {9, 4}, {2, 2}};
    for (auto [asked, shown] : cases) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(display->setFrame(asked), shown);
        EXPECT_EQ(display->currentFrame(), shown);
        EXPECT_EQ(display->texture(), (*texture->frameTexture())[static_cast<std::size_t>(shown)]);
    }
}

TEST_F(KvDisplayTest, AFrameAskedForBeforeLoadAppearsWithTheFrames)
{
    auto texture = handle("hero");
    auto display = std::make_shared<KvDisplay>(texture);
    // With no frames yet there is nothing to show, hence -1, but the request is kept and applied
    // when feed() brings the frames.
    EXPECT_EQ(display->setFrame(2), -1);
    EXPECT_EQ(display->texture(), KvDisplay::emptyTexture());
    feed(*texture, 5);
    EXPECT_EQ(display->currentFrame(), 2);
    EXPECT_EQ(display->texture(), (*texture->frameTexture())[2]);
}

TEST_F(KvDisplayTest, TheFrameNameWinsOverTheIndexWhenFramesAreRebuilt)
{
    auto texture = handle("hero");
    auto display = std::make_shared<KvDisplay>(texture);
    feed(*texture, 5);
    display->setFrame(1);
    display->setFrameByName("f03");
    EXPECT_EQ(display->currentFrameName(), "f03");
    // Feeding again replaces the frame objects, so the display must look its frame up anew. It has
    // both a stored index and a stored name; going by index 1 would give a clipping x of 0.2.
    feed(*texture, 5);
    // A fresh sub-texture of f03 (frames sit side by side: f03 starts at 3/5 of the atlas), not frame 1.
    auto* sub = dynamic_cast<scene::SubTexture*>(display->texture().get());
    ASSERT_NE(sub, nullptr);
    EXPECT_DOUBLE_EQ(sub->clipping().x, 0.6);

    // An unknown name keeps the frame; an empty one changes nothing, not even the stored name.
    auto shown = display->texture();
    // The unknown name is stored although the picture stays, which is why the last check reads
    // "nope" and not "f03".
    display->setFrameByName("nope");
    EXPECT_EQ(display->texture(), shown);
    display->setFrameByName("");
    EXPECT_EQ(display->currentFrameName(), "nope");
}

TEST_F(KvDisplayTest, ShowWidthSurvivesTextureChanges)
{
    auto display = std::make_shared<KvDisplay>();
    display->setShowWidth(64);
    for (double w : {100.0, 30.0}) {
        // Only the width is pinned: 64 holds for a texture wider and one narrower than it, while
        // the height still follows the texture's 40.
        display->setTexture(scene::Texture::empty(w, 40, true, false));
        EXPECT_DOUBLE_EQ(display->width(), 64);
        EXPECT_DOUBLE_EQ(display->height(), 40);
    }
}

TEST_F(KvDisplayTest, PivotAlignmentFollowsTheTexture)
{
    struct Case {
        const char* h;
        const char* v;
        double width, pivotX, pivotY;
    };
    // Centre is half the side and right or down the full side, so width 100 gives 50 and height 40
    // gives 40. "middle" and "up" are not recognised and leave the manual pivot of 7 and 9.
    const Case cases[] = {
        {"center", "down", 100, 50, 40}, {"center", "top", 60, 30, 0}, {"right", "center", 60, 60, 20},
        {"left", "center", 60, 0, 20},   {"middle", "up", 60, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h) + "/" + c.v);
        auto display = std::make_shared<KvDisplay>();
        display->setPivotX(7);
        display->setPivotY(9);
        display->setPivotHAligh(c.h);
        display->setPivotVAligh(c.v);
        // The texture comes after the alignment, so the pivot has to be worked out again from the
        // new size.
        display->setTexture(scene::Texture::empty(c.width, 40, true, false));
        EXPECT_DOUBLE_EQ(display->pivotX(), c.pivotX);
        EXPECT_DOUBLE_EQ(display->pivotY(), c.pivotY);
    }
}

TEST_F(KvDisplayTest, ModelRootPlusOffsetIsThePivot)
{
    auto display = std::make_shared<KvDisplay>();
    display->setModelRootX(20);
    display->setModelOffsetX(-5);
    EXPECT_DOUBLE_EQ(display->pivotX(), 15);
    display->setModelOffsetX(0);
    EXPECT_DOUBLE_EQ(display->pivotX(), 20);
    // Here the offset is set before the root, the reverse of the x axis: 3 + 10 must give 13 in
    // either order.
    display->setModelOffsetY(3);
    display->setModelRootY(10);
    EXPECT_DOUBLE_EQ(display->pivotY(), 13);
}

TEST_F(KvDisplayTest, VertexPositionDeformsTheQuad)
{
    auto display = std::make_shared<KvDisplay>();
    // A quad has four vertices, 0 to 3, so this is the last valid index.
    display->setVertexPosition(3, 7, 9);
    display->setVertexPosition(8, 1, 1); // out of range: ignored
    scene::Point p;
    display->vertexData().getPosition(3, p);
    EXPECT_DOUBLE_EQ(p.x, 7);
    EXPECT_DOUBLE_EQ(p.y, 9);
}

TEST_F(KvDisplayTest, DisposingInAContainerRemovesItAndReleasesOnce)
{
    auto texture = handle("hero");
    // Keeps the handle live after the display lets go, so the count can still be read as 1.
    texture->useTexture();
    auto container = std::make_shared<scene::Sprite>();
    auto display = std::make_shared<KvDisplay>(texture);
    container->addChild(display);
    EXPECT_EQ(manager->useCount("hero"), 2);
    display->dispose();
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_EQ(manager->useCount("hero"), 1);
    display->dispose();
    EXPECT_EQ(manager->useCount("hero"), 1);

    // Disposed with its container: the same, once.
    auto second = std::make_shared<KvDisplay>(texture);
    container->addChild(second);
    // The test still holds a pointer to this display, so the release must come from the container
    // disposing its children, not from the destructor.
    container->dispose();
    EXPECT_EQ(manager->useCount("hero"), 1);
    texture->disposeUse();
}

TEST_F(KvDisplayTest, AHandleDestroyedByItsManagerIsNotReleasedAgain)
{
    auto display = std::make_shared<KvDisplay>(handle("hero"));
    manager->destoryAllTexture();
    // The true counts one use at creation. The old display was bound to the destroyed handle of
    // the same name, so a release made by name would wrongly take this use away.
    auto fresh = manager->createKvTexture("hero", true, false);
    display->dispose();
    EXPECT_EQ(manager->useCount("hero"), 1);
}

} // namespace
} // namespace kv::engine
