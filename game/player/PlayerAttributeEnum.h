#pragma once

#include <cstdint>

#include "net/KeyedMap.h"

namespace kv::net::messages {
class LocalPlayerInfo;
}

namespace kv::game {

// The player attribute identifiers: the keys of attribute maps. 8-20, 35-40 and 42-44 have no constant.
class PlayerAttributeEnum {
public:
    static constexpr std::int32_t STRENGTH = 0;
    static constexpr std::int32_t VITALITY = 1;
    static constexpr std::int32_t WISDOM = 2;
    static constexpr std::int32_t AGILITY = 3;
    static constexpr std::int32_t STRENGTH_PLUS = 4;
    static constexpr std::int32_t VITALITY_PLUS = 5;
    static constexpr std::int32_t WISDOM_PLUS = 6;
    static constexpr std::int32_t AGILITY_PLUS = 7;
    static constexpr std::int32_t HP = 21;
    static constexpr std::int32_t MIN_DAMAGE = 22;
    static constexpr std::int32_t MAX_DAMAGE = 23;
    static constexpr std::int32_t DEFENSE = 24;
    static constexpr std::int32_t HIT = 25;
    static constexpr std::int32_t DODGE = 26;
    static constexpr std::int32_t CRIT = 27;
    static constexpr std::int32_t TOUGH = 28;
    static constexpr std::int32_t FIRST_SPEED = 29;
    static constexpr std::int32_t ATTACK_RATE = 30;
    static constexpr std::int32_t HP_RATE = 31;
    static constexpr std::int32_t DAMAGE_REDUCE_RATE = 32;
    static constexpr std::int32_t REDUCE_HP_RATE = 33;
    static constexpr std::int32_t HIT_BACK_RATE = 34;
    static constexpr std::int32_t BATTLE_COUNT = 41;
    static constexpr std::int32_t MATCH_SP = 45;
    static constexpr std::int32_t LOTTERY_INTEGRAL = 46;
    static constexpr std::int32_t VIP_EXP = 47;
    static constexpr std::int32_t CHARGE_MONEY_TOTAL = 48;
    static constexpr std::int32_t EQUIP_RANK = 49;
    static constexpr std::int32_t MONTH_CARD_DAYS = 50;
    static constexpr std::int32_t BEER = 51;
    static constexpr std::int32_t lastRecoverySpTime = 52;
    static constexpr std::int32_t FETCH_FRIEND_SP_TOTAL = 53;
    static constexpr std::int32_t ONLINE_DAYS = 54;
    static constexpr std::int32_t EXPE_GOLD = 55;
    static constexpr std::int32_t CHARGE_TIMES = 56;
    static constexpr std::int32_t MAX_JUNCTION_CNT = 57;
    static constexpr std::int32_t CREATE_ROLE_DAYS = 58;
    static constexpr std::int32_t DURITION_ONLINE_DAYS = 59;

    static constexpr int COUNT = 38;

    // Whether the identifier names a field of the local player record.
    static bool isKnown(std::int32_t id);
    // The attribute cap for a level: (0.004 lv + 0.00006 lv^2) x coefficient, unrounded.
    static double getAttributeMaxValue(std::int32_t lv, double coefficient);
    // Stores each known identifier's value in its field; unknown keys and keys that are not numbers are skipped.
    static void setAttributeByMap(net::messages::LocalPlayerInfo& info, const net::KeyedMap<std::int32_t>& attrMap);
    // The same for one entry; false when the identifier is unknown.
    static bool setAttribute(net::messages::LocalPlayerInfo& info, std::int32_t id, std::int32_t value);
};

// Which bag a bag notification means.
class PlayerBagIndex {
public:
    static constexpr std::int32_t PLAYER_MAIN_BAG = 1;
    static constexpr std::int32_t PLAYER_FRAGMENT_BAG = 2;
    static constexpr std::int32_t PLAYER_FASHION_BAG = 3;
};

} // namespace kv::game
