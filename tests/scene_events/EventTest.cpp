/*
 * Checks the event records and their pool, the event kinds with their texts and values, and the
 * helper functions for powers of two, string formatting, argument passing and angles. Records move
 * as unique pointers: fromPool hands ownership to the caller and toPool takes it back. The pool is
 * static and survives from one test to the next, so the test that needs exact sizes empties it
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene_events/EnterFrameEvent.h"
#include "scene_events/EventDispatcher.h"
#include "scene_events/KeyboardEvent.h"
#include "scene_events/ResizeEvent.h"
#include "scene_events/SceneUtils.h"

using namespace kv::scene;

TEST(Event, PoolIsLastInFirstOutAndResetsWhatItHandsOut)
{
    // Drain whatever other tests left, so this one starts from an empty pool.
    std::vector<std::unique_ptr<Event>> drained;
    // The vector keeps the drained records alive and out of the pool until the test ends, so none
    // of them can come back in between.
    while (Event::poolSize() > 0)
        drained.push_back(Event::fromPool("drain"));

    EventDispatcher someone;
    auto first = Event::fromPool("a", true, 1);
    Event* firstAddress = first.get();
    // Dirties the record beyond its type, bubbling flag and data, so the checks on its second use
    // can tell a full reset from a partial one.
    first->setTarget(&someone);
    first->stopImmediatePropagation();
    auto second = Event::fromPool("b");
    Event* secondAddress = second.get();
    Event::toPool(std::move(first));
    Event::toPool(std::move(second));
    EXPECT_EQ(Event::poolSize(), 2u);

    // The second record was returned last and therefore comes out first; the next take yields the
    // first one.
    auto taken = Event::fromPool("c", false, 3);
    EXPECT_EQ(taken.get(), secondAddress) << "last in, first out";
    auto next = Event::fromPool("d");
    EXPECT_EQ(next.get(), firstAddress);
    EXPECT_EQ(next->type(), "d");
    EXPECT_FALSE(next->bubbles());
    EXPECT_EQ(next->target(), nullptr);
    EXPECT_FALSE(next->stopsPropagation());
    EXPECT_FALSE(next->stopsImmediatePropagation());
    EXPECT_FALSE(next->data().has_value());
    EXPECT_EQ(*taken->dataAs<int>(), 3);
}

TEST(Event, PooledEventKeepsItsTypeUntilTakenAgain)
{
    auto e = Event::fromPool("kept");
    Event* raw = e.get();
    Event::toPool(std::move(e));
    // The raw pointer may still be read because the pool owns the record now. Returning it clears
    // the target but leaves the type readable.
    EXPECT_EQ(raw->type(), "kept");
    EXPECT_EQ(raw->target(), nullptr);
    Event::toPool(Event::fromPool("x"));
}

TEST(Event, ToStringTexts)
{
    EXPECT_EQ(Event("added").toString(), "[Event type=\"added\" bubbles=false]");
    EXPECT_EQ(Event("removed", true).toString(), "[Event type=\"removed\" bubbles=true]");
    EXPECT_EQ(EnterFrameEvent("enterFrame", 0.5).toString(), "[EnterFrameEvent type=\"enterFrame\" bubbles=false]");
    EXPECT_EQ(KeyboardEvent("keyDown").toString(), "[KeyboardEvent type=\"keyDown\" bubbles=false]");
}

TEST(Event, SimpleEventKinds)
{
    const KeyboardEvent key(KeyboardEvent::KEY_DOWN, 65, 16, 1, true, false, true);
    EXPECT_FALSE(key.bubbles());
    EXPECT_EQ(*key.dataAs<std::uint32_t>(), 16u) << "the data is the key code";
    EXPECT_EQ(key.charCode(), 65u);
    EXPECT_TRUE(key.ctrlKey());
    EXPECT_FALSE(key.altKey());
    EXPECT_TRUE(key.shiftKey());

    const ResizeEvent resize(ResizeEvent::RESIZE, 1152, 768);
    EXPECT_EQ(resize.width(), 1152);
    EXPECT_EQ(resize.height(), 768);

    EXPECT_DOUBLE_EQ(EnterFrameEvent(EnterFrameEvent::ENTER_FRAME, 0.016).passedTime(), 0.016);
}

TEST(SceneUtils, GetNextPowerOfTwo)
{
    // Zero and negative input give 1, exact powers stay as they are, and other values go up, as 65
    // does to 128. The last pair is the greatest power of two that a 32-bit int holds.
    const std::pair<int, int> cases[] = {{1, 1},   {0, 1},    {-5, 1},      {3, 4},
                                         {64, 64}, {65, 128}, {1025, 2048}, {1 << 30, 1 << 30}};
    for (auto [in, out] : cases)
        EXPECT_EQ(getNextPowerOfTwo(in), out) << in;
}

TEST(SceneUtils, FormatString)
{
    EXPECT_EQ(formatString("{0}-{1}-{0}", "a"), "a-{1}-a") << "placeholders without an argument stay";
    EXPECT_EQ(formatString("{0} {1}", 1.5, true), "1.5 true");
    EXPECT_EQ(formatString("{0}", 3.0), "3");
    // Filling {0} first gives "{1}|{1}", and filling {1} then replaces both, which gives "x|x".
    EXPECT_EQ(formatString("{0}|{1}", "{1}", "x"), "x|x") << "each argument works on the previous result";
    EXPECT_EQ(formatString("{0}", "{0}"), "{0}") << "inserted literally";
}

TEST(SceneUtils, ExecutePassesAsManyArgumentsAsTheFunctionTakes)
{
    std::vector<std::string> calls;
    // Takes two arguments: the surplus 3.0 of the first call is dropped, and the one missing in
    // the second arrives as a null pointer, which the lambda turns into "none".
    auto two = [&](int a, const char* b) { calls.push_back(std::to_string(a) + (b ? b : "none")); };
    execute(two, 1, "x", 3.0);
    execute(two, 2);
    std::function<void()> empty;
    execute(empty, 1); // nothing happens
    // A null function pointer has to be skipped like the empty std::function above, since calling
    // it would be undefined behaviour.
    void (*none)(int) = nullptr;
    execute(none, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"1x", "2none"}));
}

TEST(SceneUtils, Deg2Rad)
{
    EXPECT_DOUBLE_EQ(deg2rad(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(deg2rad(-90), -std::numbers::pi / 2);
}
