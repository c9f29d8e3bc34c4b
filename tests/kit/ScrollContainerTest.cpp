#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/HorizontalLayout.h"
#include "kit/KitEventType.h"
#include "kit/ScrollContainer.h"
#include "kit/VerticalLayout.h"
#include "scene/animation/Juggler.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/kit/KitTestSupport.h"

namespace kv::kit {
namespace {

using scene::TouchPhase;

constexpr double kFrame = 1.0 / 60;

// A 200 x 100 container at (100, 100) holding ten 40-point rows (content 400 high, so it scrolls 0..300).
class ScrollContainerTest : public ::testing::Test {
protected:
    ScrollContainerTest()
    {
        container->setJuggler(&juggler);
        container->setLayout(std::make_shared<VerticalLayout>());
        container->setSize(200, 100);
        container->setX(100);
        container->setY(100);
        for (int i = 0; i < 10; ++i) {
            auto row = std::make_shared<Button>();
            row->setDefaultSkin(test::skin(0x303030 + static_cast<std::uint32_t>(i) * 0x101010, 200, 40));
            row->setSize(200, 40);
            row->addEventListener(KitEventType::TRIGGERED, [this, i] { tapped.push_back(i); });
            container->addContent(row);
        }
        container->addEventListener(ScrollContainer::SCROLL, [this] { ++scrolls; });
        container->addEventListener(ScrollContainer::SCROLL_COMPLETE, [this] { ++completes; });
        kit.stage->addChild(container);
        kit.frame();
    }

    // One touch record, then `seconds` pass on the touch clock.
    void touch(std::string_view phase, double x, double y, double seconds = kFrame)
    {
        processor.enqueue(1, phase, x, y);
        processor.advanceTime(seconds);
    }

