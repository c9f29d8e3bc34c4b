#pragma once

#include <cstdint>

#include "base/JSONUtil.h"
#include "engine/effect/particleEffect/KvEmitterParticleSystem.h"

namespace kv::engine {

// One time point of a particle effect: the emitter's parameters from atTimeMS on. Most fields are whole
// numbers, so fractions in the data are truncated; the angles stay in degrees here.
class KvParticleTimePoint {
public:
    KvParticleTimePoint() = default;
    explicit KvParticleTimePoint(const base::JsonValue* config) { copyFromConfig(config); }

    std::int32_t x = 0, y = 0;
    std::int32_t eruptParticleCount = 0;
    std::int32_t emitterType = 0;
    std::int32_t emitterXVariance = 0, emitterYVariance = 0;
    std::int32_t maxNumParticles = 10;
    double lifespan = 1, lifespanVariance = 0;
    std::int32_t startSize = 20, startSizeVariance = 0, endSize = 0, endSizeVariance = 0;
    double emitAngle = 0, emitAngleVariance = 0, startRotation = 0, startRotationVariance = 0, endRotation = 0,
           endRotationVariance = 0;
    std::int32_t speed = 10;
    std::int32_t speedVariance = 0, gravityX = 0, gravityY = 0, radialAcceleration = 0, radialAccelerationVariance = 0,
                 tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    std::int32_t maxRadius = 100, maxRadiusVariance = 0, minRadius = 0;
    std::int32_t rotatePerSecond = 0, rotatePerSecondVariance = 0;
    std::uint32_t startColorArgb = 0xFFFFFFFF, startColorVarianceArgb = 0, endColorArgb = 0, endColorVarianceArgb = 0;
    std::int32_t atTimeMS = 0, timeLimitMS = 0;

    // A channel as byte ÷ 255. Writing replaces the channel's byte with the integer part of v × 255.
    static double channel(std::uint32_t word, int shift) { return ((word >> shift) & 0xFF) / 255.0; }
    static void setChannel(std::uint32_t& word, int shift, double v);

    // The value of a tweened parameter by name, in the emitter's units (radians); NaN for other names.
    double value(std::string_view name) const;
    // Every key the object has, in the object's order; keys of no field are ignored.
    void copyFromConfig(const base::JsonValue* config);
    // What the emitter takes when this point becomes current.
    KvParticleParams params() const;
};

} // namespace kv::engine
