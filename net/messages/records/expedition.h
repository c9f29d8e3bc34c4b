/*
 * Describes an expedition target: a player summary that owns a map of small mercenary entries,
 * each held by shared pointer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"

// Wire records of the game.expedition package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class TargetPlayerMercInfo : public DIYObject {
    // starNum is a ushort here but a ubyte in MercenaryInfo, so the two ranges differ.
    KV_RECORD(TargetPlayerMercInfo, "game.expedition.TargetPlayerMercInfo", (std::uint32_t, type, "ushort"),
              (std::uint32_t, rank, "ushort"), (std::uint32_t, starNum, "ushort"))
    KV_ANCHOR(TargetPlayerMercInfo)
};

class TargetPlayerInfo : public DIYObject {
    // KeyedMap names just the value type; that mercInfo is keyed by a ushort shows in the wire
    // type string alone.
    KV_RECORD(TargetPlayerInfo, "game.expedition.TargetPlayerInfo", (std::uint32_t, index, "ushort"),
              (std::string, name, "string"), (std::string, leaderId, "string"), (std::uint32_t, level, "ushort"),
              (std::uint32_t, headIndex, "ushort"), (std::uint32_t, score, "ushort"), (std::string, soulCode, "string"),
              (KeyedMap<std::shared_ptr<TargetPlayerMercInfo>>, mercInfo,
               "map(ushort,game.expedition.TargetPlayerMercInfo)"))
    KV_ANCHOR(TargetPlayerInfo)
};

} // namespace kv::net::messages
