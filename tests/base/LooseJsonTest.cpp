#include "base/LooseJson.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "base/JSONUtil.h"

namespace kv::base::loose {
namespace {

TEST(LooseJson, ReadsLikeJSONUtil)
{
    rapidjson::Document document;
    ASSERT_EQ(base::JSONUtil::parse(document, R"({"i":7,"big":4294967297,"d":2.0,"f":1.5,"s":" 12 ","hex":"0x1A",
        "word":"abc","empty":"","t":true,"n":null,"a":[3],"o":{}})"),
              "");
    struct Case {
        const char* key;
        bool truthy;
        std::int32_t integer;
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"i", true, 7, "7", 7},
        {"big", true, 1, "4294967297", 4294967297.0},
        {"d", true, 2, "2", 2},
        {"f", true, 1, "1.5", 1.5},
        {"s", true, 12, " 12 ", 12},
        {"hex", true, 26, "0x1A", 26},
        {"word", true, 0, "abc", std::nullopt},
        {"empty", false, 0, "", 0},
        {"t", true, 1, "true", 1},
        {"n", false, 0, "", 0},
        {"a", true, 0, "", std::nullopt},
        {"o", true, 0, "", std::nullopt},
        {"missing", false, 0, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(boolAt(document, c.key), c.truthy);
        EXPECT_EQ(intAt(document, c.key), c.integer);
        EXPECT_EQ(textAt(document, c.key), c.text);
        EXPECT_EQ(numberAt(document, c.key), c.number);
    }
    // Only objects have members.
    EXPECT_EQ(member(document["a"], "0"), nullptr);
    EXPECT_EQ(member(nullptr, "i"), nullptr);
    EXPECT_TRUE(member(document, "n")->IsNull());
}

// The conversions conditions and tables use on a value that is there: truncation, truthiness and loose
// equality with a number (or a boolean as 1 or 0).
TEST(LooseJson, ConditionValuesConvertAndCompareLoosely)
{
    struct Case {
        const char* json;
        std::int32_t asInt;
        bool truthy;
        bool equalsOne;
    };
    const Case cases[] = {
        {"1", 1, true, true},       {"1.9", 1, true, false},        {"-1.9", -1, true, false},
        {"\"5\"", 5, true, false},  {"\"1\"", 1, true, true},       {"\"ten\"", 0, true, false},
        {"\"\"", 0, false, false},  {"\"false\"", 0, true, false},  {"true", 1, true, true},
        {"false", 0, false, false}, {"null", 0, false, false},      {"{}", 0, true, false},
        {"[1]", 0, true, false},    {"4294967297", 1, true, false}, {"1e300", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        rapidjson::Document doc;
        ASSERT_EQ(base::JSONUtil::parse(doc, c.json), "");
        EXPECT_EQ(toInt(&doc), c.asInt);
        EXPECT_EQ(truthy(&doc), c.truthy);
        EXPECT_EQ(equals(&doc, 1.0), c.equalsOne);
        EXPECT_EQ(equals(&doc, true), c.equalsOne);
    }
    rapidjson::Document zero;
    ASSERT_EQ(base::JSONUtil::parse(zero, "0"), "");
    EXPECT_TRUE(equals(&zero, false));
    // null and a missing value equal nothing, not even 0.
    rapidjson::Document null;
    ASSERT_EQ(base::JSONUtil::parse(null, "null"), "");
    EXPECT_FALSE(equals(&null, false));
    EXPECT_FALSE(equals(nullptr, 0.0));
}

// Where this reader parts from JSONUtil's script conversions: an array is no number and no text here (JSONUtil
// reads [1] through its joined text "1"), an object gives no text (JSONUtil: "[object Object]"), null gives ""
// (JSONUtil: "null"), and no number is nothing rather than NaN.
TEST(LooseJson, ArraysObjectsAndNullReadAsNothingUnlikeJSONUtil)
{
    rapidjson::Document document;
    ASSERT_EQ(base::JSONUtil::parse(document, R"({"a":[1],"o":{},"n":null,"w":"ten"})"), "");
    EXPECT_EQ(JSONUtil::toNumber(document["a"]), 1);
    EXPECT_EQ(numberAt(document, "a"), std::nullopt);
    EXPECT_EQ(intAt(document, "a"), 0);
    EXPECT_EQ(JSONUtil::toText(document["o"]), "[object Object]");
    EXPECT_EQ(textAt(document, "o"), "");
    EXPECT_EQ(JSONUtil::toText(document["n"]), "null");
    EXPECT_EQ(textAt(document, "n"), "");
    EXPECT_TRUE(std::isnan(JSONUtil::toNumber(document["w"])));
    EXPECT_EQ(numberAt(document, "w"), std::nullopt);
}

} // namespace
} // namespace kv::base::loose
