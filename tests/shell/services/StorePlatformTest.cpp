/*
 * Drives StorePlatform through a sandboxed store SDK and checks both directions: what the adapter
 * asks of the SDK and which events it dispatches in reply. A test acts on the adapter or the
 * sandbox, then polls the manual loop so that pending SDK events are delivered, and then compares
 * the recorded orders, URLs, events or login views. The fixture keeps one adapter per test; cases
 * that depend on a clean login state build a second sandbox on the same loop.
 */
#include <gtest/gtest.h>

#include "base/Debugger.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/sdk/StoreSandbox.h"
#include "shell/services/PlatformAdapterEvents.h"
#include "shell/services/StorePlatform.h"
#include "tests/shell/services/ServicesFakes.h"

namespace kv::shell {
namespace {

using platform::StoreSdkEvent;

// A fresh adapter over a fresh sandbox, and a count of each event it dispatches.
class StorePlatformTest : public ::testing::Test {
protected:
    StorePlatformTest()
    {
        // The adapter initialises the SDK while it is being created, so the settings must already
        // be in place.
        adapter = StorePlatform::create(&sdk);
        for (auto type : {LoginComplateEvent::TYPE, LoginCancelEvent::TYPE, SetUpEvent::TYPE, ExitEvent::TYPE}) {
            subscriptions.push_back(adapter->subscribe(type, [this](scene::Event& e) {
                events.push_back(e.type());
                // A login event also carries a string, which is kept apart from the type list so
                // that tests can check the order of events and the login data separately.
                if (auto* login = dynamic_cast<LoginComplateEvent*>(&e))
                    loginStrs.push_back(login->loginStr);
            }));
        }
    }
    ~StorePlatformTest() override
    {
        // The handlers write to events and loginStrs, which are declared later and would be
        // destroyed before the subscriptions. Ending the subscriptions here, ahead of the adapter,
        // means that no handler can run on dead vectors.
        subscriptions.clear();
        adapter.reset();
    }

    void logIn(const std::string& sid)
    {
        sdk.setSessionId(sid);
        sdk.showLoginView();
        // The login result arrives through the loop, so without this poll the caller would see no
        // event yet.
        loop.poll();
    }

