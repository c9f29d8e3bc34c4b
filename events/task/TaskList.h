#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/list/KvCommonList.h"

namespace kv::events {

class OneTask;
class TaskState;

// A scrolling list of task rows. Rows are kept and given new tasks by position on every rebuild, so a list
// never holds more rows than its longest content so far. A rebuild is skipped while the window is hidden.
class TaskList : public ui::KvCommonList {
public:
    static constexpr std::int32_t WIDTH = 1000;
    static constexpr std::int32_t HEIGHT = 526;

    explicit TaskList(TaskState& state);
    ~TaskList() override;

    void initList(const std::vector<std::int32_t>& arr, bool windowShown);
    const std::vector<std::shared_ptr<OneTask>>& barArray() const { return m_barArray; }
    // The rows now in the list, in order.
    std::vector<OneTask*> shownRows() const;

private:
    TaskState& m_state;
    std::vector<std::shared_ptr<OneTask>> m_barArray;
};

// The daily-task list and the main-task list, twins but for their names.
class FrequentTask final : public TaskList {
public:
    using TaskList::TaskList;
};

class MainTask final : public TaskList {
public:
    using TaskList::TaskList;
};

} // namespace kv::events
