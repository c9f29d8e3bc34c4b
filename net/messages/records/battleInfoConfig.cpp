/*
 * Builds the battle records from parsed JSON, reading each key through the loose conversion
 * helpers. Control runs from the outside in: a step converts its skill, which converts its
 * targets, while steps and teams both convert members through the same BattleMemberInfo function.
 * Each call returns a newly allocated record holding its own strings and lists, so the result does
 * not depend on the JSON document staying alive. A config that is not an object gives null, and
 * each caller handles that: lists drop the entry, and single fields stay null.
 */
#include "net/messages/records/battleInfo.h"

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/LooseJson.h"

namespace kv::net::messages {

using namespace base::loose;

namespace {

// Converts a JSON array to numbers, one output per entry in the same order, so [3, 8] gives {3,
// 8}. A null pointer or a value that is not an array gives an empty list, which lets callers pass
// the result of member() straight in. T decides the sign: the buffs lists use an unsigned type and
// changeBuffs a signed one.
template <class T>
std::vector<T> intsOf(const rapidjson::Value* value)
{
    std::vector<T> out;
    if (value && value->IsArray()) {
        for (const auto& item : value->GetArray())
            out.push_back(static_cast<T>(toInt(&item)));
    }
    return out;
}

} // namespace

std::shared_ptr<BattleMemberInfo> BattleMemberInfo::createFromConfig(const rapidjson::Value& config)
{
    if (!config.IsObject())
        return nullptr;
    auto info = std::make_shared<BattleMemberInfo>();
    info->seat = static_cast<std::uint32_t>(intAt(config, "seat"));
    info->row = static_cast<std::uint32_t>(intAt(config, "row"));
    info->id = textAt(config, "id");
    info->name = textAt(config, "name");
    info->level = static_cast<std::uint32_t>(intAt(config, "level"));
    info->sex = static_cast<std::uint32_t>(intAt(config, "sex"));
    // The boolAt test comes first so that a value counting as false, such as JSON false, leaves
    // the id empty instead of storing that value's text form. soulEquipCode below is handled the
    // same way, while id and name take their text directly.
    info->roleId = boolAt(config, "roleId") ? textAt(config, "roleId") : std::string();
    info->roleType = static_cast<std::uint32_t>(intAt(config, "roleType"));
    info->maxHp = intAt(config, "maxHp");
    info->hp = intAt(config, "hp");
    // Entries are converted without filtering, so three entries give three codes and the positions
    // match the config. A missing or non-array useWeapon leaves the list empty.
    if (const auto* weapons = member(config, "useWeapon"); weapons && weapons->IsArray()) {
        for (const auto& weapon : weapons->GetArray())
            info->useWeapon.push_back(toText(&weapon));
    }
    info->weaponEquipCode = textAt(config, "weaponEquipCode");
    info->buffs = intsOf<std::uint32_t>(member(config, "buffs"));
    info->soulEquipCode = boolAt(config, "soulEquipCode") ? textAt(config, "soulEquipCode") : std::string();
    return info;
}

std::shared_ptr<BattleTeamInfo> BattleTeamInfo::createFromConfig(const rapidjson::Value& config)
{
    if (!config.IsObject())
        return nullptr;
    auto team = std::make_shared<BattleTeamInfo>();
    team->buffs = intsOf<std::uint32_t>(member(config, "buffs"));
    // The integer the value's text begins with: numbers and numeric text both count.
    team->maxEnergy = static_cast<std::uint32_t>(base::JSONUtil::parseIntValue(textAt(config, "maxEnergy"), 0));
    // Entries that are not objects are skipped, so teamMember never receives a null from here, but
    // positions can shift: [object, 5, object] gives two members, and the second comes from config
    // index 2. Use the member's own seat and row rather than its list position.
    if (const auto* members = member(config, "teamMember"); members && members->IsArray()) {
        for (const auto& item : members->GetArray()) {
            if (auto memberInfo = BattleMemberInfo::createFromConfig(item))
                team->teamMember.push_back(std::move(memberInfo));
        }
    }
    team->teamName = textAt(config, "teamName");
    team->level = static_cast<std::uint32_t>(intAt(config, "level"));
    // Tests for the key itself rather than the value, so an explicit 0 stays 0 and an absent key
    // becomes -2. Reading it with intAt alone would lose that difference.
    team->currHeadIndex = member(config, "currHeadIndex") ? intAt(config, "currHeadIndex") : -2;
    team->headRes = textAt(config, "headRes");
    return team;
}

// Damage, healing and the three flags are read independently, so nothing here stops a target from
// having isDodge set together with a damage number.
std::shared_ptr<BattlePointSkillTargetInfo> BattlePointSkillTargetInfo::createFromConfig(const rapidjson::Value& config)
{
    if (!config.IsObject())
        return nullptr;
    auto target = std::make_shared<BattlePointSkillTargetInfo>();
    target->skillTarget = textAt(config, "skillTarget");
    // A target's numbers sit under the skill's own key names.
    target->damageNumber = intAt(config, "skillDamageNumber");
    target->healthNumber = intAt(config, "restoreNumber");
    target->isCS = boolAt(config, "isCS");
    target->isDodge = boolAt(config, "isDodge");
    target->isBlock = boolAt(config, "isBlock");
    return target;
}

std::shared_ptr<BattlePointSkillInfo> BattlePointSkillInfo::createFromConfig(const rapidjson::Value& config)
{
    if (!config.IsObject())
        return nullptr;
    auto skill = std::make_shared<BattlePointSkillInfo>();
    skill->skillCode = textAt(config, "skillCode");
    skill->isRevenge = boolAt(config, "isRevenge");
    skill->suckBlood = intAt(config, "suckBlood");
    skill->skillDamageNumber = intAt(config, "skillDamageNumber");
    skill->restoreNumber = intAt(config, "restoreNumber");
    // As with currHeadIndex, presence is tested first, but the value for an absent key is -1 here,
    // not -2. The two are not interchangeable.
    skill->junctionIndex = member(config, "junctionIndex") ? intAt(config, "junctionIndex") : -1;
    // Targets keep their config order, and entries that are not objects are left out, so the list
    // can be shorter than the JSON array.
    if (const auto* targets = member(config, "targets"); targets && targets->IsArray()) {
        for (const auto& item : targets->GetArray()) {
            if (auto target = BattlePointSkillTargetInfo::createFromConfig(item))
                skill->targets.push_back(std::move(target));
        }
    }
    return skill;
}

std::shared_ptr<BattlePointInfo> BattlePointInfo::createFromConfig(const rapidjson::Value& config)
{
    if (!config.IsObject())
        return nullptr;
    auto point = std::make_shared<BattlePointInfo>();
    point->battlePointType = static_cast<std::uint32_t>(intAt(config, "battlePointType"));
    point->pointTarget = textAt(config, "pointTarget");
    // The truthy test has to precede the dereference, because member() gives a pointer that may be
    // null. A value that passes the test without being an object, such as the number 1, still ends
    // as a null skillInfo, since BattlePointSkillInfo::createFromConfig rejects it.
    if (const auto* skill = member(config, "skillInfo"); truthy(skill))
        point->skillInfo = BattlePointSkillInfo::createFromConfig(*skill);
    point->changeBuffs = intsOf<std::int32_t>(member(config, "changeBuffs"));
    point->energyAddL = static_cast<std::uint32_t>(intAt(config, "energyAddL"));
    point->energyRemoveL = static_cast<std::uint32_t>(intAt(config, "energyRemoveL"));
    point->energyAddR = static_cast<std::uint32_t>(intAt(config, "energyAddR"));
    point->energyRemoveR = static_cast<std::uint32_t>(intAt(config, "energyRemoveR"));
    point->plotId = textAt(config, "plotId");
    point->addOrRemoveToLeft = boolAt(config, "addOrRemoveToLeft");
    // Follows the same path as skillInfo, so addMember is null both when the key is missing and
    // when its value is not an object. removeMemberId is read separately, and one step may carry
    // both.
    if (const auto* added = member(config, "addMember"); truthy(added))
        point->addMember = BattleMemberInfo::createFromConfig(*added);
    point->removeMemberId = textAt(config, "removeMemberId");
    point->movableAddOrRemove = boolAt(config, "movableAddOrRemove");
    point->immTarget = textAt(config, "immTarget");
    point->immDamageNumber = intAt(config, "immDamageNumber");
    point->immHealthNumber = intAt(config, "immHealthNumber");
    point->roundCount = static_cast<std::uint32_t>(intAt(config, "roundCount"));
    point->waveCount = static_cast<std::uint32_t>(intAt(config, "waveCount"));
    point->changeWeaponItemCode = textAt(config, "changeWeaponItemCode");
    point->fastChangeWeapon = boolAt(config, "fastChangeWeapon");
    return point;
}

} // namespace kv::net::messages
