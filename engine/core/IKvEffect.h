#pragma once

#include <cstdint>
#include <memory>

namespace kv::scene {
class DisplayObject;
class Juggler;
} // namespace kv::scene

namespace kv::engine {

// What the engine needs of a timed visual effect (the effects subsystem sits above the engine and provides it):
// the display object to place, starting it, and disposing it (which also takes it out of its container).
class IKvEffect {
public:
    virtual ~IKvEffect() = default;
    virtual std::shared_ptr<scene::DisplayObject> effectDisplay() = 0;
    // loop < 0 plays endlessly; effectTime 0 is the effect's own; a null juggler means the effect juggler.
    virtual void playEffect(std::int32_t loop = 1, std::int32_t effectTime = 0, scene::Juggler* atJuggler = nullptr,
                            bool completeAutoDispse = true) = 0;
    virtual void dispose() = 0;
};

} // namespace kv::engine
