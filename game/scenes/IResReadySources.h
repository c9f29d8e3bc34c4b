#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"

namespace kv::engine {
class KvTextureManager;
}

namespace kv::game {

// What the resource-ready scene preloads for the town hub, the effects, the campaign and the world map: their
// map configuration and texture manager, the effect manager's resource lists and the two effect tables. The
// scene sits below those features, so they install this side (ResReadyScene::setSources); without one there
// is nothing of theirs to preload and the scene completes at once.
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
