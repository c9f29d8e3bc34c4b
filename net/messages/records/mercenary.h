/*
 * Describes one mercenary's state as a single flat record: identity, progress, combat numbers and
 * a map of skills. The numbers are independent fields, so changing level or strength here
 * recalculates nothing else.
 */
#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"

// Wire records of the game.mercenary package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class MercenaryInfo : public DIYObject {
    // Several int32 fields have narrower wire types: dearValue is a short, so 32767 is its largest
    // value, and equipRank is a byte, ending at 127. Skill values are ubytes here but shorts in
    // WeaponInfo. growth is a double in memory and a float on the wire, so avoid exact
    // comparisons.
    KV_RECORD(MercenaryInfo, "game.mercenary.MercenaryInfo", (std::string, mercenaryId, "string"),
              (std::uint32_t, level, "ubyte"), (std::uint32_t, exp, "uint"), (std::int32_t, strength, "int"),
              (std::int32_t, vitality, "int"), (std::int32_t, wisdom, "int"), (std::int32_t, agility, "int"),
              (std::int32_t, hp, "int"), (std::int32_t, physicalAttack, "int"), (std::int32_t, magicAttack, "int"),
              (std::int32_t, physicalDefense, "int"), (std::int32_t, magicDefense, "int"),
              (std::int32_t, treatmentValue, "int"), (std::int32_t, hit, "int"), (std::int32_t, dodge, "int"),
              (std::int32_t, crit, "int"), (std::int32_t, tough, "int"), (std::int32_t, firstSpeed, "int"),
              (double, growth, "float"), (std::uint32_t, starNum, "ubyte"), (std::int32_t, dearValue, "short"),
              (std::int32_t, dearHpAddRate, "short"), (std::int32_t, dearDamageRate, "short"),
              (std::int32_t, dearDefenseRate, "short"), (KeyedMap<std::uint32_t>, skills, "map(string,ubyte)"),
              (std::int32_t, score, "int"), (std::int32_t, equipRank, "byte"))
    KV_ANCHOR(MercenaryInfo)
};

} // namespace kv::net::messages
