/*
 * Works out what the VIP screens list, say and mark from JSON rows and product records, keeping no
 * state of its own. Level questions go through row, which turns a 1-based level into an array
 * index or null. The marker functions scan levels with fetchable, which adds the player's level to
 * giftOnOffer. Gift conditions are asked of ConditionManager on each call, and no answer is cached
 * here.
 */
#include "events/vip/VipRules.h"

#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "game/player/ConditionManager.h"
#include "platform/ValueText.h"

namespace kv::events {

namespace {

constexpr std::string_view kPlaceholder = "_%0_";

// NaN is the fallback, so text that does not parse fails the isfinite tests in listable.
double parsed(const base::JsonValue& product, std::string_view key)
{
    return base::JSONUtil::parseNumber(base::JSONUtil::getStr(&product, {key}),
                                       std::numeric_limits<double>::quiet_NaN());
}

// Text without the placeholder comes back unchanged; a second placeholder would stay as it is.
std::string replaceFirst(std::string text, std::string_view with)
{
    if (const std::size_t at = text.find(kPlaceholder); at != std::string::npos)
        text.replace(at, kPlaceholder.size(), with);
    return text;
}

} // namespace

bool VipRules::listable(const base::JsonValue& product, bool useMonthCard, std::string* why)
{
    const auto refuse = [why](std::string text) {
        if (why)
            *why = std::move(text);
        return false;
    };
    if (!product.IsObject())
        return refuse("not a product record");
    if (base::JSONUtil::getInt(&product, {"actType"}) == MONTH_CARD && !useMonthCard)
        return refuse("month cards are off");
    const double price = parsed(product, "price");
    const double money = parsed(product, "coin");
    // The sign test alone is not enough: NaN <= 0 is false, so NaN would get through.
    if (!std::isfinite(price) || price <= 0)
        return refuse("price \"" + base::JSONUtil::getStr(&product, {"price"}) + "\" is no positive number");
    if (!std::isfinite(money) || money <= 0)
        return refuse("amount \"" + base::JSONUtil::getStr(&product, {"coin"}) + "\" is no positive number");
    return true;
}

std::string VipRules::describe(const base::JsonValue& product, std::int32_t payTimes)
{
    std::string text = base::JSONUtil::getStr(&product, {payTimes < 1 ? "describe" : "describe1"});
    const base::JsonValue* back = base::JSONUtil::getObject(&product, {"backList"});
    if (!back || !back->IsArray() || back->Empty())
        return text;
    const auto size = static_cast<std::int64_t>(back->Size());
    // Purchases past the end of the list keep the last bonus: with three entries, payTimes 0 takes
    // index 0 and payTimes 5 takes index 2.
    const std::int64_t index = std::clamp<std::int64_t>(payTimes, 0, size - 1);
    const std::int32_t bonus =
        base::toInt32(base::JSONUtil::toNumber((*back)[static_cast<rapidjson::SizeType>(index)]));
    return replaceFirst(std::move(text), std::to_string(bonus));
}

std::string VipRules::monthCardDescribe(const base::JsonValue& product, std::int32_t daysLeft)
{
    if (daysLeft < 1)
        return base::JSONUtil::getStr(&product, {"describe"});
    return replaceFirst(base::JSONUtil::getStr(&product, {"describe1"}), std::to_string(daysLeft));
}

std::string VipRules::billTitle(double price) { return platform::toText(price) + "RMB"; }

std::string VipRules::makeTradeId(std::string_view serverId, std::string_view accountId, std::int64_t ms,
                                  std::uint32_t random)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Eight hex digits hold all 32 bits; filling from the right keeps leading zeros, so 26 gives
    // 0000001a.
    std::string suffix(8, '0');
    for (int i = 7; i >= 0; --i, random >>= 4)
        suffix[static_cast<std::size_t>(i)] = kHex[random & 15];
    return std::string(serverId) + "_" + std::string(accountId) + "_" + std::to_string(ms) + "_" + suffix;
}

std::size_t VipRules::rowCount(const base::JsonValue* rows) { return rows && rows->IsArray() ? rows->Size() : 0; }

