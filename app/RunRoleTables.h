#pragma once

#include "game/map/RoleTables.h"

namespace kv::app {

class GameSession;

// The tables the run's roles read, from the features that keep them: buffs and monsters from the battle
// session's tables, items from the item store, weapons and soul equips from their setups while they live (the
// session's slots); what is not there answers "no row".
class RunRoleTables final : public game::RoleTables {
public:
    explicit RunRoleTables(GameSession& session)
        : m_session(session)
    {
    }
    const base::JsonValue* buffConfig(std::int32_t buffId) override;
    const base::JsonValue* monsterConfig(std::string_view monsterCode) override;
    const base::JsonValue* itemConfig(std::string_view itemCode) override;
    const base::JsonValue* soulEquipConfig(std::string_view soulEquipCode) override;
    std::string weaponRoleModelId(std::string_view weaponId, std::int32_t sex) override;
    std::string weaponLevelItemCode(std::string_view weaponId, std::int32_t level) override;

private:
    GameSession& m_session;
};

} // namespace kv::app
