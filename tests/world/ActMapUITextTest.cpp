// The campaign screen's header and tip texts: durations, gold, the experience bar and tip, the stamina tip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "ui/text/DiversityManager.h"
#include "world/ActMapUI.h"

namespace kv::world {
namespace {

class ActMapUITextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto pack = std::make_shared<rapidjson::Document>();
        ASSERT_EQ(base::JSONUtil::parse(*pack, R"({"Common":{"wan":"万","serverTime":"T","nextResume":"N",
            "resumeAllSp":"A","eachResume":"E","perTime":"P","spIsFull":"F"},
            "actMapUI":{"nowExp":"now","needExp":"need","fullExp":"full","moreExp":"more"}})"),
                  "");
        ui::DiversityManager::init(pack);
    }
    void TearDown() override { ui::DiversityManager::init(nullptr); }
};

TEST_F(ActMapUITextTest, DurationsGoldAndTheExperienceBar)
{
    EXPECT_EQ(ActMapUI::timeConversion(0), "00:00:00");
    EXPECT_EQ(ActMapUI::timeConversion(3599999), "00:59:59");
    EXPECT_EQ(ActMapUI::timeConversion(3600000), "01:00:00");
    EXPECT_EQ(ActMapUI::timeConversion(360000000), "100:00:00");
    EXPECT_EQ(ActMapUI::timeConversion(-1), std::nullopt);

    EXPECT_EQ(ActMapUI::goldText(99999), "99999");
    EXPECT_EQ(ActMapUI::goldText(100000), "100000");
    EXPECT_EQ(ActMapUI::goldText(100001), "10万");
    EXPECT_EQ(ActMapUI::goldText(1234567), "123万");

    EXPECT_DOUBLE_EQ(ActMapUI::expPercent(50, 200), 25);
    // A level that needs nothing (the last, or a table without it) shows full, not a division by zero.
    EXPECT_DOUBLE_EQ(ActMapUI::expPercent(50, 0), 100);
    EXPECT_DOUBLE_EQ(ActMapUI::expPercent(0, -5), 100);
}

TEST_F(ActMapUITextTest, TheExperienceTip)
{
    EXPECT_EQ(ActMapUI::expTipText(30, 100, 3, 60), "now30，need70");
    EXPECT_EQ(ActMapUI::expTipText(100, 100, 3, 60), "now100，full");
    EXPECT_EQ(ActMapUI::expTipText(100, 100, 60, 60), "now100，more");
    EXPECT_EQ(ActMapUI::expTipText(5, 0, 60, 60), "now5，more");
}

TEST_F(ActMapUITextTest, TheStaminaTipCountsDownTheCurrentCycleAndNeverGoesNegative)
{
    struct Case {
        const char* what;
        std::int32_t sp;
        std::int64_t elapsed;
        const char* next;
        const char* all;
    };
    const Case cases[] = {
        {"full", 100, 1000, "F", "F"},
        {"one below", 99, 60000, "00:05:00", "00:05:00"},
        {"three below", 97, 0, "00:06:00", "00:18:00"},
        // More than a cycle since the tip last opened: the rest of the cycle the clock stands in.
        {"a cycle and a minute", 99, 360000 + 60000, "00:05:00", "00:05:00"},
        {"exactly a cycle", 99, 360000, "00:06:00", "00:06:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ActMapUI::spTipText(100, c.sp, c.elapsed, "12:00:00"),
                  std::string("T12:00:00\nN") + c.next + "\nA" + c.all + "\nEP");
    }
}

} // namespace
} // namespace kv::world
