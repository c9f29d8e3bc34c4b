/*
 * Runs a sink that turns each analytics call into one line of JSON in a file under a storage root,
 * then reads the file back and compares it line by line. Each case gets its own temporary
 * directory, so no lines carry over. Where the sink has to refuse a path or cannot write, the
 * calls still return normally and the test looks for the report in the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/sdk/AnalyticsFileSink.h"
#include "tests/support/TestSupport.h"

namespace kv::platform {
namespace {

// A missing file gives an empty list, since the first getline fails, and the newline after the
// last line adds no empty entry.
std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(AnalyticsFileSinkTest, EveryCallIsOneJsonLine)
{
    kv::test::TempDir dir;
    FileRoot storage(dir.path(), true);
    AnalyticsFileSink sink(storage);
    sink.onStart("0123456789ABCDEF0123456789ABCDEF", "2");
    sink.setAccount("acc-1");
    sink.setAccountGender(IAnalyticsSdk::Gender_Female);
    sink.onChargeRequest("o-1", "6", 6, "CNY", 60, "");
    sink.onChargeSuccess("o-1");
    sink.onReward(2.5, "unkonwn");
    sink.onPurchase("宝箱抽奖", 1, 10);
    sink.onUse("potion", 2);
    sink.onEvent("actMap", {{"highist", "3"}, {"now", "2"}});
    sink.onEvent("say \"hi\"\n", {});
    sink.onDeactivate();
    EXPECT_TRUE(sink.hasAccount());
    EXPECT_EQ(sink.getDeviceID(), "sandbox-device");

    // The j delimiter is needed because "(set)" contains a bracket followed by a quote, which
    // would end a plain raw string. Amounts held as doubles print as 6.0, counts as 1 and the
    // gender as its number. The line break in the event name stays escaped, so that call still
    // fills a single line.
    const std::vector<std::string> expected = {
        R"j({"call":"onStart","args":["(set)","2"]})j",
        R"j({"call":"setAccount","args":["acc-1"]})j",
        R"j({"call":"setAccountGender","args":[2]})j",
        R"j({"call":"onChargeRequest","args":["o-1","6",6.0,"CNY",60.0,""]})j",
        R"j({"call":"onChargeSuccess","args":["o-1"]})j",
        R"j({"call":"onReward","args":[2.5,"unkonwn"]})j",
        R"j({"call":"onPurchase","args":["宝箱抽奖",1,10.0]})j",
        R"j({"call":"onUse","args":["potion",2]})j",
        R"j({"call":"onEvent","args":["actMap",{"highist":"3","now":"2"}]})j",
        R"j({"call":"onEvent","args":["say \"hi\"\n",{}]})j",
        R"j({"call":"onDeactivate","args":[]})j",
    };
    // The sink was given no path, so this is its default one under the storage root.
    EXPECT_EQ(readLines(dir.path() / "analytics/events.jsonl"), expected);
}

TEST(AnalyticsFileSinkTest, TheAppIdValueNeverReachesTheFile)
{
    kv::test::TempDir dir;
    FileRoot storage(dir.path(), true);
    AnalyticsFileSink sink(storage, "a.jsonl");
    // Only whether an id was given is written: a filled one becomes (set), an empty one (unset).
    // The second argument passes through as it is.
    sink.onStart("SECRETSECRET", "c");
    sink.onStart("", "c");
    EXPECT_EQ(readLines(dir.path() / "a.jsonl"),
              (std::vector<std::string>{R"j({"call":"onStart","args":["(set)","c"]})j",
                                        R"j({"call":"onStart","args":["(unset)","c"]})j"}));
}

TEST(AnalyticsFileSinkTest, ARefusedPathWritesNothing)
{
    kv::test::TempDir dir;
    // Storage sits one level down, so that "../outside.jsonl", if followed, would land inside the
    // temporary directory, where the check below can look for it.
    FileRoot storage(dir.path() / "inner", true);
    LogCapture log;
    AnalyticsFileSink sink(storage, "../outside.jsonl");
    sink.onDeactivate();
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "outside.jsonl"));
    EXPECT_EQ(sink.path(), "");
}

// A link planted in storage, at the file or at its folder, is never written through: the lines stop with one
// report, and the file outside storage stays as it was.
TEST(AnalyticsFileSinkTest, LinksInStorageAreNotFollowed)
{
    for (const bool linkedFolder : {false, true}) {
        SCOPED_TRACE(linkedFolder ? "folder" : "file");
        kv::test::TempDir dir;
        const auto storageDir = dir.path() / "storage";
        const auto outside = dir.path() / "outside";
        std::filesystem::create_directories(storageDir / "analytics");
        std::filesystem::create_directories(outside);
        // The temporary stream is flushed and closed at the end of this statement, so the text is
        // in the file before the sink runs.
        std::ofstream(outside / "events.jsonl") << "kept\n";
        if (linkedFolder) {
            // The name must be free before a link can take it, and remove deletes a directory only
            // while it is empty.
            std::filesystem::remove(storageDir / "analytics");
            std::filesystem::create_directory_symlink(outside, storageDir / "analytics");
        } else {
            std::filesystem::create_symlink(outside / "events.jsonl", storageDir / "analytics/events.jsonl");
        }
        FileRoot storage(storageDir, true);
        LogCapture log;
        AnalyticsFileSink sink(storage);
        sink.onDeactivate();
        // A second call checks that the sink does not get through the link after its first
        // failure.
        sink.onDeactivate();
        EXPECT_EQ(readLines(outside / "events.jsonl"), (std::vector<std::string>{"kept"}));
        EXPECT_TRUE(log.contains("analytics sink: cannot write"));
    }
}

} // namespace
} // namespace kv::platform
