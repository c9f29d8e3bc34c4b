#pragma once

#include <cstdint>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.mercenaryCopy package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class MercCopyRecord : public DIYObject {
    KV_RECORD(MercCopyRecord, "game.mercenaryCopy.MercCopyRecord", (std::int32_t, copyCode, "int"),
              (std::uint32_t, maxDifficultyRank, "ushort"), (std::uint32_t, doneDifficultyRank, "ushort"),
              (std::uint32_t, doingDifficultyRank, "ushort"), (std::uint32_t, maxMonsterWave, "ushort"),
              (std::uint32_t, currFinishedValue, "ushort"))
    KV_ANCHOR(MercCopyRecord)
};

} // namespace kv::net::messages
