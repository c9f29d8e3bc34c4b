#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.items package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class GameItemInfo : public DIYObject {
    KV_RECORD(GameItemInfo, "game.items.GameItemInfo", (std::string, itemId, "string"),
              (std::string, itemCode, "string"), (std::uint32_t, itemCount, "ubyte"), (std::uint32_t, level, "ubyte"),
              (std::uint32_t, exp, "uint"), (double, growth, "float", std::numeric_limits<double>::quiet_NaN()))
    KV_ANCHOR(GameItemInfo)
};

} // namespace kv::net::messages
