#pragma once

#include <functional>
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
    static void clearAll();

private:
    static ConditionResult otherConditionCon(const std::string& conName, const base::JsonValue& con);
    static std::unordered_map<std::string, ConditionFun>& funMap();
};

} // namespace kv::game
