/*
 * Builds an effect from configuration as a stack of image layers and plays them on one clock.
 * playEffect resets the clock and joins a juggler, whose advanceTime calls turn seconds into whole
 * milliseconds, and AdvTimeInv passes the time to the layers and counts finished passes. The last
 * pass ends in completeEffect, which hands the effect back for reuse, disposes it or just takes it
 * off the juggler. A recyclable effect keeps its built pose and time limit, and restartForReuse
 * returns to them.
 */
#include "engine/effect/KvEffect.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/RunScope.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvResName.h"
#include "engine/effect/EffectStore.h"
#include "engine/effect/IKvEffectMover.h"
#include "engine/effect/KvEffectImageBase.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene_events/Event.h"

namespace kv::engine {

KvEffect::KvEffect(std::int32_t dir)
    : m_dir(dir)
{
}

KvEffect::~KvEffect() = default;

std::shared_ptr<KvEffect> KvEffect::create(const base::JsonValue* config, std::int32_t dir,
                                           KvTextureManager* textureManager)
{
    return make<KvEffect>(config, dir, textureManager);
}

KvTextureManager& KvEffect::effectKvTextureManager()
{
    // Made on first use. clearAll leaves the slot empty, so a later call makes a new manager and
    // registers the end steps again.
    auto& manager = KvEng::instance().effects().effectTextures();
    if (!manager) {
        manager = std::make_unique<KvTextureManager>(255);
        base::RunScope::atEnd("KvTexture", &KvTexture::clearAll);
        base::RunScope::atEnd("KvEffect", &KvEffect::clearAll);
    }
    return *manager;
}

void KvEffect::clearAll()
{
    // Effects kept for reuse hold layer textures of the manager that goes now.
    KvEng* engine = KvEng::current();
    if (!engine)
        return;
    engine->effects().dropRecycledEffects();
    std::unique_ptr<KvTextureManager> manager = std::move(engine->effects().effectTextures());
    manager.reset();
}

// Call it once the effect is fully built, since the pose and time limit of this moment are what
// restartForReuse restores. Null turns recycling off.
void KvEffect::setRecyclable(const void* builtFrom)
{
    m_builtFrom = builtFrom;
    m_recyclable = builtFrom != nullptr;
    keepBuiltState();
}

void KvEffect::keepBuiltState()
{
    m_builtPose = DisplayPose::of(*this);
    m_builtTimeLimit = m_timeLimit;
}

bool KvEffect::heldOnlyByScene() const
{
    const std::shared_ptr<const scene::DisplayObject> self = weak_from_this().lock();
    if (!self)
        return false;
    // Counts the references that are accounted for: the local one, the parent's and the juggler's.
    // An effect with both is at 3, so one more holder makes 4 and the answer false.
    const long known = 1 + (parent() ? 1 : 0) + (m_atJuggler && m_atJuggler->contains(this) ? 1 : 0);
    return self.use_count() <= known;
}

// Takes the effect out of play but leaves its layers and textures alone, so it can be played
// again. The caller must hold a reference, as the parent's may be the last other one.
void KvEffect::detachFromScene()
{
    m_atJuggler = nullptr;
    dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
    if (parent())
        removeFromParent(false);
    clearEffectMover();
    m_atObject.reset();
}

void KvEffect::restartForReuse(std::int32_t dir)
{
    m_currentTimeMS = 0;
    m_currentLoop = 0;
    m_loop = 1;
    m_showAtTime = 0;
    m_fraction = 0;
    m_wrapped = false;
    m_completeAutoDispose = true;
    m_timeLimit = m_builtTimeLimit;
    m_builtPose.applyTo(*this);
    for (const auto& layer : m_effectImages)
        layer->restartForReuse();
    // Comes after the pose, because setDir sets scaleX and restoring the pose later would undo the
    // mirroring.
    setDir(dir);
}

void KvEffect::warmUp()
{
    // The restart below needs the pose that setRecyclable kept.
    if (!m_recyclable)
        return;
    constexpr std::int32_t step = 16;
    for (const auto& layer : m_effectImages) {
        // Each layer runs through a whole pass, and the last step is clamped so the end itself is
        // reached: a limit of 40 gives 0, 16, 32 and 40. A limit of 0 gives a single step.
        for (std::int32_t t = 0;; t += step) {
            layer->effectTimeInv(std::min(t, m_timeLimit), step);
            if (t >= m_timeLimit)
                break;
        }
    }
    restartForReuse(m_dir);
    JugglerManager::prepareToRun(*this);
}

void KvEffect::init(const base::JsonValue* config, std::int32_t dir, KvTextureManager* textureManager)
{
    m_completeAutoDispose = true;
    if (config && base::JSONUtil::toBoolean(*config))
        createByConfigObj(*config, textureManager);
    setDir(dir);
    setTouchable(false);
}

void KvEffect::setDir(std::int32_t value)
{
    m_dir = value;
    // Directions up to 5 face as drawn and 6 upwards are mirrored. The scale is set outright, so
    // an earlier scaleX is lost.
    setScaleX(value < 6 ? 1 : -1);
}

void KvEffect::createByConfigObj(const base::JsonValue& config, KvTextureManager* textureManager)
{
    // Only the first configuration builds layers; later calls change nothing.
    if (m_effectCreated)
        return;
    if (!textureManager)
        textureManager = &effectKvTextureManager();
    // NaN stands for a missing pivot, so a configured 0 is still applied and an absent one leaves
    // the pivot as it was.
    const double pivotX = base::JSONUtil::getNumber(config, {"pivotX"}, std::nan(""));
    if (!std::isnan(pivotX))
        setPivotX(pivotX);
    const double pivotY = base::JSONUtil::getNumber(config, {"pivotY"}, std::nan(""));
    if (!std::isnan(pivotY))
        setPivotY(pivotY);
    m_effectCode = base::JSONUtil::getStr(config, {"effectCode"});
    if (const base::JsonValue* images = base::JSONUtil::getValue(&config, {"effectImages"});
        images && images->IsArray()) {
        for (const base::JsonValue& entry : images->GetArray()) {
            // A layer must name its texture: a missing name is never fetched as the text of nothing.
            const base::JsonValue* res = entry.IsObject() ? base::JSONUtil::getValue(&entry, {"textureRes"}) : nullptr;
            const std::string name = res ? base::JSONUtil::toText(*res) : std::string();
            if (!res || !res->IsString() || name.empty()) {
                platform::logWarning("[KvEffect] " + m_effectCode + ": a layer without textureRes is skipped");
                continue;
            }
            std::optional<std::string> safe = KvResName::checked(name, "effect texture");
            if (!safe)
                continue;
            auto layer = std::make_shared<KvEffectImageBase>(textureManager->createKvTexture(*safe, false, true));
            // The tracks must exist before the layer is added, because addEffectImage reads them
            // to extend the time limit.
            layer->buildEffectControls(entry);
            addEffectImage(layer, true);
        }
    }
    m_effectCreated = true;
}

void KvEffect::addEffectImage(const std::shared_ptr<KvEffectImageBase>& layer, bool refresh)
{
    if (!layer)
        return;
    m_effectImages.push_back(layer);
    addChild(layer);
    // A pass lasts until its latest layer ends: timeMS 200 and timeLimit 800 raise a limit of 600
    // to 1000. The sum is made in double so it cannot overflow.
    if (refresh && layer->hasTracks())
        m_timeLimit =
            base::toInt32(std::max<double>(m_timeLimit, static_cast<double>(layer->timeMS()) + layer->timeLimit()));
}

void KvEffect::removeEffectImage(const std::shared_ptr<KvEffectImageBase>& layer, bool refresh, bool dispose)
{
    auto it = std::find(m_effectImages.begin(), m_effectImages.end(), layer);
    if (it == m_effectImages.end())
        return;
    m_effectImages.erase(it);
    removeChild(layer.get());
    if (dispose)
        layer->dispose();
    if (refresh)
        refreshTimeLimit();
}

void KvEffect::refreshTimeLimit()
{
    for (const auto& layer : m_effectImages) {
        if (layer->hasTracks())
            m_timeLimit =
                base::toInt32(std::max<double>(m_timeLimit, static_cast<double>(layer->timeMS()) + layer->timeLimit()));
    }
}

void KvEffect::setEffectImageLayer(const std::shared_ptr<KvEffectImageBase>& layer, std::uint32_t layerIndex)
{
    if (layerIndex >= m_effectImages.size())
        return;
    auto it = std::find(m_effectImages.begin(), m_effectImages.end(), layer);
    if (it == m_effectImages.end())
        return;
    const auto cur = static_cast<std::size_t>(it - m_effectImages.begin());
    if (cur == layerIndex)
        return;
    std::swap(m_effectImages[cur], m_effectImages[layerIndex]);
    setChildIndex(layer.get(), static_cast<std::int32_t>(layerIndex));
}

void KvEffect::setEffectMover(std::shared_ptr<IKvEffectMover> mover)
{
    if (!mover)
        return;
    m_mover = std::move(mover);
    m_mover->onAddToEffect(this);
}

void KvEffect::clearEffectMover()
{
    // The member is emptied before the call, so a mover that reaches back into this effect finds
    // none and is not destroyed twice.
    if (std::shared_ptr<IKvEffectMover> mover = std::move(m_mover))
        mover->destory();
}

// A negative loop plays without end, while 0 and 1 both stop after the first pass. A positive
// effectTime stretches or squeezes one pass to that many milliseconds. The effect must already be
// owned by a shared_ptr, as the juggler is given one.
void KvEffect::playEffect(std::int32_t loop, std::int32_t effectTime, scene::Juggler* atJuggler,
                          bool completeAutoDispse)
{
    m_loop = loop;
    m_currentLoop = 0;
    m_currentTimeMS = 0;
    m_fraction = 0;
    m_showAtTime = effectTime;
    m_completeAutoDispose = completeAutoDispse;
    if (!atJuggler)
        atJuggler = JugglerManager::effectJuggler();
    // A replayed effect leaves the juggler it was in, so two jugglers never advance it.
    if (m_atJuggler && m_atJuggler != atJuggler)
        dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
    m_atJuggler = atJuggler;
    if (atJuggler)
        atJuggler->add(std::dynamic_pointer_cast<scene::IAnimatable>(shared_from_this()));
    else
        platform::logWarning("[KvEffect] " + m_effectCode + ": no effect juggler, the effect does not run");
    // Puts the layers at their first moment now instead of at the next frame. Time 0 cannot
    // complete a pass.
    AdvTimeInv(0, 1);
}

std::int32_t KvEffect::takeStep(double time)
{
    if (!std::isfinite(time))
        return 0;
    // The part below a millisecond is carried over so the clock does not drift: two frames of
    // 0.0625 s give 62 and then 63. A time that is not finite gives 0 and leaves the carry
    // untouched.
    m_fraction += time * 1000.0;
    const double step = std::trunc(m_fraction);
    m_fraction -= step;
    return base::toInt32(step);
}

void KvEffect::advanceTime(double time)
{
    const std::int32_t step = takeStep(time);
    const std::int32_t real = base::toInt32(static_cast<double>(m_currentTimeMS) + step);
    m_currentTimeMS = real;
    std::int32_t t = real;
    // Multiplied first: whole milliseconds stay exact (2002 of 2000 over 1000 is 1001, not 1000.999...).
    if (m_showAtTime > 0)
        t = base::toInt32(static_cast<double>(real) * m_timeLimit / m_showAtTime);
    m_wrapped = false;
    AdvTimeInv(t, step);
    // The clock counts real time: a stretched pass carries its remainder in real milliseconds.
    if (m_wrapped && m_showAtTime > 0)
        m_currentTimeMS = base::toInt32(std::fmod(static_cast<double>(real), m_showAtTime));
    // Arrival may dispose this effect, which lets go of the mover while it is still stepping.
    if (const std::shared_ptr<IKvEffectMover> mover = m_mover)
        mover->advanTime(step);
}

void KvEffect::AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    const std::int32_t layerTime = std::min(timeMS, m_timeLimit);
    // The size is read anew on each turn, so a list that changes during a layer's update leaves no
    // stale iterator.
    for (std::size_t i = 0; i < m_effectImages.size(); ++i)
        m_effectImages[i]->effectTimeInv(layerTime, timeInv);
    if (m_timeLimit == 0) {
        // Nothing to wrap: each positive step is one pass.
        if (timeMS > 0) {
            m_currentTimeMS = 0;
            m_wrapped = true;
            ++m_currentLoop;
            if (m_loop >= 0 && m_currentLoop >= m_loop)
                completeEffect();
        }
        return;
    }
    // A time equal to the limit is not yet a wrap, so the end is shown first. With a limit of
    // 1000, a time of 2500 adds 2 passes and leaves 500.
    if (m_timeLimit < timeMS) {
        m_currentLoop = base::toInt32(static_cast<double>(m_currentLoop) + static_cast<double>(timeMS) / m_timeLimit);
        m_currentTimeMS = base::toInt32(std::fmod(static_cast<double>(timeMS), m_timeLimit));
        m_wrapped = true;
        if (m_loop >= 0 && m_currentLoop >= m_loop)
            completeEffect();
    }
}

void KvEffect::completeEffect()
{
    if (m_completeAutoDispose) {
        // When the manager does not take the effect back, it is disposed like any other.
        if (m_recyclable && KvEffectManager::takeBack(*this))
            return;
        dispose();
        return;
    }
    // Without auto dispose the effect stops advancing but stays with its parent, showing its last
    // state.
    m_atJuggler = nullptr;
    dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
}

void KvEffect::dispose()
{
    if (m_disposed)
        return;
    // Set before anything else, so a dispose called again from the event or the removal below
    // returns at once.
    m_disposed = true;
    // The parent's list may hold the last reference.
    std::shared_ptr<scene::DisplayObject> keep = weak_from_this().lock();
    m_atJuggler = nullptr;
    dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
    if (parent())
        removeFromParent(false);
    for (const auto& layer : m_effectImages) {
        removeChild(layer.get());
        layer->dispose();
    }
    m_effectImages.clear();
    clearEffectMover();
    m_atObject.reset();
    scene::Sprite::dispose();
}

} // namespace kv::engine
