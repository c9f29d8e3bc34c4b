#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/IStoreSdk.h"
#include "shell/services/IPlatformAdapter.h"

namespace kv::shell {

// The store adapter over the store SDK's extension object, owned by whoever installs it (the run's platform
// service); it remembers for its own lifetime whether the store logged the player off.
//
// Settings (base/Settings, never literals in code, never logged): "storeSdk.appId" (integer), "storeSdk.appKey"
// (32 lower-case hexadecimal digits) and "storeSdk.payResultScheme" (the URL scheme under which the store app
// may open this one with a payment result; without it no such URL is accepted).
//
// Payments are only started here. A success reported by the SDK triggers the pay callback, which reports
// analytics; it grants nothing, the game server confirms payments and credits the player.
class StorePlatform final : public IPlatformAdapter {
public:
    static constexpr std::int32_t RECHARGE_AMOUNT = 6;
    static constexpr std::size_t MAX_INVOKE_URL = 2048;

    // A new adapter over `sdk` (not owned; outlives it), which it initialises; null (logged) without one.
    static std::shared_ptr<StorePlatform> create(platform::IStoreSdk* sdk);
    bool hasExited() const { return m_hasExited; }

    ~StorePlatform() override;

    void init() override;
    void login() override;
    void exitSDK() override;
    bool pay(double price, double money, const std::string& gameServer, const std::string& developerTradeId,
             const std::string& roleId = {}, const std::string& pid = {}, const std::string& billTitle = {}) override;
    void showCenterView() override;
    void doPlatformFunc(const std::string& key, std::any data = {}) override;

    // The application was opened with arguments (by another application's URL). Only a well-formed URL of the
    // configured scheme reaches the SDK's alixPayResult.
    void onInvoke(const std::vector<std::string>& arguments);

    bool hasPayCallBack() const { return static_cast<bool>(m_payCallBackFunc); }

private:
    explicit StorePlatform(platform::IStoreSdk& sdk);
    void construct();

    void onExtensionEvent(const platform::StoreSdkEvent& event);
    void ppClosePageViewEvent(const std::string& payload);
    void ppPayEvent(const std::string& payload);
    void ppLogOffEvent(const std::string& payload);
    void ppLoginEvent(const std::string& payload);
    void ppCloseWebViewEvent(const std::string& payload);
    void ppVerifyingUpdatePassEvent(const std::string& payload);

    platform::IStoreSdk& m_sdk;
    platform::Signal<const platform::StoreSdkEvent&>::Id m_connection = 0;
    PlatformFunc m_payCallBackFunc;
    bool m_hasExited = false;
};

} // namespace kv::shell
