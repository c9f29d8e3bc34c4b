#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/FileRoot.h"
#include "platform/sdk/IAnalyticsSdk.h"

namespace kv::platform {

// A local stand-in for the analytics SDK: every call becomes one JSON line appended to a file in storage, so a
// developer can read what would have been sent. A line is {"call": name, "args": [...]} with the arguments in
// the SDK's order; a custom event's entries are an object in their order. The application id is a setting
// and is written as "(set)" or "(unset)", never as its value.
class AnalyticsFileSink final : public IAnalyticsSdk {
public:
    static constexpr std::string_view DEFAULT_FILE = "analytics/events.jsonl";

    // `path` is resolved inside `storage`; its folder is made on the first write.
    AnalyticsFileSink(const FileRoot& storage, std::string path = std::string(DEFAULT_FILE),
                      std::string deviceId = "sandbox-device");

    void onStart(const std::string& appId, const std::string& channelId) override;
    void onDeactivate() override;
    void setAccount(const std::string& accountId) override;
    bool hasAccount() const override { return m_hasAccount; }
    void setAccountType(std::int32_t accountType) override;
    void setAccountName(const std::string& accountName) override;
    void setAccountLevel(std::int32_t level) override;
    void setAccountGender(std::int32_t gender) override;
    void setAccountAge(std::int32_t age) override;
    void setAccountServer(const std::string& gameServer) override;
    void onChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                         const std::string& currencyType, double virtualCurrencyAmount,
                         const std::string& paymentType) override;
    void onChargeSuccess(const std::string& orderId) override;
    void onReward(double virtualCurrencyAmount, const std::string& reason) override;
    void onPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency) override;
    void onUse(const std::string& item, std::int32_t itemNumber) override;
    void onEvent(const std::string& eventId, const CustomEvent& event) override;
    std::string getDeviceID() override;

    // Where the lines go, or empty when the path was refused.
    const std::string& path() const { return m_path; }

private:
    void append(const std::string& line);

    const FileRoot& m_storage;
    std::string m_path;
    std::string m_deviceId;
    bool m_hasAccount = false;
    bool m_failed = false;
};

} // namespace kv::platform
