#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Value.h"
#include "shell/services/AnalyticsService.h"
#include "shell/services/IDataCollecter.h"

namespace kv::shell {

// The class-wide front end of analytics the screens call: each report forwards to the run's AnalyticsService
// and its collector, or goes nowhere between runs and without a collector. It holds nothing of its own.
class DataCollecterManager {
public:
    DataCollecterManager() = delete;

    static AnalyticsService* service() { return AnalyticsService::current(); }

    // True for the whole run when the user record had no "isFirst" flag at hand-over.
    static bool isFirstInstall() { return service() && service()->isFirstInstall(); }
    static void setCollecter(std::shared_ptr<IDataCollecter> collecter)
    {
        if (AnalyticsService* s = service())
            s->setCollecter(std::move(collecter));
    }
    static std::shared_ptr<IDataCollecter> collecter() { return service() ? service()->collecter() : nullptr; }
    static void OnStart(const std::string& channelId);
    static void onDeactivate();
    static void setAccount(const std::string& accountID);
    static void setAccountType(std::int32_t accountType);
    static void setAccountName(const std::string& accountName);
    static void setLevel(std::int32_t level);
    static void setSex(std::int32_t gender);
    static void setAge(std::int32_t age);
    static void setGameServer(const std::string& gameServer);
    static void OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                const std::string& currencyType, double virtualCurrencyAmount,
                                const std::string& paymentType);
    static void OnChargeSuccess(const std::string& orderId);
    static void onReward(double virtualCurrencyAmount, const std::string& reason);
    static void OnPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency);
    static void OnUse(const std::string& item, std::int32_t itemNumber);
    static void OnEvent(const std::string& eventId, const base::Value& value = nullptr);
    static std::string getDeviceId();

private:
    // The run's collector, or null.
    static IDataCollecter* target() { return service() ? service()->collecter().get() : nullptr; }
};

} // namespace kv::shell
