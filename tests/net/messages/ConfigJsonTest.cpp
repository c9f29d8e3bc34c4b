/*
 * Checks that boolAt, intAt and textAt convert one JSON value of each kind, and a missing key, by
 * the same lenient rules.
 */
#include "net/messages/ConfigJson.h"

#include <gtest/gtest.h>

#include "base/JSONUtil.h"

namespace kv::net::messages::configjson {
namespace {

TEST(ConfigJson, ReadsLikeJSONUtil)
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
    };
    // The integer for "big" keeps the low 32 bits: 4294967297 is 2^32 + 1, hence 1. Truth is
    // separate from the number: "abc", [3] and {} are truthy yet read as 0, while null, "" and a
    // missing key are false.
    const Case cases[] = {
        {"i", true, 7, "7"},       {"big", true, 1, "4294967297"},
        {"d", true, 2, "2"},       {"f", true, 1, "1.5"},
        {"s", true, 12, " 12 "},   {"hex", true, 26, "0x1A"},
        {"word", true, 0, "abc"},  {"empty", false, 0, ""},
        {"t", true, 1, "true"},    {"n", false, 0, ""},
        {"a", true, 0, ""},        {"o", true, 0, ""},
        {"missing", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(boolAt(document, c.key), c.truthy);
        EXPECT_EQ(intAt(document, c.key), c.integer);
        EXPECT_EQ(textAt(document, c.key), c.text);
    }
}

} // namespace
} // namespace kv::net::messages::configjson
