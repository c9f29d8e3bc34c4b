#pragma once

#include <cstdint>

namespace kv::battle {

// The battle type of a record: which game mode fought it. Fixed by the server protocol.
struct BattleTypeEnum {
    static constexpr std::int32_t NORMAL = 0;
    static constexpr std::int32_t ARENA = 1;
    static constexpr std::int32_t DUEL = 2;
    static constexpr std::int32_t FRIEND = 3;
    static constexpr std::int32_t FRAGMENT_ROB = 4;
    static constexpr std::int32_t PVE_ACT = 11;
    static constexpr std::int32_t PVE_PIECE = 12;
    static constexpr std::int32_t MERCENARY_PIECE = 18;
    static constexpr std::int32_t MILITARY = 21;
    static constexpr std::int32_t ROBBERY = 23;
    static constexpr std::int32_t CHALLENGE = 25;
    static constexpr std::int32_t PLOT = 90;
    static constexpr std::int32_t ACTIVITY = 101;
    static constexpr std::int32_t ROB_FRIEND_SP = 102;
    static constexpr std::int32_t ELITE = 103;
    static constexpr std::int32_t MERC_COPY = 104;
    static constexpr std::int32_t EXPEDITION = 105;

    // The campaign-map battles (hit-gold coins, the campaign return screen); elite stages are not among them.
    static constexpr bool isActMapBattle(std::int32_t type)
    {
        return type == PVE_PIECE || type == MERCENARY_PIECE || type == MILITARY || type == ROBBERY || type == CHALLENGE;
    }
    static constexpr bool movableAddOrRemoveBattleType(std::int32_t type) { return type != CHALLENGE; }
};

} // namespace kv::battle
