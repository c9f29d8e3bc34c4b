#pragma once

#include "base/RunSlot.h"
#include "game/map/RoleTables.h"

namespace kv::game {
class WeaponManager;
}
namespace kv::items {
class SoulManager;
}

namespace kv::app {

// The tables the run's roles read, from the features that keep them: buffs and monsters from the battle
// session's tables, items from the item store, weapons and soul equips from their setups while they live (the
// session's slots); what is not there answers "no row".
class RunRoleTables final : public game::RoleTables {
public:
    RunRoleTables(const base::RunSlot<game::WeaponManager>& weapons, const base::RunSlot<items::SoulManager>& soul)
        : m_weapons(weapons)
        , m_soul(soul)
    {
    }
    const base::JsonValue* buffConfig(std::int32_t buffId) override;
    const base::JsonValue* monsterConfig(std::string_view monsterCode) override;
    const base::JsonValue* itemConfig(std::string_view itemCode) override;
    const base::JsonValue* soulEquipConfig(std::string_view soulEquipCode) override;
    std::string weaponRoleModelId(std::string_view weaponId, std::int32_t sex) override;
    std::string weaponLevelItemCode(std::string_view weaponId, std::int32_t level) override;

private:
    const base::RunSlot<game::WeaponManager>& m_weapons;
    const base::RunSlot<items::SoulManager>& m_soul;
};

} // namespace kv::app
