/*
 * Checks the class-wide store calls of PlatformManager: login, payment, role data, logout, and
 * what they do with no adapter. Calls go through the living PlatformService to an adapter, either
 * a recorder or the real StorePlatform over a sandbox; the adapter's events come back through the
 * service to the PlatformEnvironment, which the fixture implements by counting. The sandbox
 * answers through a loop driven by hand, so tests poll before they look for its results. Charges
 * are also reported to the analytics, which are found through the same service.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/EventLoop.h"
#include "platform/sdk/StoreSandbox.h"
#include "shell/services/AnalyticsService.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/PlatformManager.h"
#include "shell/services/StorePlatform.h"
#include "tests/shell/services/ServicesFakes.h"

namespace kv::shell {
namespace {

// An adapter that records what reaches it.
class RecordingAdapter : public IPlatformAdapter {
public:
    void init() override { calls.push_back("init"); }
    void login() override { calls.push_back("login"); }
    void exitSDK() override { calls.push_back("exitSDK"); }
    bool pay(double, double, const std::string& gameServer, const std::string& tradeId, const std::string&,
             const std::string&, const std::string&) override
    {
        calls.push_back("pay " + gameServer + " " + tradeId);
        return true;
    }
    void showCenterView() override { calls.push_back("showCenterView"); }
    void doPlatformFunc(const std::string& key, std::any data) override
    {
        calls.push_back("func " + key);
        // The data holds one type at most, so no more than one of the three casts succeeds; the
        // pointer form gives null for the others. Text is added to the call's own line, as in
        // "func setLoginSid S3", while functions and values are kept by key for the test to use.
        if (const auto* text = std::any_cast<std::string>(&data))
            calls.back() += " " + *text;
        if (const auto* fn = std::any_cast<PlatformFunc>(&data))
            funcs[key] = *fn;
        if (const auto* value = std::any_cast<base::Value>(&data))
            values[key] = *value;
    }

    std::vector<std::string> calls;
    std::map<std::string, PlatformFunc> funcs;
    std::map<std::string, base::Value> values;
};

// The fixture is the service's environment and counts what reaches it.
class PlatformManagerTest : public ::testing::Test, public PlatformEnvironment {
protected:
    PlatformManagerTest()
    {
        service.emplace(this);
        analytics.emplace();
    }
    ~PlatformManagerTest() override
    {
        // The reverse of the constructor: the analytics fill a slot inside the service, so they
        // leave before it goes.
        analytics.reset();
        service.reset();
    }

    // The real adapter over the sandbox, installed in the manager.
    void useStore() { PlatformManager::setPlatformAdapter(StorePlatform::create(&sdk)); }

    test::ScopedSettings settings;
    platform::ManualLoop loop;
    // Declared after the loop it posts to and before the service, so it outlives the store
    // adapter, which holds a pointer to it.
    platform::StoreSandbox sdk{loop};
    std::vector<std::string> connects;
    int reconnectClosed = 0;
    int popUpBG = 0;
    int exitsToLogin = 0;
    bool inWorld = false;
    std::optional<PlatformService> service;
    // Made after the service, whose analytics slot it fills.
    std::optional<AnalyticsService> analytics;

    void connectGame(const std::string& user, const std::string& pass) override
    {
        // The bar separates the two parts, so a line that ends in it, such as "sid=known|", shows
        // a login with no password.
        connects.push_back(user + "|" + pass);
    }
    void closeReconnectUI() override { ++reconnectClosed; }
    bool isInWorld() override { return inWorld; }
    void loginScenePopUpBG() override { ++popUpBG; }
    void exitToLoginScene() override { ++exitsToLogin; }
};

TEST_F(PlatformManagerTest, LoginGameWithAKnownSessionConnectsAtOnce)
{
    auto adapter = std::make_shared<RecordingAdapter>();
    PlatformManager::setPlatformAdapter(adapter);
    PlatformManager::setLoginSid("sid=known");
    PlatformManager::loginGame("S3");
    // The first entry comes from installing the adapter. The server name goes to the adapter,
    // while the session id set before goes to the game as the user.
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"func setPayBackFunc", "func setLoginSid S3"}));
    EXPECT_EQ(connects, std::vector<std::string>{"sid=known|"});
    // No login is outstanding, because the known session was used at once and no poll was needed.
    EXPECT_FALSE(PlatformManager::isWaitLogin());
}

TEST_F(PlatformManagerTest, LoginGameWithoutASessionConnectsAfterTheStoreLogin)
{
    useStore();
    sdk.setSessionId("abc");
    PlatformManager::loginGame();
    EXPECT_EQ(sdk.loginViews(), 1);
    // Until the store answers, the service only remembers that a login is under way; the
    // connection is made when the login event arrives with the poll, "abc" turned into "sid=abc".
    EXPECT_TRUE(PlatformManager::isWaitLogin());
    EXPECT_TRUE(connects.empty());
    loop.poll();
    EXPECT_EQ(connects, std::vector<std::string>{"sid=abc|"});

    // An account switch later in the run connects again with the new session.
    sdk.setSessionId("def");
    // Opened on the SDK's side, without another loginGame: a completed login connects by itself.
    sdk.showLoginView();
    loop.poll();
    EXPECT_EQ(connects, (std::vector<std::string>{"sid=abc|", "sid=def|"}));
}

TEST_F(PlatformManagerTest, PayReportsTheChargeAndOneSuccess)
{
    auto collecter = std::make_shared<test::RecordingCollecter>();
    DataCollecterManager::setCollecter(collecter);
    useStore();
    PlatformManager::pay(6, 6, "S2", "order-1", "r", "", "60 gold");
    // The order id is held from the payment until its success, because the success report needs
    // it.
    EXPECT_EQ(service->currOrderId(), "order-1");
    ASSERT_EQ(sdk.orders().size(), 1u);
    loop.poll();
    loop.poll();
    EXPECT_EQ(collecter->calls,
              (std::vector<std::string>{"onChargeRequest order-1 6 6 CNY 60 []", "onChargeSuccess order-1"}));
    // Cleared by the success. This is what keeps the repeated event below from being reported
    // again, so the list stays at two entries.
    EXPECT_EQ(service->currOrderId(), "");

    // A second success without a pending order reports nothing.
    sdk.raise(platform::StoreSdkEvent::PP_PAY_EVENT, "0");
    loop.poll();
    EXPECT_EQ(collecter->calls.size(), 2u);
}

TEST_F(PlatformManagerTest, AFailedPaymentKeepsTheOrderPendingAndReportsNoSuccess)
{
    auto collecter = std::make_shared<test::RecordingCollecter>();
    DataCollecterManager::setCollecter(collecter);
    useStore();
    sdk.setPayResult("1");
    PlatformManager::pay(30, 30, "S2", "order-2", "r", "", "300 gold");
    loop.poll();
    // The request is reported when the payment starts, before its outcome is known, so a payment
    // that fails still leaves this one line.
    EXPECT_EQ(collecter->calls, std::vector<std::string>{"onChargeRequest order-2 30 30 CNY 300 []"});
    EXPECT_EQ(service->currOrderId(), "order-2");
}

TEST_F(PlatformManagerTest, PayReachesTheAdapterWithoutACollector)
{
    useStore();
    PlatformManager::pay(6, 6, "S2", "order-1", "r", "", "60 gold");
    // The payment must not depend on the analytics: with nobody to report to, the order still
    // reaches the store.
    EXPECT_EQ(sdk.orders().size(), 1u);
}

TEST_F(PlatformManagerTest, RoleRecordHasTheMembersInOrder)
{
    auto adapter = std::make_shared<RecordingAdapter>();
    PlatformManager::setPlatformAdapter(adapter);
    PlatformManager::setExtRoleData("enterServer", "r1", "Ann", 12, "7", "Zone 7", 300, 2, "1");
    const auto entries = adapter->values.at("sendUserToPlat").objectEntries();
    // Asserted because the entries are dereferenced right below.
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    std::vector<std::string> texts;
    // Names and texts are gathered in the order of the record and compared as lists, so a member
    // in the wrong place fails as well as a missing one.
    for (const auto& [name, value] : entries->entries()) {
        names.push_back(name);
        texts.push_back(value.toString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"_id", "roleId", "roleName", "roleLevel", "zoneId", "zoneName",
                                               "balance", "vip", "partyName"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"enterServer", "r1", "Ann", "12", "7", "Zone 7", "300", "2", "1"}));
    // The texts above cannot tell the number 12 from the string "12", so the type of the level is
    // checked on its own.
    EXPECT_TRUE((*entries->find("roleLevel")).isInteger());
}

TEST_F(PlatformManagerTest, StoreLogoutClosesTheReconnectWindowAndPopsTheLoginBackground)
{
    struct Case {
        bool inWorld;
        int popUps;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.inWorld);
        // A fresh service for each pass. The adapter of the pass before goes with the old one;
        // were it still heard, the sandbox's logout would be counted twice.
        service.emplace(this);
        reconnectClosed = popUpBG = 0;
        inWorld = c.inWorld;
        useStore();
        PlatformManager::exitPlatform();
        loop.poll();
        // The reconnect window closes in both rows; the login background comes up only for a
        // player outside the world.
        EXPECT_EQ(reconnectClosed, 1);
        EXPECT_EQ(popUpBG, c.popUps);
    }
}

TEST_F(PlatformManagerTest, LoginOutEventReturnsToTheLoginScene)
{
    auto adapter = std::make_shared<RecordingAdapter>();
    PlatformManager::setPlatformAdapter(adapter);
    LoginOutEvent e;
    // Sent by the adapter itself, so no poll is needed: the service listens to the adapter it was
    // given and acts within the call.
    adapter->dispatchEvent(e);
    EXPECT_EQ(exitsToLogin, 1);
}

TEST_F(PlatformManagerTest, AReplacedAdapterNoLongerLogsIn)
{
    auto first = std::make_shared<RecordingAdapter>();
    auto second = std::make_shared<RecordingAdapter>();
    PlatformManager::setPlatformAdapter(first);
    PlatformManager::setPlatformAdapter(second);
    PlatformManager::loginGame();
    LoginComplateEvent stale;
    stale.loginStr = "sid=old";
    // The test's own pointer keeps the first adapter alive so that it can still send. A login is
    // awaited at this moment, so the event is ignored for its sender and not for its timing.
    first->dispatchEvent(stale);
    EXPECT_TRUE(connects.empty());
    LoginComplateEvent fresh;
    fresh.loginStr = "sid=new";
    second->dispatchEvent(fresh);
    EXPECT_EQ(connects, std::vector<std::string>{"sid=new|"});
}

TEST_F(PlatformManagerTest, EverythingIsANoOpWithoutAnAdapter)
{
    auto collecter = std::make_shared<test::RecordingCollecter>();
    DataCollecterManager::setCollecter(collecter);
    EXPECT_FALSE(PlatformManager::isPlatform());
    // Installing null has to leave the manager as it was without an adapter, and each call below
    // must return without effect.
    PlatformManager::setPlatformAdapter(nullptr);
    PlatformManager::initPlatform();
    PlatformManager::loginGame("S1");
    PlatformManager::pay(6, 6, "S1", "o", "r", "", "b");
    PlatformManager::exitPlatform();
    PlatformManager::showCenterView();
    PlatformManager::setExtRoleData("a", "b", "c", 1, "d", "e", 2, 3, "f");
    PlatformManager::doPlatformFunc("release");
    // No adapter could ever complete a login, so loginGame must not leave the waiting state
    // behind.
    EXPECT_FALSE(PlatformManager::isWaitLogin());
    EXPECT_TRUE(connects.empty());
    // Unlike a payment that the store refuses, one with no adapter is not even reported as
    // requested, and no order is left pending.
    EXPECT_TRUE(collecter->calls.empty());
    EXPECT_EQ(service->currOrderId(), "");
}

} // namespace
} // namespace kv::shell

namespace kv::shell {
namespace {

// The class-wide calls reach the service of the run that lives: a second run starts with no adapter, no
// session id and no login under way, and an ended run's adapter reaches no service.
TEST(PlatformManagerRunTest, ASecondRunKnowsNothingOfTheFirstRunsStore)
{
    // Held by the test as well, so it outlives the first run and can send an event after that
    // run's end.
    auto adapter = std::make_shared<RecordingAdapter>();
    std::optional<PlatformService> first;
    first.emplace();
    PlatformManager::setPlatformAdapter(adapter);
    PlatformManager::setLoginSid("sid=first");
    EXPECT_TRUE(PlatformManager::isPlatform());
    first.reset();
    EXPECT_EQ(PlatformManager::service(), nullptr);
    EXPECT_FALSE(PlatformManager::isPlatform());
    LoginOutEvent logout;
    adapter->dispatchEvent(logout); // the ended run listens no more

    PlatformService second;
    EXPECT_EQ(PlatformManager::service(), &second);
    EXPECT_FALSE(PlatformManager::isPlatform());
    EXPECT_EQ(PlatformManager::loginSid(), "");
    EXPECT_FALSE(PlatformManager::isWaitLogin());
    // Counted here because the first run already left entries in the list; only the change across
    // the next call matters.
    const std::size_t calls = adapter->calls.size();
    PlatformManager::doPlatformFunc("release");
    EXPECT_EQ(adapter->calls.size(), calls) << "the first run's adapter is not the second's";
}

} // namespace
} // namespace kv::shell
