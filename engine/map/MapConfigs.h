#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace kv::engine {

// The run's map configurations as MapManager describes them: the ones parsed so far and the one asked for
// last. The run's engine (KvEng) owns it; MapManager forwards to it.
class MapConfigs {
public:
    std::shared_ptr<const rapidjson::Document> getMapConfig(std::string_view mapCode, bool autoLoad);
    bool mapConfigIsLoaded() const;
    void clear();

private:
    struct Requests {
        std::map<std::string, std::shared_ptr<const rapidjson::Document>, std::less<>> parsed;
        std::string requested;
        bool hasRequest = false;
        bool requestedRefused = false;
    };
    Requests m_state;
};

} // namespace kv::engine
