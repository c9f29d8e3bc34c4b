#pragma once

#include <string>

#include "platform/sdk/IAnalyticsSdk.h"
#include "shell/services/IDataCollecter.h"

namespace kv::shell {

// The collector of this client: each operation is one call of the analytics SDK. The application id is the
// setting "analytics.appId" (32 upper-case hexadecimal digits), read at construction and never logged.
// Account operations before any setAccount have no account to update and are dropped.
class AnalyticsCollecter final : public IDataCollecter {
public:
    // The SDK is not owned and outlives the collector.
    explicit AnalyticsCollecter(platform::IAnalyticsSdk& sdk);

    void OnStart(const std::string& channelId) override;
    void onDeactivate() override;
    void setAccount(const std::string& accountID) override;
    void setAccountType(std::int32_t accountType) override;
    void setAccountName(const std::string& accountName) override;
    void setLevel(std::int32_t level) override;
    void setSex(std::int32_t gender) override;
    void setAge(std::int32_t age) override;
    void setGameServer(const std::string& gameServer) override;
    void onChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                         const std::string& currencyType, double virtualCurrencyAmount,
                         const std::string& paymentType) override;
    void onChargeSuccess(const std::string& orderId) override;
    void onReward(double virtualCurrencyAmount, const std::string& reason) override;
    void onPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency) override;
    void onUse(const std::string& item, std::int32_t itemNumber) override;
    void onEvent(const std::string& eventId, const base::Value& value = nullptr) override;
    std::string getDeviceId() override;

private:
    platform::IAnalyticsSdk& m_sdk;
    std::string m_appId;
};

} // namespace kv::shell
