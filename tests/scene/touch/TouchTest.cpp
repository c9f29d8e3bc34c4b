/*
 * Checks Touch and TouchEvent without a processor, on touches built by hand over a small display
 * tree. Setting a target gives a touch its bubble chain, from the target up to the stage, and
 * dispatchEvent walks the event along that chain. Several touches may dispatch the same event
 * object one after the other, so the tests look closely at what carries over between the walks:
 * which objects have already heard it, whether propagation was stopped, and the touch list itself.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"

namespace kv::scene {
namespace {

// The container is shifted by 10 and b by another 100, so on the stage a covers x from 10 to 110
// and b from 110 to 210. The tree owns the objects; the tests hand raw pointers to the touches.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 300);
    std::shared_ptr<Sprite> container = std::make_shared<Sprite>();
    std::shared_ptr<Quad> a = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> b = std::make_shared<Quad>(100, 100);
    Tree()
    {
        stage->addChild(container);
        container->addChild(a);
        container->addChild(b);
        container->setX(10);
        b->setX(100);
    }
};

// Leaves position and timestamp unset, so it suits tests about targets and phases, not about
// locations.
std::shared_ptr<Touch> touchOn(DisplayObject* target, std::int32_t id, std::string_view phase)
{
    auto touch = std::make_shared<Touch>(id);
    touch->setTarget(target);
    touch->setPhase(phase);
    return touch;
}

TEST(TouchTest, NewTouchAndPositionHistory)
{
    Touch touch(4);
    EXPECT_EQ(touch.phase(), "hover");
    EXPECT_EQ(touch.tapCount(), 0);
    EXPECT_EQ(touch.pressure(), 1.0);
    // NaN marks a position that has not been set yet.
    EXPECT_TRUE(std::isnan(touch.globalX()));
    EXPECT_TRUE(std::isnan(touch.previousGlobalY()));
    // The first position also becomes the previous one, so the movement starts at zero and not at
    // NaN. Later writes move the old value into the previous one: after 120, the previous is 100.
    touch.setGlobalX(100);
    EXPECT_EQ(touch.previousGlobalX(), 100.0);
    touch.setGlobalX(120);
    EXPECT_EQ(touch.previousGlobalX(), 100.0);
    EXPECT_EQ(touch.globalX(), 120.0);
}

TEST(TouchTest, TouchingFollowsTheChainAndLocationsConvert)
{
    Tree tree;
    Touch touch(1);
    touch.setTarget(tree.a.get());
    EXPECT_TRUE(touch.isTouching(tree.a.get()));
    EXPECT_TRUE(touch.isTouching(tree.stage.get()));
    EXPECT_FALSE(touch.isTouching(tree.b.get()));
    // The chain holds a, the container and the stage; b is a sibling and not part of it.
    EXPECT_EQ(touch.bubbleChain().size(), 3u);
    // The first pair of writes sets the start (50, 5), the second moves the touch to (60, 8) and
    // keeps the start as the previous position.
    touch.setGlobalX(50);
    touch.setGlobalY(5);
    touch.setGlobalX(60);
    touch.setGlobalY(8);
    const Point location = touch.getLocation(tree.b.get());
    EXPECT_DOUBLE_EQ(location.x, 60 - 10 - 100);
    EXPECT_DOUBLE_EQ(location.y, 8);
    // Both points are converted before they are subtracted, so the container's offset of 10
    // cancels out: (50, 8) minus (40, 5) is (10, 3).
    const Point movement = touch.getMovement(tree.container.get());
    EXPECT_DOUBLE_EQ(movement.x, 10);
    EXPECT_DOUBLE_EQ(movement.y, 3);
    // The copy has to carry the bubble chain and the previous position, not just the current
    // values.
    auto copy = touch.clone();
    EXPECT_TRUE(copy->isTouching(tree.container.get()));
    EXPECT_EQ(copy->previousGlobalX(), 50.0);
}

TEST(TouchTest, TextForm)
{
    Touch touch(2);
    touch.setGlobalX(10);
    touch.setGlobalY(20);
    touch.setPhase(TouchPhase::BEGAN);
    // Whole coordinates are printed without a decimal part.
    EXPECT_EQ(touch.toString(), "Touch 2: globalX=10, globalY=20, phase=began");
}

TEST(TouchEventTest, SelectingTouches)
{
    Tree tree;
    auto three = touchOn(tree.a.get(), 3, TouchPhase::MOVED);
    auto five = touchOn(tree.a.get(), 5, TouchPhase::BEGAN);
    auto other = touchOn(tree.b.get(), 7, TouchPhase::BEGAN);
    TouchEvent event(TouchEvent::TOUCH, {three, five, other});
    // The filters have to match together: touch 7 exists, but it is on b, so asking for it on a
    // gives null.
    EXPECT_EQ(event.getTouch(tree.a.get(), std::nullopt, 7), nullptr);
    EXPECT_EQ(event.getTouch(tree.a.get(), std::nullopt, 5), five.get());
    // Without phase or id, the first matching touch in list order wins.
    EXPECT_EQ(event.getTouch(tree.a.get()), three.get());
    EXPECT_EQ(event.getTouches(tree.a.get(), TouchPhase::BEGAN), TouchEvent::TouchList{five});
    // An ancestor matches the touches on its descendants as well, so the container gets all three.
    EXPECT_EQ(event.getTouches(tree.container.get()).size(), 3u);
    TouchEvent::TouchList kept{other};
    event.getTouches(tree.a.get(), TouchPhase::MOVED, kept);
    EXPECT_EQ(kept.size(), 2u); // appended, not cleared
}

// A lifted finger no longer interacts with its target, although the event still lists the touch. A
// resting one does.
TEST(TouchEventTest, InteractsWithIgnoresEndedTouches)
{
    Tree tree;
    for (auto [phase, expected] : {std::pair{TouchPhase::ENDED, false}, std::pair{TouchPhase::MOVED, true},
                                   std::pair{TouchPhase::STATIONARY, true}}) {
        TouchEvent event(TouchEvent::TOUCH, {touchOn(tree.a.get(), 1, phase)});
        EXPECT_EQ(event.interactsWith(tree.a.get()), expected) << phase;
    }
}

TEST(TouchEventTest, TimestampIsTheLatestOfTheTouches)
{
    auto first = std::make_shared<Touch>(1);
    first->setTimestamp(1.5);
    auto second = std::make_shared<Touch>(2);
    second->setTimestamp(2.25);
    // A touch without a timestamp must not affect the maximum of 1.5 and 2.25. An event with no
    // touches at all reports -1.
    auto unset = std::make_shared<Touch>(3);
    EXPECT_EQ(TouchEvent(TouchEvent::TOUCH, {first, second, unset}).timestamp(), 2.25);
    EXPECT_EQ(TouchEvent(TouchEvent::TOUCH, {}).timestamp(), -1.0);
}

TEST(TouchEventTest, AContainerHearsAStepOnceAndStopsEndOneChainOnly)
{
    Tree tree;
    auto onA = touchOn(tree.a.get(), 1, TouchPhase::BEGAN);
    auto onB = touchOn(tree.b.get(), 2, TouchPhase::BEGAN);
    int containerCalls = 0;
    int stageCalls = 0;
    int bCalls = 0;
    tree.container->addEventListener(TouchEvent::TOUCH, [&] { ++containerCalls; });
    tree.stage->addEventListener(TouchEvent::TOUCH, [&] { ++stageCalls; });
    tree.a->addEventListener(TouchEvent::TOUCH, [&](Event& e) { e.stopPropagation(); });
    tree.b->addEventListener(TouchEvent::TOUCH, [&] { ++bCalls; });
    // One event object serves both touches. The walk from a stops before the container, so the
    // container still counts as not having heard it. The walk from b has to start with propagation
    // running again, or the container and the stage would hear nothing.
    TouchEvent event(TouchEvent::TOUCH, {onA, onB});
    onA->dispatchEvent(event);
    onB->dispatchEvent(event);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(containerCalls, 1); // through B's chain; A stopped its own
    EXPECT_EQ(stageCalls, 1);
}

TEST(TouchEventTest, ListenersTakingTheDataGetTheTouches)
{
    Tree tree;
    auto onA = touchOn(tree.a.get(), 1, TouchPhase::BEGAN);
    auto onB = touchOn(tree.b.get(), 2, TouchPhase::MOVED);
    std::vector<TouchEvent::TouchList> heard;
    auto listener = [&](Event&, const std::any& data) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. That
        // case is recorded as an empty list, which then fails the comparison at the end.
        const auto* touches = std::any_cast<TouchEvent::TouchList>(&data);
        heard.push_back(touches ? *touches : TouchEvent::TouchList{});
    };
    tree.b->addEventListener(TouchEvent::TOUCH, listener);
    tree.stage->addEventListener(TouchEvent::TOUCH, listener);
    // A stops its chain, so B's walk starts afresh: the touches must survive that too.
    tree.a->addEventListener(TouchEvent::TOUCH, [&](Event& e) { e.stopPropagation(); });
    TouchEvent event(TouchEvent::TOUCH, {onA, onB});
    onA->dispatchEvent(event);
    onB->dispatchEvent(event);
    // One entry comes from b and one from the stage, both during the walk of the second touch.
    ASSERT_EQ(heard.size(), 2u);
    for (const auto& touches : heard)
        EXPECT_EQ(touches, (TouchEvent::TouchList{onA, onB}));
}

TEST(TouchEventTest, WithoutBubblingOnlyTheTargetHears)
{
    Tree tree;
    int containerCalls = 0;
    int aCalls = 0;
    tree.container->addEventListener(TouchEvent::TOUCH, [&] { ++containerCalls; });
    tree.a->addEventListener(TouchEvent::TOUCH, [&] { ++aCalls; });
    auto touch = touchOn(tree.a.get(), 1, TouchPhase::BEGAN);
    // The last argument turns bubbling off, so the walk ends at the target.
    TouchEvent event(TouchEvent::TOUCH, {touch}, false, false, false);
    touch->dispatchEvent(event);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(containerCalls, 0);
}

TEST(TouchEventTest, AThrowingListenerLeavesTheOuterTargetInPlace)
{
    Tree tree;
    auto onA = touchOn(tree.a.get(), 1, TouchPhase::BEGAN);
    // Throws in the middle of the walk, after a has been visited, so the previous target has to be
    // put back while the exception unwinds.
    tree.container->addEventListener(TouchEvent::TOUCH, [] { throw std::runtime_error("listener failed"); });
    TouchEvent event(TouchEvent::TOUCH, {onA});
    event.setTarget(tree.stage.get()); // as an outer dispatch of the same event left it
    EXPECT_THROW(onA->dispatchEvent(event), std::runtime_error);
    EXPECT_EQ(event.target(), tree.stage.get());
}

TEST(TouchTest, ADestroyedTargetIsSkipped)
{
    Tree tree;
    auto touch = touchOn(tree.a.get(), 1, TouchPhase::BEGAN);
    // The container and the tree hold the owning references to a. Once both let go, the quad is
    // destroyed, since the touch does not keep its target alive.
    tree.container->removeChild(tree.a.get());
    tree.a.reset();
    EXPECT_EQ(touch->target(), nullptr);
    TouchEvent event(TouchEvent::TOUCH, {touch});
    touch->dispatchEvent(event); // nothing to reach, no crash
    // The container and the stage are still alive and stay in the chain; just the destroyed quad
    // has dropped out of the original three.
    EXPECT_EQ(touch->bubbleChain().size(), 2u);
}

} // namespace
} // namespace kv::scene
