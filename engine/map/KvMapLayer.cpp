/*
 * Fills a layer with the displays its map builds from configuration entries, lets roles insert
 * themselves at their depth, and fades one colour mask over the whole map. A single small quad is
 * scaled to the map and passes between m_layerMask while shown and m_keptMask while idle; one fade
 * is likewise pointed at the quad again for later masks. Fades move only when advanceTime is
 * called. After destroy the layer has no map, and parsing does nothing.
 */
#include "engine/map/KvMapLayer.h"

#include "base/LooseJson.h"
#include "base/Numbers.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMap.h"
#include "scene/animation/Tween.h"
#include "scene/display/Quad.h"

namespace kv::engine {

void KvMapLayer::setLayerSize(std::int32_t width, std::int32_t height)
{
    m_layerWidth = width;
    m_layerHeight = height;
}

void KvMapLayer::parseLayer(const base::JsonValue* layerConfig)
{
    if (!layerConfig || !layerConfig->IsObject() || !m_parentMap)
        return;
    // Scroll and size are taken before the content check, so a layer without a content array still
    // has them.
    setEnableScroll(base::loose::boolAt(*layerConfig, "scroll"));
    setLayerSize(base::loose::intAt(*layerConfig, "layerWidth"), base::loose::intAt(*layerConfig, "layerHeight"));
    const auto content = layerConfig->FindMember("layerContent");
    if (content == layerConfig->MemberEnd() || !content->value.IsArray())
        return;
    for (const base::JsonValue& entry : content->value.GetArray()) {
        // The map may be gone if a subclass hook tore it down.
        if (!m_parentMap)
            return;
        if (std::shared_ptr<scene::DisplayObject> display = m_parentMap->parseMapDisplay(entry))
            addMapDisplay(display);
    }
}

void KvMapLayer::showLayerMask(std::uint32_t color, double a, std::int32_t atTimeMS)
{
    // A mask already on show keeps its current alpha, so a new fade continues from there; a new or
    // reused quad starts from 0.
    if (!m_layerMask) {
        if (m_keptMask) {
            m_layerMask = std::move(m_keptMask);
            m_layerMask->setColor(color);
        } else {
            m_layerMask = std::make_shared<scene::Quad>(10, 10, color, true);
        }
        m_layerMask->setAlpha(0);
    }
    // The quad is 10 by 10: for a map 1200 wide the scale is 120, and 10 * 120 spans it. Without a
    // map the scale is 0 and nothing shows.
    m_layerMask->setScaleX(m_parentMap ? m_parentMap->mapWidth() / 10.0 : 0);
    m_layerMask->setScaleY(m_parentMap ? m_parentMap->mapHeight() / 10.0 : 0);
    addChild(m_layerMask);
    if (atTimeMS < 1) {
        m_layerMask->setAlpha(a);
        m_layerMask->setColor(color);
        return;
    }
    // The callers count in milliseconds and the tween in seconds: 1500 becomes 1.5.
    std::shared_ptr<scene::Tween> tween = fadeFor(atTimeMS / 1000.0);
    tween->fadeTo(a);
    // One packed number, not per channel: intermediate frames show the interpolated value's colour.
    if (m_layerMask->color() != color)
        tween->animate("color", color);
    m_layerMaskTween = std::move(tween);
}

void KvMapLayer::clearLayerMask(std::int32_t atTimeMS)
{
    if (!m_layerMask)
        return;
    if (atTimeMS < 1) {
        onLayerMaskClearCompleted();
        return;
    }
    std::shared_ptr<scene::Tween> tween = fadeFor(atTimeMS / 1000.0);
    tween->fadeTo(0);
    // The layer itself advances its fade, so the fade never outlives it.
    tween->setOnComplete([this] { onLayerMaskClearCompleted(); });
    m_layerMaskTween = std::move(tween);
}

void KvMapLayer::prepareLayerMask()
{
    if (m_layerMask || m_keptMask)
        return;
    m_keptMask = std::make_shared<scene::Quad>(10, 10, 0, true);
    if (!m_keptFade)
        m_keptFade = std::make_shared<scene::Tween>(m_keptMask, 1.0, "linear");
    m_keptFade->fadeTo(0);
    m_keptFade->animate("color", 0);
    m_keptFade->reset(nullptr, 0, "linear");
    addChild(m_keptMask);
    removeChild(m_keptMask.get(), false);
}

std::shared_ptr<scene::Tween> KvMapLayer::fadeFor(double seconds)
{
    // A fade starting from inside the kept fade's own advance gets one of its own.
    if (!m_keptFade || m_advancingMask) {
        auto fresh = std::make_shared<scene::Tween>(m_layerMask, seconds, "linear");
        // The first fade made becomes the kept one, unless prepareLayerMask has already supplied
        // it.
        if (!m_keptFade)
            m_keptFade = fresh;
        return fresh;
    }
    m_keptFade->reset(m_layerMask, seconds, "linear");
    return m_keptFade;
}

void KvMapLayer::onLayerMaskClearCompleted()
{
    if (m_layerMask) {
        // Removed without disposing, because the next showLayerMask takes this quad back.
        removeChild(m_layerMask.get(), false);
        m_keptMask = std::move(m_layerMask);
        m_layerMask.reset();
    }
    m_layerMaskTween.reset();
}

void KvMapLayer::advanceLayerMask(double time)
{
    if (!m_layerMaskTween)
        return;
    // The completion callback can clear m_layerMaskTween during the advance; this reference keeps
    // the fade alive until the call returns.
    const std::shared_ptr<scene::Tween> fade = m_layerMaskTween;
    m_advancingMask = true;
    fade->advanceTime(time);
    m_advancingMask = false;
    // Tests the member again, not the local fade: by now it may be empty or hold a newer fade that
    // must go on running.
    if (m_layerMaskTween && m_layerMaskTween->isComplete())
        m_layerMaskTween.reset();
}

void KvMapLayer::addMapDisplay(const std::shared_ptr<scene::DisplayObject>& mapDisplay)
{
    if (mapDisplay)
        addChild(mapDisplay);
}

void KvMapLayer::removeMapDisplay(const scene::DisplayObject* mapDisplay, bool dispose)
{
    if (mapDisplay && mapDisplay->parent() == this)
        removeChild(mapDisplay, dispose);
}

void KvMapLayer::addGameRole(KvMapObject& role) { role.addToLayer(*this); }

void KvMapLayer::removeGameRole(KvCreature& role, bool dispose)
{
    // The layer may be the role's last owner, so this reference keeps it valid for the destroy
    // call below.
    const std::shared_ptr<scene::DisplayObject> keepAlive = role.shared_from_this();
    if (role.parent() == this)
        removeChild(&role, false);
    if (dispose)
        role.destroy();
}

void KvMapLayer::destroy(bool disposeAll)
{
    if (disposeAll)
        removeChildren(0, -1, true);
    m_layerMaskTween.reset();
    m_layerMask.reset();
    m_keptFade.reset();
    // An idle mask is not a child of the layer, so removeChildren does not reach it and it is
    // disposed here.
    if (m_keptMask)
        m_keptMask->dispose();
    m_keptMask.reset();
    m_parentMap = nullptr;
}

} // namespace kv::engine
