/*
 * Turns each collector operation into a call on the analytics SDK held by reference. Most calls
 * pass their arguments straight through. The setters for account details first ask the SDK whether
 * an account exists, so setAccount has to come before them. Two operations reshape their input:
 * the gender number is mapped to the SDK's codes, and a dynamic event value is flattened into text
 * pairs.
 */
#include "shell/services/AnalyticsCollecter.h"

#include "base/Debugger.h"
#include "base/Settings.h"

namespace kv::shell {
namespace {

// The length test comes first, so an empty or short text fails before any character is looked at.
// Lower case is refused too: "0A" passes for length 2, "0a" does not.
bool isUpperHex(const std::string& text, std::size_t length)
{
    if (text.size() != length)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

AnalyticsCollecter::AnalyticsCollecter(platform::IAnalyticsSdk& sdk)
    : m_sdk(sdk)
    , m_appId(base::Settings::current().getString("analytics.appId"))
{
    // A bad id is only logged, without its value; construction goes on and OnStart hands the
    // stored id over as it is.
    if (!isUpperHex(m_appId, 32))
        base::Debugger::log("AnalyticsCollecter: setting analytics.appId is missing or malformed");
}

void AnalyticsCollecter::OnStart(const std::string& channelId) { m_sdk.onStart(m_appId, channelId); }

void AnalyticsCollecter::onDeactivate() { m_sdk.onDeactivate(); }

void AnalyticsCollecter::setAccount(const std::string& accountID) { m_sdk.setAccount(accountID); }

void AnalyticsCollecter::setAccountType(std::int32_t accountType)
{
    if (m_sdk.hasAccount())
        m_sdk.setAccountType(accountType);
}

void AnalyticsCollecter::setAccountName(const std::string& accountName)
{
    if (m_sdk.hasAccount())
        m_sdk.setAccountName(accountName);
}

void AnalyticsCollecter::setLevel(std::int32_t level)
{
    if (m_sdk.hasAccount())
        m_sdk.setAccountLevel(level);
}

void AnalyticsCollecter::setSex(std::int32_t gender)
{
    if (!m_sdk.hasAccount())
        return;
    // 0 becomes female and 1 male; every other number, such as -1 or 2, becomes unknown instead of
    // being dropped.
    const std::int32_t code = gender == 0   ? platform::IAnalyticsSdk::Gender_Female
                              : gender == 1 ? platform::IAnalyticsSdk::Gender_Male
                                            : platform::IAnalyticsSdk::Gender_Unknown;
    m_sdk.setAccountGender(code);
}

void AnalyticsCollecter::setAge(std::int32_t age)
{
    if (m_sdk.hasAccount())
        m_sdk.setAccountAge(age);
}

void AnalyticsCollecter::setGameServer(const std::string& gameServer)
{
    if (m_sdk.hasAccount())
        m_sdk.setAccountServer(gameServer);
}

void AnalyticsCollecter::onChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                         const std::string& currencyType, double virtualCurrencyAmount,
                                         const std::string& paymentType)
{
    m_sdk.onChargeRequest(orderId, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType);
}

void AnalyticsCollecter::onChargeSuccess(const std::string& orderId) { m_sdk.onChargeSuccess(orderId); }

void AnalyticsCollecter::onReward(double virtualCurrencyAmount, const std::string& reason)
{
    m_sdk.onReward(virtualCurrencyAmount, reason);
}

void AnalyticsCollecter::onPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency)
{
    m_sdk.onPurchase(item, itemNumber, priceInVirtualCurrency);
}

void AnalyticsCollecter::onUse(const std::string& item, std::int32_t itemNumber) { m_sdk.onUse(item, itemNumber); }

void AnalyticsCollecter::onEvent(const std::string& eventId, const base::Value& value)
{
    // Stays empty when the value is no object, as with the default null, and the event is then
    // sent without parameters. Nested entries are not expanded: each becomes one text through
    // toString.
    platform::IAnalyticsSdk::CustomEvent record;
    if (const auto object = value.objectEntries()) {
        for (const auto& [key, entry] : object->entries())
            record.emplace_back(key, entry.toString());
    }
    m_sdk.onEvent(eventId, record);
}

std::string AnalyticsCollecter::getDeviceId() { return m_sdk.getDeviceID(); }

} // namespace kv::shell
