/*
 * Forwards to the run engine's MapConfigs: fetching goes through KvEng::instance(), while the
 * query and the clearing use KvEng::current() and answer false or do nothing when it is null.
 */
#include "engine/map/MapManager.h"

#include "engine/basic/KvEng.h"
#include "engine/map/MapConfigs.h"

namespace kv::engine {

std::shared_ptr<const rapidjson::Document> MapManager::getMapConfig(std::string_view mapCode, bool autoLoad)
{
    return KvEng::instance().mapConfigs().getMapConfig(mapCode, autoLoad);
}

bool MapManager::mapConfigIsLoaded()
{
    KvEng* engine = KvEng::current();
    return engine && engine->mapConfigs().mapConfigIsLoaded();
}

void MapManager::clearAll()
{
    if (KvEng* engine = KvEng::current())
        engine->mapConfigs().clear();
}

} // namespace kv::engine
