/*
 * Checks, by counting triangles, that a container with a drawn range renders just the children
 * inside it and that changing its child list brings the rest back. A fixture renders one whole
 * frame per measurement on a recording device and returns that frame's count. Each kind of change
 * gets a fixture of its own, because it alters the child list for good.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/core/RenderSupport.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "tests/scene/SceneTestSupport.h"

namespace kv::scene {
namespace {

// Quads drawn by a container that was told only some of its children can be drawn: two triangles a quad.
struct RangedSprite {
    RangedSprite()
    {
        for (int i = 0; i < 4; ++i)
            sprite->addChild(std::make_shared<Quad>(10, 10, 0x102030u * static_cast<std::uint32_t>(i + 1)));
    }

    std::int64_t trianglesDrawn()
    {
        // Reset first, so that the result covers this frame alone and measurements on one fixture
        // can be compared.
        gpu.context.resetCounters();
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, 100, 100);
        sprite->render(support, 1.0);
        support.finishQuadBatch();
        return gpu.context.counters().triangles;
    }

    test::RecordingScene gpu{100, 100};
    RenderSupport support;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
};

TEST(DrawnRange, OnlyTheChildrenInTheRangeAreDrawnUntilTheListChanges)
{
    const std::vector<std::pair<const char*, std::function<void(Sprite&)>>> changes{
        {"added", [](Sprite& s) { s.addChild(std::make_shared<Quad>(10, 10)); }},
        {"removed", [](Sprite& s) { s.removeChildAt(3); }},
        {"all removed from one on", [](Sprite& s) { s.removeChildren(1); }},
        {"moved", [](Sprite& s) { s.setChildIndex(s.getChildAt(0), 3); }},
        {"swapped", [](Sprite& s) { s.swapChildrenAt(0, 3); }},
        {"sorted", [](Sprite& s) { s.sortChildren([](DisplayObject&, DisplayObject&) { return 0.0; }); }},
    };
    for (const auto& [name, change] : changes) {
        RangedSprite ranged;
        ASSERT_EQ(ranged.trianglesDrawn(), 8) << name;
        // The end is exclusive: 1 to 3 leaves children 1 and 2, two quads and so four triangles.
        ranged.sprite->setDrawnRange(1, 3);
        EXPECT_EQ(ranged.trianglesDrawn(), 4) << name;
        change(*ranged.sprite);
        // Follows the new list length: 10 after the addition, 6 after one removal, 2 when one
        // child is left, 8 after a reordering.
        EXPECT_EQ(ranged.trianglesDrawn(), 2 * ranged.sprite->numChildren()) << name << ": every child again";
    }
    // A range past the end draws what there is.
    RangedSprite ranged;
    ranged.sprite->setDrawnRange(2, 40);
    EXPECT_EQ(ranged.trianglesDrawn(), 4);
    // A start behind the end is an empty range.
    ranged.sprite->setDrawnRange(3, 1);
    EXPECT_EQ(ranged.trianglesDrawn(), 0);
}

} // namespace
} // namespace kv::scene
