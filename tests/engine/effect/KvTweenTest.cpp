/*
 * Drives KvTween by hand against a small Box and checks when it reads and writes the properties it
 * animates. Durations and delays are given in seconds, whereas advanceTime() takes the position to
 * seek to in milliseconds, so successive calls do not add up. The fixture registers Box's
 * properties by name before a tween animates them, and resets the shared transitions afterwards
 * because one test overwrites an entry.
 */
#include "engine/effect/effectControl/KvTween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "engine/effect/effectControl/KvTransitions.h"
#include "scene_events/Event.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

struct Box {
    double x = 0;
    double y = 0;
    double alpha = 1;
};

class KvTweenTest : public ::testing::Test {
protected:
    kv::test::EngineRun m_run;
    void SetUp() override
    {
        scene::TweenProperties::registerProperty<Box>("x", &Box::x, [](Box& b, double v) { b.x = v; });
        scene::TweenProperties::registerProperty<Box>("y", &Box::y, [](Box& b, double v) { b.y = v; });
        scene::TweenProperties::registerProperty<Box>("alpha", &Box::alpha, [](Box& b, double v) { b.alpha = v; });
    }
    void TearDown() override { scene::Transitions::resetToDefaults(); }
    std::shared_ptr<Box> box = std::make_shared<Box>();
};

