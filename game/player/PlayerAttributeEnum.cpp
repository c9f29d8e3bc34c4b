/*
 * Writes numeric attribute updates into the fields of a LocalPlayerInfo record. A constant table
 * pairs each identifier with a pointer to one member, and lookups, single writes and whole-map
 * writes go through it. A map's text keys are parsed to identifiers first, and an entry that fails
 * does not stop the rest. The level cap formula stands apart and uses no table.
 */
#include "game/player/PlayerAttributeEnum.h"

#include <array>
#include <charconv>
#include <utility>

#include "net/messages/records/player.h"

namespace kv::game {

namespace {

using Info = net::messages::LocalPlayerInfo;
using IntField = std::int32_t Info::*;
using UintField = std::uint32_t Info::*;

// One row of the table. Exactly one of the two member pointers is set, because the record has
// signed and unsigned fields and a member pointer fits one type only.
struct Slot {
    std::int32_t id;
    IntField intField;
    UintField uintField;
};

constexpr Slot s(std::int32_t id, IntField f) { return {id, f, nullptr}; }
constexpr Slot u(std::int32_t id, UintField f) { return {id, nullptr, f}; }

using E = PlayerAttributeEnum;
// A new identifier needs a row here and a higher COUNT. More rows than COUNT do not compile; fewer
// leave zeroed rows with id 0, which the STRENGTH row hides because the search stops at the first
// match.
constexpr std::array<Slot, PlayerAttributeEnum::COUNT> kSlots{{
    s(E::STRENGTH, &Info::strength),
    s(E::VITALITY, &Info::vitality),
    s(E::WISDOM, &Info::wisdom),
    s(E::AGILITY, &Info::agility),
    s(E::STRENGTH_PLUS, &Info::strengthPlus),
    s(E::VITALITY_PLUS, &Info::vitalityPlus),
    s(E::WISDOM_PLUS, &Info::wisdomPlus),
    s(E::AGILITY_PLUS, &Info::agilityPlus),
    s(E::HP, &Info::hp),
    s(E::MIN_DAMAGE, &Info::minDamage),
    s(E::MAX_DAMAGE, &Info::maxDamage),
    s(E::DEFENSE, &Info::defense),
    s(E::HIT, &Info::hit),
    s(E::DODGE, &Info::dodge),
    s(E::CRIT, &Info::crit),
    s(E::TOUGH, &Info::tough),
    s(E::FIRST_SPEED, &Info::firstSpeed),
    s(E::ATTACK_RATE, &Info::maxAttackAddRate),
    s(E::HP_RATE, &Info::hpAddRate),
    s(E::DAMAGE_REDUCE_RATE, &Info::damageReduceRate),
    s(E::REDUCE_HP_RATE, &Info::reduceHpRate),
    s(E::HIT_BACK_RATE, &Info::hitBackRate),
    s(E::BATTLE_COUNT, &Info::battleCount),
    s(E::MATCH_SP, &Info::matchSp),
    s(E::LOTTERY_INTEGRAL, &Info::lotteryIntegral),
    s(E::VIP_EXP, &Info::vipExp),
    s(E::CHARGE_MONEY_TOTAL, &Info::chargeMoneyTotal),
    s(E::EQUIP_RANK, &Info::equipRank),
    u(E::MONTH_CARD_DAYS, &Info::monthCardDays),
    s(E::BEER, &Info::beer),
    s(E::lastRecoverySpTime, &Info::lastRecoverySpTime),
    s(E::FETCH_FRIEND_SP_TOTAL, &Info::fetchFriendSpTotal),
    s(E::ONLINE_DAYS, &Info::onlineDays),
    s(E::EXPE_GOLD, &Info::expeGold),
    s(E::CHARGE_TIMES, &Info::chargeTimes),
    u(E::MAX_JUNCTION_CNT, &Info::maxJunctionCnt),
    s(E::CREATE_ROLE_DAYS, &Info::createRoleDays),
    s(E::DURITION_ONLINE_DAYS, &Info::duritionOnlineDays),
}};

const Slot* slotOf(std::int32_t id)
{
    for (const Slot& slot : kSlots) {
        if (slot.id == id)
            return &slot;
    }
    return nullptr;
}

} // namespace

bool PlayerAttributeEnum::isKnown(std::int32_t id) { return slotOf(id) != nullptr; }

double PlayerAttributeEnum::getAttributeMaxValue(std::int32_t lv, double coefficient)
{
    // Level 50 with coefficient 2 gives (0.2 + 0.15) x 2 = 0.7. Working in double keeps the
    // squared level from overflowing an integer.
    const double l = static_cast<double>(lv);
    return (0.004 * l + 0.00006 * l * l) * coefficient;
}

bool PlayerAttributeEnum::setAttribute(net::messages::LocalPlayerInfo& info, std::int32_t id, std::int32_t value)
{
    const Slot* slot = slotOf(id);
    if (!slot)
        return false;
    if (slot->intField)
        info.*(slot->intField) = value;
    else
        info.*(slot->uintField) = static_cast<std::uint32_t>(value);
    return true;
}

void PlayerAttributeEnum::setAttributeByMap(net::messages::LocalPlayerInfo& info,
                                            const net::KeyedMap<std::int32_t>& attrMap)
{
    for (const auto& [key, value] : attrMap) {
        std::int32_t id = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key must be a number: "21" reaches hp, while "21x", an empty key or a number
        // too big for 32 bits is skipped.
        if (ec != std::errc() || end != key.data() + key.size())
            continue;
        setAttribute(info, id, value);
    }
}

} // namespace kv::game
