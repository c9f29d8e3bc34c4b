#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"

namespace kv::game {

// The tables roles read that live with the features (buffs and monsters with battles, items, weapons and soul
// equips with their screens). The run's context holds one (app/ implements it); without one every lookup
// answers "no row". A missing row is null, a missing name empty.
class RoleTables {
public:
    virtual ~RoleTables() = default;
    virtual const base::JsonValue* buffConfig(std::int32_t buffId) = 0;
    virtual const base::JsonValue* monsterConfig(std::string_view monsterCode) = 0;
    virtual const base::JsonValue* itemConfig(std::string_view itemCode) = 0;
    virtual const base::JsonValue* soulEquipConfig(std::string_view soulEquipCode) = 0;
    // The body a player of that sex wears with the weapon.
    virtual std::string weaponRoleModelId(std::string_view weaponId, std::int32_t sex) = 0;
    // The item code of the weapon at that level.
    virtual std::string weaponLevelItemCode(std::string_view weaponId, std::int32_t level) = 0;
};

} // namespace kv::game
