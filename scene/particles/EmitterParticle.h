#pragma once

#include "scene/particles/ColorArgb.h"
#include "scene/particles/Particle.h"

namespace kv::scene {

// A particle of an EmitterParticleSystem: everything varied is drawn at birth and kept as per-second deltas.
struct EmitterParticle : Particle {
    ColorArgb colorArgb;
    ColorArgb colorArgbDelta;
    // The emitter position at birth (gravity mode).
    double startX = 0;
    double startY = 0;
    double velocityX = 0;
    double velocityY = 0;
    double radialAcceleration = 0;
    double tangentialAcceleration = 0;
    // Radial mode.
    double emitRadius = 0;
    double emitRadiusDelta = 0;
    double emitRotation = 0;
    double emitRotationDelta = 0;
    double rotationDelta = 0;
    double scaleDelta = 0;
};

} // namespace kv::scene
