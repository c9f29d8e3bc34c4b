#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kv::platform {

// The game-analytics SDK's published calls. The account calls act on the current account, made by
// setAccount; hasAccount() tells whether there is one.
class IAnalyticsSdk {
public:
    // The SDK's gender codes.
    static constexpr std::int32_t Gender_Unknown = 0;
    static constexpr std::int32_t Gender_Male = 1;
    static constexpr std::int32_t Gender_Female = 2;

    // A custom event's entries, in the order they were added; values are text.
    using CustomEvent = std::vector<std::pair<std::string, std::string>>;

    virtual ~IAnalyticsSdk() = default;

    virtual void onStart(const std::string& appId, const std::string& channelId) = 0;
    virtual void onDeactivate() = 0;
    virtual void setAccount(const std::string& accountId) = 0;
    virtual bool hasAccount() const = 0;
    virtual void setAccountType(std::int32_t accountType) = 0;
    virtual void setAccountName(const std::string& accountName) = 0;
    virtual void setAccountLevel(std::int32_t level) = 0;
    virtual void setAccountGender(std::int32_t gender) = 0;
    virtual void setAccountAge(std::int32_t age) = 0;
    virtual void setAccountServer(const std::string& gameServer) = 0;
    virtual void onChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                 const std::string& currencyType, double virtualCurrencyAmount,
                                 const std::string& paymentType) = 0;
    virtual void onChargeSuccess(const std::string& orderId) = 0;
    virtual void onReward(double virtualCurrencyAmount, const std::string& reason) = 0;
    virtual void onPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency) = 0;
    virtual void onUse(const std::string& item, std::int32_t itemNumber) = 0;
    virtual void onEvent(const std::string& eventId, const CustomEvent& event) = 0;
    virtual std::string getDeviceID() = 0;
};

} // namespace kv::platform
