/*
 * Adds configuration loading, bursts, a global mode and tween access to the scene's emitter
 * particle system. A JSON object is read into KvParticleParams, with degrees turned into radians,
 * and setParticleByParams hands these values to the base setters and may set off a burst at once.
 * In global mode the frame step shifts the pivot and the emitter before the base step, so that
 * particles already in flight stay where they are on screen while the host moves. A plain white
 * texture, shared through the engine, stands in when none is given.
 */
#include "engine/effect/particleEffect/KvEmitterParticleSystem.h"

#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "engine/basic/KvEng.h"
#include "engine/effect/EffectStore.h"
#include "scene/animation/TweenProperties.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/particles/EmitterParticle.h"
#include "scene/textures/Texture.h"
#include "scene_events/Event.h"

namespace kv::engine {

namespace {

// Configurations give angles in degrees and the emitter setters get radians: 90 becomes about
// 1.571.
double rad(double degrees) { return degrees / 180.0 * std::numbers::pi; }

const base::JsonValue* member(const base::JsonValue* config, const char* key)
{
    // Gives null for a missing configuration or one that is no object, so the readers below need
    // no check of their own and fall back to their defaults.
    return config && config->IsObject() ? base::JSONUtil::getValue(config, {key}) : nullptr;
}

// The leading integer of the value's text: 12.7 gives 12, text without one gives 0.
double integer(const base::JsonValue* config, const char* key)
{
    const base::JsonValue* v = member(config, key);
    if (!v)
        return 0;
    // Numbers are converted directly; other values go through their text, so "12" and 12 both give
    // 12.
    if (v->IsNumber())
        return base::toInt32(v->GetDouble());
    return base::JSONUtil::parseIntValue(base::JSONUtil::toText(*v), 0);
}

// The default serves twice: it is returned for a missing key and passed to the text parser as its
// fallback.
double number(const base::JsonValue* config, const char* key, double def = 0)
{
    const base::JsonValue* v = member(config, key);
    if (!v)
        return def;
    if (v->IsNumber())
        return v->GetDouble();
    return base::JSONUtil::parseNumber(base::JSONUtil::toText(*v), def);
}

std::uint32_t word(const base::JsonValue* config, const char* key)
{
    const base::JsonValue* v = member(config, key);
    if (!v)
        return 0;
    // Colours need the unsigned conversion: opaque red, 0xFF000000 + 0xFF0000 = 4294901760, is
    // larger than a signed 32-bit integer can hold.
    return base::toUint32(v->IsNumber() ? v->GetDouble() : base::JSONUtil::textToNumber(base::JSONUtil::toText(*v)));
}

} // namespace

// A null configuration is allowed and gives the readers' defaults: 0 for nearly everything, a
// lifespan of 1 and a white start colour. Positions, sizes, the emitter type and the particle
// budget lose their fractions here; the other measures keep them.
KvParticleParams KvParticleParams::fromConfig(const base::JsonValue* c)
{
    KvParticleParams p;
    p.x = integer(c, "x");
    p.y = integer(c, "y");
    p.emitterXVariance = number(c, "emitterXVariance");
    p.emitterYVariance = number(c, "emitterYVariance");
    p.gravityX = number(c, "gravityX");
    p.gravityY = number(c, "gravityY");
    p.emitterType = integer(c, "emitterType");
    p.maxNumParticles = integer(c, "maxNumParticles");
    // The default is 1 and not 0 because setTexture divides by the lifespan.
    p.lifespan = number(c, "lifespan", 1);
    p.lifespanVariance = number(c, "lifespanVariance");
    p.startSize = integer(c, "startSize");
    p.startSizeVariance = integer(c, "startSizeVariance");
    p.endSize = integer(c, "endSize");
    p.endSizeVariance = integer(c, "endSizeVariance");
    // The angles, rotations and the turning speed, with their variances, are stored in radians
    // from here on.
    p.emitAngle = rad(number(c, "emitAngle"));
    p.emitAngleVariance = rad(number(c, "emitAngleVariance"));
    p.startRotation = rad(number(c, "startRotation"));
    p.startRotationVariance = rad(number(c, "startRotationVariance"));
    p.endRotation = rad(number(c, "endRotation"));
    p.endRotationVariance = rad(number(c, "endRotationVariance"));
    p.speed = number(c, "speed");
    p.speedVariance = number(c, "speedVariance");
    p.radialAcceleration = number(c, "radialAcceleration");
    p.radialAccelerationVariance = number(c, "radialAccelerationVariance");
    p.tangentialAcceleration = number(c, "tangentialAcceleration");
    p.tangentialAccelerationVariance = number(c, "tangentialAccelerationVariance");
    p.maxRadius = number(c, "maxRadius");
    p.maxRadiusVariance = number(c, "maxRadiusVariance");
    p.minRadius = number(c, "minRadius");
    p.rotatePerSecond = rad(number(c, "rotatePerSecond"));
    p.rotatePerSecondVariance = rad(number(c, "rotatePerSecondVariance"));
    p.startColorArgb = word(c, "startColorArgb");
    // A missing start colour reads as 0, which would be fully transparent, so it becomes opaque
    // white. A configured 0 cannot be told apart and turns white too. The end colour gets no such
    // treatment and stays transparent at 0.
    if (p.startColorArgb == 0)
        p.startColorArgb = 0xFFFFFFFF;
    p.startColorVarianceArgb = word(c, "startColorVarianceArgb");
    p.endColorArgb = word(c, "endColorArgb");
    p.endColorVarianceArgb = word(c, "endColorVarianceArgb");
    p.eruptParticleCount = number(c, "eruptParticleCount");
    return p;
}

// The base is given a texture in either case; a null one is replaced by the shared placeholder.
KvEmitterParticleSystem::KvEmitterParticleSystem(std::shared_ptr<scene::Texture> texture)
    : scene::EmitterParticleSystem("", texture ? std::move(texture) : emptyParticleTexture())
{
}

std::shared_ptr<KvEmitterParticleSystem> KvEmitterParticleSystem::create(const base::JsonValue* config,
                                                                         std::shared_ptr<scene::Texture> texture)
{
    // Blend factors and the global flag are set before the parameters, because these can create
    // particles at once.
    auto system = scene::ParticleSystem::make<KvEmitterParticleSystem>(std::move(texture));
    const base::JsonValue* source = member(config, "blendFactorSource");
    const base::JsonValue* dest = member(config, "blendFactorDestination");
    // A blend factor that is missing or no string leaves the base's own setting in place.
    if (source && source->IsString())
        system->setBlendFactorSource(source->GetString());
    if (dest && dest->IsString())
        system->setBlendFactorDestination(dest->GetString());
    const base::JsonValue* global = member(config, "isGlobalParticle");
    system->setIsGlobalParticle(global && base::JSONUtil::toBoolean(*global));
    const base::JsonValue* points = member(config, "timePoint");
    // Just the first entry of timePoint is applied here. Without a filled array the system gets
    // the values of a default KvParticleParams instead.
    if (points && points->IsArray() && !points->Empty())
        system->setParticleByConfig(&(*points)[0]);
    else
        system->setParticleByParams(KvParticleParams());
    return system;
}

std::shared_ptr<scene::Texture> KvEmitterParticleSystem::emptyParticleTexture()
{
    // The run's: the GPU context it is uploaded to ends with the run.
    auto& texture = KvEng::instance().effects().emptyParticleTexture();
    if (!texture)
        texture = scene::Texture::fromColor(16, 16, 0xFFFFFFFF, false, -1, "bgra");
    return texture;
}

void KvEmitterParticleSystem::clearAll()
{
    // Without a running engine there is nothing to drop. This gives up the engine's reference; a
    // system that still uses the texture holds its own.
    if (KvEng* engine = KvEng::current())
        engine->effects().emptyParticleTexture().reset();
}

void KvEmitterParticleSystem::setIsGlobalParticle(bool value)
{
    m_isGlobalParticle = value;
    // Forgetting the last position makes the next global step start from the host's current place.
    // Otherwise switching the mode on again would shift the pivot by all the distance covered in
    // between.
    if (!value)
        m_pivPoint.reset();
}

// A colour that is not set reads as 0.
std::uint32_t KvEmitterParticleSystem::argb(const std::shared_ptr<scene::ColorArgb>& c) { return c ? c->toArgb() : 0; }

// The generated setters write into the existing colour object, so whoever shares that object sees
// the change. A new object is made and handed to the base only when there is none yet.
#define KV_COLOR_SETTER(Name, Getter, Setter)                                                                          \
    void KvEmitterParticleSystem::Name(std::uint32_t v)                                                                \
    {                                                                                                                  \
        if (const auto& c = Getter())                                                                                  \
            c->fromArgb(v);                                                                                            \
        else {                                                                                                         \
            auto made = std::make_shared<scene::ColorArgb>();                                                          \
            made->fromArgb(v);                                                                                         \
            Setter(made);                                                                                              \
        }                                                                                                              \
    }
KV_COLOR_SETTER(setStartColorArgb, startColor, setStartColor)
KV_COLOR_SETTER(setStartColorVarianceArgb, startColorVariance, setStartColorVariance)
KV_COLOR_SETTER(setEndColorArgb, endColor, setEndColor)
KV_COLOR_SETTER(setEndColorVarianceArgb, endColorVariance, setEndColorVariance)
#undef KV_COLOR_SETTER

void KvEmitterParticleSystem::createNewParticles(std::int32_t count, bool randomTime)
{
    // The new particles take the slots from the old count upwards: with 10 alive and 5 added,
    // these are slots 10 to 14. The loop below runs to the actual count, so it holds even if
    // populate adds fewer than asked.
    const std::int32_t before = numParticles();
    populate(count);
    // populate ages each new particle by a random part of its life; these start 0.1 s old unless asked.
    if (randomTime)
        return;
    for (std::int32_t slot = before; slot < numParticles(); ++slot) {
        scene::Particle& particle = particleAt(slot);
        // Initialising again throws away the random age populate gave the particle, so that a
        // burst starts together.
        initParticle(particle);
        advanceParticle(particle, 0.1);
    }
}

void KvEmitterParticleSystem::setParticleByConfig(const base::JsonValue* config)
{
    // Anything but an object leaves the current settings as they are, whereas an empty object
    // resets them to the defaults of fromConfig.
    if (!config || !config->IsObject())
        return;
    setParticleByParams(KvParticleParams::fromConfig(config));
}

void KvEmitterParticleSystem::setParticleByParams(const KvParticleParams& p)
{
    setX(p.x);
    setY(p.y);
    setEmitterXVariance(p.emitterXVariance);
    setEmitterYVariance(p.emitterYVariance);
    setGravityX(p.gravityX);
    setGravityY(p.gravityY);
    setEmitterType(base::toInt32(p.emitterType));
    // The clamped conversion keeps a very large budget at the integer limit instead of letting it
    // wrap.
    setMaxNumParticles(base::toInt32Clamped(p.maxNumParticles));
    setLifespan(p.lifespan);
    setLifespanVariance(p.lifespanVariance);
    setStartSize(p.startSize);
    setStartSizeVariance(p.startSizeVariance);
    setEndSize(p.endSize);
    setEndSizeVariance(p.endSizeVariance);
    setEmitAngle(p.emitAngle);
    setEmitAngleVariance(p.emitAngleVariance);
    setStartRotation(p.startRotation);
    setStartRotationVariance(p.startRotationVariance);
    setEndRotation(p.endRotation);
    setEndRotationVariance(p.endRotationVariance);
    setSpeed(p.speed);
    setSpeedVariance(p.speedVariance);
    setRadialAcceleration(p.radialAcceleration);
    setRadialAccelerationVariance(p.radialAccelerationVariance);
    setTangentialAcceleration(p.tangentialAcceleration);
    setTangentialAccelerationVariance(p.tangentialAccelerationVariance);
    setMaxRadius(p.maxRadius);
    setMaxRadiusVariance(p.maxRadiusVariance);
    setMinRadius(p.minRadius);
    setRotatePerSecond(p.rotatePerSecond);
    setRotatePerSecondVariance(p.rotatePerSecondVariance);
    // These four go through the setters above, which take packed ARGB words and reuse the colour
    // objects.
    setStartColorArgb(p.startColorArgb);
    setStartColorVarianceArgb(p.startColorVarianceArgb);
    setEndColorArgb(p.endColorArgb);
    setEndColorVarianceArgb(p.endColorVarianceArgb);
    // A budget of 0 emits nothing (the base keeps room for one particle).
    if (p.maxNumParticles < 1)
        setEmissionRate(0);
    // The burst comes last because the new particles are initialised from the settings made above.
    // A count of 0 or less creates none.
    if (p.eruptParticleCount > 0)
        createNewParticles(base::toInt32Clamped(p.eruptParticleCount), false);
}

void KvEmitterParticleSystem::setTexture(std::shared_ptr<scene::Texture> value)
{
    // Null is ignored, so the system keeps the texture it has.
    if (!value)
        return;
    scene::EmitterParticleSystem::setTexture(value);
    const double width = value->width();
    // Written as a negated test so that NaN is turned away as well as 0; the width is a divisor
    // below.
    if (!(width > 0))
        return;
    // Scale is relative to the texture's width, so the particles must be rescaled for a new one.
    // All slots up to the capacity are written, in use or not, from the plain sizes without their
    // variances.
    for (std::int32_t slot = 0; slot < capacity(); ++slot) {
        auto& particle = static_cast<scene::EmitterParticle&>(particleAt(slot));
        // A start size of 32 on a texture 64 wide gives a scale of 0.5. With an end size of 0 and
        // a lifespan of 2, scaleDelta is -32 / 2 / 64 = -0.25 per second, which reaches 0 after
        // those 2 seconds.
        particle.scale = startSize() / width;
        particle.scaleDelta = (endSize() - startSize()) / lifespan() / width;
    }
}

void KvEmitterParticleSystem::advanceTime(double passedTime)
{
    if (m_isGlobalParticle && base()) {
        // The pivot's global position is the place of the system itself, and it stays the same
        // when the pivot is changed below. That is why g can be stored as the next step's
        // reference.
        const scene::Point g = localToGlobal(scene::Point{pivotX(), pivotY()});
        // On the first global step there is no earlier place, so the shift comes out as zero.
        if (!m_pivPoint)
            m_pivPoint = g;
        // The host moved by (g - previous) on screen; in local space that is the inverse transform of the move.
        const scene::Point previousLocal = globalToLocal(*m_pivPoint);
        // Both points are converted before the pivot changes, since the change alters the
        // transform they are converted with.
        const scene::Point nowLocal = globalToLocal(g);
        // If an unscaled, unrotated host moves 10 to the right, the pivot grows by 10 and the
        // drawn content shifts 10 to the left, which holds old particles in place.
        setPivotX(pivotX() + (nowLocal.x - previousLocal.x));
        setPivotY(pivotY() + (nowLocal.y - previousLocal.y));
        // The emitter follows the pivot, so new particles appear at the host's present position.
        setEmitterX(pivotX());
        setEmitterY(pivotY());
        m_pivPoint = g;
        m_helperPoint = g;
    }
    // The base step has to come after the shift, or this frame's new particles would start at the
    // old emitter position.
    scene::EmitterParticleSystem::advanceTime(passedTime);
    m_totlePassedTime += passedTime;
}

void KvEmitterParticleSystem::dispose()
{
    // The parent may hold the last reference, so this one keeps the system alive to the end of the
    // call. Locking the weak pointer gives null, where shared_from_this would throw, if no shared
    // pointer owns the object.
    std::shared_ptr<scene::DisplayObject> keep = weak_from_this().lock();
    dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
    removeFromParent(false);
    scene::EmitterParticleSystem::dispose();
}

// Makes the emitter's settings reachable by name for tweens. A registered pair of getter and
// setter lets a tween read the starting value and write the values in between.
void KvEmitterParticleSystem::registerTweenProperties()
{
    using T = KvEmitterParticleSystem;
    using scene::TweenProperties;
// The setter is wrapped in a lambda that passes the tween's double straight on, without the
// conversions and defaults of fromConfig.
#define KV_NUM(name, Get, Set) TweenProperties::registerProperty<T>(name, &T::Get, [](T& s, double v) { s.Set(v); })
    KV_NUM("emitterType", emitterType, setEmitterType);
    KV_NUM("emitterXVariance", emitterXVariance, setEmitterXVariance);
    KV_NUM("emitterYVariance", emitterYVariance, setEmitterYVariance);
    // Written out by hand because the budget is a whole number and needs the same clamped
    // conversion as in setParticleByParams.
    TweenProperties::registerProperty<T>("maxNumParticles", &T::maxNumParticles,
                                         [](T& s, double v) { s.setMaxNumParticles(base::toInt32Clamped(v)); });
    KV_NUM("lifespan", lifespan, setLifespan);
    KV_NUM("lifespanVariance", lifespanVariance, setLifespanVariance);
    KV_NUM("startSize", startSize, setStartSize);
    KV_NUM("startSizeVariance", startSizeVariance, setStartSizeVariance);
    KV_NUM("endSize", endSize, setEndSize);
    KV_NUM("endSizeVariance", endSizeVariance, setEndSizeVariance);
    // Tween values for the angles and rotations are radians, unlike the degrees in a
    // configuration, because rad is not applied here.
    KV_NUM("emitAngle", emitAngle, setEmitAngle);
    KV_NUM("emitAngleVariance", emitAngleVariance, setEmitAngleVariance);
    KV_NUM("startRotation", startRotation, setStartRotation);
    KV_NUM("startRotationVariance", startRotationVariance, setStartRotationVariance);
    KV_NUM("endRotation", endRotation, setEndRotation);
    KV_NUM("endRotationVariance", endRotationVariance, setEndRotationVariance);
    KV_NUM("speed", speed, setSpeed);
    KV_NUM("speedVariance", speedVariance, setSpeedVariance);
    KV_NUM("gravityX", gravityX, setGravityX);
    KV_NUM("gravityY", gravityY, setGravityY);
    KV_NUM("radialAcceleration", radialAcceleration, setRadialAcceleration);
    KV_NUM("radialAccelerationVariance", radialAccelerationVariance, setRadialAccelerationVariance);
    KV_NUM("tangentialAcceleration", tangentialAcceleration, setTangentialAcceleration);
    KV_NUM("tangentialAccelerationVariance", tangentialAccelerationVariance, setTangentialAccelerationVariance);
    KV_NUM("maxRadius", maxRadius, setMaxRadius);
    KV_NUM("maxRadiusVariance", maxRadiusVariance, setMaxRadiusVariance);
    KV_NUM("minRadius", minRadius, setMinRadius);
    KV_NUM("rotatePerSecond", rotatePerSecond, setRotatePerSecond);
    KV_NUM("rotatePerSecondVariance", rotatePerSecondVariance, setRotatePerSecondVariance);
#undef KV_NUM
// A colour that is not set reads as 0 and ignores writes, so a tween on it has no effect and
// creates no colour object.
#define KV_CHANNEL(name, Color, field)                                                                                 \
    TweenProperties::registerProperty<T>(                                                                              \
        name, [](const T& s) { return s.Color() ? s.Color()->field : 0.0; },                                           \
        [](T& s, double v) {                                                                                           \
            if (s.Color())                                                                                             \
                s.Color()->field = v;                                                                                  \
        })
// Neighbouring string literals are joined, so the prefix "startColor" yields startColorA,
// startColorR, startColorG and startColorB. The last line has no semicolon because the place of
// use supplies it.
#define KV_COLOR(prefix, Color)                                                                                        \
    KV_CHANNEL(prefix "A", Color, alpha);                                                                              \
    KV_CHANNEL(prefix "R", Color, red);                                                                                \
    KV_CHANNEL(prefix "G", Color, green);                                                                              \
    KV_CHANNEL(prefix "B", Color, blue)
    // The channels are registered one by one, so a tween can fade the alpha while red, green and
    // blue stay as they are.
    KV_COLOR("startColor", startColor);
    KV_COLOR("startColorVariance", startColorVariance);
    KV_COLOR("endColor", endColor);
    KV_COLOR("endColorVariance", endColorVariance);
#undef KV_COLOR
#undef KV_CHANNEL
}

} // namespace kv::engine
