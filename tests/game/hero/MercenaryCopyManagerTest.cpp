/*
 * Checks the trial manager against a small trial table, number settings and hand-made server
 * notices. The fixture installs both documents before each case. Records reach the manager through
 * check notices, while the number of attempts also depends on the player's VIP level and the
 * period counters. The remaining cases call static helpers that take a table row, and for
 * percentages a record, and turn them into costs, waves, rewards and progress.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/JSONUtil.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/mercenaryCopy.h"
#include "net/messages/records/player.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestRun.h"

namespace kv::game {
namespace {

using net::messages::MercCopyCheckNotify;
using net::messages::MercCopyRecord;

using kv::test::json;

// Trial 7 comes twice: the later row names it "Later". Trial 9 has four difficulties (300 at 2, the last one
// disabled), more rewards and monsters than the screen holds.
constexpr std::string_view kTable = R"({"restoreTimesEachDay": 3, "remark": "rules",
  "mercCopyItems": [
    {"copyCode": 7, "copyName": "Earlier", "totalFinishedValue": 100},
    {"copyCode": 9, "copyName": "Nine", "totalFinishedValue": 500,
     "difficultySetting": [{"needSpCost": 5, "needFinishedValue": 0}, {"needSpCost": 6, "needFinishedValue": 100},
                           {"needSpCost": 7, "needFinishedValue": 300}, {"needSpCost": 8, "needFinishedValue": 400,
                            "isDisabled": true}],
     "showAwardItems": {"z": 1, "a": 2, "m": 3, "b": 4, "y": 5, "c": 6, "x": 7, "d": 8},
     "monsterCodes": [{"monsters": ["m1", "m2", "m3", "m4", "m5", "m6"], "backMonsters": ["b1"]},
                      {"middleMonsters": ["c1"]}]},
    {"copyCode": 7, "copyName": "Later", "totalFinishedValue": 0}]})";

// Row n of vipLevelArray belongs to VIP level n + 1, and a row replaces the lower ones instead of
// adding to them: level 3 gives 4 extra attempts, not 1 + 2 + 4.
constexpr std::string_view kNumbers = R"({"mercCopyOpenLevel": 12, "vipSetting": {"clearMercCopyVipLv": 3,
  "vipLevelArray": [{"addMercCopyTime": 1}, {"addMercCopyTime": 2}, {"addMercCopyTime": 4}]}})";

std::shared_ptr<MercCopyRecord> record(std::int32_t code, std::uint32_t maxRank = 0, std::uint32_t value = 0)
{
    auto r = std::make_shared<MercCopyRecord>();
    r->copyCode = code;
    r->maxDifficultyRank = maxRank;
    r->currFinishedValue = value;
    return r;
}

MercCopyCheckNotify notice(std::initializer_list<std::shared_ptr<MercCopyRecord>> records)
{
    MercCopyCheckNotify n;
    n.records = records;
    return n;
}

// Sets the bought and used counters of trial 9. The trial code is part of each flag, so other
// trials see neither number.
void counters(std::int32_t bought, std::int32_t used)
{
    std::vector<PeriodCounterManager::ItemPtr> list;
    for (const auto& [flag, n] : {std::pair{"$buy_9", bought}, std::pair{"$challenge_9", used}}) {
        auto item = std::make_shared<net::messages::PeriodCounterItemInfo>();
        item->itemFlag = flag;
        item->numOfTiming = static_cast<std::uint32_t>(n);
        list.push_back(item);
    }
    PeriodCounterManager::setCounterMap(list);
}

// Enters the world with a player of the given VIP level. Until a case calls this there is no
// player record, and the manager falls back to the daily base.
void vip(std::uint32_t level)
{
    kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.vipLevel = level; });
}

// The manager is declared after the two documents and so is destroyed before them, which matters
// because it is initialised with a pointer to the table and hands out pointers to its rows.
class MercenaryCopyManagerTest : public ::testing::Test {
protected:
    kv::test::UiRun m_run;
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;

    void SetUp() override
    {
        table = json(kTable);
        numbers = json(kNumbers);
        NumberSetting::init(&numbers);
        manager.init(&table);
    }
    rapidjson::Document table;
    rapidjson::Document numbers;
    MercenaryCopyManager manager;
};

// Lists the record codes in the manager's own order, so the cases can tell a replacement in place
// from an append.
std::vector<std::int32_t> codes(const MercenaryCopyManager& m)
{
    std::vector<std::int32_t> out;
    for (const auto& r : m.mercenaryRecord())
        out.push_back(r->copyCode);
    return out;
}

TEST_F(MercenaryCopyManagerTest, RecordsAreAdoptedThenReplacedInPlaceOrAppended)
{
    // The first notice is taken over in the order it was sent, 3, 1, 2, without sorting.
    manager.onMercenaryCopyCheckNotify(notice({record(3), record(1), record(2)}));
    EXPECT_EQ(codes(manager), (std::vector<std::int32_t>{3, 1, 2}));
    const auto replacement = record(1, 4);
    manager.onMercenaryCopyCheckNotify(notice({replacement}));
    EXPECT_EQ(codes(manager), (std::vector<std::int32_t>{3, 1, 2}));
    // The manager holds the very object from the notice, not a copy merged into the old record.
    EXPECT_EQ(manager.getRecordByType(1), replacement);
    manager.onMercenaryCopyCheckNotify(notice({record(8)}));
    EXPECT_EQ(codes(manager), (std::vector<std::int32_t>{3, 1, 2, 8}));

    manager.clearAll();
    manager.onMercenaryCopyCheckNotify(notice({}));
    EXPECT_TRUE(manager.mercenaryRecord().empty());
    // A null entry is skipped, and after clearAll nothing of the earlier records is left to be
    // found.
    manager.onMercenaryCopyCheckNotify(notice({record(5), nullptr}));
    EXPECT_EQ(codes(manager), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(manager.getRecordByType(3), nullptr);
}

TEST_F(MercenaryCopyManagerTest, AttemptsFollowVipBoughtAndUsed)
{
    EXPECT_EQ(manager.totalChallengeTimes(), 3); // no player record
    vip(0);
    EXPECT_EQ(manager.totalChallengeTimes(), 3);
    vip(3);
    // The daily 3 plus the 4 of the third VIP row.
    EXPECT_EQ(manager.totalChallengeTimes(), 7);
    vip(9); // past the VIP rows
    EXPECT_EQ(manager.totalChallengeTimes(), 3);
    vip(0);
    counters(2, 4);
    // Daily 3 plus 2 bought minus 4 used leaves 1.
    EXPECT_EQ(manager.leftChallengeTimes(9), 1);
    counters(0, 5);
    // With nothing bought, 3 - 5 gives -2: the result is not raised to 0, so callers have to
    // expect negative numbers.
    EXPECT_EQ(manager.leftChallengeTimes(9), -2);
    EXPECT_EQ(manager.leftChallengeTimes(4), 3); // counters of another trial
    EXPECT_EQ(manager.getOpenLevel(), 12);
    EXPECT_EQ(MercenaryCopyManager::clearVipLevel(), 3);
}

TEST_F(MercenaryCopyManagerTest, TheLaterRowOfACodeWinsInTheMapAndTheList)
{
    EXPECT_EQ(base::JSONUtil::getStr(manager.getMercenaryConfigByType(7), {"copyName"}), "Later");
    const auto rows = manager.rows();
    // Three table rows hold two distinct codes. The entry for 7 keeps the first position but
    // carries the later row's content.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(base::JSONUtil::getStr(rows[0], {"copyName"}), "Later");
    EXPECT_EQ(manager.getMercenaryConfigByType(1), nullptr);
}

TEST_F(MercenaryCopyManagerTest, IndexesFromTheServerOrTableAreChecked)
{
    const auto* nine = manager.getMercenaryConfigByType(9);
    // The index counts difficulties from 0, so 2 is the third one, costing 7. Trial 9 has indexes
    // 0 to 3; 4, -1 and a null row all cost 0.
    EXPECT_EQ(MercenaryCopyManager::spCost(nine, 2), 7);
    EXPECT_EQ(MercenaryCopyManager::spCost(nine, 4), 0);
    EXPECT_EQ(MercenaryCopyManager::spCost(nine, -1), 0);
    EXPECT_EQ(MercenaryCopyManager::spCost(nullptr, 0), 0);
    const auto first = MercenaryCopyManager::wave(nine, 0);
    // The table lists six front monsters; the sixth, "m6", is cut off.
    EXPECT_EQ(first.front, (std::vector<std::string>{"m1", "m2", "m3", "m4", "m5"}));
    EXPECT_TRUE(first.middle.empty());
    EXPECT_EQ(first.back, (std::vector<std::string>{"b1"}));
    EXPECT_EQ(MercenaryCopyManager::wave(nine, 1).middle, (std::vector<std::string>{"c1"}));
    // The trial has two waves, so index 2 is one past the end and yields a wave with all three
    // lines empty.
    const auto beyond = MercenaryCopyManager::wave(nine, 2);
    EXPECT_TRUE(beyond.front.empty() && beyond.middle.empty() && beyond.back.empty());
    EXPECT_TRUE(MercenaryCopyManager::wave(nine, -1).front.empty());
}

TEST_F(MercenaryCopyManagerTest, RewardsAreCodeToCountInDocumentOrderUpToSeven)
{
    const auto awards = MercenaryCopyManager::awardItems(manager.getMercenaryConfigByType(9));
    // The order is that of the JSON text, not alphabetical, and the eighth reward "d" is dropped.
    // Sorting the keys before the cut would lose "z" instead.
    const std::vector<std::pair<std::string, std::int32_t>> expected{{"z", 1}, {"a", 2}, {"m", 3}, {"b", 4},
                                                                     {"y", 5}, {"c", 6}, {"x", 7}};
    EXPECT_EQ(awards, expected);
    EXPECT_TRUE(MercenaryCopyManager::awardItems(manager.getMercenaryConfigByType(7)).empty());
}

TEST_F(MercenaryCopyManagerTest, Percentages)
{
    const auto* nine = manager.getMercenaryConfigByType(9);
    struct Case {
        std::uint32_t rank;
        std::uint32_t value;
        double rankPercent;
        double totalPercent;
    };
    // Rank 1 runs 100..300; rank 2 runs to the total, the next being disabled; rank 3 is the last; rank 5 is
    // not in the table.
    for (const Case c : {Case{1, 150, 25, 30}, Case{2, 500, 100, 100}, Case{2, 600, 150, 120}, Case{3, 450, 50, 90},
                         Case{5, 450, 0, 90}}) {
        const auto r = record(9, c.rank, c.value);
        EXPECT_DOUBLE_EQ(MercenaryCopyManager::rankPercentage(nine, r.get()), c.rankPercent) << c.rank;
        EXPECT_DOUBLE_EQ(MercenaryCopyManager::totalPercentage(nine, r.get()), c.totalPercent) << c.rank;
    }
    // A trial whose total is 0 shows 0 %.
    const auto seven = record(7, 0, 40);
    // The value of 40 is not zero, so the case would divide by zero if the total were used
    // unchecked.
    EXPECT_EQ(MercenaryCopyManager::totalPercentage(manager.getMercenaryConfigByType(7), seven.get()), 0);
    EXPECT_EQ(MercenaryCopyManager::rankPercentage(nine, nullptr), 0);
}

} // namespace
} // namespace kv::game
