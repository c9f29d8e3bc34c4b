/*
 * Checks how the collecter turns the shell's analytics calls into SDK calls, using a fake SDK that
 * writes each call down as a line of text. Each test builds its own collecter on that fake, after
 * the settings are in place, and compares the recorded lines. Calls about an account reach the SDK
 * only once setAccount has been made, so the order of calls matters in those tests.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "shell/services/AnalyticsCollecter.h"
#include "tests/shell/services/ServicesFakes.h"

namespace kv::shell {
namespace {

class AnalyticsCollecterTest : public ::testing::Test {
protected:
    test::ScopedSettings settings;
    test::RecordingAnalyticsSdk sdk;
};

TEST_F(AnalyticsCollecterTest, OnStartSendsTheConfiguredAppIdAndTheChannel)
{
    AnalyticsCollecter collecter(sdk);
    // The argument is passed on as the channel; the app id in front of it comes from the settings.
    collecter.OnStart("2");
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"onStart 0123456789ABCDEF0123456789ABCDEF 2"});
}

TEST_F(AnalyticsCollecterTest, TheAppIdIsNeverLogged)
{
    platform::LogCapture log;
    base::Settings bad;
    bad.set("analytics.appId", std::string("not-an-id-secret"));
    // Has to happen before the collecter is built, because its constructor already checks the id
    // and logs the complaint.
    base::Settings::setCurrent(bad);
    AnalyticsCollecter collecter(sdk);
    // The log names the setting, so the mistake can be found, but no line may contain its value.
    EXPECT_TRUE(log.contains("analytics.appId"));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("not-an-id-secret"), std::string::npos);
}

TEST_F(AnalyticsCollecterTest, SetSexMapsToTheSdkGenders)
{
    struct Case {
        std::int32_t gender;
        const char* sent;
    };
    // The numbers are not passed through: 0 becomes 2, 1 stays 1, and 2 becomes 0, as does the
    // out-of-range -1.
    const Case cases[] = {
        {0, "setAccountGender 2"}, {1, "setAccountGender 1"}, {2, "setAccountGender 0"}, {-1, "setAccountGender 0"}};
    AnalyticsCollecter collecter(sdk);
    // Without an account setSex would be dropped and calls.back() would have nothing to return.
    collecter.setAccount("acc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gender);
        collecter.setSex(c.gender);
        EXPECT_EQ(sdk.calls.back(), c.sent);
    }
}

TEST_F(AnalyticsCollecterTest, AccountOperationsWithoutAnAccountAreDropped)
{
    AnalyticsCollecter collecter(sdk);
    collecter.setAccountType(1);
    collecter.setAccountName("n");
    collecter.setLevel(3);
    collecter.setSex(1);
    collecter.setAge(20);
    collecter.setGameServer("S1");
    EXPECT_TRUE(sdk.calls.empty());
    collecter.setAccount("acc");
    collecter.setAccountType(1);
    collecter.setAccountName("n");
    collecter.setLevel(3);
    collecter.setAge(20);
    collecter.setGameServer("S1");
    // The list starts with setAccount, so the six earlier calls were discarded and not kept for
    // later.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"setAccount acc", "setAccountType 1", "setAccountName n",
                                                   "setAccountLevel 3", "setAccountAge 20", "setAccountServer S1"}));
}

TEST_F(AnalyticsCollecterTest, OnEventSendsEveryValueAsTextInKeyOrder)
{
    AnalyticsCollecter collecter(sdk);
    base::Value value = base::Value::object();
    // b is set before a on purpose: the expected text keeps the order of insertion and does not
    // sort the keys.
    value.objectEntries()->set("b", "x");
    value.objectEntries()->set("a", 1);
    value.objectEntries()->set("c", 2.5);
    value.objectEntries()->set("d", true);
    collecter.onEvent("actMap", value);
    collecter.onEvent("startGame");
    // An empty Value and a missing one both send an event without parameters.
    collecter.onEvent("startGame", base::Value());
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"onEvent actMap {b=x;a=1;c=2.5;d=true;}", "onEvent startGame {}",
                                                   "onEvent startGame {}"}));
}

TEST_F(AnalyticsCollecterTest, OtherCallsMapOneToOne)
{
    AnalyticsCollecter collecter(sdk);
    collecter.onDeactivate();
    collecter.onChargeRequest("o", "6", 6, "CNY", 60, "");
    collecter.onChargeSuccess("o");
    // The reason is passed on letter for letter, whatever its spelling.
    collecter.onReward(5, "unkonwn");
    collecter.onPurchase("宝箱抽奖", 1, 10);
    collecter.onUse("potion", 2);
    // The id comes back from the fake, and asking for it adds no line to the recorded calls.
    EXPECT_EQ(collecter.getDeviceId(), "dev-1");
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"onDeactivate", "onChargeRequest o", "onChargeSuccess o",
                                                   "onReward unkonwn", "onPurchase 宝箱抽奖", "onUse potion"}));
}

} // namespace
} // namespace kv::shell
