#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"

namespace kv::net {
class GameClient;
}

namespace kv::shop {

// The money-to-gold exchange's rules, read from the number settings ("coinToGoldSetting", the VIP rows): the
// price and gold of exchange n of the period, the period's limit, the ten-at-once VIP level and the amount
// format. The world applies the same rules and charges; the client checks before it asks.
class CoinToDiamondManager {
public:
    static constexpr std::string_view COIN_TO_GOLD_TIMES = "$coinToGold";
    static constexpr std::int32_t USE_ONE = 1;
    static constexpr std::int32_t USE_TEN = 10;
    static constexpr std::int64_t WAN_ABOVE = 100000;

    struct Settings {
        std::vector<std::int32_t> costs;
        std::vector<std::int32_t> gains;
        // Exchanges per period before the VIP extra: "coinCostTimes", or the price list's length without it.
        std::int32_t baseTimes = 0;
        std::int32_t extraTimes = 0;
        // Extra gold as a fraction (0.1: 10 % more).
        double extraRate = 0;
        std::int32_t tenVipLevel = 0;

        std::int32_t limit() const { return baseTimes + extraTimes; }
        // The price and gold of exchange n (0-based), clamped to the last element; 0 without a list.
        std::int32_t price(std::int32_t n) const;
        std::int32_t gain(std::int32_t n) const;
        // The prices of exchanges current .. current + times - 1.
        std::int64_t priceOf(std::int32_t current, std::int32_t times) const;
        bool withinLimit(std::int32_t current, std::int32_t times) const
        {
            return std::int64_t{current} + times <= limit();
        }
        // The gold of one exchange with a crit multiplier and the VIP extra, as the world pays it.
        std::int64_t goldOf(std::int32_t gain, double multiplier) const;
    };

    // From the number settings and the player's VIP row (null: none).
    static Settings read(const base::JsonValue* numberSetting, const base::JsonValue* vipRow);
    // The current run's settings (the number settings and the local player's VIP row).
    static Settings current();
    // An amount above 100,000 as its ten-thousands and the language pack's unit; else in full.
    static std::string formatAmount(std::int64_t amount);
    // A crit multiplier with one decimal ("2.7").
    static std::string formatMultiplier(double multiplier);

    // Decodes the exchange's answer.
    static void init(net::GameClient& client);
};

} // namespace kv::shop