    // Advances the juggler frame by frame until the container rests; returns the seconds it took.
    double settle(double limit = 10)
    {
        double elapsed = 0;
        while (container->isScrolling() && elapsed < limit) {
            juggler.advanceTime(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }

    test::KitScene kit;
    scene::TouchProcessor processor{kit.stage.get()};
    scene::Juggler juggler;
    std::shared_ptr<ScrollContainer> container = std::make_shared<ScrollContainer>();
    std::vector<int> tapped;
    int scrolls = 0;
    int completes = 0;
};

TEST_F(ScrollContainerTest, MeasuresItsContentAndClipsToItsSize)
{
    EXPECT_EQ(container->contentHeight(), 400);
    EXPECT_EQ(container->maxVerticalScrollPosition(), 300);
    EXPECT_EQ(container->maxHorizontalScrollPosition(), 0);
    ASSERT_NE(container->clipRect(), nullptr);
    EXPECT_EQ(container->clipRect()->width, 200);
    EXPECT_EQ(container->clipRect()->height, 100);
    // Below the view, a point on a laid-out row reaches the stage: the clipping cuts the row off.
    EXPECT_EQ(kit.stage->hitTest(scene::Point{150, 230}, true), kit.stage.get());
    EXPECT_EQ(kit.stage->hitTest(scene::Point{150, 190}, true), container->getContentAt(2));
}

TEST_F(ScrollContainerTest, ATapSelectsTheRowAndDoesNotScroll)
{
    struct Case {
        const char* what;
        double moveBy; // within the touch slop
    };
    const Case cases[] = {{"still", 0}, {"a wobble under the slop", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tapped.clear();
        scrolls = 0;
        touch(TouchPhase::BEGAN, 150, 150);
        touch(TouchPhase::MOVED, 150, 150 - c.moveBy);
        touch(TouchPhase::ENDED, 150, 150 - c.moveBy);
        EXPECT_EQ(tapped, std::vector<int>{1});
        EXPECT_EQ(container->verticalScrollPosition(), 0);
        EXPECT_EQ(scrolls, 0);
        EXPECT_FALSE(container->isScrolling());
    }
}

TEST_F(ScrollContainerTest, ADragOfAHundredPointsScrollsByAHundredAndDoesNotTap)
{
    touch(TouchPhase::BEGAN, 150, 190);
    touch(TouchPhase::MOVED, 150, 140);
    EXPECT_TRUE(container->isDragging());
    touch(TouchPhase::MOVED, 150, 90, 0.5); // held still before lifting: no throw
    touch(TouchPhase::ENDED, 150, 90);
    EXPECT_EQ(container->verticalScrollPosition(), 100);
    EXPECT_EQ(container->viewPort()->y(), -100);
    EXPECT_TRUE(tapped.empty());
    EXPECT_FALSE(container->isScrolling());
    EXPECT_EQ(completes, 1);
    // The content takes touches again: row 4 now sits under y = 150 + 100.
    touch(TouchPhase::BEGAN, 150, 170);
    touch(TouchPhase::ENDED, 150, 170);
    EXPECT_EQ(tapped, std::vector<int>{4});
}

TEST_F(ScrollContainerTest, AThrowContinuesAndDeceleratesToRest)
{
    container->setDecelerationRate(0.99);
    touch(TouchPhase::BEGAN, 150, 190);
    touch(TouchPhase::MOVED, 150, 170);
    touch(TouchPhase::MOVED, 150, 150);
    touch(TouchPhase::ENDED, 150, 130);
    const double released = container->verticalScrollPosition();
    EXPECT_EQ(released, 60);
    ASSERT_TRUE(container->isScrolling());
    double previous = released;
    double previousStep = INFINITY;
    int frames = 0;
    while (container->isScrolling() && frames < 600) {
        juggler.advanceTime(kFrame);
        const double step = container->verticalScrollPosition() - previous;
        EXPECT_GE(step, 0);
        EXPECT_LE(step, previousStep + 1e-9);
        previousStep = step;
        previous = container->verticalScrollPosition();
        ++frames;
    }
    EXPECT_FALSE(container->isScrolling());
    EXPECT_GT(container->verticalScrollPosition(), released + 50);
    EXPECT_LT(container->verticalScrollPosition(), 300);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tapped.empty());
}

TEST_F(ScrollContainerTest, ANewTouchStopsAThrow)
{
    container->setDecelerationRate(0.99);
    touch(TouchPhase::BEGAN, 150, 190);
    touch(TouchPhase::MOVED, 150, 160);
    touch(TouchPhase::ENDED, 150, 130);
    juggler.advanceTime(kFrame);
    touch(TouchPhase::BEGAN, 150, 150);
    const double held = container->verticalScrollPosition();
    juggler.advanceTime(0.5);
    EXPECT_EQ(container->verticalScrollPosition(), held);
    EXPECT_FALSE(container->isScrolling());
    touch(TouchPhase::ENDED, 150, 150);
    EXPECT_TRUE(tapped.empty()) << "the touch that stopped the throw is not a tap";
    touch(TouchPhase::BEGAN, 150, 150);
    touch(TouchPhase::ENDED, 150, 150);
    EXPECT_EQ(tapped.size(), 1u) << "the next one is";
}

TEST_F(ScrollContainerTest, DraggingPastAnEdgeStretchesAndSnapsBack)
{
    struct Case {
        const char* what;
        bool elastic;
        double from; // scroll position before the drag
        double fingerFrom;
        double fingerTo;
        double stretched; // position while held
        double rest;
    };
    const Case cases[] = {
        {"top edge", true, 0, 120, 180, -60 * 0.33, 0},
        {"bottom edge", true, 300, 180, 120, 300 + 60 * 0.33, 300},
        {"no elastic edges: held at the edge", false, 0, 120, 180, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        container->setHasElasticEdges(c.elastic);
        container->scrollToPosition(NAN, c.from);
        touch(TouchPhase::BEGAN, 150, c.fingerFrom);
        touch(TouchPhase::MOVED, 150, c.fingerTo, 0.5);
        EXPECT_DOUBLE_EQ(container->verticalScrollPosition(), c.stretched);
        touch(TouchPhase::ENDED, 150, c.fingerTo);
        if (c.elastic) {
            juggler.advanceTime(0.25);
            const double halfway = container->verticalScrollPosition();
            EXPECT_GT(std::abs(halfway - c.stretched), 0);
            EXPECT_GT(std::abs(halfway - c.rest), 0);
        }
        const double took = settle();
        EXPECT_LE(took, 0.5);
        EXPECT_EQ(container->verticalScrollPosition(), c.rest);
    }
}

TEST_F(ScrollContainerTest, ScrollToPositionLandsExactly)
{
    struct Case {
        double target;
        double duration;
        double expected;
    };
    const Case cases[] = {{150, 0, 150}, {70, 0.3, 70}, {1000, 0.25, 300}, {-5, 0, 0}, {123.4, 0.5, 123.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        completes = 0;
        const double from = container->verticalScrollPosition();
        container->scrollToPosition(NAN, c.target, c.duration);
        if (c.duration > 0) {
            EXPECT_EQ(container->verticalScrollPosition(), from);
            juggler.advanceTime(c.duration / 2);
            const double mid = container->verticalScrollPosition();
            EXPECT_GT(std::abs(mid - from), 0);
            EXPECT_GT(std::abs(mid - c.expected), 0);
            juggler.advanceTime(c.duration / 2);
            EXPECT_EQ(completes, 1);
        }
        EXPECT_EQ(container->verticalScrollPosition(), c.expected);
        EXPECT_EQ(container->viewPort()->y(), -c.expected);
        EXPECT_FALSE(container->isScrolling());
    }
}

TEST(ScrollContainer, AnimatesOnlyWhatItCanReachLater)
{
    // Not held by a shared pointer: an animated scroll lands at once instead of on a juggler.
    scene::Juggler juggler;
    ScrollContainer container;
    container.setJuggler(&juggler);
    container.setLayout(std::make_shared<VerticalLayout>());
    container.setSize(100, 50);
    container.addContent(test::skin(0xFFFFFF, 100, 200));
    container.scrollToPosition(NAN, 80, 0.5);
    EXPECT_EQ(container.verticalScrollPosition(), 80);
    EXPECT_FALSE(container.isScrolling());
}

TEST_F(ScrollContainerTest, AHiddenContainerIgnoresTouches)
{
    container->setVisible(false);
    touch(TouchPhase::BEGAN, 150, 190);
    touch(TouchPhase::MOVED, 150, 90);
    touch(TouchPhase::ENDED, 150, 90);
    EXPECT_EQ(container->verticalScrollPosition(), 0);
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(scrolls, 0);
}

TEST_F(ScrollContainerTest, AnAxisWithItsPolicyOffNeverScrolls)
{
    container->setVerticalScrollPolicy(ScrollContainer::SCROLL_POLICY_OFF);
    kit.frame();
    touch(TouchPhase::BEGAN, 150, 190);
    touch(TouchPhase::MOVED, 150, 90);
    touch(TouchPhase::ENDED, 150, 90);
    EXPECT_EQ(container->verticalScrollPosition(), 0);
    EXPECT_FALSE(container->isDragging());
}

TEST_F(ScrollContainerTest, RowsOutsideTheViewAreHiddenWhenTheLayoutManagesVisibility)
{
    container->layout()->setManageVisibility(true);
    kit.frame();
    container->scrollToPosition(NAN, 60); // rows 1..3 in view (40..160 over 60..160)
    std::vector<bool> visible;
    for (int i = 0; i < container->numContents(); ++i)
        visible.push_back(container->getContentAt(i)->visible());
    EXPECT_EQ(visible, (std::vector<bool>{false, true, true, true, false, false, false, false, false, false}));
    container->layout()->setManageVisibility(false);
    kit.frame();
    for (int i = 0; i < container->numContents(); ++i)
        EXPECT_TRUE(container->getContentAt(i)->visible()) << i;
}

// A list whose rows differ in size, checked after every step against the rows that really overlap the view: the
// shown rows and the triangles drawn (two per shown row) agree with a plain measurement of every row.
struct ManagedList {
    explicit ManagedList(bool vertical)
        : isVertical(vertical)
    {
        std::shared_ptr<Layout> layout;
        if (vertical)
            layout = std::make_shared<VerticalLayout>();
        else
            layout = std::make_shared<HorizontalLayout>();
        layout->setManageVisibility(true);
        container->setLayout(layout);
        container->setSize(100, 100);
        for (int i = 0; i < 200; ++i) {
            const double length = 10 + (i * 7) % 23;
            container->addContent(test::skin(0x404040, vertical ? 100 : length, vertical ? length : 100));
        }
        kit.stage->addChild(container);
        kit.frame();
    }

    void scrollTo(double position)
    {
        if (isVertical)
            container->setVerticalScrollPosition(position);
        else
            container->setHorizontalScrollPosition(position);
    }

    // Rows that differ from a measurement of every row, as "index:shown".
    std::vector<std::string> wrongRows() const
    {
        std::vector<std::string> wrong;
        const double start = isVertical ? container->verticalScrollPosition() : container->horizontalScrollPosition();
        for (int i = 0; i < container->numContents(); ++i) {
            const scene::DisplayObject* row = container->getContentAt(i);
            const double rowStart = isVertical ? row->y() : row->x();
            const double rowEnd = rowStart + (isVertical ? row->height() : row->width());
            const bool inView = rowStart < start + 100 && rowEnd > start;
            if (row->visible() != inView)
                wrong.push_back(std::to_string(i) + ":" + (row->visible() ? "shown" : "hidden"));
        }
        return wrong;
    }

    int shownRows() const
    {
        int shown = 0;
        for (int i = 0; i < container->numContents(); ++i)
            shown += container->getContentAt(i)->visible() ? 1 : 0;
        return shown;
    }

    std::int64_t trianglesDrawn()
    {
        kit.gpu.context.resetCounters();
        kit.frame();
        return kit.gpu.context.counters().triangles;
    }

    bool isVertical;
    test::KitScene kit;
    std::shared_ptr<ScrollContainer> container = std::make_shared<ScrollContainer>();
};

TEST(ScrollContainerRows, OnlyTheRowsInViewAreShownAndDrawnWhereverTheListScrolls)
{
    for (const bool vertical : {true, false}) {
        ManagedList list(vertical);
        const double max =
            vertical ? list.container->maxVerticalScrollPosition() : list.container->maxHorizontalScrollPosition();
        ASSERT_GT(max, 3000) << vertical;
        // Forward in small steps, then jumps both ways, past both ends and back.
        std::vector<double> positions;
        for (double position = 0; position < 400; position += 7.25)
            positions.push_back(position);
        for (const double position : {max, 0.0, max / 2, max / 3, -50.0, max + 80, 1234.5, 1234.5, 12.0})
            positions.push_back(position);
        for (const double position : positions) {
            list.scrollTo(position);
            EXPECT_EQ(list.wrongRows(), std::vector<std::string>{}) << vertical << " at " << position;
            EXPECT_EQ(list.trianglesDrawn(), 2 * list.shownRows()) << vertical << " at " << position;
        }
    }
}

TEST(ScrollContainerRows, RowsThatChangeAreMeasuredAgain)
{
    ManagedList list(true);
    list.scrollTo(500);
    ASSERT_EQ(list.wrongRows(), std::vector<std::string>{});
    // A row grows (a kit control sends "resize"), one is inserted above the view and one removed below it.
    auto grown = std::make_shared<Button>();
    grown->setDefaultSkin(test::skin(0x808080, 100, 20));
    grown->setSize(100, 20);
    list.container->addContentAt(grown, 3);
    list.container->removeContent(list.container->getContentAt(150));
    list.kit.frame();
    grown->setSize(100, 300);
    list.kit.frame();
    for (const double position : {500.0, 510.0, 30.0, 200.0, 900.0}) {
        list.scrollTo(position);
        EXPECT_EQ(list.wrongRows(), std::vector<std::string>{}) << position;
        EXPECT_EQ(list.trianglesDrawn(), 2 * list.shownRows()) << position;
    }
    // Once the layout stops managing visibility every row is shown and drawn again (clipping hides them).
    list.container->layout()->setManageVisibility(false);
    list.kit.frame();
    EXPECT_EQ(list.shownRows(), list.container->numContents());
    EXPECT_EQ(list.trianglesDrawn(), 2 * list.container->numContents());
}

} // namespace
} // namespace kv::kit
