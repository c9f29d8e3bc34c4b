#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Value.h"
#include "shell/services/IDataCollecter.h"
#include "shell/services/IUserConfig.h"

namespace kv::shell {

// The front end of analytics: every report goes to the collector, or nowhere when there is none. It also
// decides once per run, at the collector's hand-over, whether this is the first start after installation.
class DataCollecterManager {
public:
    // true for the whole run when the user record had no "isFirst" flag at hand-over.
    static inline bool isFirstInstall = false;
    // The order id of the payment in progress.
    static inline std::string currOrderId;

    // The user record the first-install flag is read from and saved to; installed before setCollecter. Both
    // belong to the run and are cleared at its end.
    static void setUserConfig(IUserConfig* config);
    static void setCollecter(std::shared_ptr<IDataCollecter> collecter);
    static const std::shared_ptr<IDataCollecter>& collecter() { return s_collecter; }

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

    // Back to the start of a run (tests).
    static void clearAll();

private:
    static inline std::shared_ptr<IDataCollecter> s_collecter;
    static inline IUserConfig* s_userConfig = nullptr;
};

} // namespace kv::shell
