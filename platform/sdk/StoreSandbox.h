#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/sdk/IStoreSdk.h"
#include "platform/sdk/PayNotice.h"

namespace kv::platform {

class HttpClient;
class HttpRequest;

// A local stand-in for the store SDK on machines without it. It keeps the SDK's contract: the login view logs
// in with a configured session id, logout logs off, an order is answered with a configured result code, and
// every answer arrives later on the loop as the SDK's "PP_*" events. A game order (payOrder) goes to the local
// world's store service, which signs its report and has the world credit it; the sandbox holds no key, and
// the game learns of the credit from the world, never from the sandbox.
class StoreSandbox final : public IStoreSdk {
public:
    struct Order {
        std::int32_t price = 0;
        std::string billNo;
        std::string billTitle;
        std::string roleId;
        std::int32_t zoneId = 0;
    };

    explicit StoreSandbox(EventLoop& loop)
        : m_loop(loop)
    {
    }
    ~StoreSandbox() override;

    // The session id the login view answers with; empty makes the login view wait (as a user who never logs in).
    void setSessionId(std::string sessionId) { m_sessionId = std::move(sessionId); }
    // The payload of the "PP_PAY_EVENT" that answers each order ("0" success; anything else a failure).
    void setPayResult(std::string code) { m_payResult = std::move(code); }
    // The store the game's orders go to: the local world's store service, served beside the game's payment
    // address (the address asked at the moment of the order, whose host serves /store/order; empty: no store).
    void setStore(HttpClient* http, std::function<std::string()> paymentAddress)
    {
        m_http = http;
        m_paymentAddress = std::move(paymentAddress);
    }
    // An order of the game: recorded; with a configured failure answered so at once (the user gave up at the
    // store), else sent unsigned to the store and answered with what the store made of it ("0" once the world
    // credited it, "1" otherwise).
    void payOrder(PayNotice order);
    // The store's address for a payment address ("" when it has no host).
    static std::string storeAddressOf(std::string_view paymentAddress);
    // Ends the application for exitGame; without it exitGame is only counted.
    void setExitHandler(std::function<void()> handler) { m_exit = std::move(handler); }

    // Raises an SDK event on the loop, as the store's own views would (closing a page, a password update...).
    void raise(std::string_view type, std::string payload);

    void initSDKPlatform(const StoreSdkInit& init) override;
    void showLoginView() override;
    void showCenterView() override;
    void logout() override;
    void exchangeGoods(std::int32_t paramPrice, const std::string& paramBillNo, const std::string& paramBillTitle,
                       const std::string& paramRoleId, std::int32_t paramZoneId) override;
    std::int32_t loginState() override { return m_loggedIn ? 1 : 0; }
    void alixPayResult(const std::string& url) override;
    void getUserInfoSecurity() override { ++m_userInfoCalls; }
    void exitGame() override;

    // What the game asked of the SDK, for tests and for a developer's look.
    const std::vector<StoreSdkInit>& inits() const { return m_inits; }
    const std::vector<Order>& orders() const { return m_orders; }
    const std::vector<std::string>& payResultUrls() const { return m_payResultUrls; }
    int loginViews() const { return m_loginViews; }
    int centerViews() const { return m_centerViews; }
    int logouts() const { return m_logouts; }
    int userInfoCalls() const { return m_userInfoCalls; }
    int exitCalls() const { return m_exitCalls; }

private:
    EventLoop& m_loop;
    // Cleared on destruction so events still queued on the loop find no sandbox.
    std::shared_ptr<StoreSandbox*> m_self = std::make_shared<StoreSandbox*>(this);
    std::string m_sessionId;
    std::string m_payResult = "0";
    std::function<void()> m_exit;
    bool m_loggedIn = false;
    std::vector<StoreSdkInit> m_inits;
    std::vector<Order> m_orders;
    std::vector<std::string> m_payResultUrls;
    HttpClient* m_http = nullptr;
    std::function<std::string()> m_paymentAddress;
    std::vector<std::shared_ptr<HttpRequest>> m_posts;
    int m_loginViews = 0;
    int m_centerViews = 0;
    int m_logouts = 0;
    int m_userInfoCalls = 0;
    int m_exitCalls = 0;
};

} // namespace kv::platform
