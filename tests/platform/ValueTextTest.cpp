/*
 * Checks how single values turn into text and how numbered placeholders are filled, one argument
 * after another.
 */
#include "platform/ValueText.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

TEST(ValueText, ValuesAsTheGameShowsThem)
{
    EXPECT_EQ(toText(3.0), "3");
    EXPECT_EQ(toText(-0.5), "-0.5");
    EXPECT_EQ(toText(0.1), "0.1");
    EXPECT_EQ(toText(1e21), "1e+21");
    EXPECT_EQ(toText(std::nan("")), "NaN");
    EXPECT_EQ(toText(-std::numeric_limits<double>::infinity()), "-Infinity");
    // This is -(2^53 + 1), which a double cannot hold: a detour through double would change the
    // last digit.
    EXPECT_EQ(toText(std::int64_t{-9007199254740993}), "-9007199254740993");
    EXPECT_EQ(toText(true), "true");
    EXPECT_EQ(toText(static_cast<const char*>(nullptr)), "null");
}

TEST(ValueText, PlaceholdersTakeArgumentsInOrder)
{
    EXPECT_EQ(formatString("{0}-{1}-{0}", "a"), "a-{1}-a") << "placeholders without an argument stay";
    EXPECT_EQ(formatString("{0} {1}", 1.5, true), "1.5 true");
    // Argument 0 gives "{1}|{1}", then argument 1 replaces both.
    EXPECT_EQ(formatString("{0}|{1}", "{1}", "x"), "x|x") << "each argument works on the previous result";
    EXPECT_EQ(formatString("{0}", "{0}"), "{0}") << "inserted literally";
}

} // namespace
} // namespace kv::platform
