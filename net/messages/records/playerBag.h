#pragma once

#include <cstdint>
#include <memory>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"
#include "net/messages/records/items.h"

// Wire records of the game.player.playerBag package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class BagItemInfo : public DIYObject {
    KV_RECORD(BagItemInfo, "game.player.playerBag.BagItemInfo", (std::uint32_t, bagIndex, "ushort"),
              (std::shared_ptr<GameItemInfo>, itemInfo, "game.items.GameItemInfo"))
    KV_ANCHOR(BagItemInfo)
};

} // namespace kv::net::messages
