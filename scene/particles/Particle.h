#pragma once

#include <cstdint>

namespace kv::scene {

// One particle of a ParticleSystem: a textured quad centred on (x, y) in the system's own coordinates. It is
// alive while currentTime < totalTime. Systems that need more state derive from it (EmitterParticle).
struct Particle {
    virtual ~Particle() = default;

    double x = 0;
    double y = 0;
    // The quad's size as a factor of the texture's width and height.
    double scale = 1;
    double rotation = 0;
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
    double currentTime = 0;
    double totalTime = 1;
};

} // namespace kv::scene
