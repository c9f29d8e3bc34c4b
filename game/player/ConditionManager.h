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

// The registry of named conditions that configuration tables write as objects {name: checkValue, ...}. Names
// are registered by the features that own the state; the registry lives for the run (clearAll for tests).
class ConditionManager {
public:
    using ConditionFun = std::function<ConditionResult(const std::string& conditionName, const base::JsonValue&)>;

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
    static bool detailsWanted() { return registry().detailsWanted; }
    static void clearAll();

private:
    static ConditionResult otherConditionCon(const std::string& conName, const base::JsonValue& con);
    // Looked up by a view of the name: the periodic checks make no key strings.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using FunMap = std::unordered_map<std::string, std::shared_ptr<const ConditionFun>, NameHash, std::equal_to<>>;
    struct Registry {
        FunMap functions;
        bool detailsWanted = true;
    };
    static Registry& registry();
    static FunMap& funMap() { return registry().functions; }
};

} // namespace kv::game
