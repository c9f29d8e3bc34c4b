/*
 * Describes players at two levels of detail over one shared base. The base carries identity, sex
 * and level; one derived record adds the local player's full state and the other adds what is
 * shown of a remote player. KV_RECORD_EXTENDS names the base a second time, so it has to agree
 * with the C++ base class when either one is changed.
 */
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

// A field added here becomes part of both derived records, so its name must not clash with one
// they already declare.
class RoleBaseInfo : public DIYObject {
    KV_RECORD(RoleBaseInfo, "game.player.RoleBaseInfo", (std::string, playerId, "string"),
              (std::string, playerName, "string"), (std::string, accountId, "string"), (std::uint32_t, sex, "ubyte"),
              (std::uint32_t, level, "ubyte"))
    KV_ANCHOR(RoleBaseInfo)
};

class LocalPlayerInfo : public RoleBaseInfo {
    // The Plus fields are stored beside strength, vitality, wisdom and agility, and nothing here
    // adds them together. lastFetchSpTime is a string while lastRecoverySpTime is an int, so the
    // two cannot be compared directly. Wire ranges also differ between related fields: sp and
    // maxSP are shorts, up to 32767, whereas friendSp is a ubyte, up to 255.
    KV_RECORD_EXTENDS(LocalPlayerInfo, RoleBaseInfo, "game.player.LocalPlayerInfo", (std::int32_t, strength, "int"),
                      (std::int32_t, vitality, "int"), (std::int32_t, wisdom, "int"), (std::int32_t, agility, "int"),
                      (std::int32_t, strengthPlus, "int"), (std::int32_t, vitalityPlus, "int"),
                      (std::int32_t, wisdomPlus, "int"), (std::int32_t, agilityPlus, "int"), (std::int32_t, hp, "int"),
                      (std::int32_t, minDamage, "int"), (std::int32_t, maxDamage, "int"),
                      (std::int32_t, defense, "int"), (std::int32_t, hit, "int"), (std::int32_t, dodge, "int"),
                      (std::int32_t, crit, "int"), (std::int32_t, tough, "int"), (std::int32_t, firstSpeed, "int"),
                      (std::int32_t, gold, "int"), (std::int32_t, coin, "int"), (std::int32_t, money, "int"),
                      (std::int32_t, exp, "int"), (std::int32_t, sp, "short"), (std::int32_t, maxSP, "short"),
                      (std::int32_t, spInSlot, "short"), (std::int32_t, matchSp, "short"),
                      (std::int32_t, battleCount, "int"), (std::int32_t, maxAttackAddRate, "short"),
                      (std::int32_t, hpAddRate, "short"), (std::int32_t, damageReduceRate, "short"),
                      (std::int32_t, reduceHpRate, "short"), (std::int32_t, hitBackRate, "short"),
                      (std::int32_t, lotteryIntegral, "int"), (std::int32_t, currHeadIndex, "byte"),
                      (std::string, headRes, "string"), (std::string, lastFetchSpTime, "string"),
                      (std::uint32_t, vipLevel, "ubyte"), (std::int32_t, vipExp, "int"),
                      (std::uint32_t, friendSp, "ubyte"), (std::int32_t, chargeMoneyTotal, "int"),
                      (std::int32_t, equipRank, "byte"), (std::uint32_t, monthCardDays, "ubyte"),
                      (std::string, leaderMerId, "string"), (std::int32_t, beer, "int"),
                      (std::int32_t, lastRecoverySpTime, "int"), (std::int32_t, fetchFriendSpTotal, "int"),
                      (std::int32_t, onlineDays, "int"), (std::int32_t, expeGold, "int"),
                      (std::int32_t, chargeTimes, "int"), (std::uint32_t, maxJunctionCnt, "ubyte"),
                      (std::int32_t, createRoleDays, "int"), (std::int32_t, duritionOnlineDays, "int"))
    KV_ANCHOR(LocalPlayerInfo)
};

// hp, minDamage, maxDamage and defense are declared here and again in LocalPlayerInfo, not in the
// base, so code holding a RoleBaseInfo cannot read them without knowing the derived type.
class RemotePlayerViewInfo : public RoleBaseInfo {
    // equipRank is a map here but a single byte value in LocalPlayerInfo, so code for one does not
    // carry over to the other. Both maps have ubyte keys on the wire, which the KeyedMap type
    // itself does not show. Entries of equipments are shared pointers, each wrapping an item
    // pointer of its own.
    KV_RECORD_EXTENDS(RemotePlayerViewInfo, RoleBaseInfo, "game.player.RemotePlayerViewInfo",
                      (std::vector<std::shared_ptr<EquipmentItemInfo>>, equipments,
                       "array(game.equip.EquipmentItemInfo)"),
                      (std::vector<std::string>, useWeaponItemCode, "array(string)"),
                      (std::vector<std::string>, fightMercenarys, "array(string)"), (std::int32_t, totalScore, "int"),
                      (std::vector<std::uint32_t>, doneSuccesses, "array(ushort)"), (std::int32_t, hp, "int"),
                      (std::int32_t, minDamage, "int"), (std::int32_t, maxDamage, "int"),
                      (std::int32_t, defense, "int"), (KeyedMap<std::uint32_t>, matrix, "map(ubyte,ubyte)"),
                      (KeyedMap<std::uint32_t>, equipRank, "map(ubyte,ubyte)"))
    KV_ANCHOR(RemotePlayerViewInfo)
};

} // namespace kv::net::messages
