#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/SsKey.h"
#include "net/messages/records/shop.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.shop package.
namespace kv::net::messages {

// Command codes of the game.net.shop module.
struct CommandCodeShop {
    static constexpr std::int32_t STORE_BUY_ITEM_REQUEST = 5120;
    static constexpr std::int32_t SHOP_ITEMS_CHECK_NOTIFY = 5125;
    static constexpr std::int32_t SHOP_REFRESH_REQUEST = 5126;

    static constexpr std::array<CommandCodeEntry, 3> entries()
    {
        return {{
            {"STORE_BUY_ITEM_REQUEST", STORE_BUY_ITEM_REQUEST},
            {"SHOP_ITEMS_CHECK_NOTIFY", SHOP_ITEMS_CHECK_NOTIFY},
            {"SHOP_REFRESH_REQUEST", SHOP_REFRESH_REQUEST},
        }};
    }
};

// The shop kinds that the shopType fields carry.
struct ShopType {
    static constexpr std::int32_t INTEGRAL = 0;
    static constexpr std::int32_t COIN = 1;
    static constexpr std::int32_t BEER = 2;
    static constexpr std::int32_t EXPEDITION = 3;
};

class StoreBuyItemRequest : public DIYCommand {
public:
    std::vector<std::shared_ptr<BuyItemInfo>> buyItemList;
    std::string giveToPlayerId;
    std::int32_t ssKey = SsKey::draw();
    KV_MESSAGE(StoreBuyItemRequest, "game.net.shop.StoreBuyItemRequest", CommandCodeShop::STORE_BUY_ITEM_REQUEST,
               KV_FIELD(buyItemList, "array(game.shop.BuyItemInfo)"), KV_FIELD(giveToPlayerId, "string"),
               KV_FIELD(ssKey, "short"))
    KV_ANCHOR(StoreBuyItemRequest)
};

class ShopItemsCheckNotify : public DIYCommand {
public:
    std::uint32_t shopType = 0;
    std::string nextRefreshTime;
    std::vector<std::shared_ptr<ShopItemInfo>> items;
    bool isCheckAll = false;
    KV_MESSAGE(ShopItemsCheckNotify, "game.net.shop.ShopItemsCheckNotify", CommandCodeShop::SHOP_ITEMS_CHECK_NOTIFY,
               KV_FIELD(shopType, "ubyte"), KV_FIELD(nextRefreshTime, "string"),
               KV_FIELD(items, "array(game.shop.ShopItemInfo)"), KV_FIELD(isCheckAll, "boolean"))
    KV_ANCHOR(ShopItemsCheckNotify)
};

class ShopRefreshRequest : public DIYCommand {
public:
    std::uint32_t shopType = 0;
    KV_MESSAGE(ShopRefreshRequest, "game.net.shop.ShopRefreshRequest", CommandCodeShop::SHOP_REFRESH_REQUEST,
               KV_FIELD(shopType, "ubyte"))
    KV_ANCHOR(ShopRefreshRequest)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& shopMessageClasses();
void registerShopMessages(CommandSet& commands);

} // namespace kv::net::messages
