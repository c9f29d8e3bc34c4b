#include "base/LooseJson.h"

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

} // namespace
} // namespace kv::base::loose
