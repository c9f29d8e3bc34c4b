#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/KvActionTable.h"

namespace kv::engine {

// One model of the model configuration, read once: its texture directory, actions, root point and depth.
struct KvModelRecord {
    std::string modelId;
    std::string modelResDir;
    // False when the record has no "action" map (its table is then empty).
    bool hasActions = false;
    std::shared_ptr<const KvActionTable> action;
    std::int32_t depth = 0;
    std::int32_t rootPX = 0;
    std::int32_t rootPY = 0;
    std::optional<std::string> modelKind;
    bool notSyncToBody = false;
};

// The registry of models by id, loaded once at start-up from config/modelConfig.inf. It also answers which
// texture resources a model or one of its actions needs (direction 3 only: characters mirror the other side),
// so loaders can fetch them first. Resource names from the configuration that would leave the resource tree
// are left out with a log line. The table is the run's engine's (KvEng::modelTable()); these calls forward to
// it, and without an engine no model is known.
class KvModelConfig {
public:
    static constexpr std::string_view CONFIG_RES = "config/modelConfig.inf";

    KvModelConfig() = delete;

    // Every record of the array under its modelId; a later record of an id replaces the earlier one.
    static void init(const rapidjson::Value& config);
    // Reads CONFIG_RES through the resource manager; false (logged) when it is missing or not an array.
    static bool initFromResource();
    static std::shared_ptr<const KvModelRecord> getModelConfig(std::string_view modelId);
    // base + "_3.atf" and base + "_3.atf.xml"; null for an unknown model or action.
    static std::optional<std::vector<std::string>> getModelActionResList(std::string_view modelId,
                                                                         std::string_view act);
    // Every action's list in the action map's order; null for an unknown model.
    static std::optional<std::vector<std::string>> getModelResList(std::string_view modelId);
    static std::size_t size();
    // Empties the registry; the engine stays.
    static void clearAll();

private:
    static std::optional<std::vector<std::string>> actionResList(const KvModelRecord& model,
                                                                 const KvActionRecord& action);
};

} // namespace kv::engine
