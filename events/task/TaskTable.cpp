/*
 * Copies the configured task rows into a document of its own and indexes them by id. m_order keeps
 * the sequence of the configuration, and m_rows points into m_config, so rows handed out by
 * getTaskConfig() hold only until the next initConfig().
 */
#include "events/task/TaskTable.h"

#include <algorithm>
#include <string>

namespace kv::events {

namespace {

// Ids on the wire are 16-bit: a table id outside that range could never be finished.
bool wireId(std::int64_t id) { return id > 0 && id <= 0xFFFF; }

} // namespace

TaskTable::TaskTable() { m_config.SetObject(); }

void TaskTable::initConfig(const base::JsonValue& config)
{
    // The pointers go first, before the rows they point to are dropped.
    m_rows.clear();
    m_config.SetObject();
    m_order.clear();
    auto& a = m_config.GetAllocator();
    if (config.IsArray()) {
        for (const auto& row : config.GetArray()) {
            if (!row.IsObject())
                continue;
            const auto found = row.FindMember("taskId");
            // An id of 70000 fails wireId(), so the cast below can't lose digits.
            if (found == row.MemberEnd() || !found->value.IsInt64() || !wireId(found->value.GetInt64()))
                continue;
            const std::int32_t id = static_cast<std::int32_t>(found->value.GetInt64());
            const std::string key = std::to_string(id);
            // For id 7 given twice, the second row replaces the first while 7 keeps its first
            // place in m_order.
            m_config.RemoveMember(key.c_str());
            m_config.AddMember(rapidjson::Value(key.c_str(), a), rapidjson::Value(row, a), a);
            if (std::find(m_order.begin(), m_order.end(), id) == m_order.end())
                m_order.push_back(id);
        }
    }
    // Indexed once the table is whole: adding members moves them.
    m_rows.clear();
    for (auto& member : m_config.GetObject())
        m_rows[base::JSONUtil::parseIntValue(member.name.GetString(), 0)] = &member.value;
}

const base::JsonValue* TaskTable::getTaskConfig(std::int32_t taskId) const
{
    const auto found = m_rows.find(taskId);
    return found == m_rows.end() ? nullptr : found->second;
}

} // namespace kv::events
