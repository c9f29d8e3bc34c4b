#include "engine/map/MapManager.h"

#include <map>

#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "engine/map/KvMap.h"
#include "platform/Log.h"

namespace kv::engine {

namespace {

struct State {
    std::map<std::string, std::shared_ptr<const rapidjson::Document>, std::less<>> parsed;
    std::string requested;
    bool hasRequest = false;
    bool requestedRefused = false;
};

State& state()
{
    static State s;
    return s;
}

std::string resourceId(std::string_view code) { return "mapConfig/" + std::string(code) + ".inf"; }

} // namespace

std::shared_ptr<const rapidjson::Document> MapManager::getMapConfig(std::string_view mapCode, bool autoLoad)
{
    State& s = state();
    if (autoLoad) {
        s.requested = std::string(mapCode);
        s.hasRequest = true;
        s.requestedRefused = false;
    }
    if (!KvMap::isSafeMapCode(mapCode)) {
        platform::logWarning("[MapManager] refused map code \"" + std::string(mapCode) + "\"");
        if (autoLoad)
            s.requestedRefused = true;
        return nullptr;
    }
    if (auto found = s.parsed.find(mapCode); found != s.parsed.end())
        return found->second;
    base::ResourceManager* rm = base::ResourceManager::instance();
    if (!rm)
        return nullptr;
    const std::string id = resourceId(mapCode);
    if (rm->isResourceLoaded(id)) {
        std::shared_ptr<rapidjson::Document> doc = rm->getAndParseJSON(id);
        if (!doc || !doc->IsObject()) {
            platform::logWarning("[MapManager] map configuration " + id + " does not parse; the map has none");
            doc = nullptr;
        }
        s.parsed.emplace(std::string(mapCode), doc);
        return doc;
    }
    if (autoLoad) {
        std::shared_ptr<base::ResourceBag> bag = rm->getBag(BAG_NAME, true);
        if (!bag->existsResource(id)) {
            if (rm->existsResource(id))
                bag->importResource(id);
            else
                bag->importResourceByUrl(id, "bin");
        }
        bag->load(6);
    }
    return nullptr;
}

bool MapManager::mapConfigIsLoaded()
{
    State& s = state();
    if (!s.hasRequest)
        return false;
    if (s.requestedRefused || s.parsed.contains(s.requested))
        return true;
    base::ResourceManager* rm = base::ResourceManager::instance();
    if (!rm)
        return true;
    const std::string id = resourceId(s.requested);
    if (rm->isResourceLoaded(id))
        return true;
    std::shared_ptr<base::ResourceBag> bag = rm->getBag(BAG_NAME, false);
    if (!bag || !bag->existsResource(id))
        return true;
    base::ResourceBagLoader* loader = bag->loader();
    // A finished bag without the content: the load failed, which is a map without configuration.
    return !loader || loader->loadingState() == base::LoadingState::COMPLETE;
}

void MapManager::clearAll() { state() = State{}; }

} // namespace kv::engine
