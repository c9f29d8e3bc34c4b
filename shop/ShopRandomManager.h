#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"

namespace kv::shop {

// The refreshing shops' table ("config/shopConfig.inf"): the fee of the next paid refresh from how many the
// player made this period, and each shop's refresh conditions. The run owns one; the stock is the windows'.
class ShopRandomManager {
public:
    // The period counter of a shop's paid refreshes is this prefix and the shop type's number.
    static constexpr std::string_view CONST_MONEY_CONST = "$randomshop_";

    void initConfig(const base::JsonValue* config);
    const base::JsonValue* config() const { return m_config.IsObject() ? &m_config : nullptr; }

    // The fee after `times` refreshes: that element of "refreshCost" unless absent or 0, else the last one;
    // 0 without a list.
    static std::int32_t refreshFee(const base::JsonValue* config, std::int32_t times);
    std::int32_t getShopRandomRefresh(std::int32_t times) const { return refreshFee(config(), times); }
    // The fee of the shop type's next refresh, from the player's counter.
    std::int32_t nextRefreshFee(std::int32_t shopType) const;
    static std::string counterFlag(std::int32_t shopType)
    {
        return std::string(CONST_MONEY_CONST) + std::to_string(shopType);
    }

    bool getCanRefreshShop() const;
    bool getCanRefreshIntegral() const;
    bool getCanRefreshBeer() const;
    std::int32_t IntegralShopRefresh() const;

private:
    bool conditionsHold(std::string_view shop) const;

    base::TableDocument m_config;
};

} // namespace kv::shop
