#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/IStoreSdk.h"
#include "shell/services/IPlatformAdapter.h"

namespace kv::shell {

// The store adapter: one per process, over the store SDK's extension object.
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

    // The extension the instance is made over; set before the first getInstance (not owned; outlives it).
    static void setExtension(platform::IStoreSdk* sdk) { s_extension = sdk; }
    // The single adapter, made on first call; null (logged) when no extension was set.
    static std::shared_ptr<StorePlatform> getInstance();
    static bool hasExited() { return s_hasExited; }
    // Back to the start of the run (tests).
    static void clearAll();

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

    static inline platform::IStoreSdk* s_extension = nullptr;
    static inline bool s_hasExited = false;
    static inline std::shared_ptr<StorePlatform> s_instance;

    platform::IStoreSdk& m_sdk;
    platform::Signal<const platform::StoreSdkEvent&>::Id m_connection = 0;
    PlatformFunc m_payCallBackFunc;
};

} // namespace kv::shell
