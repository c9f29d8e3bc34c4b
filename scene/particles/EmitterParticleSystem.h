#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/particles/ColorArgb.h"
#include "scene/particles/EmitterParticle.h"
#include "scene/particles/ParticleSystem.h"

namespace pugi {
class xml_node;
}

namespace kv::scene {

// A particle system driven by an emitter description: the XML of the particle-emitter format, or an empty one
// filled in through the properties. "Gravity" emitters throw particles out with a speed and direction, pulled
// by gravity and by radial and tangential accelerations around their birth point; "radial" ones circle their
// particles around the emitter on a shrinking radius. Every parameter has a base and a variance, and each new
// particle draws each varied value uniformly within base ± variance. The emission rate is budget / lifespan.
//
// The XML lists each parameter as a direct child element of the root (degrees in the XML, radians here). No
// DOCTYPE or entity of the document is processed; a document larger than MAX_CONFIG_BYTES or one that is not
// well-formed is refused with an ArgumentError naming the fault, as is a blend code outside the OpenGL
// blend-factor codes ("unsupported blending function: " + code).
//
// Make it with create (or ParticleSystem::make<Derived>(…) for a derived class): the configuration is parsed in
// the second phase, so a derived parseConfig is the one that runs.
class EmitterParticleSystem : public ParticleSystem {
public:
    static constexpr std::int32_t EMITTER_TYPE_GRAVITY = 0;
    static constexpr std::int32_t EMITTER_TYPE_RADIAL = 1;
    static constexpr std::size_t MAX_CONFIG_BYTES = 1 << 20;

    EmitterParticleSystem(std::string_view config, std::shared_ptr<Texture> texture);
    static std::shared_ptr<EmitterParticleSystem> create(std::string_view config, std::shared_ptr<Texture> texture);

    void init() override;
    void updateEmissionRate();

    std::int32_t emitterType() const { return m_emitterType; }
    void setEmitterType(std::int32_t value) { m_emitterType = value; }
    double emitterXVariance() const { return m_emitterXVariance; }
    void setEmitterXVariance(double value) { m_emitterXVariance = value; }
    double emitterYVariance() const { return m_emitterYVariance; }
    void setEmitterYVariance(double value) { m_emitterYVariance = value; }
    std::int32_t maxNumParticles() const { return m_maxNumParticles; }
    // Also the base maxCapacity (1 … MAX_CAPACITY); the emission rate follows.
    void setMaxNumParticles(std::int32_t value);
    double lifespan() const { return m_lifespan; }
    // At least 0.01 s; the emission rate follows.
    void setLifespan(double value);
    double lifespanVariance() const { return m_lifespanVariance; }
    void setLifespanVariance(double value) { m_lifespanVariance = value; }
    double startSize() const { return m_startSize; }
    void setStartSize(double value) { m_startSize = value; }
    double startSizeVariance() const { return m_startSizeVariance; }
    void setStartSizeVariance(double value) { m_startSizeVariance = value; }
    // Below 0: particles keep their start size.
    double endSize() const { return m_endSize; }
    void setEndSize(double value) { m_endSize = value; }
    double endSizeVariance() const { return m_endSizeVariance; }
    void setEndSizeVariance(double value) { m_endSizeVariance = value; }
    double emitAngle() const { return m_emitAngle; }
    void setEmitAngle(double value) { m_emitAngle = value; }
    double emitAngleVariance() const { return m_emitAngleVariance; }
    void setEmitAngleVariance(double value) { m_emitAngleVariance = value; }
    double startRotation() const { return m_startRotation; }
    void setStartRotation(double value) { m_startRotation = value; }
    double startRotationVariance() const { return m_startRotationVariance; }
    void setStartRotationVariance(double value) { m_startRotationVariance = value; }
    double endRotation() const { return m_endRotation; }
    void setEndRotation(double value) { m_endRotation = value; }
    double endRotationVariance() const { return m_endRotationVariance; }
    void setEndRotationVariance(double value) { m_endRotationVariance = value; }
    double speed() const { return m_speed; }
    void setSpeed(double value) { m_speed = value; }
    double speedVariance() const { return m_speedVariance; }
    void setSpeedVariance(double value) { m_speedVariance = value; }
    double gravityX() const { return m_gravityX; }
    void setGravityX(double value) { m_gravityX = value; }
    double gravityY() const { return m_gravityY; }
    void setGravityY(double value) { m_gravityY = value; }
    double radialAcceleration() const { return m_radialAcceleration; }
    void setRadialAcceleration(double value) { m_radialAcceleration = value; }
    double radialAccelerationVariance() const { return m_radialAccelerationVariance; }
    void setRadialAccelerationVariance(double value) { m_radialAccelerationVariance = value; }
    double tangentialAcceleration() const { return m_tangentialAcceleration; }
    void setTangentialAcceleration(double value) { m_tangentialAcceleration = value; }
    double tangentialAccelerationVariance() const { return m_tangentialAccelerationVariance; }
    void setTangentialAccelerationVariance(double value) { m_tangentialAccelerationVariance = value; }
    double maxRadius() const { return m_maxRadius; }
    void setMaxRadius(double value) { m_maxRadius = value; }
    double maxRadiusVariance() const { return m_maxRadiusVariance; }
    void setMaxRadiusVariance(double value) { m_maxRadiusVariance = value; }
    double minRadius() const { return m_minRadius; }
    void setMinRadius(double value) { m_minRadius = value; }
    double rotatePerSecond() const { return m_rotatePerSecond; }
    void setRotatePerSecond(double value) { m_rotatePerSecond = value; }
    double rotatePerSecondVariance() const { return m_rotatePerSecondVariance; }
    void setRotatePerSecondVariance(double value) { m_rotatePerSecondVariance = value; }
    // The colours are shared, not copied: changing the record changes particles born afterwards.
    const std::shared_ptr<ColorArgb>& startColor() const { return m_startColor; }
    void setStartColor(std::shared_ptr<ColorArgb> value) { m_startColor = std::move(value); }
    const std::shared_ptr<ColorArgb>& startColorVariance() const { return m_startColorVariance; }
    void setStartColorVariance(std::shared_ptr<ColorArgb> value) { m_startColorVariance = std::move(value); }
    const std::shared_ptr<ColorArgb>& endColor() const { return m_endColor; }
    void setEndColor(std::shared_ptr<ColorArgb> value) { m_endColor = std::move(value); }
    const std::shared_ptr<ColorArgb>& endColorVariance() const { return m_endColorVariance; }
    void setEndColorVariance(std::shared_ptr<ColorArgb> value) { m_endColorVariance = std::move(value); }

