#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"

namespace kv::events {

// The task table of config/taskList.inf keyed by "taskId". One per run, in the events services.
class TaskTable {
public:
    TaskTable();

    // Rows that are not objects or have no non-zero "taskId" are skipped; a later row of an id replaces it.
    void initConfig(const base::JsonValue& config);
    const base::JsonValue* getTaskConfig(std::int32_t taskId) const;
    // Ids in the order of the configuration text.
    const std::vector<std::int32_t>& taskIds() const { return m_order; }

private:
    base::TableDocument m_config;
    std::vector<std::int32_t> m_order;
    // The rows by id: the table's object is searched member by member, and the checks ask for rows often.
    std::unordered_map<std::int32_t, const base::JsonValue*> m_rows;
};

} // namespace kv::events
