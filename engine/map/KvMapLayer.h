#pragma once

#include <cstdint>
#include <memory>

#include "base/JSONUtil.h"
#include "scene/display/Sprite.h"

namespace kv::scene {
class Quad;
class Tween;
} // namespace kv::scene

namespace kv::engine {

class KvCreature;
class KvMap;
class KvMapObject;

// One of a map's six layers: filled from its layer object of the map configuration, sized for the map's
// parallax formula, holding map objects (at their depth) and decoration, and showing a full-map colour mask
// that fades in and out. The mask fades are advanced by the map's per-frame call, not by a juggler.
class KvMapLayer : public scene::Sprite {
public:
    explicit KvMapLayer(KvMap* map)
        : m_parentMap(map)
    {
    }

    KvMap* parentMap() const { return m_parentMap; }
    std::int32_t layerWidth() const { return m_layerWidth; }
    std::int32_t layerHeight() const { return m_layerHeight; }
    void setLayerSize(std::int32_t width, std::int32_t height);
    // Nothing for null or once the layer has no map.
    void parseLayer(const base::JsonValue* layerConfig);
    bool enableScroll() const { return m_enableScroll; }
    void setEnableScroll(bool value) { m_enableScroll = value; }

    void showLayerMask(std::uint32_t color, double a, std::int32_t atTimeMS = 0);
    void clearLayerMask(std::int32_t atTimeMS = 0);
    // Makes the mask's quad and fade (with what the fade animates) and the layer's room for the quad.
    void prepareLayerMask();
    const std::shared_ptr<scene::Quad>& layerMask() const { return m_layerMask; }
    const std::shared_ptr<scene::Tween>& layerMaskTween() const { return m_layerMaskTween; }

    void addMapDisplay(const std::shared_ptr<scene::DisplayObject>& mapDisplay);
    void removeMapDisplay(const scene::DisplayObject* mapDisplay, bool dispose = true);
    void addGameRole(KvMapObject& role);
    void removeGameRole(KvCreature& role, bool dispose = false);

    void advanceTime(double time) { advanceLayerMask(time); }
    // Removes and disposes every child when asked; then forgets the map.
    void destroy(bool disposeAll = true);

private:
    void onLayerMaskClearCompleted();
    void advanceLayerMask(double time);

    std::int32_t m_layerWidth = 0;
    std::int32_t m_layerHeight = 0;
    bool m_enableScroll = false;
    KvMap* m_parentMap;
    // The fade being run, if any, and the mask's fade and quad kept between masks so that a mask shown again
    // makes neither.
    std::shared_ptr<scene::Tween> fadeFor(double seconds);
    std::shared_ptr<scene::Quad> m_layerMask;
    std::shared_ptr<scene::Tween> m_layerMaskTween;
    std::shared_ptr<scene::Tween> m_keptFade;
    std::shared_ptr<scene::Quad> m_keptMask;
    bool m_advancingMask = false;
};

} // namespace kv::engine
