#pragma once

#include <memory>
#include <string_view>

namespace kv::scene {
class Texture;
class TextureAtlas;
} // namespace kv::scene

namespace kv::engine {

// What the engine asks of the window system, which lives above it: ui/ fills the slot of the run's engine at
// start-up (KvEng::setWindowSystem); without one the calls are skipped.
class IKvWindowSystem {
public:
    virtual ~IKvWindowSystem() = default;
    // Re-fits the display-list overlay sprite to the native stage size and the design size.
    virtual void refreshUISpriteView() = 0;

    // A UI atlas the window system's textures already have (or can make now from the loaded file), lent to a
    // texture loader of the same name so the file is decoded and uploaded once. `use` counts one use of the atlas
    // for as long as it is held, so the window system keeps the GPU copy while the loader draws from it.
    struct LentAtlas {
        std::shared_ptr<scene::Texture> texture;
        std::shared_ptr<scene::TextureAtlas> atlas;
        std::shared_ptr<void> use;
    };
    // Nothing (null texture) when the name is not one of its atlases or is not at hand yet.
    virtual LentAtlas lendAtlas(std::string_view /*res*/) { return {}; }
};

} // namespace kv::engine
