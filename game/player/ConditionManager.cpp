#include "game/player/ConditionManager.h"

namespace kv::game {

namespace {

// Nested "systemCon" objects are walked on the machine stack; a table that nests deeper is broken.
constexpr int kMaxDepth = 64;
int s_depth = 0;

} // namespace

std::unordered_map<std::string, ConditionManager::ConditionFun>& ConditionManager::funMap()
{
    static std::unordered_map<std::string, ConditionFun> map;
    return map;
}

void ConditionManager::init() { regConditionFunction(SYSTEM_CON, &ConditionManager::otherConditionCon); }

void ConditionManager::regConditionFunction(std::string_view conditionName, ConditionFun fun)
{
    if (!fun) {
        funMap().erase(std::string(conditionName));
        return;
    }
    funMap()[std::string(conditionName)] = std::move(fun);
}

bool ConditionManager::hasCondition(std::string_view conditionName)
{
    return funMap().contains(std::string(conditionName));
}

std::optional<ConditionResult> ConditionManager::checkCondition(std::string_view conditionName,
                                                                const base::JsonValue& checkValue)
{
    const auto it = funMap().find(std::string(conditionName));
    if (it == funMap().end())
        return std::nullopt;
    // A copy: the function may register names and so rehash the map.
    const ConditionFun fun = it->second;
    return fun(it->first, checkValue);
}

ConditionResult ConditionManager::checkConditionMap(const base::JsonValue* condition)
{
    if (!condition || !condition->IsObject())
        return ConditionResult(true);
    for (auto it = condition->MemberBegin(); it != condition->MemberEnd(); ++it) {
        const std::string name(it->name.GetString(), it->name.GetStringLength());
        std::optional<ConditionResult> answer = checkCondition(name, it->value);
        if (answer && !answer->result)
            return std::move(*answer);
    }
    return ConditionResult(true);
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
