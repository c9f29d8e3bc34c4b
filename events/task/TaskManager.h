#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "game/player/ConditionManager.h"

namespace kv::net {
class GameClient;
}

namespace kv::events {

// The task table of config/taskList.inf keyed by "taskId", the two named conditions over finished tasks, and
// the rules every part of the tasks reads a row by. The table lives for the run (clearAll); the finished list
// the conditions read is the current TaskState's.
class TaskManager {
public:
    TaskManager() = delete;

    static constexpr std::int32_t DAILY = 0;
    static constexpr std::int32_t MAIN = 1;

    // Rows that are not objects or have no non-zero "taskId" are skipped; a later row of an id replaces it.
    static void initConfig(const base::JsonValue& config);
    static const base::JsonValue* getTaskConfig(std::int32_t taskId);
    // Ids in the order of the configuration text.
    static const std::vector<std::int32_t>& taskIds() { return s_order; }
    static void regCondition();
    static game::ConditionResult LocalPlayerConditionFun(const std::string& conditionName,
                                                         const base::JsonValue& checkValue);
    // Every id done (true for none) / at least one id done (false for none).
    static bool taskJudge(const base::JsonValue& arr);
    static bool _taskJudge(const base::JsonValue& arr);
    static void initListener(net::GameClient& client);
    static void clearAll();

    // The row's "kind" when it is a whole number, else -1 (so it equals neither kind).
    static std::int32_t kindOf(const base::JsonValue* row);
    static bool holds(const base::JsonValue* row);
    static bool receivable(const base::JsonValue* row);

    struct Progress {
        std::string var;
        std::int32_t value = 0;
        std::int32_t target = 0;
    };
    // The first variable of the condition's "playerIntGE" with its current value and target.
    static std::optional<Progress> progressOf(const base::JsonValue* row);

private:
    static base::TableDocument s_config;
    static std::vector<std::int32_t> s_order;
    // The rows by id: the table's object is searched member by member, and the checks ask for rows often.
    static std::unordered_map<std::int32_t, const base::JsonValue*> s_rows;
};

} // namespace kv::events