    // The member order matters: the settings come first so that they outlive the adapter that
    // reads them, and the loop precedes the sandbox that is built on it.
    test::ScopedSettings settings;
    platform::ManualLoop loop;
    platform::StoreSandbox sdk{loop};
    std::shared_ptr<StorePlatform> adapter;
    std::vector<scene::Subscription> subscriptions;
    std::vector<std::string> events;
    std::vector<std::string> loginStrs;
};

TEST_F(StorePlatformTest, ConstructionInitialisesTheSdkFromTheSettings)
{
    ASSERT_EQ(sdk.inits().size(), 1u);
    const auto& init = sdk.inits()[0];
    EXPECT_EQ(init.appId, 4242);
    EXPECT_EQ(init.appKey, "0123456789abcdef0123456789abcdef");
    // This amount is not among the values in ScopedSettings, so it comes from the adapter itself,
    // as do the flags below.
    EXPECT_EQ(init.rechargeAmount, 6);
    EXPECT_TRUE(init.isNslogData && init.isLongComent && init.isLogOutPushLoginView && init.isOpenRecharge);
    EXPECT_EQ(init.closeRechargeAlertMessage, "");
    EXPECT_TRUE(init.isDeviceOrientationLandscapeLeft && init.isDeviceOrientationLandscapeRight &&
                init.isDeviceOrientationPortrait && init.isDeviceOrientationPortraitUpsideDown);
    EXPECT_EQ(StorePlatform::create(nullptr), nullptr) << "no adapter without a store SDK";
    // The refused creation must not have touched the fixture's SDK either, hence still a single
    // init.
    EXPECT_EQ(sdk.inits().size(), 1u);
}

TEST_F(StorePlatformTest, PayPassesTruncatedPriceAndZone)
{
    // The price loses its fraction, 6.5 to 6, and the server "S7" becomes zone 7.
    EXPECT_TRUE(adapter->pay(6.5, 65, "S7", "t1", "role-9", "p", "60 gold"));
    ASSERT_EQ(sdk.orders().size(), 1u);
    const auto& order = sdk.orders()[0];
    EXPECT_EQ(order.price, 6);
    EXPECT_EQ(order.billNo, "t1");
    EXPECT_EQ(order.billTitle, "60 gold");
    EXPECT_EQ(order.roleId, "role-9");
    EXPECT_EQ(order.zoneId, 7);
}

TEST_F(StorePlatformTest, ZoneIsTheServerWithoutItsFirstSAndFirstS)
{
    struct Case {
        const char* server;
        bool accepted;
        std::int32_t zone;
    };
    // One "S" and one "s" are dropped and the rest must be a whole number: "Ss3" leaves 3, "Sx"
    // leaves a letter, "S1 2" leaves a blank inside, and 99999999999 does not fit into 32 bits. A
    // server without any letter, such as "12", is taken as it is.
    const Case cases[] = {{"S12", true, 12}, {"s12", true, 12}, {"Ss3", true, 3},   {"12", true, 12},
                          {"Sx", false, 0},  {"", false, 0},    {"S1 2", false, 0}, {"S99999999999", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        // The sandbox keeps its orders across the cases, so each case compares with the count
        // before its own call.
        const auto before = sdk.orders().size();
        // One capture per case, so that a refusal logged for an earlier server cannot satisfy a
        // later one.
        platform::LogCapture log;
        EXPECT_EQ(adapter->pay(6, 60, c.server, "t", "r", "", "b"), c.accepted);
        if (c.accepted) {
            ASSERT_EQ(sdk.orders().size(), before + 1);
            EXPECT_EQ(sdk.orders().back().zoneId, c.zone);
        } else {
            EXPECT_EQ(sdk.orders().size(), before);
            EXPECT_TRUE(log.contains("payment refused"));
        }
    }
}

TEST_F(StorePlatformTest, LoginAfterAStoreLogoutRaisesExitEventOnly)
{
    logIn("abc");
    EXPECT_EQ(events, std::vector<std::string>{"LoginComplateEvent"});
    EXPECT_EQ(loginStrs, std::vector<std::string>{"sid=abc"});
    adapter->exitSDK();
    loop.poll();
    EXPECT_TRUE(adapter->hasExited());
    // Once the adapter has exited, a new login is reported as ExitEvent in place of
    // LoginComplateEvent, and its session id is not handed on: loginStrs keeps its one entry.
    logIn("def");
    EXPECT_EQ(events,
              (std::vector<std::string>{"LoginComplateEvent", "LoginCancelEvent", "PlatformAdapter.event.ExitEvent"}));
    EXPECT_EQ(loginStrs.size(), 1u);
    EXPECT_EQ(sdk.userInfoCalls(), 2);
}

TEST_F(StorePlatformTest, TheSessionIdNeverReachesTheLog)
{
    platform::LogCapture log;
    logIn("secret-session-77");
    ASSERT_EQ(loginStrs.size(), 1u);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("secret-session-77"), std::string::npos) << line;
    // Shows that the capture really saw the login; with an empty log the loop above would pass
    // without checking anything.
    EXPECT_TRUE(log.contains("-ppLoginEvent-当前用户登录状态：1"));
}

TEST_F(StorePlatformTest, OnlyAnExactZeroPaymentResultCallsTheCallback)
{
    struct Case {
        const char* payload;
        int calls;
    };
    // The payload is compared as text, not as a number. "00" and " 0" would both parse to zero,
    // and a lenient conversion would turn "x" and "" into zero as well, yet none of them may count
    // as a paid order.
    const Case cases[] = {{"0", 1}, {"1", 0}, {"x", 0}, {"", 0}, {"00", 0}, {" 0", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        int calls = 0;
        adapter->doPlatformFunc("setPayBackFunc", PlatformFunc([&] { ++calls; }));
        sdk.raise(StoreSdkEvent::PP_PAY_EVENT, c.payload);
        loop.poll();
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(StorePlatformTest, ClosingPagesReopensLoginOnlyWhileLoggedOut)
{
    struct Case {
        const char* event;
        const char* payload;
        bool loggedIn;
        int loginViews;
    };
    // These strings must outlive the table below, whose rows hold pointers into them.
    const std::string page(StoreSdkEvent::PP_CLOSEPAGEVIEW_EVENT);
    const std::string web(StoreSdkEvent::PP_CLOSEWEBVIEW_EVENT);
    // A closed page reopens the login view for payloads 1 to 3, a closed web view for 3 alone, and
    // neither does so while a user is logged in. The other payloads, text included, leave the view
    // count unchanged.
    const Case cases[] = {
        {page.c_str(), "1", false, 1}, {page.c_str(), "2", false, 1}, {page.c_str(), "3", false, 1},
        {page.c_str(), "2", true, 0},  {page.c_str(), "0", false, 0}, {page.c_str(), "4", false, 0},
        {page.c_str(), "x", false, 0}, {web.c_str(), "3", false, 1},  {web.c_str(), "3", true, 0},
        {web.c_str(), "2", false, 0},  {web.c_str(), "x", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.payload + (c.loggedIn ? " logged in" : " logged out"));
        // Each row gets its own store and adapter, since a login made for one row would otherwise
        // still hold in the next.
        platform::StoreSandbox store(loop);
        auto fresh = StorePlatform::create(&store);
        if (c.loggedIn) {
            store.setSessionId("s");
            store.showLoginView();
            loop.poll();
        }
        // Taken after the optional login above, so that the view opened for it is not counted.
        const int before = store.loginViews();
        store.raise(c.event, c.payload);
        loop.poll();
        EXPECT_EQ(store.loginViews() - before, c.loginViews);
        fresh.reset();
    }
}

TEST_F(StorePlatformTest, TheNextAdapterKeepsNothingOfTheLastLogout)
{
    adapter->exitSDK();
    loop.poll();
    ASSERT_TRUE(adapter->hasExited());
    subscriptions.clear();
    // The old adapter is gone before the new one exists, so a leftover exit state could reach the
    // new one just through something shared. The fixture's destructor may reset the empty pointer
    // again without effect.
    adapter.reset();

    platform::StoreSandbox next(loop);
    auto fresh = StorePlatform::create(&next);
    std::vector<std::string> seen;
    // Declared after seen and fresh and therefore ended before them, which keeps the captured
    // reference valid for as long as the handler can run.
    auto subscription =
        fresh->subscribe(LoginComplateEvent::TYPE, [&seen](scene::Event& e) { seen.push_back(e.type()); });
    EXPECT_FALSE(fresh->hasExited());
    next.setSessionId("ghi");
    next.showLoginView();
    loop.poll();
    EXPECT_EQ(seen, std::vector<std::string>{"LoginComplateEvent"}) << "a login, not the last run's exit";
}

TEST_F(StorePlatformTest, PasswordUpdateRaisesSetUpEvent)
{
    sdk.raise(StoreSdkEvent::PP_VERIFYINGUPDATEPASS_EVENT, "0");
    loop.poll();
    EXPECT_EQ(events, std::vector<std::string>{"SetUpEvent"});
}

TEST_F(StorePlatformTest, OtherPlatformFunctionsLeaveTheAdapterUnchanged)
{
    // The argument is a string, not a callback, and none of these keys may store it as the payment
    // callback, place an order or open the login view.
    for (const char* key : {"setLoginSid", "setVersion", "sendUserToPlat", "enterServer", "setPayNotifyUrl"})
        adapter->doPlatformFunc(key, std::string("v"));
    EXPECT_FALSE(adapter->hasPayCallBack());
    EXPECT_TRUE(sdk.orders().empty());
    EXPECT_EQ(sdk.loginViews(), 0);
}

TEST_F(StorePlatformTest, OnlyAWellFormedPaymentResultUrlReachesTheSdk)
{
    struct Case {
        std::vector<std::string> args;
        bool forwarded;
    };
    const Case cases[] = {
        {{}, false},
        {{"kvstorepay://result?code=0&order=t1"}, true},
        {{"other://result?code=0"}, false},
        {{"kvstorepay:result"}, false},
        {{"kvstorepay://"}, false},
        {{"kvstorepay://a b"}, false},
        {{"kvstorepay://a\"b"}, false},
        {{"kvstorepay://" + std::string(StorePlatform::MAX_INVOKE_URL, 'a')}, false},
        {{"xkvstorepay://result"}, false},
    };
    for (const auto& c : cases) {
        // The cut keeps the trace of the overlong URL readable.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0].substr(0, 40));
        const auto before = sdk.payResultUrls().size();
        adapter->onInvoke(c.args);
        EXPECT_EQ(sdk.payResultUrls().size() - before, c.forwarded ? 1u : 0u);
    }
    // Forwarded or not, an opening grants nothing by itself: no payment event follows.
    int calls = 0;
    adapter->doPlatformFunc("setPayBackFunc", PlatformFunc([&] { ++calls; }));
    loop.poll();
    EXPECT_EQ(calls, 0);
}

TEST_F(StorePlatformTest, WithoutASchemeSettingNoOpeningIsAccepted)
{
    // The adapter was created while the scheme was still set, so the refusal shows that onInvoke
    // looks at the current settings at the time of the call. ScopedSettings still restores the
    // earlier ones at the end.
    base::Settings::setCurrent(base::Settings());
    adapter->onInvoke({"kvstorepay://result?code=0"});
    EXPECT_TRUE(sdk.payResultUrls().empty());
}

} // namespace
} // namespace kv::shell