    // The blend-factor name of an OpenGL blend code; ArgumentError "unsupported blending function: " + code.
    static std::string getBlendFunc(std::int32_t code);

protected:
    // Reads the parameters from the document's root element (a null node reads as an empty document).
    virtual void parseConfig(const pugi::xml_node& root);
    std::unique_ptr<Particle> createParticle() override;
    void initParticle(Particle& particle) override;
    // Final so that ageParticles can call it directly.
    void advanceParticle(Particle& particle, double passedTime) final;
    std::int32_t ageParticles(double passedTime) override;
    bool swapParticleStates(Particle& first, Particle& second) override;

private:
    std::string m_config;
    std::int32_t m_emitterType = EMITTER_TYPE_GRAVITY;
    double m_emitterXVariance = 0;
    double m_emitterYVariance = 0;
    std::int32_t m_maxNumParticles = 0;
    double m_lifespan = 0;
    double m_lifespanVariance = 0;
    double m_startSize = 0;
    double m_startSizeVariance = 0;
    double m_endSize = 0;
    double m_endSizeVariance = 0;
    double m_emitAngle = 0;
    double m_emitAngleVariance = 0;
    double m_startRotation = 0;
    double m_startRotationVariance = 0;
    double m_endRotation = 0;
    double m_endRotationVariance = 0;
    double m_speed = 0;
    double m_speedVariance = 0;
    double m_gravityX = 0;
    double m_gravityY = 0;
    double m_radialAcceleration = 0;
    double m_radialAccelerationVariance = 0;
    double m_tangentialAcceleration = 0;
    double m_tangentialAccelerationVariance = 0;
    double m_maxRadius = 0;
    double m_maxRadiusVariance = 0;
    double m_minRadius = 0;
    double m_rotatePerSecond = 0;
    double m_rotatePerSecondVariance = 0;
    std::shared_ptr<ColorArgb> m_startColor = std::make_shared<ColorArgb>();
    std::shared_ptr<ColorArgb> m_startColorVariance = std::make_shared<ColorArgb>();
    std::shared_ptr<ColorArgb> m_endColor = std::make_shared<ColorArgb>();
    std::shared_ptr<ColorArgb> m_endColorVariance = std::make_shared<ColorArgb>();
    std::string m_parsedBlendFactorSource;
    std::string m_parsedBlendFactorDestination;
};

} // namespace kv::scene
