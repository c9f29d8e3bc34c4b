#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kv::events {

// What the ordering reads of the player's tasks: whether one is done.
class TaskDoneList {
public:
    virtual bool isDone(std::int32_t id) const = 0;

protected:
    ~TaskDoneList() = default;
};

// Orders task lists by state group and sees changes of a task's group or progress since it was last recorded.
// Groups: 1 the condition holds and the task is not done (claimable), 2 it does not hold, 3 it holds and done.
class TaskLogic {
public:
    using Ids = std::vector<std::int32_t>;

    struct GroupChange {
        bool state = false;
        bool mainChanged = false;
        bool dailyChanged = false;
        Ids mainIds, dailyIds;
    };
    struct ValueChange {
        bool state = false;
        Ids taskType1, taskType2;
    };

    explicit TaskLogic(const TaskDoneList& state)
        : m_state(state)
    {
    }

    // Claimable first, then not holding, then done; ids without a row are left out; records each group.
    Ids sortFun(const Ids& arr);
    // Ids whose group differs from the one recorded. Done ids are passed over, not the end of the walk, so a
    // change of a task after them is seen too.
    GroupChange arrMatching(const Ids& arr) const;
    void valueFun(const Ids& arr);
    ValueChange isValueChange(const Ids& arr) const;
    bool isMainTrueFun(const Ids& arr) const { return claimable(arr, 1); }
    bool isDailyTrueFunc(const Ids& arr) const { return claimable(arr, 0); }
    void clear();

    // The group of an id now (0 without a row).
    std::int32_t groupOf(std::int32_t id) const;
    const std::unordered_map<std::int32_t, std::int32_t>& priorList() const { return m_priorList; }
    const std::unordered_map<std::int32_t, std::int32_t>& valueList() const { return m_valueList; }

private:
    bool claimable(const Ids& arr, std::int32_t kind) const;

    const TaskDoneList& m_state;
    std::unordered_map<std::int32_t, std::int32_t> m_priorList;
    std::unordered_map<std::int32_t, std::int32_t> m_valueList;
};

} // namespace kv::events
