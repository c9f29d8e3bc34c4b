#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/JSONUtil.h"

namespace kv::events {

// The rules the VIP screens share, on the data as it arrives (VIP level rows of the number settings, product
// records of the remote configuration), without a window: what is listed, what a row says, what a level sells
// and which markers show.
class VipRules {
public:
    static constexpr std::int32_t MONTH_CARD = 30;
    // Gift slots on the privileges page.
    static constexpr std::size_t GIFT_SLOTS = 3;

    // A product is listed when its price and amount are finite positive numbers and, for a month card, the
    // number settings switch month cards on; otherwise it is left out (logged by the list).
    static bool listable(const base::JsonValue& product, bool useMonthCard, std::string* why = nullptr);
    // The product's text for the number of purchases so far (ordinary) or the month card's days left.
    static std::string describe(const base::JsonValue& product, std::int32_t payTimes);
    static std::string monthCardDescribe(const base::JsonValue& product, std::int32_t daysLeft);
    // "6RMB" for 6: the price in its shortest decimal form followed by "RMB".
    static std::string billTitle(double price);
    // Server id, account and milliseconds, then a random suffix: two orders in one millisecond differ.
    static std::string makeTradeId(std::string_view serverId, std::string_view accountId, std::int64_t ms,
                                   std::uint32_t random);

    // The rows (null or not an array gives none).
    static std::size_t rowCount(const base::JsonValue* rows);
    // The row of level L (1-based), or null.
    static const base::JsonValue* row(const base::JsonValue* rows, std::int32_t level);
    // The level's gift condition passes.
    static bool giftOnOffer(const base::JsonValue* rows, std::int32_t level);
    // Level L's gift can be fetched: on offer and the player at L or above.
    static bool fetchable(const base::JsonValue* rows, std::int32_t vipLevel, std::int32_t level);
    // Some level's gift can be fetched (the head panel's recharge dot, the page button's dot).
    static bool anyFetchable(const base::JsonValue* rows, std::int32_t vipLevel);
    // Some level below S / above S has a fetchable gift.
    static bool leftMarker(const base::JsonValue* rows, std::int32_t vipLevel, std::int32_t shown);
    static bool rightMarker(const base::JsonValue* rows, std::int32_t vipLevel, std::int32_t shown);
    // The gift of level L: its price (the absolute addMoney) and its items in key order (empty codes and counts
    // below one left out). All of them count for the bag check, however many the page shows.
    static std::int32_t giftMoney(const base::JsonValue* rows, std::int32_t level);
    static std::vector<std::pair<std::string, std::int32_t>> giftItems(const base::JsonValue* rows, std::int32_t level);
    // The recharge total the next level needs (row vipLevel's paidMoney; 0 past the last row).
    static std::int32_t coinNeed(const base::JsonValue* rows, std::int32_t vipLevel);
    // The bar's value: the integer part of charged / need × 100, 0 without a need.
    static std::int32_t progress(std::int32_t charged, std::int32_t need);

    // An item map (code -> count) in key order, empty codes and counts below one skipped.
    static std::vector<std::pair<std::string, std::int32_t>> items(const base::JsonValue* map);
};

} // namespace kv::events
