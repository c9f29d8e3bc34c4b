#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/JSONUtil.h"
#include "scene/particles/EmitterParticleSystem.h"
#include "scene_events/geom/Point.h"

namespace kv::engine {

// Every parameter a particle configuration sets, parsed: angles already in radians.
struct KvParticleParams {
    double x = 0, y = 0;
    double emitterXVariance = 0, emitterYVariance = 0, gravityX = 0, gravityY = 0;
    double emitterType = 0, maxNumParticles = 0, lifespan = 1, lifespanVariance = 0;
    double startSize = 0, startSizeVariance = 0, endSize = 0, endSizeVariance = 0;
    double emitAngle = 0, emitAngleVariance = 0, startRotation = 0, startRotationVariance = 0;
    double endRotation = 0, endRotationVariance = 0;
    double speed = 0, speedVariance = 0, radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    std::uint32_t startColorArgb = 0xFFFFFFFF, startColorVarianceArgb = 0, endColorArgb = 0, endColorVarianceArgb = 0;
    double eruptParticleCount = 0;

    static KvParticleParams fromConfig(const base::JsonValue* config);
};

// The emitter of particle effects, configured from key-value objects, with colours as ARGB words and single
// channels, eruptions, a global mode and a built-in white texture.
//
// In global mode the host's movement is turned into the system's local space (scale, rotation and mirroring
// included), so particles already emitted keep their place on screen also under a mirrored host.
class KvEmitterParticleSystem : public scene::EmitterParticleSystem {
public:
    KvEmitterParticleSystem(std::shared_ptr<scene::Texture> texture);

    static std::shared_ptr<KvEmitterParticleSystem> create(const base::JsonValue* config,
                                                           std::shared_ptr<scene::Texture> texture = nullptr);
    static std::shared_ptr<scene::Texture> emptyParticleTexture();
    // Tests: forgets the texture made on another render host.
    static void clearAll();

    double totlePassedTime() const { return m_totlePassedTime; }
    bool isGlobalParticle() const { return m_isGlobalParticle; }
    void setIsGlobalParticle(bool value);

    std::uint32_t startColorArgb() const { return argb(startColor()); }
    void setStartColorArgb(std::uint32_t v);
    std::uint32_t startColorVarianceArgb() const { return argb(startColorVariance()); }
    void setStartColorVarianceArgb(std::uint32_t v);
    std::uint32_t endColorArgb() const { return argb(endColor()); }
    void setEndColorArgb(std::uint32_t v);
    std::uint32_t endColorVarianceArgb() const { return argb(endColorVariance()); }
    void setEndColorVarianceArgb(std::uint32_t v);

    // Up to the free capacity, each already 0.1 s old (or a random part of its life).
    void createNewParticles(std::int32_t count, bool randomTime = false);
    void setParticleByConfig(const base::JsonValue* config);
    void setParticleByParams(const KvParticleParams& p);

    void setTexture(std::shared_ptr<scene::Texture> value) override;
    void advanceTime(double passedTime) override;
    void dispose() override;

    // Registers the tweened parameters (47 names) with the tween property table.
    static void registerTweenProperties();

private:
    static std::uint32_t argb(const std::shared_ptr<scene::ColorArgb>& c);

    bool m_isGlobalParticle = false;
    std::optional<scene::Point> m_pivPoint;
    scene::Point m_helperPoint;
    double m_totlePassedTime = 0;
};

} // namespace kv::engine
