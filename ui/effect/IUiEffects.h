#pragma once

#include "scene/display/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kv::engine {
class KvTextureManager;
}
namespace kv::scene {
class Juggler;
}

namespace kv::ui {

// What the window system needs of the effects subsystem, which lives above it and installs an
// implementation (KvUIManager::setUiEffects) when it starts.
class IUiEffects {
public:
    virtual ~IUiEffects() = default;
    // The effect of a code (facing direction 3 for UI effects), or null when the code has none.
    virtual std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view effCode, std::int32_t direction,
                                                                  engine::KvTextureManager* textureManager) = 0;
    // Plays it `loop` times on `juggler`, disposing it when done.
    virtual void playEffect(const std::shared_ptr<scene::DisplayObject>& effect, std::int32_t loop,
                            scene::Juggler* juggler) = 0;
};

} // namespace kv::ui
