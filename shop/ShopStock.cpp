/*
 * Turns the world's stock notices into one kept list per shop type, which readers then borrow by
 * pointer. A full notice replaces the type's list with fresh copies, and a partial one edits
 * counts inside the list already held. Refresh times are kept apart from the goods, so a type can
 * have a time before it has a list.
 */
#include "shop/ShopStock.h"

#include "net/GameClient.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "platform/Log.h"

namespace kv::shop {

using net::messages::ShopItemInfo;
using net::messages::ShopItemsCheckNotify;

void ShopStock::listen(net::GameClient& client)
{
    // The callback captures this, so the stock must stay at one address while the subscription
    // lives.
    m_listener = client.on<ShopItemsCheckNotify>([this](const ShopItemsCheckNotify& n) { takeNotice(n); });
}

ShopStock::Stock ShopStock::firstGoods(const Stock& listed, std::size_t limit, const std::string& beyond)
{
    Stock copy;
    std::size_t dropped = 0;
    for (const auto& item : listed) {
        if (!item)
            continue;
        // The loop runs on past the limit to count the rest: 12 goods with a limit of 9 log 3.
        if (copy.size() >= limit) {
            ++dropped;
            continue;
        }
        // Each record is copied, so later count edits do not reach into the notice's own records.
        copy.push_back(std::make_shared<ShopItemInfo>(*item));
    }
    if (dropped > 0)
        platform::logWarning("shop: the server lists " + std::to_string(dropped) + " goods beyond the " +
                             std::to_string(limit) + " " + beyond);
    return copy;
}

void ShopStock::takeNotice(const ShopItemsCheckNotify& notify)
{
    const auto type = static_cast<std::int32_t>(notify.shopType);
    // Stored before the range check and for partial notices too, so refreshTimeOf can answer for a
    // type that has no list.
    m_freshTime[type] = notify.nextRefreshTime;
    if (type < 0 || type >= static_cast<std::int32_t>(TYPES))
        return;
    // Stays empty until the first full list; partial notices before that change no goods.
    std::optional<Stock>& kept = m_stock[static_cast<std::size_t>(type)];
    if (!notify.isCheckAll) {
        // Changed lines of that type only: another type's goods of the same code are other goods.
        if (kept)
            for (const auto& item : notify.items) {
                if (!item)
                    continue;
                for (const auto& line : *kept)
                    if (line && line->itemCode == item->itemCode) {
                        line->leftCount = item->leftCount;
                        line->totalCount = item->totalCount;
                        break;
                    }
            }
        return;
    }
    kept = firstGoods(notify.items, SLOTS, "slots of shop " + std::to_string(type));
}

const ShopStock::Stock* ShopStock::stockOf(std::int32_t type) const
{
    // A full list without goods still counts as a list: the result is then a pointer to an empty
    // vector, not null.
    if (type < 0 || type >= static_cast<std::int32_t>(TYPES) || !m_stock[static_cast<std::size_t>(type)])
        return nullptr;
    return &*m_stock[static_cast<std::size_t>(type)];
}

ShopItemInfo* ShopStock::find(std::int32_t type, std::string_view itemCode) const
{
    if (const Stock* stock = stockOf(type))
        for (const auto& item : *stock)
            if (item && item->itemCode == itemCode)
                return item.get();
    return nullptr;
}

std::string ShopStock::refreshTimeOf(std::int32_t type) const
{
    const auto it = m_freshTime.find(type);
    return it == m_freshTime.end() ? std::string() : it->second;
}

void ShopStock::clear()
{
    // The subscription is kept, so notices after the clear fill the stock again.
    for (auto& stock : m_stock)
        stock.reset();
    m_freshTime.clear();
}

} // namespace kv::shop
