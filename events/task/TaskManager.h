#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"

namespace kv::net {
class GameClient;
}

namespace kv::events {

// The class-wide calls on the run's task table (none without a run), the two named conditions over finished
// tasks, and the rules every part of the tasks reads a row by. The finished list the conditions read is the
// current TaskState's.
class TaskManager {
public:
    TaskManager() = delete;

    static constexpr std::int32_t DAILY = 0;
    static constexpr std::int32_t MAIN = 1;

    // Fills the run's table and registers the conditions; without a run it does nothing.
    static void initConfig(const base::JsonValue& config);
    static const base::JsonValue* getTaskConfig(std::int32_t taskId);
    static const std::vector<std::int32_t>& taskIds();
    static void regCondition();
    static game::ConditionResult LocalPlayerConditionFun(const std::string& conditionName,
                                                         const base::JsonValue& checkValue);
    // Every id done (true for none) / at least one id done (false for none).
    static bool taskJudge(const base::JsonValue& arr);
    static bool _taskJudge(const base::JsonValue& arr);
    static void initListener(net::GameClient& client);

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
};

} // namespace kv::events
