#pragma once

#include <memory>
#include <vector>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Juggler;
class Quad;
} // namespace kv::scene

namespace kv::app {

// What the client shows until the game's own screens exist: a few quads turning and fading on the root
// instance's juggler, so a run shows that frames, batching, blending and tweens work. Deterministic under
// --fixed-fps.
class DemoRoot : public scene::Sprite {
public:
    static constexpr double kWidth = 960;
    static constexpr double kHeight = 640;

    // Builds the quads and starts their tweens on the juggler.
    void start(scene::Juggler& juggler);

private:
    std::vector<std::shared_ptr<scene::Quad>> m_quads;
};

} // namespace kv::app
