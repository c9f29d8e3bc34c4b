#pragma once
// The roles' lookups for one test, answered from JSON objects the test sets (rows by code or buff id) and a
// body-model rule; lent to the current run's context while it lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/map/RoleTables.h"

namespace kv::game::test {

class TestRoleTables final : public RoleTables {
public:
    TestRoleTables()
        : m_run(RunContext::current())
    {
        if (m_run)
            m_run->setRoleTables(this);
    }
    ~TestRoleTables() override
    {
        if (m_run && m_run == RunContext::current() && m_run->roleTables() == this)
            m_run->setRoleTables(nullptr);
    }
    TestRoleTables(const TestRoleTables&) = delete;
    TestRoleTables& operator=(const TestRoleTables&) = delete;

    // Each an object of rows by key.
    std::shared_ptr<rapidjson::Document> buffs, monsters, items, soulEquips;
    // Where the buff and monster rows come from instead, when set (the battle session's tables, say).
    std::function<const base::JsonValue*(std::int32_t buffId)> buffRows;
    std::function<const base::JsonValue*(std::string_view monsterCode)> monsterRows;
    std::function<std::string(std::string_view weaponId, std::int32_t sex)> bodyModel;
    std::function<std::string(std::string_view weaponId, std::int32_t level)> levelItemCode;

    const base::JsonValue* buffConfig(std::int32_t buffId) override
    {
        return buffRows ? buffRows(buffId) : row(buffs, std::to_string(buffId));
    }
    const base::JsonValue* monsterConfig(std::string_view code) override
    {
        return monsterRows ? monsterRows(code) : row(monsters, code);
    }
    const base::JsonValue* itemConfig(std::string_view code) override { return row(items, code); }
    const base::JsonValue* soulEquipConfig(std::string_view code) override { return row(soulEquips, code); }
    std::string weaponRoleModelId(std::string_view weaponId, std::int32_t sex) override
    {
        return bodyModel ? bodyModel(weaponId, sex) : std::string();
    }
    std::string weaponLevelItemCode(std::string_view weaponId, std::int32_t level) override
    {
        return levelItemCode ? levelItemCode(weaponId, level) : std::string();
    }

private:
    static const base::JsonValue* row(const std::shared_ptr<rapidjson::Document>& table, std::string_view key)
    {
        return base::JSONUtil::getObject(table.get(), {key});
    }

    RunContext* m_run;
};

} // namespace kv::game::test
