/*
 * Fetches a map's JSON configuration through the resource manager and keeps the parsed document
 * under its map code. A request with autoLoad registers the resource if needed, puts it into the
 * shared bag, starts the load and returns null; the caller asks again, and the first call after
 * the content has arrived parses and stores it. mapConfigIsLoaded() judges the latest autoLoad
 * request alone, so a second request replaces what it reports on.
 */
#include "engine/map/MapConfigs.h"

#include <map>

#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "base/res/Urd.h"
#include "engine/map/KvMap.h"
#include "engine/map/MapManager.h"
#include "platform/Log.h"

namespace kv::engine {

namespace {

std::string resourceId(std::string_view code) { return "mapConfig/" + std::string(code) + ".inf"; }

// The registry's record of the configuration: listed in the resource configuration, or added when asked for.
std::string recordId(base::ResourceManager& rm, std::string_view code, bool add)
{
    const std::string id = resourceId(code);
    if (rm.existsResource(id))
        return id;
    if (auto dynamic = rm.getResource(std::string(base::Urd::URL_TYPE_PREFIX) + id))
        return dynamic->id;
    if (!add)
        return {};
    auto record = rm.addResourceByUrl(id, "bin");
    return record ? record->id : std::string();
}

} // namespace

std::shared_ptr<const rapidjson::Document> MapConfigs::getMapConfig(std::string_view mapCode, bool autoLoad)
{
    Requests& s = m_state;
    // Noted before the code is checked, so that a refused code also counts as the latest request
    // and mapConfigIsLoaded() answers true for it.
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
    const std::string id = recordId(*rm, mapCode, autoLoad);
    if (id.empty())
        return nullptr;
    if (rm->isResourceLoaded(id)) {
        std::shared_ptr<rapidjson::Document> doc = rm->getAndParseJSON(id);
        if (!doc || !doc->IsObject()) {
            platform::logWarning("[MapManager] map configuration " + id + " does not parse; the map has none");
            doc = nullptr;
        }
        // Null is stored too: a configuration that does not parse is logged once, and later calls
        // find that null in the table until clear().
        s.parsed.emplace(std::string(mapCode), doc);
        return doc;
    }
    if (autoLoad) {
        std::shared_ptr<base::ResourceBag> bag = rm->getBag(MapManager::BAG_NAME, true);
        if (!bag->existsResource(id))
            bag->importResource(id);
        bag->load(6);
    }
    return nullptr;
}

bool MapConfigs::mapConfigIsLoaded() const
{
    const Requests& s = m_state;
    if (!s.hasRequest)
        return false;
    if (s.requestedRefused || s.parsed.contains(s.requested))
        return true;
    base::ResourceManager* rm = base::ResourceManager::instance();
    if (!rm)
        return true;
    // Asked with add = false: a query must not register a resource, and an empty id means there is
    // nothing to wait for.
    const std::string id = recordId(*rm, s.requested, false);
    if (id.empty() || rm->isResourceLoaded(id))
        return true;
    std::shared_ptr<base::ResourceBag> bag = rm->getBag(MapManager::BAG_NAME, false);
    // Without the bag, or without the entry in it, no load from getMapConfig() is pending.
    if (!bag || !bag->existsResource(id))
        return true;
    base::ResourceBagLoader* loader = bag->loader();
    // A finished bag without the content: the load failed, which is a map without configuration.
    return !loader || loader->loadingState() == base::LoadingState::COMPLETE;
}

void MapConfigs::clear() { m_state = Requests{}; }

} // namespace kv::engine
