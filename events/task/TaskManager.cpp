/*
 * Gives static access to the current run's task table and reads single task rows: their kind,
 * their two conditions and their progress. The table calls look up EventServices::current() anew
 * and give null or an empty list without a run. The row helpers take the pointer getTaskConfig
 * returned, null included, so callers can chain them unchecked.
 */
#include "events/task/TaskManager.h"

#include "events/EventServices.h"
#include "game/player/DynamicVars.h"
#include "net/GameClient.h"
#include "net/messages/mail/task.h"

namespace kv::events {

namespace {

// taskIds() returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<std::int32_t> kNoIds;

} // namespace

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
    // RapidJSON's FindMember needs an object, hence the type check before it. A kind written 1.0
    // is a double, fails IsInt and gives -1.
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
    // The member count is checked because MemberBegin() of an empty object has nothing to read.
    // {"a": 5, "b": 3} gives var a with target 5, and b is ignored.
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
