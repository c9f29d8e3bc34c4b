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
// every answer arrives later on the loop as the SDK's "PP_*" events. Orders are only recorded: no money
// moves, and a "success" here means nothing to the game server, which confirms real payments itself.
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
    // Where a successful order is reported, as the store reports payments to the game's payment address: the
    // address (asked at the moment of the order; empty: not reported) and the key the report is signed with.
    void setPayNotice(HttpClient* http, std::function<std::string()> url, std::string key)
    {
        m_http = http;
        m_noticeUrl = std::move(url);
        m_noticeKey = std::move(key);
    }
    // An order of the game: recorded, answered with the configured result and, when that is a success,
    // reported signed to the payment address. Only the game server's check of the report credits anything.
    void payOrder(PayNotice order);
    const std::vector<PayNotice>& reported() const { return m_reported; }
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
    std::function<std::string()> m_noticeUrl;
    std::string m_noticeKey;
    std::vector<PayNotice> m_reported;
    std::vector<std::shared_ptr<HttpRequest>> m_posts;
    int m_loginViews = 0;
    int m_centerViews = 0;
    int m_logouts = 0;
    int m_userInfoCalls = 0;
    int m_exitCalls = 0;
};

} // namespace kv::platform
