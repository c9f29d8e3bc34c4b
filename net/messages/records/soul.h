#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.soul package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class SoulEquipInfo : public DIYObject {
public:
    std::string soulEquipCode;
    std::int32_t fragmentCount = 0;
    bool hasSoulEquip = false;
    KV_RECORD(SoulEquipInfo, "game.soul.SoulEquipInfo", KV_FIELD(soulEquipCode, "string"),
              KV_FIELD(fragmentCount, "short"), KV_FIELD(hasSoulEquip, "boolean"))
    KV_ANCHOR(SoulEquipInfo)
};

} // namespace kv::net::messages
