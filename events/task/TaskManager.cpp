#include "events/task/TaskManager.h"

#include <algorithm>

#include "events/EventServices.h"
#include "events/task/TaskState.h"
#include "game/player/DynamicVars.h"
#include "net/GameClient.h"
#include "net/messages/mail/task.h"

namespace kv::events {

namespace {

// Ids on the wire are 16-bit: a table id outside that range could never be finished.
bool wireId(std::int64_t id) { return id > 0 && id <= 0xFFFF; }

bool idDone(const base::JsonValue& id)
{
    const TaskState* state = TaskState::current();
    if (!state || !id.IsNumber())
        return false;
    return state->isDone(base::JSONUtil::getInt(&id, {}, 0));
}

const std::vector<std::int32_t> kNoIds;

} // namespace

TaskTable::TaskTable() { m_config.SetObject(); }

void TaskTable::initConfig(const base::JsonValue& config)
{
    m_rows.clear();
    m_config.SetObject();
    m_order.clear();
    auto& a = m_config.GetAllocator();
    if (config.IsArray()) {
        for (const auto& row : config.GetArray()) {
            if (!row.IsObject())
                continue;
            const auto found = row.FindMember("taskId");
            if (found == row.MemberEnd() || !found->value.IsInt64() || !wireId(found->value.GetInt64()))
                continue;
            const std::int32_t id = static_cast<std::int32_t>(found->value.GetInt64());
            const std::string key = std::to_string(id);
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

void TaskManager::initConfig(const base::JsonValue& config)
{
    EventServices* services = EventServices::current();
    if (!services)
        return;
    services->tasks().initConfig(config);
    regCondition();
}

const base::JsonValue* TaskManager::getTaskConfig(std::int32_t taskId)
{
    EventServices* services = EventServices::current();
    return services ? services->tasks().getTaskConfig(taskId) : nullptr;
}

const std::vector<std::int32_t>& TaskManager::taskIds()
{
    EventServices* services = EventServices::current();
    return services ? services->tasks().taskIds() : kNoIds;
}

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

void TaskManager::initListener(net::GameClient& client)
{
    using namespace net::messages;
    client.regNetCommand<PlayerTaskSyncNotify, PlayerTaskCheckNotify, PlayerTaskResetNotify, PlayerFinishTaskNotify,
                         PlayerNextTaskNotify>();
}

std::int32_t TaskManager::kindOf(const base::JsonValue* row)
{
    if (!row || !row->IsObject())
        return -1;
    const auto found = row->FindMember("kind");
    if (found == row->MemberEnd() || !found->value.IsInt())
        return -1;
    return found->value.GetInt();
}

bool TaskManager::holds(const base::JsonValue* row)
{
    return row && game::ConditionManager::checkConditionMap(base::JSONUtil::getObject(row, {"condition"})).result;
}

bool TaskManager::receivable(const base::JsonValue* row)
{
    return row &&
           game::ConditionManager::checkConditionMap(base::JSONUtil::getObject(row, {"receiveCondition"})).result;
}

std::optional<TaskManager::Progress> TaskManager::progressOf(const base::JsonValue* row)
{
    const base::JsonValue* ge = base::JSONUtil::getObject(row, {"condition", "playerIntGE"});
    if (!ge || !ge->IsObject() || ge->MemberCount() == 0)
        return std::nullopt;
    const auto& first = *ge->MemberBegin();
    Progress progress;
    progress.var = first.name.GetString();
    progress.target = base::JSONUtil::getInt(&first.value, {}, 0);
    progress.value = game::DynamicVarManager::playerVar().getIntVar(progress.var, 0);
    return progress;
}

} // namespace kv::events
