#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"

namespace kv::engine {
class KvTextureManager;
}

namespace kv::game {

// What the resource-ready scene reads of subsystems that come later: the town hub's map configuration and its
// texture manager, the effect manager's resource lists and the campaign's and world map's effect tables.
// Until they install one (ResReadyScene::setSources) there is nothing of theirs to preload: the scene then
// loads only what a source gives and completes at once.
class IResReadySources {
public:
    virtual ~IResReadySources() = default;
    // The map configuration of `mapCode` (the engine's map configuration format), loaded when needed; null
    // when there is none.
    virtual const base::JsonValue* getMapConfig(std::string_view mapCode) = 0;
    // Every resource name the effect of `effCode` needs, atlas descriptions included, in order.
    virtual std::vector<std::string> getEffectRes(std::string_view effCode) = 0;
    // The codes of the campaign's stage-piece effect table, then those of the world map's area effect table,
    // each table in its own order.
    virtual std::vector<std::string> mapEffectCodes() = 0;
    // Where the town hub's textures are made; null when there is no town hub yet.
    virtual engine::KvTextureManager* mainMapTextureManager() = 0;
};

} // namespace kv::game
