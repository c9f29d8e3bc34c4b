#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/records/equip.h"

// Wire records of the game.player package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class RoleBaseInfo : public DIYObject {
public:
    std::string playerId;
    std::string playerName;
    std::string accountId;
    std::uint32_t sex = 0;
    std::uint32_t level = 0;
    KV_RECORD(RoleBaseInfo, "game.player.RoleBaseInfo", KV_FIELD(playerId, "string"), KV_FIELD(playerName, "string"),
              KV_FIELD(accountId, "string"), KV_FIELD(sex, "ubyte"), KV_FIELD(level, "ubyte"))
    KV_ANCHOR(RoleBaseInfo)
};

class LocalPlayerInfo : public RoleBaseInfo {
public:
    std::int32_t strength = 0;
    std::int32_t vitality = 0;
    std::int32_t wisdom = 0;
    std::int32_t agility = 0;
    std::int32_t strengthPlus = 0;
    std::int32_t vitalityPlus = 0;
    std::int32_t wisdomPlus = 0;
    std::int32_t agilityPlus = 0;
    std::int32_t hp = 0;
    std::int32_t minDamage = 0;
    std::int32_t maxDamage = 0;
    std::int32_t defense = 0;
    std::int32_t hit = 0;
    std::int32_t dodge = 0;
    std::int32_t crit = 0;
    std::int32_t tough = 0;
    std::int32_t firstSpeed = 0;
    std::int32_t gold = 0;
    std::int32_t coin = 0;
    std::int32_t money = 0;
    std::int32_t exp = 0;
    std::int32_t sp = 0;
    std::int32_t maxSP = 0;
    std::int32_t spInSlot = 0;
    std::int32_t matchSp = 0;
    std::int32_t battleCount = 0;
    std::int32_t maxAttackAddRate = 0;
    std::int32_t hpAddRate = 0;
    std::int32_t damageReduceRate = 0;
    std::int32_t reduceHpRate = 0;
    std::int32_t hitBackRate = 0;
    std::int32_t lotteryIntegral = 0;
    std::int32_t currHeadIndex = 0;
    std::string headRes;
    std::string lastFetchSpTime;
    std::uint32_t vipLevel = 0;
    std::int32_t vipExp = 0;
    std::uint32_t friendSp = 0;
    std::int32_t chargeMoneyTotal = 0;
    std::int32_t equipRank = 0;
    std::uint32_t monthCardDays = 0;
    std::string leaderMerId;
    std::int32_t beer = 0;
    std::int32_t lastRecoverySpTime = 0;
    std::int32_t fetchFriendSpTotal = 0;
    std::int32_t onlineDays = 0;
    std::int32_t expeGold = 0;
    std::int32_t chargeTimes = 0;
    std::uint32_t maxJunctionCnt = 0;
    std::int32_t createRoleDays = 0;
    std::int32_t duritionOnlineDays = 0;
    KV_RECORD_EXTENDS(LocalPlayerInfo, RoleBaseInfo, "game.player.LocalPlayerInfo", KV_FIELD(strength, "int"),
                      KV_FIELD(vitality, "int"), KV_FIELD(wisdom, "int"), KV_FIELD(agility, "int"),
                      KV_FIELD(strengthPlus, "int"), KV_FIELD(vitalityPlus, "int"), KV_FIELD(wisdomPlus, "int"),
                      KV_FIELD(agilityPlus, "int"), KV_FIELD(hp, "int"), KV_FIELD(minDamage, "int"),
                      KV_FIELD(maxDamage, "int"), KV_FIELD(defense, "int"), KV_FIELD(hit, "int"),
                      KV_FIELD(dodge, "int"), KV_FIELD(crit, "int"), KV_FIELD(tough, "int"),
                      KV_FIELD(firstSpeed, "int"), KV_FIELD(gold, "int"), KV_FIELD(coin, "int"), KV_FIELD(money, "int"),
                      KV_FIELD(exp, "int"), KV_FIELD(sp, "short"), KV_FIELD(maxSP, "short"),
                      KV_FIELD(spInSlot, "short"), KV_FIELD(matchSp, "short"), KV_FIELD(battleCount, "int"),
                      KV_FIELD(maxAttackAddRate, "short"), KV_FIELD(hpAddRate, "short"),
                      KV_FIELD(damageReduceRate, "short"), KV_FIELD(reduceHpRate, "short"),
                      KV_FIELD(hitBackRate, "short"), KV_FIELD(lotteryIntegral, "int"), KV_FIELD(currHeadIndex, "byte"),
                      KV_FIELD(headRes, "string"), KV_FIELD(lastFetchSpTime, "string"), KV_FIELD(vipLevel, "ubyte"),
                      KV_FIELD(vipExp, "int"), KV_FIELD(friendSp, "ubyte"), KV_FIELD(chargeMoneyTotal, "int"),
                      KV_FIELD(equipRank, "byte"), KV_FIELD(monthCardDays, "ubyte"), KV_FIELD(leaderMerId, "string"),
                      KV_FIELD(beer, "int"), KV_FIELD(lastRecoverySpTime, "int"), KV_FIELD(fetchFriendSpTotal, "int"),
                      KV_FIELD(onlineDays, "int"), KV_FIELD(expeGold, "int"), KV_FIELD(chargeTimes, "int"),
                      KV_FIELD(maxJunctionCnt, "ubyte"), KV_FIELD(createRoleDays, "int"),
                      KV_FIELD(duritionOnlineDays, "int"))
    KV_ANCHOR(LocalPlayerInfo)
};

class RemotePlayerViewInfo : public RoleBaseInfo {
public:
    std::vector<std::shared_ptr<EquipmentItemInfo>> equipments;
    std::vector<std::string> useWeaponItemCode;
    std::vector<std::string> fightMercenarys;
    std::int32_t totalScore = 0;
    std::vector<std::uint32_t> doneSuccesses;
    std::int32_t hp = 0;
    std::int32_t minDamage = 0;
    std::int32_t maxDamage = 0;
    std::int32_t defense = 0;
    KeyedMap<std::uint32_t> matrix;
    KeyedMap<std::uint32_t> equipRank;
    KV_RECORD_EXTENDS(RemotePlayerViewInfo, RoleBaseInfo, "game.player.RemotePlayerViewInfo",
                      KV_FIELD(equipments, "array(game.equip.EquipmentItemInfo)"),
                      KV_FIELD(useWeaponItemCode, "array(string)"), KV_FIELD(fightMercenarys, "array(string)"),
                      KV_FIELD(totalScore, "int"), KV_FIELD(doneSuccesses, "array(ushort)"), KV_FIELD(hp, "int"),
                      KV_FIELD(minDamage, "int"), KV_FIELD(maxDamage, "int"), KV_FIELD(defense, "int"),
                      KV_FIELD(matrix, "map(ubyte,ubyte)"), KV_FIELD(equipRank, "map(ubyte,ubyte)"))
    KV_ANCHOR(RemotePlayerViewInfo)
};

} // namespace kv::net::messages
