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

rapidjson::Document table(int rows)
{
    std::string text = "[";
    for (int i = 0; i < rows; ++i)
        text += (i ? "," : "") + std::string("{\"code\":\"item") + std::to_string(i) +
                "\",\"level\":" + std::to_string(i % 60) + ",\"price\":[1,2,3],\"name\":\"an item's long name\"}";
    rapidjson::Document document;
    document.Parse((text + "]").c_str());
    return document;
}

// A kept table takes about what its rows need, where a plain copy takes 64 KiB at once; the copy is the table.
TEST(TableDocument, KeepsATableInWhatItNeeds)
{
    struct Case {
        int rows;
        std::size_t atMost; // bytes of pool
    };
    for (const Case c : {Case{0, 0}, Case{1, TableDocument::TABLE_CHUNK_BYTES}, Case{20, 16u << 10}}) {
        const rapidjson::Document source = table(c.rows);
        TableDocument kept;
        kept.CopyFrom(source, kept.GetAllocator());
        EXPECT_TRUE(kept == source) << c.rows << " rows";
        EXPECT_LE(kept.GetAllocator().Capacity(), c.atMost) << c.rows << " rows";
    }
    // A large table wastes little more at its chunks' ends than a plain copy does in its last chunk.
    const rapidjson::Document large = table(3000);
    TableDocument kept;
    kept.CopyFrom(large, kept.GetAllocator());
    rapidjson::Document plain;
    plain.CopyFrom(large, plain.GetAllocator());
    EXPECT_TRUE(kept == large);
    EXPECT_LE(kept.GetAllocator().Capacity(), plain.GetAllocator().Capacity() * 21 / 20);

    // Built up row by row as a manager's index table is.
    TableDocument rows(rapidjson::kArrayType);
    const rapidjson::Document source = table(50);
    for (const auto& row : source.GetArray())
        rows.PushBack(rapidjson::Value(row, rows.GetAllocator()), rows.GetAllocator());
    EXPECT_TRUE(rows == source);
    EXPECT_LE(rows.GetAllocator().Capacity(), 32u << 10);
}

} // namespace
} // namespace kv::base
