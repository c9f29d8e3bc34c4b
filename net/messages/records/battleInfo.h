/*
 * Describes a battle as nested records: a team owns a list of members, and a step can own one
 * skill, which owns its list of targets, or one member. Each KV_RECORD entry gives the C++ type,
 * the field name and the wire type, and the C++ type is often wider than the wire one. A field
 * added to a record also needs a line in that record's createFromConfig, or config-built records
 * will not carry it. Only rapidjson's forward declarations are included, so a caller that builds
 * or inspects a config value has to include the full rapidjson header.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.battle.battleInfo package: fields and the codes they carry; behaviour belongs to the
// features that own them.
// Each record can also be built from the configuration form of a battle (parsed JSON) with createFromConfig,
// which gives null for a config that is not an object. Text placeholders ("%playerName%" ...) and the
// local-player substitutions are the battle feature's, applied over these plain conversions.
namespace kv::net::messages {

class BattleMemberInfo : public DIYObject {
public:
    static std::shared_ptr<BattleMemberInfo> createFromConfig(const rapidjson::Value& config);

    // level is a ushort here but a ubyte in BattleTeamInfo, so a level of 300 fits a member and
    // not a team. hp and maxHp are independent fields; nothing here keeps hp at or below maxHp.
    KV_RECORD(BattleMemberInfo, "game.battle.battleInfo.BattleMemberInfo", (std::uint32_t, seat, "ubyte"),
              (std::uint32_t, row, "ubyte"), (std::string, id, "string"), (std::string, name, "string"),
              (std::uint32_t, level, "ushort"), (std::uint32_t, sex, "ubyte"), (std::string, roleId, "string"),
              (std::uint32_t, roleType, "ubyte"), (std::int32_t, maxHp, "int"), (std::int32_t, hp, "int"),
              (std::vector<std::string>, useWeapon, "array(string)"), (std::string, weaponEquipCode, "string"),
              (std::string, soulEquipCode, "string"), (std::vector<std::uint32_t>, buffs, "array(ushort)"))
    KV_ANCHOR(BattleMemberInfo)
};

// Members are held by shared pointer, so code that keeps one sees later changes made to it through
// the team. currHeadIndex is a signed byte because it can be negative: createFromConfig stores -2
// when the config has no such key.
class BattleTeamInfo : public DIYObject {
public:
    static std::shared_ptr<BattleTeamInfo> createFromConfig(const rapidjson::Value& config);

    KV_RECORD(BattleTeamInfo, "game.battle.battleInfo.BattleTeamInfo",
              (std::vector<std::uint32_t>, buffs, "array(ushort)"), (std::uint32_t, maxEnergy, "ubyte"),
              (std::vector<std::shared_ptr<BattleMemberInfo>>, teamMember,
               "array(game.battle.battleInfo.BattleMemberInfo)"),
              (std::string, teamName, "string"), (std::uint32_t, level, "ubyte"), (std::int32_t, currHeadIndex, "byte"),
              (std::string, headRes, "string"))
    KV_ANCHOR(BattleTeamInfo)
};

class BattlePointSkillTargetInfo : public DIYObject {
public:
    // Reads damageNumber and healthNumber from keys that differ from the field names, unlike the
    // record's other fields.
    static std::shared_ptr<BattlePointSkillTargetInfo> createFromConfig(const rapidjson::Value& config);

    KV_RECORD(BattlePointSkillTargetInfo, "game.battle.battleInfo.BattlePointSkillTargetInfo",
              (std::string, skillTarget, "string"), (std::int32_t, damageNumber, "int"),
              (std::int32_t, healthNumber, "int"), (bool, isCS, "boolean"), (bool, isDodge, "boolean"),
              (bool, isBlock, "boolean"))
    KV_ANCHOR(BattlePointSkillTargetInfo)
};

class BattlePointSkillInfo : public DIYObject {
public:
    static std::shared_ptr<BattlePointSkillInfo> createFromConfig(const rapidjson::Value& config);

    // The extra element on junctionIndex, -1, is the same value createFromConfig stores for an
    // absent key, so 0 remains a real index. The skill's own damage and restore numbers are stored
    // apart from those of its targets, and nothing here sums or compares them.
    KV_RECORD(BattlePointSkillInfo, "game.battle.battleInfo.BattlePointSkillInfo", (std::string, skillCode, "string"),
              (std::int32_t, junctionIndex, "byte", -1), (bool, isRevenge, "boolean"), (std::int32_t, suckBlood, "int"),
              (std::int32_t, skillDamageNumber, "int"), (std::int32_t, restoreNumber, "int"),
              (std::vector<std::shared_ptr<BattlePointSkillTargetInfo>>, targets,
               "array(game.battle.battleInfo.BattlePointSkillTargetInfo)"))
    KV_ANCHOR(BattlePointSkillInfo)
};

// The step type codes of BattlePointInfo::battlePointType, shared by the client's playback and the local
// world's resolver.
struct BattlePointType {
    // The codes have gaps, such as 1 followed by 3, so they cannot serve as array indices or be
    // looped over. They travel as a ubyte, so a new code has to fit 0 to 255, and renumbering an
    // existing one changes the meaning of battle configs that already hold the number.
    static constexpr std::uint32_t SKILL = 1;
    static constexpr std::uint32_t IMMEDIATE_NUMBER = 3;
    static constexpr std::uint32_t DIE = 4;
    static constexpr std::uint32_t BUFF = 6;
    static constexpr std::uint32_t ENERGY = 7;
    static constexpr std::uint32_t CHANGE_WEAPON = 11;
    static constexpr std::uint32_t ROUND_COUNT = 15;
    static constexpr std::uint32_t WAVE_COUNT = 16;
    static constexpr std::uint32_t PLOT = 21;
    static constexpr std::uint32_t MEMBER = 25;
};

// One flat record serves every step type, with battlePointType telling them apart.
// createFromConfig fills all the fields whatever the type is and does not check the code, so a
// reader has to look at battlePointType first. skillInfo and addMember can be null.
class BattlePointInfo : public DIYObject {
public:
    static std::shared_ptr<BattlePointInfo> createFromConfig(const rapidjson::Value& config);

    // Energy gains and losses are separate fields because a ubyte has no sign: a change of -5
    // cannot be put in energyAddL. changeBuffs is a signed int array, unlike the ushort buffs of
    // members and teams, so its entries can be negative.
    KV_RECORD(BattlePointInfo, "game.battle.battleInfo.BattlePointInfo", (std::uint32_t, battlePointType, "ubyte"),
              (std::string, pointTarget, "string"),
              (std::shared_ptr<BattlePointSkillInfo>, skillInfo, "game.battle.battleInfo.BattlePointSkillInfo"),
              (std::vector<std::int32_t>, changeBuffs, "array(int)"), (std::uint32_t, energyAddL, "ubyte"),
              (std::uint32_t, energyRemoveL, "ubyte"), (std::uint32_t, energyAddR, "ubyte"),
              (std::uint32_t, energyRemoveR, "ubyte"), (std::string, plotId, "string"),
              (bool, addOrRemoveToLeft, "boolean"),
              (std::shared_ptr<BattleMemberInfo>, addMember, "game.battle.battleInfo.BattleMemberInfo"),
              (std::string, removeMemberId, "string"), (bool, movableAddOrRemove, "boolean"),
              (std::string, immTarget, "string"), (std::int32_t, immDamageNumber, "int"),
              (std::int32_t, immHealthNumber, "int"), (std::uint32_t, roundCount, "ubyte"),
              (std::uint32_t, waveCount, "ubyte"), (std::string, changeWeaponItemCode, "string"),
              (bool, fastChangeWeapon, "boolean"))
    KV_ANCHOR(BattlePointInfo)
};

} // namespace kv::net::messages
