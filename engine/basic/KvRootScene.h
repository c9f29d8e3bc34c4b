#pragma once

#include <memory>

#include "scene/display/Sprite.h"

namespace kv::engine {

// The root object of the engine's scene graph. create() registers it with KvEng before the scene graph
// announces the root, so KvEng::rootScene() is set when the started callback runs.
class KvRootScene : public scene::Sprite {
public:
    static std::shared_ptr<KvRootScene> create();
};

} // namespace kv::engine
