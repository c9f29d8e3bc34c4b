/*
 * Drives a sandbox store SDK and checks which answers come back and when. A call changes state or
 * records an order at once but queues its event on the manual loop, so onStatus hears nothing
 * until the test polls. The fixture flattens each event to "type:typeEvent", which lets a whole
 * exchange be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/sdk/StoreSandbox.h"

namespace kv::platform {
namespace {

class StoreSandboxTest : public ::testing::Test {
protected:
    StoreSandboxTest()
    {
        sdk.onStatus.connect([this](const StoreSdkEvent& e) { events.push_back(e.type + ":" + e.typeEvent); });
    }
    // Declared before sdk, which is built on it, so it is also destroyed after it.
    ManualLoop loop;
    StoreSandbox sdk{loop};
    std::vector<std::string> events;
};

TEST_F(StoreSandboxTest, LoginAnswersLaterWithTheConfiguredSession)
{
    sdk.showLoginView();
    loop.poll();
    EXPECT_TRUE(events.empty()); // no session configured: the user never logs in
    EXPECT_EQ(sdk.loginState(), 0);

    sdk.setSessionId("s-1");
    sdk.showLoginView();
    EXPECT_TRUE(events.empty()); // answers arrive on the loop, not inside the call
    EXPECT_EQ(sdk.loginState(), 1);
    loop.poll();
    EXPECT_EQ(events, std::vector<std::string>{"PP_LOGIN_EVENT:s-1"});

    sdk.logout();
    loop.poll();
    EXPECT_EQ(sdk.loginState(), 0);
    EXPECT_EQ(events.back(), "PP_LOGOFF_EVENT:0");
}

TEST_F(StoreSandboxTest, OrdersAreRecordedAndAnsweredAsConfigured)
{
    LogCapture log;
    sdk.exchangeGoods(6, "t1", "60 gold", "r", 7);
    // The result is taken when an order is made, not when it is answered: both answers wait for
    // the same poll, yet the first is still 0.
    sdk.setPayResult("1");
    sdk.exchangeGoods(30, "t2", "300 gold", "r", 7);
    loop.poll();
    EXPECT_EQ(events, (std::vector<std::string>{"PP_PAY_EVENT:0", "PP_PAY_EVENT:1"}));
    ASSERT_EQ(sdk.orders().size(), 2u);
    EXPECT_EQ(sdk.orders()[1].billNo, "t2");
    EXPECT_TRUE(log.contains("no money moves"));
}

TEST_F(StoreSandboxTest, AGameOrderWithoutAStoreFailsAndAGivenUpOneAnswersItsCode)
{
    LogCapture log;
    PayNotice order;
    order.tradeId = "t1";
    sdk.payOrder(order);
    // An address with a null store is no better than none, so the second order also answers 1. The
    // third answers the configured 2 instead, and all three are recorded.
    sdk.setStore(nullptr, [] { return std::string("http://127.0.0.1:9/pay/notify"); });
    sdk.payOrder(order);
    sdk.setPayResult("2");
    sdk.payOrder(order);
    loop.poll();
    EXPECT_EQ(events, (std::vector<std::string>{"PP_PAY_EVENT:1", "PP_PAY_EVENT:1", "PP_PAY_EVENT:2"}));
    EXPECT_EQ(sdk.orders().size(), 3u);
    EXPECT_TRUE(log.contains("no store to take the order"));
}

TEST(StoreSandboxAddress, TheStoreIsServedBesideThePaymentAddress)
{
    // Scheme, host and port are kept, while path and query give way to /store/order. An address
    // without a scheme or without a host gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8080/pay/notify", "http://127.0.0.1:8080/store/order"},
        {"https://pay.example/a/b?c=d", "https://pay.example/store/order"},
        {"http://[::1]:81", "http://[::1]:81/store/order"},
        {"", ""},
        {"/pay/notify", ""},
        {"http://", ""},
    };
    for (const auto& [payment, store] : cases)
        EXPECT_EQ(StoreSandbox::storeAddressOf(payment), store) << payment;
}

TEST_F(StoreSandboxTest, APaymentResultUrlIsOnlyRecorded)
{
    sdk.alixPayResult("kvstorepay://result?code=0");
    // Polled before the check, since a queued event would not show until the loop ran.
    loop.poll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sdk.payResultUrls().size(), 1u);
}

TEST_F(StoreSandboxTest, EventsQueuedBeforeDestructionAreDropped)
{
    int delivered = 0;
    {
        // The sandbox dies with its event still queued on a loop that outlives it, so the later
        // poll must not deliver it.
        StoreSandbox gone(loop);
        gone.onStatus.connect([&](const StoreSdkEvent&) { ++delivered; });
        gone.raise(StoreSdkEvent::PP_PAY_EVENT, "0");
    }
    loop.poll();
    EXPECT_EQ(delivered, 0);
}

TEST_F(StoreSandboxTest, ExitGameUsesTheInstalledHandler)
{
    int exits = 0;
    // Without a handler the call is still counted, hence two calls but one exit.
    sdk.exitGame();
    sdk.setExitHandler([&] { ++exits; });
    sdk.exitGame();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(sdk.exitCalls(), 2);
}

} // namespace
} // namespace kv::platform
