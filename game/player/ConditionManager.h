#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/JSONUtil.h"

namespace kv::game {

// What every condition check answers: whether it holds and, when not, the text to show ("" for none).
struct ConditionResult {
    explicit ConditionResult(bool r = false, std::string failDetail_ = {})
        : result(r)
        , failDetail(std::move(failDetail_))
    {
    }
    bool result;
    std::string failDetail;
};

// The run's registry of named conditions that configuration tables write as objects {name: checkValue, ...}.
// Names are registered by the features that own the state; the run's RunContext holds it.
class ConditionRegistry {
public:
    using ConditionFun = std::function<ConditionResult(const std::string& conditionName, const base::JsonValue&)>;

    ConditionRegistry() = default;
    ConditionRegistry(const ConditionRegistry&) = delete;
    ConditionRegistry& operator=(const ConditionRegistry&) = delete;

    // A later registration under the same name replaces the earlier; an empty function unregisters it.
    void regConditionFunction(std::string_view conditionName, ConditionFun fun);
    bool hasCondition(std::string_view conditionName) const;
    std::optional<ConditionResult> checkCondition(std::string_view conditionName, const base::JsonValue& checkValue);
    ConditionResult checkConditionMap(const base::JsonValue* condition);
    bool holds(const base::JsonValue* condition);
    bool detailsWanted() const { return m_detailsWanted; }
    // The nested object "systemCon": its own map, to a bounded depth.
    ConditionResult checkNested(const base::JsonValue& con);
    void clear() { m_functions.clear(); }

private:
    // Looked up by a view of the name: the periodic checks make no key strings.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using FunMap = std::unordered_map<std::string, std::shared_ptr<const ConditionFun>, NameHash, std::equal_to<>>;

    FunMap m_functions;
    bool m_detailsWanted = true;
    int m_depth = 0;
};

// The class-wide front end of the run's ConditionRegistry: each call forwards to the current run's registry and
// holds nothing. Without a run nothing is registered, every name is unknown and so every map passes.
class ConditionManager {
public:
    using ConditionFun = ConditionRegistry::ConditionFun;

    static constexpr std::string_view SYSTEM_CON = "systemCon";

    // Registers the nested condition object "systemCon".
    static void init();
    // A later registration under the same name replaces the earlier; an empty function unregisters it.
    static void regConditionFunction(std::string_view conditionName, ConditionFun fun);
    static bool hasCondition(std::string_view conditionName);
    // No value when nothing is registered under the name.
    static std::optional<ConditionResult> checkCondition(std::string_view conditionName,
                                                         const base::JsonValue& checkValue);
    // Every key in the object's own order: the first failure is the answer, unknown names pass; null or a
    // value that is not an object passes.
    static ConditionResult checkConditionMap(const base::JsonValue* condition);
    // Whether the object holds, for a caller that shows no failure text: the conditions then leave their
    // texts out (see detailsWanted), so a periodic check makes none.
    static bool holds(const base::JsonValue* condition);
    // False while holds() asks: a condition function may skip composing its failure text.
    static bool detailsWanted();
    // Forgets every registration of the current run.
    static void clearAll();

private:
    static ConditionRegistry* registry();
};

} // namespace kv::game
