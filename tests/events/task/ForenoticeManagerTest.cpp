#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "events/EventServices.h"
#include "events/task/ForenoticeManager.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/mercenaryCopy.h"
#include "tests/support/FeatureRun.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {
namespace {

// Stamina is looked up at level minus 1: level 2 gives 5, level 3 gives 6, and level 9 lies past
// the three entries. Level 2 is listed twice on purpose of the lookup order, and the <BR> marks
// are where a text is split into lines.
constexpr const char* kNumbers = R"({
    "functionSwitch": {"openForenotice": true},
    "spSetting": {"roleLevelUpSp": [0, 5, 6]},
    "forenoticeSetting": {"forenoticeLevelArray": [
        {"forenoticeLevel": 2, "forenoticeInfo": "old"},
        {"forenoticeLevel": 3, "forenoticeInfo": "a<BR>b<BR>c"},
        {"forenoticeLevel": 2, "forenoticeInfo": "x<BR><BR>y"},
        {"forenoticeLevel": 9, "forenoticeInfo": "far"}
    ]}})";

// The whole "_%0_" is replaced, underscores included, so "L_%0_" with 3 reads "L3". The equipLevel
// entry turns rank 2 into "two".
constexpr const char* kPack = R"({
    "actMapUI": {"levelForenotice": "L_%0_", "spForenotice": "SP_%0_"},
    "mercenaryCopyUI": {"forenotice": "R_%0_", "monsterNum": "M_%0_"},
    "equipLevel": {"2": "two"}})";

// Ignores the hero code and answers from fields a case can change between calls. A difficulty
// without an entry has 0 waves.
struct Copies : HeroCopyRecords {
    std::int32_t maxDifficultyRank(std::int32_t) const override { return rank; }
    std::int32_t monsterWave(std::int32_t, std::int32_t difficulty) const override
    {
        const auto found = waves.find(difficulty);
        return found == waves.end() ? 0 : found->second;
    }
    std::int32_t rank = 2;
    std::map<std::int32_t, std::int32_t> waves;
};

class ForenoticeManagerTest : public ::testing::Test {
protected:
    // The run whose tables the case fills.
    kv::test::FeatureRun<events::EventServices> m_caseRun;

    void SetUp() override
    {
        ASSERT_EQ(base::JSONUtil::parse(numbers, kNumbers), "");
        game::NumberSetting::init(&numbers);
        auto pack = std::make_shared<rapidjson::Document>();
        ASSERT_EQ(base::JSONUtil::parse(*pack, kPack), "");
        ui::DiversityManager::init(pack);
    }
    // The setting was given the address of the member document, so it is cleared here, before the
    // fixture destroys that document.
    void TearDown() override { game::NumberSetting::init(nullptr); }
    rapidjson::Document numbers;
};

TEST_F(ForenoticeManagerTest, LinesOfALevel)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::int32_t level;
        Lines lines;
    };
    const Case cases[] = {
        {3, {"L3", "SP6", "a", "b", "c"}},
        // The later entry of a level wins; an empty line between two breaks leaves no gap.
        {2, {"L2", "SP5", "x", "y"}},
        // Stamina beyond the table reads 0.
        {9, {"L9", "SP0", "far"}},
        {4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ForenoticeManager::getStringArr(c.level), c.lines);
    }
    // Level 0 and negative levels would fall before the first entry and read 0 as well.
    EXPECT_EQ(ForenoticeManager::getLevelUpSp(0), 0);
    EXPECT_EQ(ForenoticeManager::getLevelUpSp(-3), 0);
}

TEST_F(ForenoticeManagerTest, CopyLinesShowTheWaveGainOnlyWhenThereIsOne)
{
    Copies copies;
    ForenoticeManager manager(&copies);
    copies.waves = {{1, 4}, {2, 4}};
    EXPECT_EQ(manager.getCopyStringArr(5),
              (std::vector<std::string>{"R<font color='#fed325' size='30'>two</font>", "M4"}));
    copies.waves = {{1, 4}, {2, 6}};
    // At rank 2 the present waves are those of difficulty 1 and the next those of difficulty 2: 4
    // now, 6 next, shown as 4 and +2. Equal numbers leave out the second part.
    EXPECT_EQ(manager.getStringByMonster(5), "4<font color='#fed325' size='35'>+2</font>");
    // Past the last difficulty the waves read 0.
    copies.rank = 7;
    EXPECT_EQ(manager.getStringByMonster(5), "0");
}

TEST_F(ForenoticeManagerTest, CopyLinesReadTheRunsHeroTrials)
{
    // The trials are never handed to TrialCopyRecords below; it finds them through the run.
    game::MercenaryCopyManager trials;
    rapidjson::Document table;
    ASSERT_EQ(base::JSONUtil::parse(table, R"({"mercCopyItems": [{"copyCode": 5, "difficultySetting":
        [{"monsterWave": 3}, {"monsterWave": 4}, {"monsterWave": 6}]}]})"),
              "");
    trials.init(&table);
    net::messages::MercCopyCheckNotify notify;
    auto record = std::make_shared<net::messages::MercCopyRecord>();
    record->copyCode = 5;
    record->maxDifficultyRank = 2;
    notify.records.push_back(record);
    trials.onMercenaryCopyCheckNotify(notify);
    TrialCopyRecords copies;
    ForenoticeManager manager(&copies);
    // Difficulties count from 0 in the table, so rank 2 reads entry 1 with 4 waves and entry 2
    // with 6. Entry 3 does not exist and gives 0.
    EXPECT_EQ(manager.getCopyStringArr(5), (std::vector<std::string>{"R<font color='#fed325' size='30'>two</font>",
                                                                     "M4<font color='#fed325' size='35'>+2</font>"}));
    // A hero without a trial record has reached no difficulty.
    EXPECT_EQ(copies.maxDifficultyRank(6), 0);
    EXPECT_EQ(copies.monsterWave(6, 0), 0);
    EXPECT_EQ(copies.monsterWave(5, 3), 0);
}

TEST_F(ForenoticeManagerTest, ALevelForenoticeWaitsForTheBattle)
{
    ForenoticeManager manager;
    EXPECT_TRUE(manager.canShowLvUI());
    manager.setShowBattleUI(true);
    manager.setShowLvUI(true);
    manager.showLvForenoticeUI();
    // The request stays pending instead of being dropped, and the copy forenotice is refused
    // meanwhile. The reset clears what blocked the level window.
    EXPECT_TRUE(manager.showLvUI()) << "held while the battle plays";
    EXPECT_FALSE(manager.canShowLvUI());
    EXPECT_FALSE(manager.showCopyForenoticeUI(3));
    manager.recoveryToInit();
    EXPECT_TRUE(manager.canShowLvUI());
}

} // namespace
} // namespace kv::events
