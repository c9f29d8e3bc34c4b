/*
 * Answers what a shop's next paid refresh costs and whether its refresh conditions hold, from a
 * private copy of the shop table. A fee takes two lookups: the player's period counter for the
 * shop type gives the refreshes already made, and refreshFee turns that number into an entry of
 * the cost list.
 */
#include "shop/ShopRandomManager.h"

#include "game/player/ConditionManager.h"
#include "game/player/PeriodCounterManager.h"

namespace kv::shop {

void ShopRandomManager::initConfig(const base::JsonValue* config)
{
    // The old table goes first, so a null or non-object config leaves config() returning null
    // instead of the previous table.
    m_config.SetNull();
    if (config && config->IsObject())
        m_config.CopyFrom(*config, m_config.GetAllocator());
}

std::int32_t ShopRandomManager::refreshFee(const base::JsonValue* config, std::int32_t times)
{
    const base::JsonValue* costs = base::JSONUtil::getObject(config, {"refreshCost"});
    if (!costs || !costs->IsArray() || costs->Empty())
        return 0;
    const auto list = costs->GetArray();
    // With costs 10, 20, 50, one refresh made gives 20, while seven, or a negative count, falls
    // through to the last entry, 50.
    if (times >= 0 && static_cast<rapidjson::SizeType>(times) < list.Size()) {
        const std::int32_t fee = base::JSONUtil::getInt(config, {"refreshCost", static_cast<std::size_t>(times)});
        if (fee != 0)
            return fee;
    }
    return base::JSONUtil::getInt(config, {"refreshCost", static_cast<std::size_t>(list.Size() - 1)});
}

std::int32_t ShopRandomManager::nextRefreshFee(std::int32_t shopType) const
{
    return getShopRandomRefresh(game::PeriodCounterManager::getCounterNumOfTiming(counterFlag(shopType)));
}

bool ShopRandomManager::conditionsHold(std::string_view shop) const
{
    const base::JsonValue* condition = base::JSONUtil::getObject(config(), {shop, "refreshCondition"});
    return game::ConditionManager::checkConditionMap(condition).result;
}

bool ShopRandomManager::getCanRefreshShop() const { return conditionsHold("normalShop"); }
bool ShopRandomManager::getCanRefreshIntegral() const { return conditionsHold("integralShop"); }
bool ShopRandomManager::getCanRefreshBeer() const { return conditionsHold("recruitMercShop"); }

std::int32_t ShopRandomManager::IntegralShopRefresh() const
{
    return base::JSONUtil::getInt(config(), {"integralShop", "refreshCondition", "moneyGE"});
}

} // namespace kv::shop
