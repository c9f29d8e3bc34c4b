#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace kv::engine {

// The map configurations ("mapConfig/<code>.inf") of battle maps and the town map, fetched on request into one
// bag, six at a time. A code outside [A-Za-z0-9_-] never becomes a resource path: it is refused with a log line
// and counts as loaded with no configuration, as does a configuration that failed to load or to parse, so
// nothing waits on it for ever.
//
// What is parsed and asked for belongs to the run's engine (MapConfigs): these calls forward to it, and
// without an engine nothing was asked for.
class MapManager {
public:
    static constexpr std::string_view BAG_NAME = "_MapConfig#";

    MapManager() = delete;

    // The parsed configuration, or null while it is not loaded (autoLoad starts its loading) and for a code
    // that has none. mapConfigIsLoaded() then tells the two apart for the code asked last.
    static std::shared_ptr<const rapidjson::Document> getMapConfig(std::string_view mapCode, bool autoLoad = false);
    // The configuration asked for last (with autoLoad) has finished loading, with or without a result.
    static bool mapConfigIsLoaded();

    // Forgets what was parsed and asked for; the engine stays.
    static void clearAll();
};

} // namespace kv::engine
