/*
 * Advances single tweens by hand, without a juggler, and checks how time becomes property values,
 * callbacks and events. Negative time counts off the delay, surplus time flows into further
 * cycles, and the removal event comes before onComplete. Many tests write these steps to the
 * fixture's log as text and compare the whole sequence.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimationTestTypes.h"
#include "base/Errors.h"
#include "scene/animation/Tween.h"

using namespace kv::scene;
using kv::scene::test::Box;
using kv::scene::test::Probe;
using kv::scene::test::TintedProbe;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Tweens look properties up by name, so the test types must be registered before any animate
    // call.
    void SetUp() override { test::registerTestProperties(); }

    // Records the callbacks and the removal event of a tween, in order.
    void record(Tween& tween)
    {
        tween.setOnStart([this] { log.push_back("start"); });
        // to_string writes six decimals, hence expected texts such as "update:0.064000". The tween
        // is captured by reference, which is fine because the tween itself stores the callback.
        tween.setOnUpdate([this, &tween] { log.push_back("update:" + std::to_string(tween.progress())); });
        tween.setOnRepeat([this] { log.push_back("repeat"); });
        tween.setOnComplete([this] { log.push_back("complete"); });
        tween.addEventListener(Event::REMOVE_FROM_JUGGLER, [this] { log.push_back("remove"); });
    }

    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    std::vector<std::string> log;
};

// Returns the message of an exception of type E, or "no error" if nothing was thrown, so both
// outcomes can be compared as text. An exception of another type is not caught and fails the test.
template <class E, class F>
std::string errorOf(F&& fn)
{
    try {
        fn();
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(TweenTest, DelayHoldsTheStartBack)
{
    auto tween = std::make_shared<Tween>(probe, 1.0);
    tween->animate("x", 100.0);
    tween->setDelay(0.5);
    record(*tween);

    tween->advanceTime(0.25);
    // This brings the time to exactly 0, which still counts as waiting: nothing is logged until
    // the next advance moves past it.
    tween->advanceTime(0.25);
    EXPECT_TRUE(log.empty());
    tween->advanceTime(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update:0.250000"}));
    EXPECT_DOUBLE_EQ(probe->x, 25.0);
}

TEST_F(TweenTest, ChangingTheDelayKeepsTheTimeAlreadyWaited)
{
    Tween tween(probe, 1.0);
    tween.setDelay(1.0);
    tween.advanceTime(0.2);
    EXPECT_DOUBLE_EQ(tween.currentTime(), -0.8);
    // The new time is the old one plus the old delay minus the new one: -0.8 + 1.0 - 0.5 = -0.3.
    tween.setDelay(0.5);
    EXPECT_DOUBLE_EQ(tween.currentTime(), -0.3);
}

TEST_F(TweenTest, ReverseRunsEverySecondCycleBackwardsAndCarriesTime)
{
    auto tween = std::make_shared<Tween>(probe, 1.0, Transitions::EASE_IN);
    tween->animate("x", 1.0);
    tween->setRepeatCount(2);
    tween->setReverse(true);
    record(*tween);

    // The third step reaches 1.2: it finishes the forward cycle, reports the repeat and carries
    // 0.2 into the backward one, which therefore stands at 0.8. The fifth step ends that cycle at
    // 0.
    for (int step = 0; step < 5; ++step)
        tween->advanceTime(0.4);
    // The backward cycle mirrors the time (easeIn at 0.8 is 0.512), not the eased curve.
    const std::vector<std::string> expected = {
        "start",           "update:0.064000", "update:0.512000", "update:1.000000", "repeat",
        "update:0.512000", "update:0.064000", "update:0.000000", "remove",          "complete",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_DOUBLE_EQ(probe->x, 0.0);
}

TEST_F(TweenTest, SurplusTimeRunsFurtherCyclesInOneAdvance)
{
    Tween tween(probe, 1.0);
    tween.animate("x", 10.0);
    tween.setRepeatCount(3);
    int updates = 0, repeats = 0;
    tween.setOnUpdate([&] { ++updates; });
    tween.setOnRepeat([&] { ++repeats; });

    // Two full cycles and half of a third run in this one call, each with its own update. The
    // repeat count goes down with every finished cycle, from 3 to 1.
    tween.advanceTime(2.5);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(tween.repeatCount(), 1);
    EXPECT_DOUBLE_EQ(tween.currentTime(), 0.5);
    EXPECT_DOUBLE_EQ(probe->x, 5.0);
}

TEST_F(TweenTest, RepeatCountZeroRepeatsForever)
{
    auto tween = std::make_shared<Tween>(probe, 0.5);
    tween->animate("x", 1.0);
    tween->setRepeatCount(0);
    tween->setRepeatDelay(0.25);
    record(*tween);
    // The loop covers 10 s. The first cycle ends at 0.5 s and each further one 0.75 s later,
    // because the repeat delay adds to the running time, so the thirteenth and last repeat falls
    // at 9.5 s.
    for (int i = 0; i < 40; ++i)
        tween->advanceTime(0.25);
    EXPECT_EQ(std::count(log.begin(), log.end(), "repeat"), 13);
    EXPECT_EQ(std::count(log.begin(), log.end(), "remove"), 0);
    EXPECT_FALSE(tween->isComplete());
}

TEST_F(TweenTest, ZeroTimeAndFinishedTweensDoNothing)
{
    auto tween = std::make_shared<Tween>(probe, 1.0);
    tween->animate("x", 1.0);
    record(*tween);
    tween->advanceTime(0.0);
    EXPECT_TRUE(log.empty());

    tween->advanceTime(1.0);
    const std::size_t afterFinish = log.size();
    tween->advanceTime(1.0);
    EXPECT_EQ(log.size(), afterFinish);

    // Raising the repeat count of a finished tween must not make it spin on the carried time: at most the
    // final state is written once more.
    tween->setRepeatCount(2);
    tween->advanceTime(1.0);
    EXPECT_LE(log.size(), afterFinish + 1);
}

TEST_F(TweenTest, StartValuesAreReadAtTheFirstMovement)
{
    Tween tween(probe, 1.0);
    tween.animate("x", 10.0);
    // Set after animate but before the first advance: halfway from 6 to 10 is 8. A start value
    // read in animate would give 5.
    probe->x = 6.0;
    tween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(probe->x, 8.0);
}

TEST_F(TweenTest, APropertyAnimatedTwiceEndsAtTheLaterValue)
{
    Tween tween(probe, 1.0);
    tween.animate("x", 10.0);
    // Both entries are kept and written in order, so the later one decides the final value, while
    // getEndValue returns the first match.
    tween.animate("x", 20.0);
    tween.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(probe->x, 20.0);
    EXPECT_DOUBLE_EQ(tween.getEndValue("x"), 10.0);
}

TEST_F(TweenTest, RoundToIntRoundsHalvesUpwards)
{
    struct Case {
        double end;
        double expected;
    };
    // Halfway values of 2.5, -2.5, 1.5 and -1.5 round to 3, -2, 2 and -1. std::round would turn
    // the negative ones into -3 and -2, since it rounds halves away from zero.
    for (const Case c : {Case{5.0, 3.0}, Case{-5.0, -2.0}, Case{3.0, 2.0}, Case{-3.0, -1.0}}) {
        SCOPED_TRACE(c.end);
        auto target = std::make_shared<Probe>();
        Tween tween(target, 1.0);
        tween.animate("x", c.end);
        tween.setRoundToInt(true);
        tween.advanceTime(0.5);
        EXPECT_EQ(target->x, c.expected);
    }
}

TEST_F(TweenTest, HelpersAnimateTheirProperties)
{
    Tween tween(probe, 1.0);
    tween.moveTo(10.0, 20.0);
    tween.scaleTo(3.0);
    tween.fadeTo(0.0);
    // The names are listed in the order they were animated, and scaleTo stands for two of them.
    EXPECT_EQ(tween.properties(), (std::vector<std::string>{"x", "y", "scaleX", "scaleY", "alpha"}));
    tween.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(probe->y, 20.0);
    EXPECT_DOUBLE_EQ(probe->scaleY, 3.0);
    EXPECT_DOUBLE_EQ(probe->alpha, 0.0);
}

TEST_F(TweenTest, CallbacksReceiveTheirArguments)
{
    Tween tween(probe, 1.0);
    std::vector<int> seen;
    tween.setOnComplete([&](const AnimationArgs& args) {
        for (const std::any& a : args)
            seen.push_back(std::any_cast<int>(a));
    });
    tween.setOnCompleteArgs({7, 8});
    tween.advanceTime(1.0);
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

TEST_F(TweenTest, FailuresCarryTheirMessages)
{
    using kv::base::ArgumentError;
    // The messages are compared letter for letter, so any change of wording in the tween shows up
    // here.
    EXPECT_EQ(errorOf<ArgumentError>([&] { Tween(probe, 1.0, "wobble"); }), "Invalid transiton: wobble");
    EXPECT_EQ(errorOf<ArgumentError>([&] { Tween(probe, 1.0, TransitionFunc()); }),
              "Transition must be either a string or a function");
    EXPECT_EQ(errorOf<ArgumentError>([&] { Tween(probe, 1.0).getEndValue("y"); }), "The property 'y' is not animated");
    EXPECT_EQ(errorOf<ArgumentError>([&] { Tween(probe, 1.0).animate("depth", 1.0); }), "Invalid property: depth");
}

TEST_F(TweenTest, AnUnknownTransitionLeavesATweenThatStillAdvances)
{
    Tween tween(probe, 1.0);
    tween.animate("x", 10.0);
    // The name is stored although the call throws, and the function is left empty. The tween then
    // advances as if it were linear, so half the time gives 5.
    EXPECT_THROW(tween.setTransition("wobble"), kv::base::ArgumentError);
    EXPECT_EQ(tween.transition(), "wobble");
    EXPECT_FALSE(tween.transitionFunc());
    tween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(probe->x, 5.0);
}

TEST_F(TweenTest, CustomTransitionFunction)
{
    Tween tween(probe, 1.0);
    tween.setTransitionFunc([](double t) { return t * t; });
    EXPECT_EQ(tween.transition(), "custom");
    tween.animate("x", 10.0);
    tween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(probe->x, 2.5);
}

TEST_F(TweenTest, ANullTargetIgnoresAnimate)
{
    // Without a target, animate returns quietly and does not refuse the name; time still runs, and
    // the tween completes.
    Tween tween(nullptr, 1.0);
    tween.animate("x", 1.0);
    EXPECT_TRUE(tween.properties().empty());
    tween.advanceTime(1.0);
    EXPECT_TRUE(tween.isComplete());
}

TEST_F(TweenTest, PropertiesAreFoundThroughRegisteredBases)
{
    auto tinted = std::make_shared<TintedProbe>();
    std::shared_ptr<Probe> asBase = tinted; // the static type does not hide the subclass's own property
    Tween tween(asBase, 1.0);
    tween.animate("x", 10.0);
    tween.animate("color", 255.0);
    tween.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(tinted->x, 10.0);
    EXPECT_DOUBLE_EQ(tinted->color, 255.0);

    auto box = std::make_shared<Box>();
    Tween boxTween(box, 1.0);
    boxTween.animate("width", 4.0);
    boxTween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(box->width, 2.0);
    // The lookup goes from a type to its bases and never the other way: Box has no x, and a plain
    // Probe does not see the colour of its subclass.
    EXPECT_THROW(boxTween.animate("x", 1.0), kv::base::ArgumentError);
    EXPECT_THROW(Tween(probe, 1.0).animate("color", 1.0), kv::base::ArgumentError);
}

TEST_F(TweenTest, ResetClearsEveryCallbackAndTheFollowUp)
{
    Tween tween(probe, 1.0);
    tween.setOnStart([] {});
    tween.setOnUpdate([] {});
    tween.setOnRepeat([] {});
    tween.setOnRepeatArgs({1});
    tween.setOnComplete([] {});
    tween.setNextTween(std::make_shared<Tween>(probe, 1.0));
    tween.animate("x", 1.0);
    tween.setDelay(2.0);
    tween.setRepeatCount(3);
    tween.setReverse(true);
    tween.setRoundToInt(true);

    // The object is used again as if newly made. The repeat count has to return to 1, because 0
    // would make the tween repeat forever.
    tween.reset(probe, 2.0);
    EXPECT_FALSE(tween.onStart());
    EXPECT_FALSE(tween.onUpdate());
    EXPECT_FALSE(tween.onRepeat());
    EXPECT_TRUE(tween.onRepeatArgs().empty());
    EXPECT_FALSE(tween.onComplete());
    EXPECT_EQ(tween.nextTween(), nullptr);
    EXPECT_TRUE(tween.properties().empty());
    EXPECT_EQ(tween.delay(), 0.0);
    EXPECT_EQ(tween.currentTime(), 0.0);
    EXPECT_EQ(tween.repeatCount(), 1);
    EXPECT_FALSE(tween.reverse());
    EXPECT_FALSE(tween.roundToInt());
    EXPECT_EQ(tween.totalTime(), 2.0);
}

TEST_F(TweenTest, ACallbackMayReplaceItselfWhileRunning)
{
    Tween tween(probe, 1.0);
    int first = 0, second = 0;
    tween.setOnUpdate([&] {
        ++first;
        // This overwrites the callback while it is being called, so the running function must be
        // kept alive until it returns. The replacement is first used in the next advance.
        tween.setOnUpdate([&] { ++second; });
    });
    tween.advanceTime(0.25);
    tween.advanceTime(0.25);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, AThrowingRemovalListenerSkipsOnCompleteButKeepsIt)
{
    auto tween = std::make_shared<Tween>(probe, 1.0);
    int completions = 0;
    tween->setOnComplete([&] { ++completions; });
    // The removal event is dispatched before onComplete, so this exception stops the call from
    // being made, although the tween already counts as complete.
    tween->addEventListener(Event::REMOVE_FROM_JUGGLER, [] { throw std::runtime_error("boom"); });
    EXPECT_THROW(tween->advanceTime(1.0), std::runtime_error);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween->onComplete()) << "the callback went back in place";
    EXPECT_TRUE(tween->isComplete());
}

TEST_F(TweenTest, TimeIsAtLeastATenThousandth)
{
    // Zero and negative times are raised to 0.0001, so progress never divides by zero.
    EXPECT_DOUBLE_EQ(Tween(probe, 0.0).totalTime(), 0.0001);
    EXPECT_DOUBLE_EQ(Tween(probe, -3.0).totalTime(), 0.0001);
}

} // namespace
