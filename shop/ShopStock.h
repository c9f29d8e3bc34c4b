#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class ShopItemInfo;
class ShopItemsCheckNotify;
} // namespace kv::net::messages

namespace kv::shop {

// The refreshing shops' stock as the world last listed it: per shop type the goods of its latest full list (the
// partial notices edit their counts) and its next refresh time. The run owns one, heard from world entry on,
// whether a shop window is shown or not; the shop window draws it.
class ShopStock {
public:
    using Stock = std::vector<std::shared_ptr<net::messages::ShopItemInfo>>;
    // The shop types with a stock of their own (ShopType 0 to 3).
    static constexpr std::size_t TYPES = 4;
    // The slots a shop shows: goods past them are never shown, so they are not kept either.
    static constexpr std::size_t SLOTS = 9;

    // Copies of the first `limit` goods the world listed (empty entries skipped); those past it are logged as
    // goods beyond the limit and `beyond` ("slots of shop 2"), and never kept.
    static Stock firstGoods(const Stock& listed, std::size_t limit, const std::string& beyond);

    // Hears the world's stock notices on the connection for the model's life.
    void listen(net::GameClient& client);
    void takeNotice(const net::messages::ShopItemsCheckNotify& notify);
    // The full stock of a type: null before its first full list, or for no such type.
    const Stock* stockOf(std::int32_t type) const;
    net::messages::ShopItemInfo* find(std::int32_t type, std::string_view itemCode) const;
    std::string refreshTimeOf(std::int32_t type) const;
    // The player left: the next account hears its own.
    void clear();

private:
    std::array<std::optional<Stock>, TYPES> m_stock;
    std::map<std::int32_t, std::string> m_freshTime;
    net::CommandSubscription m_listener;
};

} // namespace kv::shop
