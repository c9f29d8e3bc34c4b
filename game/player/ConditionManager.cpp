#include "game/player/ConditionManager.h"

namespace kv::game {

namespace {

// Nested "systemCon" objects are walked on the machine stack; a table that nests deeper is broken.
constexpr int kMaxDepth = 64;
int s_depth = 0;

} // namespace

ConditionManager::Registry& ConditionManager::registry()
{
    static Registry registry;
    return registry;
}

void ConditionManager::init() { regConditionFunction(SYSTEM_CON, &ConditionManager::otherConditionCon); }

void ConditionManager::regConditionFunction(std::string_view conditionName, ConditionFun fun)
{
    if (!fun) {
        funMap().erase(std::string(conditionName));
        return;
    }
    funMap()[std::string(conditionName)] = std::make_shared<const ConditionFun>(std::move(fun));
}

bool ConditionManager::hasCondition(std::string_view conditionName)
{
    return funMap().contains(std::string(conditionName));
}

std::optional<ConditionResult> ConditionManager::checkCondition(std::string_view conditionName,
                                                                const base::JsonValue& checkValue)
{
    const auto it = funMap().find(conditionName);
    if (it == funMap().end())
        return std::nullopt;
    // Held: the function may register names and so rehash the map (or replace itself). Sharing it, not
    // copying it, keeps the periodic checks free of allocations.
    const std::shared_ptr<const ConditionFun> fun = it->second;
    return (*fun)(it->first, checkValue);
}

ConditionResult ConditionManager::checkConditionMap(const base::JsonValue* condition)
{
    if (!condition || !condition->IsObject())
        return ConditionResult(true);
    for (auto it = condition->MemberBegin(); it != condition->MemberEnd(); ++it) {
        const std::string_view name(it->name.GetString(), it->name.GetStringLength());
        std::optional<ConditionResult> answer = checkCondition(name, it->value);
        if (answer && !answer->result)
            return std::move(*answer);
    }
    return ConditionResult(true);
}

bool ConditionManager::holds(const base::JsonValue* condition)
{
    struct Quiet {
        bool was = registry().detailsWanted;
        Quiet() { registry().detailsWanted = false; }
        ~Quiet() { registry().detailsWanted = was; }
    } quiet;
    return checkConditionMap(condition).result;
}

ConditionResult ConditionManager::otherConditionCon(const std::string& /*conName*/, const base::JsonValue& con)
{
    if (s_depth >= kMaxDepth)
        return ConditionResult(false);
    struct Depth {
        Depth() { ++s_depth; }
        ~Depth() { --s_depth; }
    } depth;
    return checkConditionMap(&con);
}

void ConditionManager::clearAll() { funMap().clear(); }

} // namespace kv::game
