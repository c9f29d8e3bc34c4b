/*
 * Fills the list by pairing each id with the pooled row at the same position, creating rows only
 * when the pool runs short.
 */
#include "events/task/TaskList.h"

#include "events/task/OneTask.h"
#include "events/task/TaskManager.h"

namespace kv::events {

TaskList::TaskList(TaskState& state)
    : ui::KvCommonList(std::make_shared<ui::KvListBarList>(), WIDTH, HEIGHT)
    , m_state(state)
{
}

TaskList::~TaskList() = default;

void TaskList::initList(const std::vector<std::int32_t>& arr, bool windowShown)
{
    if (!windowShown)
        return;
    // The list is emptied before rows are added again. Going from five ids to three reuses rows 0
    // to 2, while the other two stay in m_barArray, unlisted.
    clearAll(false);
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (i >= m_barArray.size())
            m_barArray.push_back(OneTask::create(m_state));
        const auto& row = m_barArray[i];
        row->setdata(TaskManager::getTaskConfig(arr[i]));
        addItem(row);
    }
}

std::vector<OneTask*> TaskList::shownRows() const
{
    std::vector<OneTask*> rows;
    if (const auto& shown = list())
        for (const auto& row : *shown)
            if (auto* task = dynamic_cast<OneTask*>(row.get()))
                rows.push_back(task);
    return rows;
}

} // namespace kv::events
