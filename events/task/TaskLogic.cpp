/*
 * Orders task ids for display and detects when a task's group or progress has moved since it was
 * last recorded. sortFun and valueFun write the records, while arrMatching and isValueChange only
 * compare against them, so a change is reported again until the matching writer runs.
 */
#include "events/task/TaskLogic.h"

#include "events/task/TaskManager.h"

namespace kv::events {

// Group 1 is open with its conditions met, 2 has unmet conditions, 3 is done with them met, and 0
// is an id without a row.
std::int32_t TaskLogic::groupOf(std::int32_t id) const
{
    const base::JsonValue* row = TaskManager::getTaskConfig(id);
    if (!row)
        return 0;
    if (!TaskManager::holds(row))
        return 2;
    return m_state.isDone(id) ? 3 : 1;
}

TaskLogic::Ids TaskLogic::sortFun(const Ids& arr)
{
    // One evaluation per id: conditions may be costly and must not change between the passes.
    std::vector<std::int32_t> groups;
    groups.reserve(arr.size());
    for (const std::int32_t id : arr)
        groups.push_back(groupOf(id));
    Ids sorted;
    sorted.reserve(arr.size());
    // Ids keep their given order within a group: 5, 6, 7, 8 in groups 3, 1, 2, 1 come out as 6, 8,
    // 7, 5. Group 0 is left out of both the result and the record.
    for (const std::int32_t group : {1, 2, 3}) {
        for (std::size_t i = 0; i < arr.size(); ++i) {
            if (groups[i] != group)
                continue;
            sorted.push_back(arr[i]);
            m_priorList[arr[i]] = group;
        }
    }
    return sorted;
}

TaskLogic::GroupChange TaskLogic::arrMatching(const Ids& arr) const
{
    GroupChange change;
    for (const std::int32_t id : arr) {
        if (m_state.isDone(id))
            continue;
        const base::JsonValue* row = TaskManager::getTaskConfig(id);
        if (!row)
            continue;
        // An id with no recorded group counts as changed, so new tasks are reported too.
        const auto recorded = m_priorList.find(id);
        if (recorded != m_priorList.end() && recorded->second == groupOf(id))
            continue;
        change.state = true;
        const std::int32_t kind = TaskManager::kindOf(row);
        if (kind == TaskManager::MAIN) {
            change.mainChanged = true;
            change.mainIds.push_back(id);
        } else if (kind == TaskManager::DAILY) {
            change.dailyChanged = true;
            change.dailyIds.push_back(id);
        }
    }
    return change;
}

// An id without progress is passed over, and a value recorded for it earlier stays.
void TaskLogic::valueFun(const Ids& arr)
{
    for (const std::int32_t id : arr)
        if (const auto progress = TaskManager::progressOf(TaskManager::getTaskConfig(id)))
            m_valueList[id] = progress->value;
}

TaskLogic::ValueChange TaskLogic::isValueChange(const Ids& arr) const
{
    ValueChange change;
    for (const std::int32_t id : arr) {
        const base::JsonValue* row = TaskManager::getTaskConfig(id);
        const auto progress = TaskManager::progressOf(row);
        if (!progress)
            continue;
        // A recorded 3 that now reads 4 is a change, and so is a first value with nothing
        // recorded.
        const auto recorded = m_valueList.find(id);
        if (recorded != m_valueList.end() && recorded->second == progress->value)
            continue;
        change.state = true;
        const std::int32_t kind = TaskManager::kindOf(row);
        if (kind == TaskManager::MAIN)
            change.taskType1.push_back(id);
        else if (kind == TaskManager::DAILY)
            change.taskType2.push_back(id);
    }
    return change;
}

bool TaskLogic::claimable(const Ids& arr, std::int32_t kind) const
{
    for (const std::int32_t id : arr) {
        const base::JsonValue* row = TaskManager::getTaskConfig(id);
        if (row && !m_state.isDone(id) && TaskManager::kindOf(row) == kind && TaskManager::receivable(row) &&
            TaskManager::holds(row))
            return true;
    }
    return false;
}

// Afterwards the next comparison reports each id it would otherwise have matched against a record.
void TaskLogic::clear()
{
    m_priorList.clear();
    m_valueList.clear();
}

} // namespace kv::events
