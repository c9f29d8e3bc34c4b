#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.items package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class GameItemInfo : public DIYObject {
public:
    std::string itemId;
    std::string itemCode;
    std::uint32_t itemCount = 0;
    std::uint32_t level = 0;
    std::uint32_t exp = 0;
    double growth = 0;
    KV_RECORD(GameItemInfo, "game.items.GameItemInfo", KV_FIELD(itemId, "string"), KV_FIELD(itemCode, "string"),
              KV_FIELD(itemCount, "ubyte"), KV_FIELD(level, "ubyte"), KV_FIELD(exp, "uint"), KV_FIELD(growth, "float"))
    KV_ANCHOR(GameItemInfo)
};

} // namespace kv::net::messages
