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

// Messages of the game.net.shop package.
namespace kv::net::messages {

// Command codes of the game.net.shop module.
KV_COMMAND_CODES(CommandCodeShop, "game.net.shop", (STORE_BUY_ITEM_REQUEST, 5120), (SHOP_ITEMS_CHECK_NOTIFY, 5125),
                 (SHOP_REFRESH_REQUEST, 5126));

// The shop kinds that the shopType fields carry.
struct ShopType {
    static constexpr std::int32_t INTEGRAL = 0;
    static constexpr std::int32_t COIN = 1;
    static constexpr std::int32_t BEER = 2;
    static constexpr std::int32_t EXPEDITION = 3;
};

KV_MESSAGE_CLASS(StoreBuyItemRequest, "game.net.shop.StoreBuyItemRequest", CommandCodeShop::STORE_BUY_ITEM_REQUEST,
                 (std::vector<std::shared_ptr<BuyItemInfo>>, buyItemList, "array(game.shop.BuyItemInfo)"),
                 (std::string, giveToPlayerId, "string"), (std::int32_t, ssKey, "short", SsKey::draw()));

KV_MESSAGE_CLASS(ShopItemsCheckNotify, "game.net.shop.ShopItemsCheckNotify", CommandCodeShop::SHOP_ITEMS_CHECK_NOTIFY,
                 (std::uint32_t, shopType, "ubyte"), (std::string, nextRefreshTime, "string"),
                 (std::vector<std::shared_ptr<ShopItemInfo>>, items, "array(game.shop.ShopItemInfo)"),
                 (bool, isCheckAll, "boolean"));

KV_MESSAGE_CLASS(ShopRefreshRequest, "game.net.shop.ShopRefreshRequest", CommandCodeShop::SHOP_REFRESH_REQUEST,
                 (std::uint32_t, shopType, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& shopMessageClasses();
void registerShopMessages(CommandSet& commands);

} // namespace kv::net::messages
