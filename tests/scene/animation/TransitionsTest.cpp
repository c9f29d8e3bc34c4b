/*
 * Checks the static registry of easing functions and the curves it holds. Functions are fetched by
 * name and called with a time from 0 to 1; end points, chosen samples and the peaks of
 * overshooting curves are compared. Tests may add or replace entries, so the fixture restores the
 * defaults after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Errors.h"
#include "scene/animation/Transitions.h"

using namespace kv::scene;

namespace {

// Kept by hand: a built-in that is not listed here does not get its end points checked.
const std::string_view kAllNames[] = {
    Transitions::LINEAR,
    Transitions::EASE_IN,
    Transitions::EASE_OUT,
    Transitions::EASE_IN_OUT,
    Transitions::EASE_OUT_IN,
    Transitions::EASE_IN_BACK,
    Transitions::EASE_OUT_BACK,
    Transitions::EASE_IN_OUT_BACK,
    Transitions::EASE_OUT_IN_BACK,
    Transitions::EASE_IN_ELASTIC,
    Transitions::EASE_OUT_ELASTIC,
    Transitions::EASE_IN_OUT_ELASTIC,
    Transitions::EASE_OUT_IN_ELASTIC,
    Transitions::EASE_IN_BOUNCE,
    Transitions::EASE_OUT_BOUNCE,
    Transitions::EASE_IN_OUT_BOUNCE,
    Transitions::EASE_OUT_IN_BOUNCE,
};

class TransitionsTest : public ::testing::Test {
protected:
    // One test replaces the linear function, and without this reset later tests would run with the
    // replacement.
    void TearDown() override { Transitions::resetToDefaults(); }
};

TEST_F(TransitionsTest, EveryBuiltInStartsAtZeroAndEndsAtOne)
{
    for (std::string_view name : kAllNames) {
        SCOPED_TRACE(std::string(name));
        TransitionFunc f = Transitions::getTransition(name);
        // An unknown name gives an empty function, and calling that would throw
        // std::bad_function_call, so the test stops here first.
        ASSERT_TRUE(f);
        // The back functions reach 0 and 1 only up to the last bit of rounding.
        EXPECT_NEAR(f(0.0), 0.0, 1e-12);
        EXPECT_NEAR(f(1.0), 1.0, 1e-12);
    }
}

TEST_F(TransitionsTest, ValuesAtSamplePoints)
{
    struct Case {
        std::string_view name;
        double t;
        double expected;
    };
    // The time 0.5 lies between 1 / 2.75 and 2 / 2.75, which is the second of the four bounce
    // arcs. The square term gives 0.015625, on top of the arc's 0.75.
    const double bounceHalf = 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75; // 0.765625
    // The combined curves squeeze one function into each half: easeInOut at 0.25 is half of easeIn
    // at 0.5, so 0.0625, and at 0.75 it is 0.5 plus half of easeOut at 0.5, so 0.9375. The bounce
    // samples at 0.2, 0.5, 0.8 and 0.95 fall into a different arc each.
    const Case cases[] = {
        {Transitions::LINEAR, 0.25, 0.25},
        {Transitions::EASE_IN, 0.5, 0.125},
        {Transitions::EASE_OUT, 0.5, 0.875},
        {Transitions::EASE_IN_OUT, 0.25, 0.0625},
        {Transitions::EASE_IN_OUT, 0.75, 0.9375},
        {Transitions::EASE_OUT_IN, 0.25, 0.4375},
        {Transitions::EASE_OUT_IN, 0.75, 0.5625},
        {Transitions::EASE_IN_BACK, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {Transitions::EASE_OUT_BACK, 0.5, 0.25 * (2.70158 * -0.5 + 1.70158) + 1.0},
        {Transitions::EASE_IN_OUT_BACK, 0.5, 0.5},
        {Transitions::EASE_OUT_IN_BACK, 0.5, 0.5},
        {Transitions::EASE_IN_ELASTIC, 0.5, -std::pow(2.0, -5.0) * std::sin((-0.5 - 0.075) * 2.0 * M_PI / 0.3)},
        {Transitions::EASE_OUT_ELASTIC, 0.5, std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2.0 * M_PI / 0.3) + 1.0},
        {Transitions::EASE_IN_OUT_ELASTIC, 0.5, 0.5},
        {Transitions::EASE_OUT_IN_ELASTIC, 0.5, 0.5},
        {Transitions::EASE_OUT_BOUNCE, 0.5, bounceHalf},
        {Transitions::EASE_OUT_BOUNCE, 0.2, 7.5625 * 0.04},
        {Transitions::EASE_OUT_BOUNCE, 0.8, 7.5625 * std::pow(0.8 - 2.25 / 2.75, 2) + 0.9375},
        {Transitions::EASE_OUT_BOUNCE, 0.95, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
        {Transitions::EASE_IN_BOUNCE, 0.5, 1.0 - bounceHalf},
        {Transitions::EASE_IN_OUT_BOUNCE, 0.5, 0.5},
        {Transitions::EASE_OUT_IN_BOUNCE, 0.25, 0.5 * bounceHalf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Transitions::getTransition(c.name)(c.t), c.expected, 1e-12);
    }
}

TEST_F(TransitionsTest, OvershootingFunctionsPeakWhereExpected)
{
    struct Case {
        std::string_view name;
        double from, to;
        bool minimum;
        double at, value;
    };
    const Case cases[] = {
        {Transitions::EASE_IN_BACK, 0.0, 1.0, true, 0.42, -0.1},
        {Transitions::EASE_OUT_BACK, 0.0, 1.0, false, 0.58, 1.1},
        {Transitions::EASE_OUT_ELASTIC, 0.0, 0.5, false, 0.135, 1.37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        TransitionFunc f = Transitions::getTransition(c.name);
        double bestT = c.from;
        double best = f(c.from);
        // A plain scan is enough: its step of 0.0005 is far finer than the tolerance of 0.01
        // allowed for the place of the peak.
        for (double t = c.from; t <= c.to; t += 0.0005) {
            const double v = f(t);
            if (c.minimum ? v < best : v > best) {
                best = v;
                bestT = t;
            }
        }
        EXPECT_NEAR(bestT, c.at, 0.01);
        EXPECT_NEAR(best, c.value, 0.01);
    }
}

TEST_F(TransitionsTest, RegistryLooksUpAddsAndReplaces)
{
    EXPECT_FALSE(Transitions::getTransition("wobble"));
    Transitions::register_("wobble", [](double t) { return t * 2.0; });
    EXPECT_DOUBLE_EQ(Transitions::getTransition("wobble")(0.25), 0.5);

    // Registering under a name already in use replaces its function; the plain linear one would
    // give 0.1 here.
    Transitions::register_(Transitions::LINEAR, [](double) { return 0.75; });
    EXPECT_DOUBLE_EQ(Transitions::getTransition(Transitions::LINEAR)(0.1), 0.75);
}

TEST_F(TransitionsTest, CannotBeConstructed)
{
    try {
        Transitions transitions;
        // Reached only if the constructor did not throw. FAIL returns from the test and throws
        // nothing, so the catch below cannot hide it.
        FAIL() << "constructed";
    } catch (const kv::base::AbstractClassError& error) {
        EXPECT_STREQ(error.what(), "Cannot instantiate abstract class");
    }
}

} // namespace
