/*
 * Feeds pointer and key input to a TouchProcessor and checks which touch events the stage and its
 * children hear. Enqueued input waits for advanceTime, which splits it into batches so that one
 * batch does not hold two phases of the same touch; a current touch without news is listed as
 * stationary. The fixture writes each batch down as text, and tests that need targets, tap counts
 * or positions add listeners of their own. Deactivating the application is different: it
 * dispatches the ends at once, without an advanceTime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stage/NativeApplication.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchMarker.h"
#include "scene/touch/TouchProcessor.h"
#include "scene_events/KeyboardEvent.h"
#include "tests/scene/SceneTestSupport.h"

namespace kv::scene {
namespace {

// A 960 x 640 stage with two quads side by side in one container; every touch event the stage hears is
// written down as "id:phase" lists, one per batch.
class TouchProcessorTest : public ::testing::Test {
protected:
    // Quad a covers x from 0 to 100 and b from 100 to 200, both with y from 0 to 100. So (10, 10)
    // hits a, (150, 10) hits b, and (500, 500) lies on neither.
    TouchProcessorTest()
    {
        stage->addChild(container);
        container->addChild(a);
        container->addChild(b);
        b->setX(100);
        stage->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
            std::string batch;
            for (const auto& t : static_cast<TouchEvent&>(e).touches())
                batch += (batch.empty() ? "" : " ") + std::to_string(t->id()) + ":" + t->phase();
            batches.push_back(batch);
        });
    }

    platform::NativeApplication app; // before the processor, which listens for deactivation
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 640);
    std::shared_ptr<Sprite> container = std::make_shared<Sprite>();
    std::shared_ptr<Quad> a = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> b = std::make_shared<Quad>(100, 100);
    // Takes a raw stage pointer, so it is declared after the stage and destroyed before it.
    TouchProcessor processor{stage.get()};
    std::vector<std::string> batches;
};

TEST_F(TouchProcessorTest, TwoPhasesOfOneTouchInAFrameMakeTwoBatches)
{
    // Touch 2 is already down before the frame under test, so it has to appear as stationary in
    // both batches. Clearing the list drops its own begin.
    processor.enqueue(2, TouchPhase::BEGAN, 500, 500);
    processor.advanceTime(0.016);
    batches.clear();
    processor.enqueue(1, TouchPhase::BEGAN, 10, 10);
    processor.enqueue(1, TouchPhase::MOVED, 12, 10);
    processor.advanceTime(0.016);
    EXPECT_EQ(batches, (std::vector<std::string>{"2:stationary 1:began", "2:stationary 1:moved"}));
}

TEST_F(TouchProcessorTest, RepeatedIdsSplitBatches)
{
    std::vector<std::size_t> sizes;
    stage->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        std::size_t changed = 0;
        // Stationary touches ride along without news, so they are left out of the count. The
        // second begin fits into the first batch, but the move repeats id 1 and opens another: 2
        // changes, then 1.
        for (const auto& t : static_cast<TouchEvent&>(e).touches())
            changed += t->phase() != TouchPhase::STATIONARY;
        sizes.push_back(changed);
    });
    processor.enqueue(1, TouchPhase::BEGAN, 10, 10);
    processor.enqueue(2, TouchPhase::BEGAN, 150, 10);
    processor.enqueue(1, TouchPhase::MOVED, 11, 10);
    processor.advanceTime(0.016);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(processor.numCurrentTouches(), 2);
}

// The gap is in seconds and the distance in points, both measured from the first tap to the
// second; tapCount is what the second begin has to report.
struct TapCase {
    double gap;
    double distance;
    std::int32_t tapCount;
};

TEST_F(TouchProcessorTest, DoubleTapsWithinTimeAndDistance)
{
    // The distance limit is inclusive: 25 points still pair and 25.01 do not. The time limit lies
    // between 0.29 and 0.31 seconds.
    for (const TapCase c : {TapCase{0.29, 25, 2}, TapCase{0.31, 25, 1}, TapCase{0.29, 25.01, 1}}) {
        // A new processor for each case, so taps remembered from the previous case cannot raise
        // the count.
        TouchProcessor fresh(stage.get());
        Touch* last = nullptr;
        const ListenerKey key = stage->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
            last = static_cast<TouchEvent&>(e).getTouch(stage.get(), TouchPhase::BEGAN);
        });
        fresh.enqueue(1, TouchPhase::BEGAN, 300, 300);
        fresh.enqueue(1, TouchPhase::ENDED, 300, 300);
        // The first tap is handled at time 0, so the argument of the next advanceTime is the whole
        // gap between the taps.
        fresh.advanceTime(0);
        fresh.enqueue(1, TouchPhase::BEGAN, 300 + c.distance, 300);
        fresh.advanceTime(c.gap);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->tapCount(), c.tapCount) << c.gap << " s, " << c.distance << " points";
        // The listener captures a local of this loop pass by reference and has to be gone before
        // that local is.
        stage->removeEventListener(TouchEvent::TOUCH, key);
    }
}

TEST_F(TouchProcessorTest, ThirdTapCountsThreeAndKeepsOneCopyPerSpot)
{
    std::int32_t taps = 0;
    stage->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        // Batches that carry only the end of a tap give null here, so taps keeps the count from
        // the latest begin.
        if (Touch* t = static_cast<TouchEvent&>(e).getTouch(stage.get(), TouchPhase::BEGAN))
            taps = t->tapCount();
    });
    for (int i = 0; i < 3; ++i) {
        processor.enqueue(1, TouchPhase::BEGAN, 300 + i, 300);
        processor.enqueue(1, TouchPhase::ENDED, 300 + i, 300);
        processor.advanceTime(0.1);
    }
    EXPECT_EQ(taps, 3);
    // The taps are 0.1 seconds and 1 point apart, so each replaces the remembered one nearby
    // instead of adding to the list.
    EXPECT_EQ(processor.numLastTaps(), 1u);
}

// The target is chosen when the touch begins. Quad a therefore hears both the begin and the move,
// although the move ends over b.
TEST_F(TouchProcessorTest, AMovedTouchKeepsItsTarget)
{
    int aCalls = 0;
    int bCalls = 0;
    a->addEventListener(TouchEvent::TOUCH, [&] { ++aCalls; });
    b->addEventListener(TouchEvent::TOUCH, [&] { ++bCalls; });
    processor.enqueue(1, TouchPhase::BEGAN, 50, 50);
    processor.advanceTime(0.016);
    processor.enqueue(1, TouchPhase::MOVED, 150, 50); // over B now
    processor.advanceTime(0.016);
    EXPECT_EQ(aCalls, 2);
    EXPECT_EQ(bCalls, 0);
}

TEST_F(TouchProcessorTest, HoverFromAToBReachesTheCommonAncestorOnce)
{
    // The first hover is dispatched before the listeners are attached, so the counters see only
    // the step from a to b.
    processor.enqueue(0, TouchPhase::HOVER, 50, 50);
    processor.advanceTime(0.016);
    int aCalls = 0;
    int bCalls = 0;
    int containerCalls = 0;
    // Starts as true so that the false expected below can only come from the listener.
    bool aStillHovered = true;
    a->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        ++aCalls;
        aStillHovered = static_cast<TouchEvent&>(e).interactsWith(a.get());
    });
    b->addEventListener(TouchEvent::TOUCH, [&] { ++bCalls; });
    container->addEventListener(TouchEvent::TOUCH, [&] { ++containerCalls; });
    processor.enqueue(0, TouchPhase::HOVER, 150, 50);
    processor.advanceTime(0.016);
    EXPECT_EQ(aCalls, 1);
    EXPECT_FALSE(aStillHovered); // A learns the pointer left it
    EXPECT_EQ(bCalls, 1);
    // The container lies on the chains of both the old and the new target, yet hears the event
    // once.
    EXPECT_EQ(containerCalls, 1);
}

TEST_F(TouchProcessorTest, MouseLeavingTheStageExitsAtTheNearestEdge)
{
    struct Case {
        double x, y, exitX, exitY;
    };
    // The exit point lies one point beyond the nearest edge, with the other coordinate unchanged.
    // (950, 300) is 10 points from the right edge of the 960 wide stage, so it exits at x = 961.
    // (10, 10) is equally near to the left and top edges, and left wins.
    for (const Case c : {Case{10, 300, -1, 300}, Case{950, 300, 961, 300}, Case{480, 5, 480, -1},
                         Case{480, 630, 480, 641}, Case{10, 10, -1, 10}}) {
        TouchProcessor fresh(stage.get());
        fresh.enqueue(0, TouchPhase::HOVER, c.x, c.y);
        // The hover has to be processed first; leaving counts only for a mouse that is already
        // known as hovering.
        fresh.advanceTime(0.016);
        Touch* mouse = nullptr;
        const ListenerKey key = stage->addEventListener(
            TouchEvent::TOUCH, [&](Event& e) { mouse = static_cast<TouchEvent&>(e).touches().at(0).get(); });
        fresh.enqueueMouseLeftStage();
        EXPECT_EQ(fresh.queueLength(), 1u);
        fresh.advanceTime(0.016);
        stage->removeEventListener(TouchEvent::TOUCH, key);
        ASSERT_NE(mouse, nullptr);
        EXPECT_EQ(mouse->globalX(), c.exitX);
        EXPECT_EQ(mouse->globalY(), c.exitY);
        // Outside the stage there is no target, yet the stage listener still heard this last
        // hover.
        EXPECT_EQ(mouse->target(), nullptr);
    }
}

TEST_F(TouchProcessorTest, MouseLeavingIgnoredUnlessHovering)
{
    processor.enqueueMouseLeftStage(); // no mouse at all
    processor.enqueue(0, TouchPhase::BEGAN, 10, 10);
    processor.advanceTime(0.016);
    // The mouse is pressed now, so leaving the stage queues nothing and the press stays current.
    processor.enqueueMouseLeftStage();
    EXPECT_EQ(processor.queueLength(), 0u);
}

TEST_F(TouchProcessorTest, DeactivationEndsEveryTouchAndDropsTheQueue)
{
    processor.enqueue(1, TouchPhase::BEGAN, 10, 10);
    processor.enqueue(2, TouchPhase::BEGAN, 150, 10);
    processor.advanceTime(0.016);
    // This move is still queued at deactivation. It is dropped, so the only batch holds the two
    // ends.
    processor.enqueue(1, TouchPhase::MOVED, 20, 10);
    batches.clear();
    app.deactivate();
    EXPECT_EQ(batches, std::vector<std::string>{"1:ended 2:ended"});
    EXPECT_EQ(processor.numCurrentTouches(), 0);
    EXPECT_EQ(processor.queueLength(), 0u);
    app.deactivate(); // nothing current: nothing dispatched
    EXPECT_EQ(batches.size(), 1u);
}

TEST_F(TouchProcessorTest, SimulatedMultitouchMirrorsTheMouse)
{
    test::RecordingScene scene;
    processor.setSimulateMultitouch(true);
    TouchMarker* marker = processor.touchMarker();
    // Switching on what is already on keeps the existing marker instead of adding a second one.
    processor.setSimulateMultitouch(true);
    EXPECT_EQ(processor.touchMarker(), marker);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), marker);
    EXPECT_FALSE(marker->visible());

    processor.enqueue(0, TouchPhase::HOVER, 400, 300);
    processor.advanceTime(0.016);
    // 17 is the key code of Ctrl. The hover before it supplies the mouse position to mirror: 960 -
    // 400 = 560 and 640 - 300 = 340.
    KeyboardEvent ctrl(KeyboardEvent::KEY_DOWN, 0, 17);
    stage->broadcastEvent(ctrl);
    EXPECT_TRUE(marker->visible());
    EXPECT_EQ(marker->mockX(), 560.0); // mirrored about the stage centre (480, 320)
    EXPECT_EQ(marker->mockY(), 340.0);
    processor.enqueue(0, TouchPhase::BEGAN, 400, 300);
    processor.advanceTime(0.016);
    // The mock finger's hover (queued by Ctrl) and the mouse's begin, then the mock finger's begin.
    ASSERT_GE(batches.size(), 2u);
    EXPECT_EQ(batches[batches.size() - 2], "0:began 1:hover");
    EXPECT_EQ(batches.back(), "0:stationary 1:began");

    // Releasing Ctrl ends only the mock finger; the mouse is still pressed and is listed as
    // stationary.
    KeyboardEvent release(KeyboardEvent::KEY_UP, 0, 17);
    stage->broadcastEvent(release);
    processor.advanceTime(0.016);
    EXPECT_EQ(batches.back(), "0:stationary 1:ended");
    EXPECT_FALSE(marker->visible());

    processor.setSimulateMultitouch(false);
    EXPECT_EQ(processor.touchMarker(), nullptr);
    EXPECT_EQ(stage->numChildren(), 1); // only the container
}

} // namespace
} // namespace kv::scene
