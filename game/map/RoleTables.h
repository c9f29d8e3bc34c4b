#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"

namespace kv::game {

// The tables roles read that live with the features (buffs and monsters with battles, items, weapons and soul
// equips with their screens). Each feature installs its lookups; a missing one answers "no row".
struct RoleTables {
    std::function<const base::JsonValue*(std::int32_t buffId)> buffConfig;
    std::function<const base::JsonValue*(std::string_view monsterCode)> monsterConfig;
    std::function<const base::JsonValue*(std::string_view itemCode)> itemConfig;
    std::function<std::string(std::string_view weaponId, std::int32_t sex)> weaponRoleModelId;
    std::function<std::string(std::string_view weaponId, std::int32_t level)> weaponLevelItemCode;
    std::function<const base::JsonValue*(std::string_view soulEquipCode)> soulEquipConfig;
};

} // namespace kv::game
