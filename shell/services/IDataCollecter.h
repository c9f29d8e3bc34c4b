/*
 * Declares the abstract interface through which the game reports a player's profile, payments,
 * virtual-currency movements and free-form events. It holds no state itself; what links two calls
 * is the order id, which ties a charge request to its later success report.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/Value.h"

namespace kv::shell {

// The analytics collector: how the game reports to the game-analytics SDK.
class IDataCollecter {
public:
    virtual ~IDataCollecter() = default;

    virtual void OnStart(const std::string& channelId) = 0;
    virtual void onDeactivate() = 0;
    virtual void setAccount(const std::string& accountID) = 0;
    virtual void setAccountType(std::int32_t accountType) = 0;
    virtual void setAccountName(const std::string& accountName) = 0;
    virtual void setLevel(std::int32_t level) = 0;
    virtual void setSex(std::int32_t gender) = 0;
    virtual void setAge(std::int32_t age) = 0;
    virtual void setGameServer(const std::string& gameServer) = 0;
    // PlatformService::pay fills this with the trade id as orderId, the price as text for iapId
    // and ten times the price as the virtual amount, so a price of 6 is reported with 60.
    virtual void onChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                 const std::string& currencyType, double virtualCurrencyAmount,
                                 const std::string& paymentType) = 0;
    // Carries no amount: the orderId has to repeat the one given to onChargeRequest for the two
    // reports to match.
    virtual void onChargeSuccess(const std::string& orderId) = 0;
    virtual void onReward(double virtualCurrencyAmount, const std::string& reason) = 0;
    virtual void onPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency) = 0;
    virtual void onUse(const std::string& item, std::int32_t itemNumber) = 0;
    // value: an object whose entries are reported as text, or null/undefined for none.
    virtual void onEvent(const std::string& eventId, const base::Value& value = nullptr) = 0;
    virtual std::string getDeviceId() = 0;
};

} // namespace kv::shell
