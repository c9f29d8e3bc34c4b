#include "base/RecordDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::base {
namespace {

rapidjson::Document row(const std::string& name)
{
    rapidjson::Document document;
    document.Parse(
        ("{\"name\":\"" + name + "\",\"items\":[1,2,3],\"title\":\"a title long enough to be copied\"}").c_str());
    return document;
}

// A kept row takes what it needs, not a 64 KiB pool, and copying rows into it again keeps only the last one.
TEST(RecordDocument, KeepsOneSmallCopyOfTheLastRecord)
{
    RecordDocument record;
    record.copyFrom(row("first"));
    const std::size_t once = record.GetAllocator().Capacity();
    EXPECT_LE(once, 4096u);
    for (int i = 0; i < 200; ++i)
        record.copyFrom(row("row " + std::to_string(i)));
    EXPECT_EQ(record.GetAllocator().Capacity(), once);
    EXPECT_STREQ(record["name"].GetString(), "row 199");
    EXPECT_EQ(record["items"].Size(), 3u);

    // Parsed in place as a plain document would be.
    RecordDocument parsed;
    parsed.Parse(R"({"skillCode":"s1","castTime":300})");
    ASSERT_FALSE(parsed.HasParseError());
    EXPECT_EQ(parsed["castTime"].GetInt(), 300);
    EXPECT_LE(parsed.GetAllocator().Capacity(), 4096u);
}

} // namespace
} // namespace kv::base
