/*
 * Passes class-wide analytics calls on to the collector of the current run. Every function asks
 * target() afresh and does nothing when it gets null, so callers need no check of their own and a
 * collector that has been replaced is not called again. Arguments go through unchanged; checking
 * and converting them is left to the collector.
 */
#include "shell/services/DataCollecterManager.h"

namespace kv::shell {

void DataCollecterManager::OnStart(const std::string& channelId)
{
    if (IDataCollecter* collecter = target())
        collecter->OnStart(channelId);
}
void DataCollecterManager::onDeactivate()
{
    if (IDataCollecter* collecter = target())
        collecter->onDeactivate();
}
void DataCollecterManager::setAccount(const std::string& accountID)
{
    if (IDataCollecter* collecter = target())
        collecter->setAccount(accountID);
}
// Order matters to callers although nothing is checked here: AnalyticsCollecter drops the type,
// name, level, sex, age and server while its SDK has no account. A setLevel(5) sent before
// setAccount is therefore lost, not queued.
void DataCollecterManager::setAccountType(std::int32_t accountType)
{
    if (IDataCollecter* collecter = target())
        collecter->setAccountType(accountType);
}
void DataCollecterManager::setAccountName(const std::string& accountName)
{
    if (IDataCollecter* collecter = target())
        collecter->setAccountName(accountName);
}
void DataCollecterManager::setLevel(std::int32_t level)
{
    if (IDataCollecter* collecter = target())
        collecter->setLevel(level);
}
void DataCollecterManager::setSex(std::int32_t gender)
{
    if (IDataCollecter* collecter = target())
        collecter->setSex(gender);
}
void DataCollecterManager::setAge(std::int32_t age)
{
    if (IDataCollecter* collecter = target())
        collecter->setAge(age);
}
void DataCollecterManager::setGameServer(const std::string& gameServer)
{
    if (IDataCollecter* collecter = target())
        collecter->setGameServer(gameServer);
}
void DataCollecterManager::OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                           const std::string& currencyType, double virtualCurrencyAmount,
                                           const std::string& paymentType)
{
    if (IDataCollecter* collecter = target())
        collecter->onChargeRequest(orderId, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType);
}
void DataCollecterManager::OnChargeSuccess(const std::string& orderId)
{
    if (IDataCollecter* collecter = target())
        collecter->onChargeSuccess(orderId);
}
void DataCollecterManager::onReward(double virtualCurrencyAmount, const std::string& reason)
{
    if (IDataCollecter* collecter = target())
        collecter->onReward(virtualCurrencyAmount, reason);
}
void DataCollecterManager::OnPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency)
{
    if (IDataCollecter* collecter = target())
        collecter->onPurchase(item, itemNumber, priceInVirtualCurrency);
}
void DataCollecterManager::OnUse(const std::string& item, std::int32_t itemNumber)
{
    if (IDataCollecter* collecter = target())
        collecter->onUse(item, itemNumber);
}
// A null value, the default, is forwarded as well, so an event without parameters still reaches
// the collector.
void DataCollecterManager::OnEvent(const std::string& eventId, const base::Value& value)
{
    if (IDataCollecter* collecter = target())
        collecter->onEvent(eventId, value);
}
// The one call here that returns something: without a collector the result is an empty text, so
// callers must be ready for an id that is empty.
std::string DataCollecterManager::getDeviceId()
{
    IDataCollecter* collecter = target();
    return collecter ? collecter->getDeviceId() : std::string();
}

} // namespace kv::shell
