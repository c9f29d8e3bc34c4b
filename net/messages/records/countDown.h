#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.countDown package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class CDItemInfo : public DIYObject {
public:
    std::string code;
    std::int32_t cdTimeLeftInMS = 0;
    bool checkCD = false;
    KV_RECORD(CDItemInfo, "game.countDown.CDItemInfo", KV_FIELD(code, "string"), KV_FIELD(cdTimeLeftInMS, "int"),
              KV_FIELD(checkCD, "boolean"))
    KV_ANCHOR(CDItemInfo)
};

} // namespace kv::net::messages
