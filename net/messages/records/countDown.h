#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.countDown package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class CDItemInfo : public DIYObject {
    KV_RECORD(CDItemInfo, "game.countDown.CDItemInfo", (std::string, code, "string"),
              (std::int32_t, cdTimeLeftInMS, "int"), (bool, checkCD, "boolean"))
    KV_ANCHOR(CDItemInfo)
};

} // namespace kv::net::messages
