#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.shop package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class BuyItemInfo : public DIYObject {
    KV_RECORD(BuyItemInfo, "game.shop.BuyItemInfo", (std::string, itemCode, "string"),
              (std::uint32_t, itemCount, "ubyte"), (std::int32_t, buyMode, "byte"))
    KV_ANCHOR(BuyItemInfo)
};

class ShopItemInfo : public DIYObject {
    KV_RECORD(ShopItemInfo, "game.shop.ShopItemInfo", (std::string, itemCode, "string"),
              (std::uint32_t, totalCount, "ushort"), (std::uint32_t, leftCount, "ushort"),
              (std::uint32_t, buyMode, "ushort"))
    KV_ANCHOR(ShopItemInfo)
};

} // namespace kv::net::messages
