#include "shell/services/DataCollecterManager.h"

#include "base/Debugger.h"
#include "base/RunScope.h"

namespace kv::shell {

void DataCollecterManager::setUserConfig(IUserConfig* config)
{
    s_userConfig = config;
    base::RunScope::atEnd("DataCollecterManager", &DataCollecterManager::clearAll);
}

void DataCollecterManager::setCollecter(std::shared_ptr<IDataCollecter> collecter)
{
    s_collecter = std::move(collecter);
    base::RunScope::atEnd("DataCollecterManager", &DataCollecterManager::clearAll);
    if (!s_userConfig) {
        base::Debugger::log("DataCollecterManager: no user record, first install not decided");
        isFirstInstall = false;
        return;
    }
    const base::JsonValue* config = s_userConfig->userConfig();
    isFirstInstall = config ? base::JSONUtil::getBoolean(*config, {"isFirst"}, true) : true;
    if (isFirstInstall) {
        s_userConfig->setBoolean("isFirst", false);
        s_userConfig->saveUserConfig();
    }
}

void DataCollecterManager::OnStart(const std::string& channelId)
{
    if (s_collecter)
        s_collecter->OnStart(channelId);
}
void DataCollecterManager::onDeactivate()
{
    if (s_collecter)
        s_collecter->onDeactivate();
}
void DataCollecterManager::setAccount(const std::string& accountID)
{
    if (s_collecter)
        s_collecter->setAccount(accountID);
}
void DataCollecterManager::setAccountType(std::int32_t accountType)
{
    if (s_collecter)
        s_collecter->setAccountType(accountType);
}
void DataCollecterManager::setAccountName(const std::string& accountName)
{
    if (s_collecter)
        s_collecter->setAccountName(accountName);
}
void DataCollecterManager::setLevel(std::int32_t level)
{
    if (s_collecter)
        s_collecter->setLevel(level);
}
void DataCollecterManager::setSex(std::int32_t gender)
{
    if (s_collecter)
        s_collecter->setSex(gender);
}
void DataCollecterManager::setAge(std::int32_t age)
{
    if (s_collecter)
        s_collecter->setAge(age);
}
void DataCollecterManager::setGameServer(const std::string& gameServer)
{
    if (s_collecter)
        s_collecter->setGameServer(gameServer);
}
void DataCollecterManager::OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                           const std::string& currencyType, double virtualCurrencyAmount,
                                           const std::string& paymentType)
{
    if (s_collecter)
        s_collecter->onChargeRequest(orderId, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType);
}
void DataCollecterManager::OnChargeSuccess(const std::string& orderId)
{
    if (s_collecter)
        s_collecter->onChargeSuccess(orderId);
}
void DataCollecterManager::onReward(double virtualCurrencyAmount, const std::string& reason)
{
    if (s_collecter)
        s_collecter->onReward(virtualCurrencyAmount, reason);
}
void DataCollecterManager::OnPurchase(const std::string& item, std::int32_t itemNumber, double priceInVirtualCurrency)
{
    if (s_collecter)
        s_collecter->onPurchase(item, itemNumber, priceInVirtualCurrency);
}
void DataCollecterManager::OnUse(const std::string& item, std::int32_t itemNumber)
{
    if (s_collecter)
        s_collecter->onUse(item, itemNumber);
}
void DataCollecterManager::OnEvent(const std::string& eventId, const base::Value& value)
{
    if (s_collecter)
        s_collecter->onEvent(eventId, value);
}
std::string DataCollecterManager::getDeviceId() { return s_collecter ? s_collecter->getDeviceId() : std::string(); }

void DataCollecterManager::clearAll()
{
    s_collecter.reset();
    s_userConfig = nullptr;
    isFirstInstall = false;
    currOrderId.clear();
}

} // namespace kv::shell
