#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.shop package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class BuyItemInfo : public DIYObject {
public:
    std::string itemCode;
    std::uint32_t itemCount = 0;
    std::int32_t buyMode = 0;
    KV_RECORD(BuyItemInfo, "game.shop.BuyItemInfo", KV_FIELD(itemCode, "string"), KV_FIELD(itemCount, "ubyte"),
              KV_FIELD(buyMode, "byte"))
    KV_ANCHOR(BuyItemInfo)
};

class ShopItemInfo : public DIYObject {
public:
    std::string itemCode;
    std::uint32_t totalCount = 0;
    std::uint32_t leftCount = 0;
    std::uint32_t buyMode = 0;
    KV_RECORD(ShopItemInfo, "game.shop.ShopItemInfo", KV_FIELD(itemCode, "string"), KV_FIELD(totalCount, "ushort"),
              KV_FIELD(leftCount, "ushort"), KV_FIELD(buyMode, "ushort"))
    KV_ANCHOR(ShopItemInfo)
};

} // namespace kv::net::messages
