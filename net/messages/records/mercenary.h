#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"

// Wire records of the game.mercenary package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class MercenaryInfo : public DIYObject {
public:
    std::string mercenaryId;
    std::uint32_t level = 0;
    std::uint32_t exp = 0;
    std::int32_t strength = 0;
    std::int32_t vitality = 0;
    std::int32_t wisdom = 0;
    std::int32_t agility = 0;
    std::int32_t hp = 0;
    std::int32_t physicalAttack = 0;
    std::int32_t magicAttack = 0;
    std::int32_t physicalDefense = 0;
    std::int32_t magicDefense = 0;
    std::int32_t treatmentValue = 0;
    std::int32_t hit = 0;
    std::int32_t dodge = 0;
    std::int32_t crit = 0;
    std::int32_t tough = 0;
    std::int32_t firstSpeed = 0;
    double growth = 0;
    std::uint32_t starNum = 0;
    std::int32_t dearValue = 0;
    std::int32_t dearHpAddRate = 0;
    std::int32_t dearDamageRate = 0;
    std::int32_t dearDefenseRate = 0;
    KeyedMap<std::uint32_t> skills;
    std::int32_t score = 0;
    std::int32_t equipRank = 0;
    KV_RECORD(MercenaryInfo, "game.mercenary.MercenaryInfo", KV_FIELD(mercenaryId, "string"), KV_FIELD(level, "ubyte"),
              KV_FIELD(exp, "uint"), KV_FIELD(strength, "int"), KV_FIELD(vitality, "int"), KV_FIELD(wisdom, "int"),
              KV_FIELD(agility, "int"), KV_FIELD(hp, "int"), KV_FIELD(physicalAttack, "int"),
              KV_FIELD(magicAttack, "int"), KV_FIELD(physicalDefense, "int"), KV_FIELD(magicDefense, "int"),
              KV_FIELD(treatmentValue, "int"), KV_FIELD(hit, "int"), KV_FIELD(dodge, "int"), KV_FIELD(crit, "int"),
              KV_FIELD(tough, "int"), KV_FIELD(firstSpeed, "int"), KV_FIELD(growth, "float"),
              KV_FIELD(starNum, "ubyte"), KV_FIELD(dearValue, "short"), KV_FIELD(dearHpAddRate, "short"),
              KV_FIELD(dearDamageRate, "short"), KV_FIELD(dearDefenseRate, "short"),
              KV_FIELD(skills, "map(string,ubyte)"), KV_FIELD(score, "int"), KV_FIELD(equipRank, "byte"))
    KV_ANCHOR(MercenaryInfo)
};

} // namespace kv::net::messages
