#include <gtest/gtest.h>

#include <limits>

#include "base/Numbers.h"
#include "base/Utf16.h"
#include "base/Value.h"

using namespace kv::base;

TEST(Numbers, ConversionsNeverHitUndefinedBehaviour)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        std::int32_t i32;
        std::uint32_t u32;
    };
    const Case cases[] = {
        {nan, 0, 0},
        {inf, 0, 0},
        {-inf, 0, 0},
        {1.9, 1, 1},
        {-1.9, -1, 4294967295u},
        {4294967296.0 + 5, 5, 5},
        {2147483648.0, -2147483647 - 1, 2147483648u},
        {-2147483649.0, 2147483647, 2147483647u},
        {1e300, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(toInt32(c.in), c.i32);
        EXPECT_EQ(toUint32(c.in), c.u32);
    }
    EXPECT_EQ(toInt64(nan), 0);
    EXPECT_EQ(toInt64(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(toInt32Clamped(1e30), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(toInt32Clamped(-3.7), -3);
}

TEST(Utf16, CountsAndCutsInUtf16Units)
{
    const std::string mixed = "a\u4e2d\U0001F600b"; // ASCII, CJK (1 unit), emoji (2 units), ASCII
    EXPECT_EQ(utf16Length(mixed), 5u);
    EXPECT_EQ(utf16Substring(mixed, 1, 2), "\u4e2d");
    EXPECT_EQ(utf16Substring(mixed, 2, 4), "\U0001F600");
    EXPECT_EQ(utf16Substring(mixed, 3), "\U0001F600b") << "an index inside a pair moves to the character's start";
    EXPECT_EQ(utf16Substring(mixed, 4, 100), "b");
    EXPECT_EQ(utf16CodeUnitAt(mixed, 2), 0xD83D);
    EXPECT_EQ(utf16CodeUnitAt(mixed, 3), 0xDE00);
    EXPECT_EQ(utf16CodeUnitAt(mixed, 5), -1);
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(mixed)), mixed);
}

TEST(Utf16, MalformedInputCountsEachBadByteAsOneUnit)
{
    const std::string bad = std::string("a") + '\xE4' + '\xB8' + "b" + '\xFF';
    EXPECT_EQ(utf16Length(bad), 5u);
    EXPECT_EQ(utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx") << "a lone surrogate becomes U+FFFD";
}

TEST(Value, KindsConversionsAndReferenceSemantics)
{
    Value object = Value::object();
    object.objectEntries()->set("n", 3);
    object.objectEntries()->set("s", "12.5");
    object.objectEntries()->set("n", 4); // keeps its place
    EXPECT_EQ(object.objectEntries()->entries().front().first, "n");
    EXPECT_EQ(object["n"].toInt32(), 4);
    EXPECT_DOUBLE_EQ(object["s"].toNumber(), 12.5);
    EXPECT_TRUE(object["missing"].isUndefined());
    EXPECT_TRUE(std::isnan(Value("x1").toNumber()));
    EXPECT_EQ(Value("x1").toInt32(), 0);
    EXPECT_EQ(Value(1e20).toInt32(), toInt32(1e20));

    Value copy = object;
    copy.objectEntries()->set("added", true);
    EXPECT_TRUE(object["added"].toBoolean()) << "objects are shared, like the game's objects";

    Value list = Value::array({1, "two", nullptr, Value()});
    EXPECT_EQ(list.toString(), "1,two,,");
    EXPECT_EQ(Value(2.0).toString(), "2");
    EXPECT_EQ(Value(0.1).toString(), "0.1");
    EXPECT_EQ(Value(nullptr).toString(), "null");
    EXPECT_TRUE(list.at(9).isUndefined());
}
