#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.soul package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class SoulEquipInfo : public DIYObject {
    KV_RECORD(SoulEquipInfo, "game.soul.SoulEquipInfo", (std::string, soulEquipCode, "string"),
              (std::int32_t, fragmentCount, "short"), (bool, hasSoulEquip, "boolean"))
    KV_ANCHOR(SoulEquipInfo)
};

} // namespace kv::net::messages
