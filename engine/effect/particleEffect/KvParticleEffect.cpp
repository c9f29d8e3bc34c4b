/*
 * Plays a particle effect whose emitter settings change along a timeline. createByConfigObj reads
 * the time points, builds the emitter and requests its texture, which may arrive later through a
 * COMPLETE event. playEffect starts emission and advanceTime moves the particles, while AdvTimeInv
 * picks the time point for the current millisecond, applies its parameters and drives one reused
 * tween toward the next point's values. Textures come from a manager kept in the engine's effect
 * store and are held by paired useTexture and disposeUse calls. dispose either ends the emitter at
 * once or hands it to the parent so that its last particles can finish.
 */
#include "engine/effect/particleEffect/KvParticleEffect.h"

#include <cmath>
#include <exception>
#include <limits>

#include "base/Numbers.h"
#include "base/RunScope.h"
#include "engine/basic/KvEng.h"
#include "engine/core/KvResName.h"
#include "engine/effect/EffectStore.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Image.h"
#include "scene/textures/RenderTexture.h"
#include "scene_events/Event.h"

namespace kv::engine {

// Each name is used twice in setCurrentTimePoint: to read a value from a time point and to address
// the emitter's property in the tween, so both sides must know it. Colours are listed by channel
// because blending a packed ARGB word would carry from one channel into the next. A parameter left
// out, such as eruptParticleCount, jumps at a point change instead of blending.
const char* const KvParticleEffect::tweenPar[TWEEN_PAR_COUNT] = {"x",
                                                                 "y",
                                                                 "emitterType",
                                                                 "emitterXVariance",
                                                                 "emitterYVariance",
                                                                 "maxNumParticles",
                                                                 "lifespan",
                                                                 "lifespanVariance",
                                                                 "startSize",
                                                                 "startSizeVariance",
                                                                 "endSize",
                                                                 "endSizeVariance",
                                                                 "emitAngle",
                                                                 "emitAngleVariance",
                                                                 "startRotation",
                                                                 "startRotationVariance",
                                                                 "endRotation",
                                                                 "endRotationVariance",
                                                                 "speed",
                                                                 "speedVariance",
                                                                 "gravityX",
                                                                 "gravityY",
                                                                 "radialAcceleration",
                                                                 "radialAccelerationVariance",
                                                                 "tangentialAcceleration",
                                                                 "tangentialAccelerationVariance",
                                                                 "maxRadius",
                                                                 "maxRadiusVariance",
                                                                 "minRadius",
                                                                 "rotatePerSecond",
                                                                 "rotatePerSecondVariance",
                                                                 "startColorA",
                                                                 "startColorR",
                                                                 "startColorG",
                                                                 "startColorB",
                                                                 "startColorVarianceA",
                                                                 "startColorVarianceR",
                                                                 "startColorVarianceG",
                                                                 "startColorVarianceB",
                                                                 "endColorA",
                                                                 "endColorR",
                                                                 "endColorG",
                                                                 "endColorB",
                                                                 "endColorVarianceA",
                                                                 "endColorVarianceR",
                                                                 "endColorVarianceG",
                                                                 "endColorVarianceB"};

// The listener is registered with a plain this pointer, and the texture can outlive the effect, so
// it has to be removed even when dispose was not called.
KvParticleEffect::~KvParticleEffect() { stopListening(); }

KvTextureManager& KvParticleEffect::particleTextureManager()
{
    // This is a reference to the store's own slot, so the assignment below fills it for later
    // callers. The clean-up hooks are registered only when a manager is made, not on each call.
    auto& manager = KvEng::instance().effects().particleTextures();
    if (!manager) {
        manager = std::make_unique<KvTextureManager>(0);
        base::RunScope::atEnd("KvTexture", &KvTexture::clearAll);
        base::RunScope::atEnd("KvParticleEffect", &KvParticleEffect::clearAll);
    }
    return *manager;
}

void KvParticleEffect::clearAll()
{
    // With no current engine there is no slot to empty. Otherwise the manager is moved out first,
    // so the slot is already null while the manager is destroyed, and the next
    // particleTextureManager call builds a new one.
    if (KvEng* engine = KvEng::current()) {
        std::unique_ptr<KvTextureManager> manager = std::move(engine->effects().particleTextures());
        manager.reset();
    }
}

void KvParticleEffect::createByConfigObj(const base::JsonValue& config, KvTextureManager* textureManager)
{
    if (!config.IsObject())
        return;
    // Both pointers refer to elements of the list, so they are cleared before it is emptied and
    // refilled; growth of the vector may move its elements too.
    m_currentTimePoint = nullptr;
    m_nextTimePoint = nullptr;
    m_particleTimePointList.clear();
    if (const base::JsonValue* points = base::JSONUtil::getValue(&config, {"timePoint"}); points && points->IsArray()) {
        for (const base::JsonValue& point : points->GetArray())
            addNewTimePoint(point);
    }
    m_effectCode = base::JSONUtil::getStr(config, {"code"});
    m_timeLimit = base::JSONUtil::getInt(config, {"timeLimit"});
    if (!textureManager)
        textureManager = &particleTextureManager();
    // The emitter must exist before the texture is requested: a texture that is already loaded is
    // applied within that call, and onTextureLoaded skips a missing emitter.
    m_particle = KvEmitterParticleSystem::create(&config);
    addChild(m_particle);
    const base::JsonValue* frame = base::JSONUtil::getValue(&config, {"particleTextureFrame"});
    if (frame && frame->IsString())
        setParticleTextureByFrameUrd(frame->GetString(), textureManager);
    else
        platform::logWarning("[KvParticleEffect] " + m_effectCode + ": no particleTextureFrame, white particles");
}

void KvParticleEffect::setParticleTextureByFrameUrd(std::string_view frameUrd, KvTextureManager* textureManager)
{
    KvTextureFrameUrd next{frameUrd};
    // Only the resource part decides whether a new texture is fetched. If just the frame name
    // differs, the held texture stays and the new frame is taken from it. The first call always
    // counts as a change.
    const bool changed = !m_hasResFrame || next.res() != m_resFrame.res();
    m_resFrame = next;
    m_hasResFrame = true;
    if (changed) {
        // The old texture is released while m_particleTexture still points to it, since both the
        // listener and the use count belong to that object.
        releaseTexture();
        if (!textureManager)
            textureManager = &particleTextureManager();
        const std::string res = m_resFrame.res().value_or("");
        if (!res.empty() && KvResName::isSafe(res)) {
            m_particleTexture = textureManager->createKvTexture(res, false, true);
            if (m_particleTexture)
                m_particleTexture->useTexture();
        } else if (!res.empty()) {
            platform::logWarning("[KvParticleEffect] " + m_effectCode + ": refused texture name");
        }
    }
    // An empty or refused name ends here, and the emitter keeps the texture it had.
    if (!m_particleTexture)
        return;
    if (m_particleTexture->textureLoaded())
        onTextureLoaded();
    else
        listenForTexture();
}

void KvParticleEffect::onTextureComplete(scene::Event&) { onTextureLoaded(); }

void KvParticleEffect::listenForTexture()
{
    // At most one listener is registered. If the frame name changes while the texture is still
    // loading, the pending listener serves the new name, because onTextureLoaded reads m_resFrame
    // only when it runs.
    if (m_listening || !m_particleTexture)
        return;
    m_particleTexture->addEventListener(scene::Event::COMPLETE, this, &KvParticleEffect::onTextureComplete);
    m_listening = true;
}

void KvParticleEffect::stopListening()
{
    if (m_listening && m_particleTexture)
        m_particleTexture->removeEventListener(scene::Event::COMPLETE, this, &KvParticleEffect::onTextureComplete);
    m_listening = false;
}

void KvParticleEffect::releaseTexture()
{
    // Listening stops first, because stopListening needs the pointer that is reset below.
    // disposeUse gives back the hold taken by useTexture.
    stopListening();
    if (m_particleTexture) {
        m_particleTexture->disposeUse();
        m_particleTexture.reset();
    }
}

void KvParticleEffect::onTextureLoaded()
{
    // An exception while cutting out the frame is logged and goes no further, so the listener is
    // still removed at the end.
    try {
        std::shared_ptr<scene::Texture> chosen;
        const auto& frameName = m_resFrame.frameName();
        if (m_particleTexture && frameName && !frameName->empty()) {
            // With a frame table the named frame is cut out, and a name it lacks leaves the
            // emitter's texture unchanged. Without a table the name is ignored and the whole
            // texture is used.
            if (m_particleTexture->frameTexture()) {
                if (std::shared_ptr<scene::Texture> sub = m_particleTexture->getFrameTextureByName(*frameName)) {
                    if (m_frameTexture)
                        m_frameTexture->dispose();
                    // The emitter draws every particle with its whole texture: copy the frame out.
                    m_frameTexture = std::make_shared<scene::RenderTexture>(
                        base::toInt32Clamped(sub->width()), base::toInt32Clamped(sub->height()), false, -1);
                    m_frameTexture->draw(std::make_shared<scene::Image>(sub), nullptr, 1.0, 0);
                    chosen = m_frameTexture;
                }
            } else {
                chosen = m_particleTexture->texture();
            }
        } else if (m_particleTexture) {
            chosen = m_particleTexture->texture();
        }
        if (chosen && m_particle)
            m_particle->setTexture(chosen);
    } catch (const std::exception& error) {
        platform::logWarning(std::string("[KvParticleEffect] particle texture: ") + error.what());
    }
    stopListening();
}

void KvParticleEffect::addNewTimePoint(const base::JsonValue& point) { m_particleTimePointList.emplace_back(&point); }

void KvParticleEffect::playEffect(std::int32_t loop, std::int32_t effectTime, scene::Juggler* atJuggler,
                                  bool completeAutoDispse)
{
    // effectTime is in milliseconds and the emitter takes seconds: 2500 becomes 2.5. Zero or less
    // gives 2147483647 seconds, which is in practice endless.
    KvEffect::playEffect(loop, effectTime, atJuggler, completeAutoDispse);
    if (m_particle)
        m_particle->start(effectTime > 0 ? effectTime / 1000.0 : 2147483647.0);
}

void KvParticleEffect::advanceTime(double time)
{
    // Holds a reference to this effect for the whole call, since the base step may complete and
    // dispose it. For the same reason m_particle is tested after that step. While the effect is
    // off the stage or has no visible area, the base step still runs but the particles stand
    // still.
    std::shared_ptr<scene::DisplayObject> keep = weak_from_this().lock();
    KvEffect::advanceTime(time);
    if (m_particle && hasVisibleArea() && stage())
        m_particle->advanceTime(time);
}

void KvParticleEffect::AdvTimeInv(std::int32_t timeMS, std::int32_t)
{
    // The first call has no current point and searches the list; later calls walk from the current
    // one. If no point has started yet, the search finds nothing and is repeated on the next call.
    if (m_currentTimePoint) {
        // One step per point at most in each direction: gaps and disorder settle instead of looping.
        const std::size_t bound = 2 * m_particleTimePointList.size() + 2;
        for (std::size_t guard = 0; guard < bound && advTimePoint(timeMS); ++guard) { }
    } else {
        setCurrentTimePointByTimeMS(timeMS);
    }
    // The tween gets the time since the current point began, not the time since the last call: at
    // 1200 ms with a point at 1000 ms it gets 200.
    if (m_tweening && m_tween && m_currentTimePoint)
        m_tween->advanceTime(base::toInt32(static_cast<double>(timeMS) - m_currentTimePoint->atTimeMS));
    // A time equal to the limit does not wrap yet. With a limit of 1000, loop 0 and a time of
    // 2300, the loop becomes 2 and the time 300. With a limit of 0, any positive time counts as
    // one loop and returns to 0. A negative m_loop never completes here.
    if (m_timeLimit < timeMS || (m_timeLimit == 0 && timeMS > 0)) {
        m_currentLoop =
            m_timeLimit == 0
                ? m_currentLoop + 1
                : base::toInt32(static_cast<double>(m_currentLoop) + static_cast<double>(timeMS) / m_timeLimit);
        m_currentTimeMS = m_timeLimit == 0 ? 0 : base::toInt32(std::fmod(static_cast<double>(timeMS), m_timeLimit));
        m_wrapped = true;
        if (m_loop >= 0 && m_currentLoop >= m_loop) {
            // Auto-dispose off only keeps the effect out of the juggler; its emitter still stops.
            completeEffect();
        }
    }
}

// Moves at most one point and returns whether it moved, so the caller repeats it until the time
// fits. A point at 1000 ms lasting 500 ms holds from 1000 to 1500 inclusive. After a wrap to an
// early time it walks backwards, applying each point it passes.
bool KvParticleEffect::advTimePoint(std::int32_t timeMS)
{
    if (!m_currentTimePoint)
        return false;
    const auto count = static_cast<std::int32_t>(m_particleTimePointList.size());
    std::int32_t index = m_currentTimePointIndex;
    if (timeMS < m_currentTimePoint->atTimeMS) {
        if (index < 1)
            return false;
        --index;
    } else if (timeMS > static_cast<double>(m_currentTimePoint->atTimeMS) + m_currentTimePoint->timeLimitMS) {
        // The last point stays current however far the time runs past its end.
        if (index >= count - 1)
            return false;
        // A gap before the next point keeps this one until the next point's start.
        if (timeMS < m_particleTimePointList[static_cast<std::size_t>(index + 1)].atTimeMS)
            return false;
        ++index;
    } else {
        return false;
    }
    m_currentTimePointIndex = index;
    setCurrentTimePoint(static_cast<std::size_t>(index));
    return true;
}

bool KvParticleEffect::setCurrentTimePointByTimeMS(std::int32_t timeMS)
{
    clearCurrentTimePoint();
    // Searching from the back finds the latest started point in a list ordered by time: with
    // points at 0, 500 and 1200, a time of 700 gives index 1.
    for (std::size_t i = m_particleTimePointList.size(); i-- > 0;) {
        if (m_particleTimePointList[i].atTimeMS <= timeMS) {
            m_currentTimePointIndex = static_cast<std::int32_t>(i);
            setCurrentTimePoint(i);
            return true;
        }
    }
    return false;
}

void KvParticleEffect::setCurrentTimePoint(std::size_t index)
{
    if (index >= m_particleTimePointList.size())
        return;
    m_currentTimePoint = &m_particleTimePointList[index];
    // The last point has no successor, so its parameters are applied and then held without a
    // tween.
    m_nextTimePoint = index + 1 < m_particleTimePointList.size() ? &m_particleTimePointList[index + 1] : nullptr;
    if (!m_particle)
        return;
    m_particle->setParticleByParams(m_currentTimePoint->params());
    m_particle->start();
    // The one tween is reset and reused: a point change allocates nothing once it exists.
    if (m_tween)
        m_tween->reset(nullptr, 0);
    m_tweening = false;
    if (!m_nextTimePoint)
        return;
    scene::TweenTarget target(m_particle);
    // The property table is filled on first need, and one colour channel name serves as the test
    // for the whole set.
    if (!scene::TweenProperties::has(target, "startColorA"))
        KvEmitterParticleSystem::registerTweenProperties();
    if (!m_tween)
        m_tween = std::make_shared<KvTween>(nullptr, 0);
    // The tween lasts as long as the current point, converted to seconds: 1500 ms becomes 1.5.
    m_tween->reset(target, m_currentTimePoint->timeLimitMS / 1000.0);
    m_tweening = true;
    for (const char* name : tweenPar) {
        // The starting value only decides whether a tween is needed. Equal values are skipped, as
        // setParticleByParams has already put them on the emitter.
        const double from = m_currentTimePoint->value(name);
        const double to = m_nextTimePoint->value(name);
        if (from != to)
            m_tween->animate(name, to);
    }
}

void KvParticleEffect::clearCurrentTimePoint()
{
    // The next point and the tween are left alone; AdvTimeInv does not run the tween while there
    // is no current point.
    m_currentTimePoint = nullptr;
    m_currentTimePointIndex = 0;
}

void KvParticleEffect::doBufferDisposeParticle()
{
    if (!m_particle)
        return;
    scene::DisplayObjectContainer* host = parent();
    // Without a juggler or a parent the particles have nowhere to finish: they go at once.
    if (!m_atJuggler || !host) {
        if (m_frameTexture)
            m_frameTexture->dispose();
        m_particle->dispose();
        return;
    }
    // From here the emitter lives apart from the effect, whose members dispose resets. The juggler
    // takes over advancing it, since this effect's advanceTime no longer will.
    std::shared_ptr<KvEmitterParticleSystem> emitter = m_particle;
    m_atJuggler->add(emitter);
    // The emitter's position was relative to this effect and must now be relative to the parent:
    // an effect at x 100 with its emitter at 10 gives 110.
    emitter->setX(emitter->x() + x());
    emitter->setY(emitter->y() + y());
    host->addChild(emitter);
    emitter->stop(false);
    std::shared_ptr<scene::RenderTexture> frame = m_frameTexture;
    // The callback holds shared references to the emitter and the copied frame, which keeps both
    // alive until the emitter's lifespan has passed. The frame is disposed after the emitter that
    // draws with it. It is null when the whole texture was used.
    m_atJuggler->delayCall(
        [emitter, frame]() {
            emitter->dispose();
            if (frame)
                frame->dispose();
        },
        emitter->lifespan());
}

void KvParticleEffect::dispose()
{
    if (isDisposed())
        return;
    // Detaching from the parent or the juggler can drop the last outside reference, so this one
    // keeps the object alive until the end of the method.
    std::shared_ptr<scene::DisplayObject> keep = weak_from_this().lock();
    releaseTexture();
    if (bufferDisposeParticle) {
        doBufferDisposeParticle();
    } else {
        if (m_frameTexture)
            m_frameTexture->dispose();
        if (m_particle)
            m_particle->dispose();
    }
    // After a buffered disposal the delayed callback still owns the frame and the emitter, so
    // these resets give up only this effect's share.
    m_frameTexture.reset();
    m_particle.reset();
    m_currentTimePoint = nullptr;
    m_nextTimePoint = nullptr;
    if (m_tween && !m_tween->isComplete())
        m_tween->dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
    m_tween.reset();
    m_tweening = false;
    // The base class is disposed last because the handover above still needs the parent, the
    // position and the juggler.
    KvEffect::dispose();
}

} // namespace kv::engine
