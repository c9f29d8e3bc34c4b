#pragma once

#include <cstdint>
#include <memory>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"
#include "net/messages/records/items.h"

// Wire records of the game.player.playerBag package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class BagItemInfo : public DIYObject {
public:
    std::uint32_t bagIndex = 0;
    std::shared_ptr<GameItemInfo> itemInfo;
    KV_RECORD(BagItemInfo, "game.player.playerBag.BagItemInfo", KV_FIELD(bagIndex, "ushort"),
              KV_FIELD(itemInfo, "game.items.GameItemInfo"))
    KV_ANCHOR(BagItemInfo)
};

} // namespace kv::net::messages
