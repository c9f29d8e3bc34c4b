#pragma once

#include <cstdint>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.mercenaryCopy package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class MercCopyRecord : public DIYObject {
public:
    std::int32_t copyCode = 0;
    std::uint32_t maxDifficultyRank = 0;
    std::uint32_t doneDifficultyRank = 0;
    std::uint32_t doingDifficultyRank = 0;
    std::uint32_t maxMonsterWave = 0;
    std::uint32_t currFinishedValue = 0;
    KV_RECORD(MercCopyRecord, "game.mercenaryCopy.MercCopyRecord", KV_FIELD(copyCode, "int"),
              KV_FIELD(maxDifficultyRank, "ushort"), KV_FIELD(doneDifficultyRank, "ushort"),
              KV_FIELD(doingDifficultyRank, "ushort"), KV_FIELD(maxMonsterWave, "ushort"),
              KV_FIELD(currFinishedValue, "ushort"))
    KV_ANCHOR(MercCopyRecord)
};

} // namespace kv::net::messages