const base::JsonValue* VipRules::row(const base::JsonValue* rows, std::int32_t level)
{
    // Level 0 would pass the count test and index -1, hence the lower bound.
    if (level < 1 || static_cast<std::size_t>(level) > rowCount(rows))
        return nullptr;
    return &(*rows)[static_cast<rapidjson::SizeType>(level - 1)];
}

bool VipRules::giftOnOffer(const base::JsonValue* rows, std::int32_t level)
{
    const base::JsonValue* r = row(rows, level);
    return r && game::ConditionManager::checkConditionMap(base::JSONUtil::getObject(r, {"vipGiftCondition"})).result;
}

bool VipRules::fetchable(const base::JsonValue* rows, std::int32_t vipLevel, std::int32_t level)
{
    // The level is compared first, so no condition is evaluated for gifts above the player's
    // level.
    return vipLevel >= level && giftOnOffer(rows, level);
}

bool VipRules::anyFetchable(const base::JsonValue* rows, std::int32_t vipLevel)
{
    for (std::size_t level = 1; level <= rowCount(rows); ++level)
        if (fetchable(rows, vipLevel, static_cast<std::int32_t>(level)))
            return true;
    return false;
}

bool VipRules::leftMarker(const base::JsonValue* rows, std::int32_t vipLevel, std::int32_t shown)
{
    // With 3 shown this asks levels 1 and 2; a level past the last row counts as not fetchable.
    for (std::int32_t level = 1; level < shown; ++level)
        if (fetchable(rows, vipLevel, level))
            return true;
    return false;
}

bool VipRules::rightMarker(const base::JsonValue* rows, std::int32_t vipLevel, std::int32_t shown)
{
    // A negative level starts the scan at 1, and adding 1 after the cast keeps the largest int32
    // from overflowing. With 3 shown of 5 rows it asks levels 4 and 5.
    for (auto level = static_cast<std::size_t>(std::max(shown, 0)) + 1; level <= rowCount(rows); ++level)
        if (fetchable(rows, vipLevel, static_cast<std::int32_t>(level)))
            return true;
    return false;
}

std::int32_t VipRules::giftMoney(const base::JsonValue* rows, std::int32_t level)
{
    // Held in 64 bits because -2147483648 has no positive int32: it becomes 2147483648 and is then
    // capped at 2147483647.
    const std::int64_t money = base::JSONUtil::getInt(row(rows, level), {"vipGiftMacro", "addMoney"});
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(money < 0 ? -money : money, std::numeric_limits<std::int32_t>::max()));
}

std::vector<std::pair<std::string, std::int32_t>> VipRules::giftItems(const base::JsonValue* rows, std::int32_t level)
{
    return items(base::JSONUtil::getObject(row(rows, level), {"vipGiftMacro", "receiveItems"}));
}

std::vector<std::pair<std::string, std::int32_t>> VipRules::items(const base::JsonValue* map)
{
    std::vector<std::pair<std::string, std::int32_t>> out;
    if (!map || !map->IsObject())
        return out;
    for (const auto& entry : map->GetObject()) {
        std::string code(entry.name.GetString(), entry.name.GetStringLength());
        const std::int32_t count = base::toInt32(base::JSONUtil::toNumber(entry.value));
        if (code.empty() || count < 1)
            continue;
        out.emplace_back(std::move(code), count);
    }
    return out;
}

std::int32_t VipRules::coinNeed(const base::JsonValue* rows, std::int32_t vipLevel)
{
    // The row of level vipLevel + 1 sits at array index vipLevel, so level 0 reads the first row.
    return base::JSONUtil::getInt(row(rows, vipLevel + 1), {"paidMoney"});
}

std::int32_t VipRules::progress(std::int32_t charged, std::int32_t need)
{
    if (need == 0)
        return 0;
    // Not capped at 100: 50 of 200 gives 25, 300 of 200 gives 150.
    return base::toInt32(std::trunc(static_cast<double>(charged) / need * 100));
}

} // namespace kv::events