TEST(KvTransitionsTest, CurvesAreTheSceneGraphsOwn)
{
    struct Case {
        std::string_view name;
        double ratio;
        double expected;
    };
    // Ease-in back at 0.25 and ease-in elastic at 0.5 go below 0, so a tweened value may leave the
    // range between its start and end.
    const Case cases[] = {
        {KvTransitions::EASE_OUT_BOUNCE, 0.5, 0.765625},
        {KvTransitions::EASE_OUT_BOUNCE, 1.0, 1.0},
        {KvTransitions::EASE_IN_BACK, 0.25, -0.0641365625},
        {KvTransitions::EASE_IN_ELASTIC, 0.5, -0.015625},
        {KvTransitions::EASE_IN_ELASTIC, 0.0, 0.0},
        {KvTransitions::EASE_OUT_ELASTIC, 1.0, 1.0},
        {KvTransitions::LINEAR, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        auto f = KvTransitions::getTransition(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_NEAR(f(c.ratio), c.expected, 1e-6) << c.name << " " << c.ratio;
    }
    // An unknown name yields an empty function here; it is KvTween::setTransition() that turns it
    // into an error.
    EXPECT_FALSE(KvTransitions::getTransition("noSuchCurve"));
    EXPECT_THROW(KvTransitions(), base::AbstractClassError);
}

TEST_F(KvTweenTest, AdvanceSeeksTheClock)
{
    KvTween tween(box, 0.5);
    tween.animate("x", 100);
    struct Step {
        std::int32_t ms;
        double x;
    };
    // 480 ms writes ratio 0.96; the end writes nothing; going back to 250 writes ratio 0.5 again.
    const Step steps[] = {{0, 0}, {-20, 0}, {480, 96}, {500, 96}, {900, 96}, {250, 50}};
    for (const Step& s : steps) {
        tween.advanceTime(s.ms);
        EXPECT_DOUBLE_EQ(box->x, s.x) << s.ms;
    }
}

TEST_F(KvTweenTest, AResetTweenAnimatesOnlyItsNewProperties)
{
    // Tracks reuse one tween from point to point; nothing of the previous segment may leak into the next.
    KvTween tween(box, 0.1);
    tween.animate("x", 100);
    tween.animate("y", 50);
    tween.reset(box, 0.1);
    tween.animate("alpha", 0);
    EXPECT_EQ(std::vector<std::string>(tween.properties().begin(), tween.properties().end()),
              std::vector<std::string>{"alpha"});
    EXPECT_THROW(tween.getEndValue("x"), base::ArgumentError);
    tween.advanceTime(50);
    EXPECT_EQ(box->x, 0);
    EXPECT_EQ(box->y, 0);
    EXPECT_DOUBLE_EQ(box->alpha, 0.5);
    // The properties come back in the opposite order after this reset, so an end value still tied
    // to the old order would be returned for the wrong name.
    tween.reset(box, 0.1);
    tween.animate("y", 10);
    tween.animate("x", 20);
    EXPECT_EQ(tween.getEndValue("x"), 20);
    EXPECT_EQ(tween.properties().size(), 2u);
}

TEST_F(KvTweenTest, StartValueIsReadAtTheFirstWriteAndOnStartRunsOnce)
{
    KvTween tween(box, 1.0);
    int starts = 0;
    tween.setOnStart([&] { ++starts; });
    tween.animate("x", 10);
    // Set after animate() but before the first write, so the tween starts from 5 and halfway to 10
    // is 7.5. A start value taken in animate() would give 5.
    box->x = 5;
    tween.advanceTime(500);
    EXPECT_DOUBLE_EQ(box->x, 7.5);
    tween.advanceTime(600);
    EXPECT_EQ(starts, 1);
}

TEST_F(KvTweenTest, RoundToIntRoundsHalvesUp)
{
    struct Case {
        double start, end, expected;
    };
    // Half way from start to end gives the halves.
    const Case cases[] = {{3, 4, 4}, {-3, -4, -3}, {2, 3, 3}, {-2, -3, -2}};
    for (const Case& c : cases) {
        box->x = c.start;
        KvTween tween(box, 1.0);
        tween.setRoundToInt(true);
        tween.animate("x", c.end);
        tween.advanceTime(500);
        EXPECT_DOUBLE_EQ(box->x, c.expected) << c.start << " to " << c.end;
    }
}

TEST_F(KvTweenTest, ErrorTexts)
{
    KvTween tween(box, 1.0);
    try {
        tween.setTransition("bogus");
        FAIL();
    } catch (const base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid transiton: bogus");
    }
    // The rejected name is stored even though the call threw.
    EXPECT_EQ(tween.transition(), "bogus");
    try {
        (void)tween.getEndValue("y");
        FAIL();
    } catch (const base::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "The property 'y' is not animated");
    }
    EXPECT_THROW(tween.reset(box, 1.0, "alsoBogus"), base::ArgumentError);
}

TEST_F(KvTweenTest, ResetFloorsTheTimeAndDelayShiftsTheClock)
{
    KvTween tween(box, 0);
    EXPECT_DOUBLE_EQ(tween.totalTime(), 0.0001);
    tween.reset(box, 1.0);
    tween.setDelay(0.2);
    EXPECT_DOUBLE_EQ(tween.currentTime(), -0.2);
    tween.animate("x", 10);
    // Seeks to 100 ms flat. The clock stood at -0.2 because of the delay, and that value is
    // replaced, not added to, so the result is 0.1 and not -0.1.
    tween.advanceTime(100);
    EXPECT_DOUBLE_EQ(tween.currentTime(), 0.1);
}

TEST_F(KvTweenTest, EndlessRepeatCountsACycleOnEveryCallAtTheEnd)
{
    KvTween tween(box, 1.0);
    tween.setRepeatCount(0);
    tween.setRepeatDelay(1.0);
    tween.setReverse(true);
    int repeats = 0;
    tween.setOnRepeat([&] { ++repeats; });
    tween.animate("x", 10);
    // With repeats left, reaching the end writes the final value, sets the clock back by the
    // repeat delay and opens cycle 1.
    tween.advanceTime(1000);
    EXPECT_DOUBLE_EQ(box->x, 10);
    EXPECT_DOUBLE_EQ(tween.currentTime(), -1.0);
    EXPECT_EQ(tween.currentCycle(), 1);
    tween.advanceTime(250); // odd cycle runs backwards
    EXPECT_DOUBLE_EQ(box->x, 7.5);
    // Both calls name the end of the pass and count one more cycle apiece, even without going back
    // in between; with the first call that makes three.
    tween.advanceTime(1000);
    tween.advanceTime(1000);
    EXPECT_EQ(repeats, 3);
}

TEST_F(KvTweenTest, NegativeRepeatCountCompletesWithTheEvent)
{
    KvTween tween(box, 1.0);
    // A count of 0 repeats without end, but a negative one plays a single pass.
    tween.setRepeatCount(-1);
    std::vector<std::string> order;
    tween.addEventListener(scene::Event::REMOVE_FROM_JUGGLER, [&](scene::Event&) { order.push_back("event"); });
    tween.setOnComplete([&] { order.push_back("complete"); });
    tween.animate("x", 10);
    tween.advanceTime(1200);
    EXPECT_EQ(order, (std::vector<std::string>{"event", "complete"}));
}

TEST_F(KvTweenTest, RegisteringLinearReplacesItForLaterLookups)
{
    KvTransitions::register_("linear", [](double) { return 1.0; });
    // Built after the replacement, so its default transition finds the new curve: at a tenth of
    // the way x is already 10 instead of 1.
    KvTween tween(box, 1.0);
    tween.animate("x", 10);
    tween.advanceTime(100);
    EXPECT_DOUBLE_EQ(box->x, 10);
}

TEST_F(KvTweenTest, ADeadTargetIsNeverWritten)
{
    KvTween tween(box, 1.0);
    tween.animate("x", 10);
    box.reset();
    tween.advanceTime(500); // must not touch freed memory
    // No Box is left to inspect, so getting this far without a crash is the whole check.
    SUCCEED();
}

} // namespace
} // namespace kv::engine
