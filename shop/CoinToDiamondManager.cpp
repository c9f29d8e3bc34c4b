/*
 * Turns the exchange's JSON settings into a Settings value and does the arithmetic on it. The
 * window asks for current() again on each use instead of keeping a copy, so a changed VIP row
 * counts at the next call. Prices and gains share one clamped lookup, and amounts are summed in 64
 * bits.
 */
#include "shop/CoinToDiamondManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/shop/coinToDiamond.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {

namespace {

std::vector<std::int32_t> ints(const base::JsonValue* list)
{
    std::vector<std::int32_t> out;
    if (list && list->IsArray())
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i)
            out.push_back(base::JSONUtil::getInt(list, {static_cast<std::size_t>(i)}));
    return out;
}

// The empty test must come first: std::clamp is undefined when its upper bound, here size - 1,
// lies below the lower one.
std::int32_t clamped(const std::vector<std::int32_t>& list, std::int32_t n)
{
    if (list.empty())
        return 0;
    return list[static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(list.size()) - 1))];
}

} // namespace

std::int32_t CoinToDiamondManager::Settings::price(std::int32_t n) const { return clamped(costs, n); }

std::int32_t CoinToDiamondManager::Settings::gain(std::int32_t n) const { return clamped(gains, n); }

std::int64_t CoinToDiamondManager::Settings::priceOf(std::int32_t current, std::int32_t times) const
{
    // Exchanges past the list's end repeat its last price: with costs 10, 20, 30, current 1 and
    // times 3 give 20 + 30 + 30 = 80.
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < times; ++i)
        sum += price(current + i);
    return sum;
}

std::int64_t CoinToDiamondManager::Settings::goldOf(std::int32_t gainGold, double multiplier) const
{
    const double gold = static_cast<double>(gainGold) * multiplier * (1.0 + extraRate);
    // Tested before the cast, since converting NaN or an out-of-range double to an integer is
    // undefined. A gain of 1000 at multiplier 1.5 with extraRate 0.5 pays 2250.
    if (!std::isfinite(gold) || gold <= 0)
        return 0;
    return static_cast<std::int64_t>(std::min(gold, 2.0e9));
}

CoinToDiamondManager::Settings CoinToDiamondManager::read(const base::JsonValue* numberSetting,
                                                          const base::JsonValue* vipRow)
{
    Settings settings;
    settings.costs = ints(base::JSONUtil::getObject(numberSetting, {"coinToGoldSetting", "coinCostList"}));
    settings.gains = ints(base::JSONUtil::getObject(numberSetting, {"coinToGoldSetting", "gainGoldList"}));
    // One setting gives both the limit and the text that shows it.
    settings.baseTimes = base::JSONUtil::getInt(numberSetting, {"coinToGoldSetting", "coinCostTimes"});
    if (settings.baseTimes <= 0)
        settings.baseTimes = static_cast<std::int32_t>(settings.costs.size());
    settings.tenVipLevel = base::JSONUtil::getInt(numberSetting, {"vipSetting", "moneyToGoldTenVipLv"});
    settings.extraTimes = std::max(0, base::JSONUtil::getInt(vipRow, {"addCToGBuyTime"}));
    const double rate = base::JSONUtil::getNumber(vipRow, {"addCToGRate"});
    // A negative or non-finite rate counts as no bonus, so the VIP extra can never lower the gold.
    settings.extraRate = std::isfinite(rate) && rate > 0 ? rate : 0;
    return settings;
}

CoinToDiamondManager::Settings CoinToDiamondManager::current()
{
    return read(game::NumberSetting::configObj(), game::NumberSetting::curVipLevelObj());
}

std::string CoinToDiamondManager::formatAmount(std::int64_t amount)
{
    // Integer division drops the remainder: 123456 shows as 12 and the unit, while exactly 100000
    // is still written in full.
    if (amount > WAN_ABOVE)
        return std::to_string(amount / 10000) + ui::DiversityManager::getString("Common", "wan");
    return std::to_string(amount);
}

std::string CoinToDiamondManager::formatMultiplier(double multiplier)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::isfinite(multiplier) ? multiplier : 0.0);
    return text;
}

void CoinToDiamondManager::init(net::GameClient& client) { client.regNetCommand<net::messages::CoinToGoldAnswer>(); }

} // namespace kv::shop
