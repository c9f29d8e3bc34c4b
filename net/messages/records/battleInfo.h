#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.battle.battleInfo package: fields only; behaviour belongs to the features that own them.
// Each record can also be built from the configuration form of a battle (parsed JSON) with createFromConfig,
// which gives null for a config that is not an object. Text placeholders ("%playerName%" ...) and the
// local-player substitutions are the battle feature's, applied over these plain conversions.
namespace kv::net::messages {

class BattleMemberInfo : public DIYObject {
public:
    std::uint32_t seat = 0;
    std::uint32_t row = 0;
    std::string id;
    std::string name;
    std::uint32_t level = 0;
    std::uint32_t sex = 0;
    std::string roleId;
    std::uint32_t roleType = 0;
    std::int32_t maxHp = 0;
    std::int32_t hp = 0;
    std::vector<std::string> useWeapon;
    std::string weaponEquipCode;
    std::string soulEquipCode;
    std::vector<std::uint32_t> buffs;

    static std::shared_ptr<BattleMemberInfo> createFromConfig(const rapidjson::Value& config);

    KV_RECORD(BattleMemberInfo, "game.battle.battleInfo.BattleMemberInfo", KV_FIELD(seat, "ubyte"),
              KV_FIELD(row, "ubyte"), KV_FIELD(id, "string"), KV_FIELD(name, "string"), KV_FIELD(level, "ushort"),
              KV_FIELD(sex, "ubyte"), KV_FIELD(roleId, "string"), KV_FIELD(roleType, "ubyte"), KV_FIELD(maxHp, "int"),
              KV_FIELD(hp, "int"), KV_FIELD(useWeapon, "array(string)"), KV_FIELD(weaponEquipCode, "string"),
              KV_FIELD(soulEquipCode, "string"), KV_FIELD(buffs, "array(ushort)"))
    KV_ANCHOR(BattleMemberInfo)
};

class BattleTeamInfo : public DIYObject {
public:
    std::vector<std::uint32_t> buffs;
    std::uint32_t maxEnergy = 0;
    std::vector<std::shared_ptr<BattleMemberInfo>> teamMember;
    std::string teamName;
    std::uint32_t level = 0;
    std::int32_t currHeadIndex = 0;
    std::string headRes;

    static std::shared_ptr<BattleTeamInfo> createFromConfig(const rapidjson::Value& config);

    KV_RECORD(BattleTeamInfo, "game.battle.battleInfo.BattleTeamInfo", KV_FIELD(buffs, "array(ushort)"),
              KV_FIELD(maxEnergy, "ubyte"), KV_FIELD(teamMember, "array(game.battle.battleInfo.BattleMemberInfo)"),
              KV_FIELD(teamName, "string"), KV_FIELD(level, "ubyte"), KV_FIELD(currHeadIndex, "byte"),
              KV_FIELD(headRes, "string"))
    KV_ANCHOR(BattleTeamInfo)
};

class BattlePointSkillTargetInfo : public DIYObject {
public:
    std::string skillTarget;
    std::int32_t damageNumber = 0;
    std::int32_t healthNumber = 0;
    bool isCS = false;
    bool isDodge = false;
    bool isBlock = false;

    static std::shared_ptr<BattlePointSkillTargetInfo> createFromConfig(const rapidjson::Value& config);

    KV_RECORD(BattlePointSkillTargetInfo, "game.battle.battleInfo.BattlePointSkillTargetInfo",
              KV_FIELD(skillTarget, "string"), KV_FIELD(damageNumber, "int"), KV_FIELD(healthNumber, "int"),
              KV_FIELD(isCS, "boolean"), KV_FIELD(isDodge, "boolean"), KV_FIELD(isBlock, "boolean"))
    KV_ANCHOR(BattlePointSkillTargetInfo)
};

class BattlePointSkillInfo : public DIYObject {
public:
    std::string skillCode;
    std::int32_t junctionIndex = -1;
    bool isRevenge = false;
    std::int32_t suckBlood = 0;
    std::int32_t skillDamageNumber = 0;
    std::int32_t restoreNumber = 0;
    std::vector<std::shared_ptr<BattlePointSkillTargetInfo>> targets;

    static std::shared_ptr<BattlePointSkillInfo> createFromConfig(const rapidjson::Value& config);

    KV_RECORD(BattlePointSkillInfo, "game.battle.battleInfo.BattlePointSkillInfo", KV_FIELD(skillCode, "string"),
              KV_FIELD(junctionIndex, "byte"), KV_FIELD(isRevenge, "boolean"), KV_FIELD(suckBlood, "int"),
              KV_FIELD(skillDamageNumber, "int"), KV_FIELD(restoreNumber, "int"),
              KV_FIELD(targets, "array(game.battle.battleInfo.BattlePointSkillTargetInfo)"))
    KV_ANCHOR(BattlePointSkillInfo)
};

class BattlePointInfo : public DIYObject {
public:
    std::uint32_t battlePointType = 0;
    std::string pointTarget;
    std::shared_ptr<BattlePointSkillInfo> skillInfo;
    std::vector<std::int32_t> changeBuffs;
    std::uint32_t energyAddL = 0;
    std::uint32_t energyRemoveL = 0;
    std::uint32_t energyAddR = 0;
    std::uint32_t energyRemoveR = 0;
    std::string plotId;
    bool addOrRemoveToLeft = false;
    std::shared_ptr<BattleMemberInfo> addMember;
    std::string removeMemberId;
    bool movableAddOrRemove = false;
    std::string immTarget;
    std::int32_t immDamageNumber = 0;
    std::int32_t immHealthNumber = 0;
    std::uint32_t roundCount = 0;
    std::uint32_t waveCount = 0;
    std::string changeWeaponItemCode;
    bool fastChangeWeapon = false;

    static std::shared_ptr<BattlePointInfo> createFromConfig(const rapidjson::Value& config);

    KV_RECORD(BattlePointInfo, "game.battle.battleInfo.BattlePointInfo", KV_FIELD(battlePointType, "ubyte"),
              KV_FIELD(pointTarget, "string"), KV_FIELD(skillInfo, "game.battle.battleInfo.BattlePointSkillInfo"),
              KV_FIELD(changeBuffs, "array(int)"), KV_FIELD(energyAddL, "ubyte"), KV_FIELD(energyRemoveL, "ubyte"),
              KV_FIELD(energyAddR, "ubyte"), KV_FIELD(energyRemoveR, "ubyte"), KV_FIELD(plotId, "string"),
              KV_FIELD(addOrRemoveToLeft, "boolean"), KV_FIELD(addMember, "game.battle.battleInfo.BattleMemberInfo"),
              KV_FIELD(removeMemberId, "string"), KV_FIELD(movableAddOrRemove, "boolean"),
              KV_FIELD(immTarget, "string"), KV_FIELD(immDamageNumber, "int"), KV_FIELD(immHealthNumber, "int"),
              KV_FIELD(roundCount, "ubyte"), KV_FIELD(waveCount, "ubyte"), KV_FIELD(changeWeaponItemCode, "string"),
              KV_FIELD(fastChangeWeapon, "boolean"))
    KV_ANCHOR(BattlePointInfo)
};

} // namespace kv::net::messages
