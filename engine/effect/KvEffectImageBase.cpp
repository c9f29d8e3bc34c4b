/*
 * Steps one effect layer through effect time: its tracks come from a configuration entry and
 * together set the window in which the layer shows. The layer's own clock and a caller that
 * supplies the time both end in effectTimeInv, which runs the tracks inside the window and hides
 * the layer outside it. The first such step stores the layer's pose and frame, and restartForReuse
 * puts them back so that the layer can play again. Tracks have to be built before stepping, since
 * a layer without any stays hidden.
 */
#include "engine/effect/KvEffectImageBase.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "engine/effect/effectControl/KvEffectControls.h"
#include "scene/textures/Texture.h"

namespace kv::engine {

KvEffectImageBase::KvEffectImageBase(std::shared_ptr<KvTexture> texture)
    : KvDisplay(std::move(texture))
{
}

void KvEffectImageBase::buildEffectControls(const base::JsonValue& entry)
{
    // Starting from the largest value lets the first track's start win the min below. Tracks
    // starting at 100 and 50 with lengths 300 and 200 give a start of 50 and a limit of 300, so a
    // window of 50 to 350.
    m_timeMS = NO_WINDOW;
    if (const base::JsonValue* blend = base::JSONUtil::getValue(&entry, {"blendMode"})) {
        if (base::JSONUtil::toBoolean(*blend))
            setBlendMode(base::JSONUtil::toText(*blend));
    }
    struct Kind {
        const char* key;
        std::shared_ptr<KvEffectControlBase> (*make)(KvEffectImageBase*);
    };
    const Kind kinds[] = {
        {"transTimePoint",
         [](KvEffectImageBase* l) -> std::shared_ptr<KvEffectControlBase> {
             return std::make_shared<KvEffectControlTransform>(l);
         }},
        {"frameTimePoint",
         [](KvEffectImageBase* l) -> std::shared_ptr<KvEffectControlBase> {
             return std::make_shared<KvEffectControlFrame>(l);
         }},
        {"uvTimePoint",
         [](KvEffectImageBase* l) -> std::shared_ptr<KvEffectControlBase> {
             return std::make_shared<KvEffectControlUV>(l);
         }},
    };
    for (const Kind& kind : kinds) {
        const base::JsonValue* points = base::JSONUtil::getValue(&entry, {kind.key});
        if (!points || !points->IsArray() || points->Empty())
            continue;
        std::shared_ptr<KvEffectControlBase> control = kind.make(this);
        addEffectControl(control);
        for (const base::JsonValue& point : points->GetArray()) {
            auto par = std::make_shared<KvEffectTimePointPar>();
            par->copyFromConfigObj(&point);
            control->addTimePoint(base::JSONUtil::getInt(point, {"timeMS"}), std::move(par),
                                  base::JSONUtil::getInt(point, {"timeLimit"}));
        }
        m_timeLimit = base::toInt32(std::max<double>(m_timeLimit, control->controlTimeLimit()));
        m_timeMS = base::toInt32(std::min<double>(m_timeMS, control->controlStartTime()));
    }
}

void KvEffectImageBase::addEffectControl(std::shared_ptr<IKvEffectControl> control)
{
    if (control)
        m_effectControls.push_back(std::move(control));
}

void KvEffectImageBase::advanceTime(double time)
{
    // Whole milliseconds per step, with the fractions carried so the sum keeps up with real time.
    m_fraction += time * 1000.0;
    // A step of 16.7 ms moves the clock by 16 and carries 0.7; the next one makes 17.4, moves it
    // by 17 and carries 0.4.
    const double step = std::trunc(m_fraction);
    m_fraction -= step;
    m_currentTimeMS = base::toInt32(static_cast<double>(m_currentTimeMS) + step);
    effectTimeInv(m_currentTimeMS, base::toInt32(step));
}

void KvEffectImageBase::effectTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    if (!m_posed) {
        m_posed = true;
        m_pose = DisplayPose::of(*this);
        m_poseFrame = currentFrame();
    }
    m_currentTimeMS = timeMS;
    // Added as doubles, because NO_WINDOW plus a length would overflow 32 bits.
    const double end = static_cast<double>(m_timeMS) + m_timeLimit;
    if (!hasTracks() || timeMS < m_timeMS || timeMS > end) {
        // The first step outside sets the tracks to an edge: 0 before the window, its end after
        // it. With a window of 50 to 350, a step to 360 runs them at 350, so they reach their
        // final state. Further steps outside just keep the layer hidden.
        if (!m_outsideTime) {
            const std::int32_t boundary = timeMS < m_timeMS ? 0 : base::toInt32(end);
            // A track may dispose the effect, which empties the list: each track is held while it runs.
            for (std::size_t i = 0; i < m_effectControls.size(); ++i) {
                const std::shared_ptr<IKvEffectControl> control = m_effectControls[i];
                control->effectTimeInv(boundary, 0);
            }
        }
        setVisible(false);
        m_outsideTime = true;
        return;
    }
    m_outsideTime = false;
    setVisible(true);
    for (std::size_t i = 0; i < m_effectControls.size(); ++i) {
        if (m_effectControls[i]->enabled())
            m_effectControls[i]->effectTimeInv(timeMS, timeInv);
    }
}

void KvEffectImageBase::restartForReuse()
{
    m_currentTimeMS = 0;
    m_outsideTime = false;
    m_fraction = 0;
    for (const auto& control : m_effectControls)
        control->rewind();
    // Without a first step there is no stored pose, and applying the empty one would misplace the
    // layer.
    if (!m_posed)
        return;
    m_pose.applyTo(*this);
    if (currentFrame() != m_poseFrame)
        setFrame(m_poseFrame);
}

void KvEffectImageBase::setTexture(std::shared_ptr<scene::Texture> value)
{
    KvDisplay::setTexture(std::move(value));
    updateShowSize();
    // A whole texture (no atlas frame) would keep the placeholder's size; a texture-window track sizes the quad
    // itself.
    const std::shared_ptr<scene::Texture>& shown = texture();
    if (!shown || shown->frame() || showWidth() != 0 || showHeight() != 0)
        return;
    for (const auto& control : m_effectControls) {
        if (dynamic_cast<const KvEffectControlUV*>(control.get()))
            return;
    }
    readjustSize();
}

// Emptying the list also ends a loop of effectTimeInv that is still running when a track disposes
// the effect, because those loops read the size on each turn.
void KvEffectImageBase::dispose()
{
    for (auto& control : m_effectControls)
        control->dispose();
    m_effectControls.clear();
    KvDisplay::dispose();
}

} // namespace kv::engine
