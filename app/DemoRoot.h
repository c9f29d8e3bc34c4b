#pragma once

#include <memory>
#include <vector>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Juggler;
class Quad;
} // namespace kv::scene

namespace kv::app {

// The root of the scene graph the client draws with during the start-up shell, until the engine starts its
// own: a few quads turning and fading on the root instance's juggler behind the shell's logo and status line,
// so the first frames already prove that drawing, batching, blending and tweens work. Deterministic under
// --fixed-fps, which the screenshot tests rely on.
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
