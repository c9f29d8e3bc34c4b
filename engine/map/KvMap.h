#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/JSONUtil.h"
#include "platform/SpareNodes.h"
#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {
class Juggler;
class Tween;
} // namespace kv::scene

namespace kv::engine {

class KvCreature;
class KvMapDisplay;
class KvMapLayer;
class KvTextureManager;

// The engine's map scene: a fixed background image and six layers (three background, the creatures' role
// layer, two foreground) filled from "mapConfig/<code>.inf", a table of creatures by id, and a camera over its
// own content: a viewport of map coordinates shown on the whole design-size scene through the map's scale and
// pivot, parallax for scrolling layers, a tweened move to a point of interest and back, a shake and a scene
// mask. Its owner adds it to a juggler; the camera tween and the mask fades are advanced by the map itself.
//
// Create with create() (or make_shared, then init()) so a subclass's parseMapConfig runs at the end of creation.
class KvMap : public scene::Sprite, public scene::IAnimatable {
public:
    // Children the effect layers (the third background, the first foreground) hold without growing.
    static constexpr std::size_t EFFECTS_HELD = 32;

    explicit KvMap(std::string mCode, std::unique_ptr<KvTextureManager> textureManager = nullptr);
    ~KvMap() override;
    static std::shared_ptr<KvMap> create(std::string mCode);
    // Builds the layers, reads the configuration (a code outside [A-Za-z0-9_-] is refused with a log line and
    // the map stays empty), then runs parseMapConfig.
    void init();

    std::int32_t mapWidth() const { return m_mapWidth; }
    std::int32_t mapHeight() const { return m_mapHeight; }
    const std::string& mapCode() const { return m_mapCode; }
    const std::optional<std::string>& mapName() const { return m_mapName; }
    const std::shared_ptr<KvMapLayer>& bgLayer() const { return m_bgLayer3; }
    const std::shared_ptr<KvMapLayer>& roleLayer() const { return m_roleLayer; }
    const std::shared_ptr<KvMapLayer>& fgLayer() const { return m_fgLayer1; }
    const std::shared_ptr<KvMapLayer>& effectConDown() const { return m_bgLayer3; }
    const std::shared_ptr<KvMapLayer>& effectConUp() const { return m_fgLayer1; }
    // bg1, bg2, bg3, role, fg1, fg2 (null after destroy).
    std::vector<std::shared_ptr<KvMapLayer>> layers() const;
    const std::shared_ptr<KvMapDisplay>& bgDisplay() const { return m_bgDisplay; }
    scene::Juggler* atJuggler() const { return m_atJuggler; }
    const std::unordered_map<std::string, std::shared_ptr<KvCreature>>& allObjectMap() const { return m_allObjectMap; }
    KvTextureManager* mapTextureManager() const { return m_mapTextureManager.get(); }
    const base::JsonValue* mapConfig() const;

    virtual void parseMapConfig();
    virtual std::shared_ptr<scene::DisplayObject> parseMapDisplay(const base::JsonValue& configObj);

    void addToJuggler(scene::Juggler* ju);
    KvCreature* getObjectById(std::string_view objId) const;
    void addGamePlayer(KvCreature& role);
    void removeGamePlayer(KvCreature& role, bool dispose = false);
    // Room for `more` objects beside those on the map, made now: objects that join later (a battle's waves)
    // and those that take the place of one that left are filed without allocating.
    void reserveObjects(std::size_t more);

    void refreshMapViewPort(std::shared_ptr<scene::Rectangle> rect = nullptr);
    void setMapViewPort(double portCenterX, double portCenterY, double scaleWidth = 0, double scaleHeight = 0);
    void tweenMapViewPort(std::int32_t timeMS, std::int32_t targetX, std::int32_t targetY, double viewScale,
                          std::string_view trans = "linear");
    // Before any view was applied this applies the resting view at once.
    void resetMapViewPortBack(std::int32_t timeMS, std::string_view trans = "linear");
    const scene::Rectangle& viewPortRect() const { return *m_viewPortRect; }
    const scene::Rectangle* currentViewPortRect() const { return m_currentViewPortRect.get(); }
    bool specialView() const { return m_specialView; }
    bool viewPortTweening() const { return m_viewPortTween != nullptr; }

