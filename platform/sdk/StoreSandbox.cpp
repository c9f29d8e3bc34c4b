#include "platform/sdk/StoreSandbox.h"

#include <memory>

#include "platform/Log.h"
#include "platform/http/HttpClient.h"

namespace kv::platform {

StoreSandbox::~StoreSandbox() { *m_self = nullptr; }

void StoreSandbox::raise(std::string_view type, std::string payload)
{
    m_loop.post([weak = std::weak_ptr<StoreSandbox*>(m_self), type = std::string(type),
                 payload = std::move(payload)]() mutable {
        auto self = weak.lock();
        if (!self || !*self)
            return;
        StoreSdkEvent event{std::move(type), std::move(payload)};
        (*self)->onStatus.emit(event);
    });
}

void StoreSandbox::initSDKPlatform(const StoreSdkInit& init) { m_inits.push_back(init); }

void StoreSandbox::showLoginView()
{
    ++m_loginViews;
    if (m_sessionId.empty())
        return;
    m_loggedIn = true;
    raise(StoreSdkEvent::PP_LOGIN_EVENT, m_sessionId);
}

void StoreSandbox::showCenterView() { ++m_centerViews; }

void StoreSandbox::logout()
{
    ++m_logouts;
    m_loggedIn = false;
    raise(StoreSdkEvent::PP_LOGOFF_EVENT, "0");
}

void StoreSandbox::exchangeGoods(std::int32_t paramPrice, const std::string& paramBillNo,
                                 const std::string& paramBillTitle, const std::string& paramRoleId,
                                 std::int32_t paramZoneId)
{
    m_orders.push_back({paramPrice, paramBillNo, paramBillTitle, paramRoleId, paramZoneId});
    logInfo("store sandbox: order recorded, no money moves");
    raise(StoreSdkEvent::PP_PAY_EVENT, m_payResult);
}

std::string StoreSandbox::storeAddressOf(std::string_view paymentAddress)
{
    const std::size_t scheme = paymentAddress.find("://");
    if (scheme == std::string_view::npos || scheme == 0)
        return {};
    const std::size_t path = paymentAddress.find('/', scheme + 3);
    const std::string_view origin = paymentAddress.substr(0, path);
    if (origin.size() == scheme + 3)
        return {};
    return std::string(origin) + "/store/order";
}

void StoreSandbox::payOrder(PayNotice order)
{
    m_orders.push_back({0, order.tradeId, order.billTitle, order.roleId, 0});
    if (m_payResult != "0") {
        raise(StoreSdkEvent::PP_PAY_EVENT, m_payResult);
        return;
    }
    const std::string url = storeAddressOf(m_paymentAddress ? m_paymentAddress() : std::string());
    if (!m_http || url.empty()) {
        logWarning("store sandbox: no store to take the order");
        raise(StoreSdkEvent::PP_PAY_EVENT, "1");
        return;
    }
    // The store signs its own reports: the client has no key to sign with.
    order.sign.clear();
    std::shared_ptr<HttpRequest> post;
    try {
        post = m_http->createRequest(url);
        post->setPostBody(order.toBody());
        HttpRequest* raw = post.get();
        const auto done = [this, raw](std::string_view result) {
            raise(StoreSdkEvent::PP_PAY_EVENT, std::string(result));
            std::erase_if(m_posts, [raw](const auto& p) { return p.get() == raw; });
        };
        post->onComplete = [done](std::int32_t, std::vector<std::uint8_t>&) { done("0"); };
        post->onError = [done](const HttpError& error) {
            logWarning("store sandbox: the store did not take the order: " + error.text);
            done("1");
        };
        post->send();
        m_posts.push_back(std::move(post));
    } catch (const std::exception& error) {
        logWarning(std::string("store sandbox: the order was not sent: ") + error.what());
        raise(StoreSdkEvent::PP_PAY_EVENT, "1");
    }
}

void StoreSandbox::alixPayResult(const std::string& url)
{
    // Recorded only: a payment result handed in from outside grants nothing.
    m_payResultUrls.push_back(url);
}

void StoreSandbox::exitGame()
{
    ++m_exitCalls;
    if (m_exit)
        m_exit();
}

} // namespace kv::platform
