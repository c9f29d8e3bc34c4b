/*
 * Checks the class-wide analytics calls of DataCollecterManager with a recording collector and a
 * user record in memory. The calls find their target through the living PlatformService, whose
 * analytics slot an AnalyticsService fills when it is made, so the platform service has to come
 * first for reports to arrive. Results are read from the recorder's call list, the count of saves
 * of the record, or the slot itself. The fixture's tests share one run, while the last two build
 * and end the services by hand to show what a run leaves behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/services/ConsumeEnum.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/DataEventType.h"
#include "tests/shell/services/ServicesFakes.h"

namespace kv::shell {
namespace {

class DataCollecterManagerTest : public ::testing::Test {
protected:
    // Declared before the analytics service: members are built from top to bottom and destroyed in
    // reverse, so the slot exists when the service fills it and still exists when the service
    // leaves it.
    PlatformService platform;
    AnalyticsService service;
};

TEST_F(DataCollecterManagerTest, FirstInstallIsDecidedAndSavedOnce)
{
    struct Case {
        const char* record;
        bool collecter;
        bool firstInstall;
        // Saves expected after the first question, and still after the second: 0 where the record
        // already says false.
        int saves;
    };
    const Case cases[] = {
        {"{}", true, true, 1},
        {"{}", false, true, 1},
        {R"({"isFirst": false})", true, false, 0},
        {R"({"isFirst": true})", true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        test::MemoryUserConfig config(c.record);
        // Takes the slot over from the fixture's service, so the calls of this pass reach the one
        // that holds this record. The record is declared first because the service keeps a pointer
        // to it.
        AnalyticsService run(&config);
        DataCollecterManager::setCollecter(c.collecter ? std::make_shared<test::RecordingCollecter>() : nullptr);
        EXPECT_EQ(DataCollecterManager::isFirstInstall(), c.firstInstall);
        EXPECT_EQ(config.saves, c.saves);
        // The fallback is true, so a flag that was never written would fail here; only a stored
        // false passes.
        EXPECT_FALSE(base::JSONUtil::getBoolean(config.userConfig(), {"isFirst"}, true));

        // The next start finds the flag.
        DataCollecterManager::setCollecter(nullptr);
        // Row one traced: "{}" has no flag, so the first answer was true with one save; asked
        // again, the same record now says false and the count stays at 1.
        EXPECT_FALSE(DataCollecterManager::isFirstInstall());
        EXPECT_EQ(config.saves, c.saves);
    }
}

TEST_F(DataCollecterManagerTest, ReportsForwardWithTheirArguments)
{
    auto collecter = std::make_shared<test::RecordingCollecter>();
    DataCollecterManager::setCollecter(collecter);
    DataCollecterManager::OnStart("2");
    DataCollecterManager::onDeactivate();
    DataCollecterManager::setAccount("a1");
    DataCollecterManager::setAccountType(1);
    DataCollecterManager::setAccountName("Ann");
    DataCollecterManager::setLevel(9);
    DataCollecterManager::setSex(0);
    DataCollecterManager::setAge(30);
    DataCollecterManager::setGameServer("S1");
    DataCollecterManager::OnChargeRequest("o", "6", 6, "CNY", 60, "");
    DataCollecterManager::OnChargeSuccess("o");
    DataCollecterManager::onReward(5, "unkonwn");
    DataCollecterManager::OnPurchase(std::string(ConsumeEnum::GEM_BUY), 1, 20);
    DataCollecterManager::OnUse("potion", 2);
    DataCollecterManager::OnEvent(std::string(DataEventType::ENTER_WORLD));
    EXPECT_EQ(DataCollecterManager::getDeviceId(), "device-7");
    // Comparing the whole list also catches a report that is lost, doubled or out of order. Asking
    // for the device id leaves no entry, since it is a question and not a report.
    EXPECT_EQ(collecter->calls,
              (std::vector<std::string>{"OnStart 2", "onDeactivate", "setAccount a1", "setAccountType 1",
                                        "setAccountName Ann", "setLevel 9", "setSex 0", "setAge 30", "setGameServer S1",
                                        "onChargeRequest o 6 6 CNY 60 []", "onChargeSuccess o", "onReward 5 unkonwn",
                                        "onPurchase 宝箱抽奖 1 20", "onUse potion 2", "onEvent enterWorld"}));
}

TEST_F(DataCollecterManagerTest, WithoutACollectorEverythingIsDropped)
{
    DataCollecterManager::setCollecter(nullptr);
    DataCollecterManager::OnStart("2");
    DataCollecterManager::setLevel(9);
    DataCollecterManager::OnEvent("startGame");
    EXPECT_EQ(DataCollecterManager::getDeviceId(), "");
    EXPECT_EQ(DataCollecterManager::collecter(), nullptr);
}

TEST_F(DataCollecterManagerTest, EventIdsAndLabels)
{
    // Compared with literals because the text itself is what a collector receives, as "onEvent
    // enterWorld" shows above; a changed id would otherwise pass unnoticed.
    EXPECT_EQ(DataEventType::START_GAME, "startGame");
    EXPECT_EQ(DataEventType::BEGIN_FIRSTWAR, "beginFWar");
    EXPECT_EQ(DataEventType::END_FIRSTWAR, "endFWar");
    EXPECT_EQ(ConsumeEnum::MERCENARY_EQUIP_UPGRADE, "佣兵装备锻造");
}

// Between runs reports go nowhere; a second run starts with no collector and decides its first start anew.
TEST(DataCollecterManagerRunTest, ASecondRunKeepsNothingOfTheFirstRunsAnalytics)
{
    auto collecter = std::make_shared<test::RecordingCollecter>();
    test::MemoryUserConfig config("{}");
    PlatformService platform;
    {
        AnalyticsService first(&config);
        DataCollecterManager::setCollecter(collecter);
        EXPECT_TRUE(DataCollecterManager::isFirstInstall());
    }
    EXPECT_EQ(DataCollecterManager::service(), nullptr);
    DataCollecterManager::OnEvent("startGame");
    EXPECT_TRUE(collecter->calls.empty()) << "an ended run reports nothing";
    EXPECT_FALSE(DataCollecterManager::isFirstInstall());

    // Shares the record with the first run but not its collector: the saved flag is meant to
    // outlast a run, the collector is not.
    AnalyticsService second(&config);
    EXPECT_EQ(DataCollecterManager::collecter(), nullptr);
    DataCollecterManager::setCollecter(collecter);
    EXPECT_FALSE(DataCollecterManager::isFirstInstall()) << "the first run saved the flag";
    DataCollecterManager::OnEvent("startGame");
    EXPECT_EQ(collecter->calls, std::vector<std::string>{"onEvent startGame"});
}

// The analytics are reached through the shell's run object: made without one they are reached by nobody, and
// an analytics service that ends empties only its own slot.
TEST(DataCollecterManagerRunTest, TheAnalyticsAreReachedThroughTheRunsPlatformService)
{
    auto collecter = std::make_shared<test::RecordingCollecter>();
    {
        AnalyticsService orphan;
        EXPECT_EQ(DataCollecterManager::service(), nullptr);
        // With no platform service there is no slot to look in, so neither the collector nor the
        // event finds the orphan.
        DataCollecterManager::setCollecter(collecter);
        DataCollecterManager::OnEvent("startGame");
        EXPECT_TRUE(collecter->calls.empty());
    }
    PlatformService platform;
    // An optional lets the earlier service end before the later one; plain locals would be
    // destroyed in the reverse order and never show this case.
    std::optional<AnalyticsService> first{std::in_place};
    EXPECT_EQ(platform.analytics(), &*first);
    AnalyticsService second;
    EXPECT_EQ(DataCollecterManager::service(), &second) << "the one made last is the run's";
    // If the ending service emptied the slot without looking whose it is, the next line would find
    // null although the second service is alive.
    first.reset();
    EXPECT_EQ(platform.analytics(), &second) << "an earlier one leaves the later one in the slot";
    DataCollecterManager::setCollecter(collecter);
    DataCollecterManager::OnEvent("startGame");
    EXPECT_EQ(collecter->calls, std::vector<std::string>{"onEvent startGame"});
}

} // namespace
} // namespace kv::shell
