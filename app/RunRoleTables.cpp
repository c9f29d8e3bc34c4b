/*
 * Passes each lookup on to the manager that holds the rows: buffs, monsters and items through
 * static calls, soul equips and weapons through the two slots given at construction. The slots are
 * read at every call, so a manager that appears or goes away during the run is noticed by the next
 * lookup. The slots themselves are held by reference and must outlive this object.
 */
#include "app/RunRoleTables.h"

#include "battle/config/BuffManager.h"
#include "battle/config/MonsterManager.h"
#include "game/item/GameItemManager.h"
#include "game/weapon/WeaponManager.h"
#include "items/soul/SoulManager.h"

namespace kv::app {

const base::JsonValue* RunRoleTables::buffConfig(std::int32_t buffId)
{
    return battle::BuffManager::getBuffConfig(buffId);
}

const base::JsonValue* RunRoleTables::monsterConfig(std::string_view monsterCode)
{
    return battle::MonsterManager::getMonsterConfig(monsterCode);
}

const base::JsonValue* RunRoleTables::itemConfig(std::string_view itemCode)
{
    return game::GameItemManager::getItemConfig(itemCode);
}

const base::JsonValue* RunRoleTables::soulEquipConfig(std::string_view soulEquipCode)
{
    const items::SoulManager* soul = m_soul.get();
    return soul ? soul->getSoulEquipConfig(soulEquipCode) : nullptr;
}

std::string RunRoleTables::weaponRoleModelId(std::string_view weaponId, std::int32_t sex)
{
    const game::WeaponManager* weapons = m_weapons.get();
    // A missing manager and a weapon without a model id both give an empty string; the caller
    // cannot tell them apart.
    return weapons ? weapons->getWeaponRoleModelId(weaponId, sex).value_or("") : std::string();
}

std::string RunRoleTables::weaponLevelItemCode(std::string_view weaponId, std::int32_t level)
{
    const game::WeaponManager* weapons = m_weapons.get();
    return weapons ? weapons->getWeaponLevelItemCode(weaponId, level).value_or("") : std::string();
}

} // namespace kv::app