    void mapSceneMask(std::uint32_t color, double a, std::int32_t atTime = 0);
    void clearSceneMask(std::int32_t atTime = 0);
    // Makes the scene mask's quad and fade before the map's frames, so that a first mask makes neither.
    void prepareSceneMask();
    void mapShake(std::int32_t shakeTimeMS, std::uint32_t shakeX = 0, std::uint32_t shakeY = 0);
    std::int32_t shakeTimeMS() const { return m_shakeTimeMS; }
    std::uint32_t shakeRangeX() const { return m_shakeRangeX; }
    std::uint32_t shakeRangeY() const { return m_shakeRangeY; }

    void advanceTime(double time) override;
    // Idempotent.
    virtual void destroy(bool disposeAll = true);

    // True when obj1 belongs in front of obj2: a larger root y, or an equal one and a larger y; false when either
    // is missing or not a map object.
    static bool compareDepth(const scene::DisplayObject* obj1, const scene::DisplayObject* obj2);
    // The parallax offset of a layer; 0 where the formula has no finite value (a map as wide as the scene).
    static double parallaxOffset(double pivot, double mapSize, double sceneSize, double layerSize);

    // [A-Za-z0-9_-]+.
    static bool isSafeMapCode(std::string_view code);

protected:
    // The design scene the viewport is shown on: the engine's, unless a subclass shows the map elsewhere.
    virtual double sceneWidth() const;
    virtual double sceneHeight() const;

private:
    void forgetLayers();
    void advanceMapShake(std::int32_t timeMS);
    void advanceViewPort(std::int32_t timeMS);
    void onViewPortCompleted();
    std::shared_ptr<scene::Tween> makeViewPortTween(std::int32_t timeMS, std::string_view trans,
                                                    const scene::Rectangle& to);

    std::int32_t m_mapWidth = 0;
    std::int32_t m_mapHeight = 0;
    bool m_enableScrollX = false;
    bool m_enableScrollY = false;
    std::int32_t m_shakeTimeMS = 0;
    std::uint32_t m_shakeRangeX = 0;
    std::uint32_t m_shakeRangeY = 0;
    bool m_specialView = false;
    std::shared_ptr<rapidjson::Document> m_mapConfig;
    using ObjectMap = std::unordered_map<std::string, std::shared_ptr<KvCreature>>;
    ObjectMap m_allObjectMap;
    // Records of the map's objects not in use: those of objects that left, and those reserved.
    platform::SpareNodes<ObjectMap> m_spareObjects;
    std::shared_ptr<KvMapDisplay> m_bgDisplay;
    std::shared_ptr<KvMapLayer> m_bgLayer1;
    std::shared_ptr<KvMapLayer> m_bgLayer2;
    std::shared_ptr<KvMapLayer> m_bgLayer3;
    std::shared_ptr<KvMapLayer> m_roleLayer;
    std::shared_ptr<KvMapLayer> m_fgLayer1;
    std::shared_ptr<KvMapLayer> m_fgLayer2;
    std::vector<std::shared_ptr<KvMapLayer>> m_effectLayerList;
    scene::Juggler* m_atJuggler = nullptr;
    std::string m_mapCode;
    std::optional<std::string> m_mapName;
    std::unique_ptr<KvTextureManager> m_mapTextureManager;
    std::shared_ptr<scene::Rectangle> m_viewPortRect;
    std::shared_ptr<scene::Rectangle> m_currentViewPortRect;
    std::shared_ptr<scene::Tween> m_viewPortTween;
    std::shared_ptr<scene::Rectangle> m_targetViewPortRect;
    std::shared_ptr<scene::Rectangle> m_currentTweenRect;
    bool m_destroyed = false;
};

} // namespace kv::engine
