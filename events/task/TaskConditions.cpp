// TaskManager's two named conditions, which read the current task state; the table and its row rules, which
// the state reads in turn, are in TaskManager.cpp.
#include <algorithm>
#include <string>

#include "events/task/TaskManager.h"
#include "events/task/TaskState.h"

namespace kv::events {

namespace {

// Without a current task state, or for an id that isn't a number, the answer is not done, so a
// condition that lists such an id can't pass through it.
bool idDone(const base::JsonValue& id)
{
    const TaskState* state = TaskState::current();
    if (!state || !id.IsNumber())
        return false;
    return state->isDone(base::JSONUtil::getInt(&id, {}, 0));
}

} // namespace

// Both names share one function, which tells them apart by the name it is given; a further name
// needs a branch there too, or its result stays false.
void TaskManager::regCondition()
{
    game::ConditionManager::regConditionFunction("finishedTaskIds", &LocalPlayerConditionFun);
    game::ConditionManager::regConditionFunction("finishedAnyTaskIds", &LocalPlayerConditionFun);
}

game::ConditionResult TaskManager::LocalPlayerConditionFun(const std::string& conditionName,
                                                           const base::JsonValue& checkValue)
{
    game::ConditionResult result(false, "");
    if (conditionName == "finishedTaskIds")
        result.result = taskJudge(checkValue);
    else if (conditionName == "finishedAnyTaskIds")
        result.result = _taskJudge(checkValue);
    return result;
}

// An empty array passes here and fails in _taskJudge. For ids 3 and 7 with only 3 done, this one
// is false and _taskJudge is true.
bool TaskManager::taskJudge(const base::JsonValue& arr)
{
    if (!arr.IsArray())
        return false;
    return std::all_of(arr.Begin(), arr.End(), [](const base::JsonValue& id) { return idDone(id); });
}

bool TaskManager::_taskJudge(const base::JsonValue& arr)
{
    if (!arr.IsArray())
        return false;
    return std::any_of(arr.Begin(), arr.End(), [](const base::JsonValue& id) { return idDone(id); });
}

} // namespace kv::events
