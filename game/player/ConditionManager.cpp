#include "game/player/ConditionManager.h"

#include "game/RunContext.h"

namespace kv::game {

namespace {

// Nested "systemCon" objects are walked on the machine stack; a table that nests deeper is broken.
constexpr int kMaxDepth = 64;

} // namespace

void ConditionRegistry::regConditionFunction(std::string_view conditionName, ConditionFun fun)
{
    if (!fun) {
        m_functions.erase(std::string(conditionName));
        return;
    }
    m_functions[std::string(conditionName)] = std::make_shared<const ConditionFun>(std::move(fun));
}

bool ConditionRegistry::hasCondition(std::string_view conditionName) const
{
    return m_functions.find(conditionName) != m_functions.end();
}

std::optional<ConditionResult> ConditionRegistry::checkCondition(std::string_view conditionName,
                                                                 const base::JsonValue& checkValue)
{
    const auto it = m_functions.find(conditionName);
    if (it == m_functions.end())
        return std::nullopt;
    // Held: the function may register names and so rehash the map (or replace itself). Sharing it, not
    // copying it, keeps the periodic checks free of allocations.
    const std::shared_ptr<const ConditionFun> fun = it->second;
    return (*fun)(it->first, checkValue);
}

ConditionResult ConditionRegistry::checkConditionMap(const base::JsonValue* condition)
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

bool ConditionRegistry::holds(const base::JsonValue* condition)
{
    struct Quiet {
        bool& wanted;
        bool was;
        explicit Quiet(bool& w)
            : wanted(w)
            , was(w)
        {
            wanted = false;
        }
        ~Quiet() { wanted = was; }
    } quiet(m_detailsWanted);
    return checkConditionMap(condition).result;
}

ConditionResult ConditionRegistry::checkNested(const base::JsonValue& con)
{
    if (m_depth >= kMaxDepth)
        return ConditionResult(false);
    struct Depth {
        int& depth;
        explicit Depth(int& d)
            : depth(d)
        {
            ++depth;
        }
        ~Depth() { --depth; }
    } depth(m_depth);
    return checkConditionMap(&con);
}

ConditionRegistry* ConditionManager::registry()
{
    RunContext* run = RunContext::current();
    return run ? &run->conditions() : nullptr;
}

void ConditionManager::init()
{
    ConditionRegistry* conditions = registry();
    if (!conditions)
        return;
    // Held by the registry it walks, so it never outlives it.
    conditions->regConditionFunction(SYSTEM_CON,
                                     [conditions](const std::string& /*conName*/, const base::JsonValue& con) {
                                         return conditions->checkNested(con);
                                     });
}

void ConditionManager::regConditionFunction(std::string_view conditionName, ConditionFun fun)
{
    if (ConditionRegistry* conditions = registry())
        conditions->regConditionFunction(conditionName, std::move(fun));
}

bool ConditionManager::hasCondition(std::string_view conditionName)
{
    const ConditionRegistry* conditions = registry();
    return conditions && conditions->hasCondition(conditionName);
}

std::optional<ConditionResult> ConditionManager::checkCondition(std::string_view conditionName,
                                                                const base::JsonValue& checkValue)
{
    ConditionRegistry* conditions = registry();
    return conditions ? conditions->checkCondition(conditionName, checkValue) : std::nullopt;
}

ConditionResult ConditionManager::checkConditionMap(const base::JsonValue* condition)
{
    ConditionRegistry* conditions = registry();
    return conditions ? conditions->checkConditionMap(condition) : ConditionResult(true);
}

bool ConditionManager::holds(const base::JsonValue* condition)
{
    ConditionRegistry* conditions = registry();
    return !conditions || conditions->holds(condition);
}

bool ConditionManager::detailsWanted()
{
    const ConditionRegistry* conditions = registry();
    return !conditions || conditions->detailsWanted();
}

void ConditionManager::clearAll()
{
    if (ConditionRegistry* conditions = registry())
        conditions->clear();
}

} // namespace kv::game
