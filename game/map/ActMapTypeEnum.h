#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace kv::game {

// The stage types of the campaign table's acts (`actType`), which of them are fought, and the effects the
// campaign screen plays for each.
class ActMapTypeEnum {
public:
    ActMapTypeEnum() = delete;

    static constexpr std::int32_t NORMAL = 0;
    static constexpr std::int32_t PVE = 1;
    static constexpr std::int32_t MERCENARY = 2;
    static constexpr std::int32_t MILITARY = 3;
    static constexpr std::int32_t ROBBERY = 4;
    static constexpr std::int32_t ARENA = 5;
    static constexpr std::int32_t EMPTY = 9;
    static constexpr std::int32_t CHEST = 11;
    static constexpr std::int32_t LOTTERY = 12;
    static constexpr std::int32_t CAMPSITE = 13;
    static constexpr std::int32_t GOLD = 14;
    static constexpr std::int32_t PILING = 15;
    static constexpr std::int32_t RANDOM_EVENT = 21;
    // The piece-effect key of an act drawn as elite: no stage type of its own.
    static constexpr std::int32_t PVE_ELITE_PIECE = 100;

    using EffectPair = std::array<std::string, 2>;

    static constexpr bool isBattleType(std::int32_t type)
    {
        return type == NORMAL || type == PVE || type == MERCENARY || type == MILITARY || type == ROBBERY ||
               type == PILING;
    }
    // Null when the type has no entry effect.
    static const std::string* getActMapTypeShowEffectCode(std::int32_t type);
    // Null when the key has no piece effects.
    static const EffectPair* getActMapPieceTypeShowEffectArr(std::int32_t type);
    // Every piece effect by key (the resource-ready scene preloads them all); the same map on every read.
    static const std::map<std::int32_t, EffectPair>& actMapPieceShowEffectCodeMap();
};

class ActMapSubTypeEnum {
public:
    ActMapSubTypeEnum() = delete;

    static constexpr std::int32_t PVE_ELITE = 1;
};

} // namespace kv::game
