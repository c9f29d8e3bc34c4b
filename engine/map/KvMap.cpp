/*
 * Builds a map from a JSON config, as an optional backdrop under six stacked layers with the roles
 * on the fourth, and moves a camera over it. The camera is a rectangle in map coordinates that
 * refreshMapViewPort() turns into the map's own scale and pivot. setMapViewPort() keeps the
 * resting view in m_viewPortRect; camera moves and shakes depart from it for a time. advanceTime()
 * runs shake, camera and layers in that order. destroy() detaches objects, layers and juggler
 * before it gives up the textures.
 */
#include "engine/map/KvMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Environment.h"
#include "base/Errors.h"
#include "base/LooseJson.h"
#include "base/Numbers.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/IKvEffect.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMapDisplay.h"
#include "engine/map/KvMapLayer.h"
#include "engine/map/KvMapObject.h"
#include "engine/map/KvSkillServices.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/BlendMode.h"

namespace kv::engine {

namespace loose = base::loose;

KvMap::KvMap(std::string mCode, std::unique_ptr<KvTextureManager> textureManager)
    : m_mapCode(std::move(mCode))
    , m_mapTextureManager(std::move(textureManager))
{
}

KvMap::~KvMap()
{
    // destroy() clears m_atJuggler and the layer pointers, so after it neither step here has
    // anything left to do.
    if (m_atJuggler)
        m_atJuggler->remove(static_cast<scene::IAnimatable*>(this));
    forgetLayers();
}

// Layers and map objects keep a plain pointer to their map; someone else may still hold them.
void KvMap::forgetLayers()
{
    if (m_roleLayer) {
        for (std::int32_t i = 0; i < m_roleLayer->numChildren(); ++i) {
            auto* object = dynamic_cast<KvMapObject*>(m_roleLayer->getChildAt(i));
            // The check spares an object that now belongs to another map, whose pointer must not
            // be cleared.
            if (object && object->parentMap() == this)
                object->onAddedToMap(nullptr);
        }
    }
    for (const auto& layer : layers()) {
        if (layer)
            layer->destroy(false);
    }
}

std::shared_ptr<KvMap> KvMap::create(std::string mCode)
{
    auto map = std::make_shared<KvMap>(std::move(mCode));
    map->init();
    return map;
}

void KvMap::init()
{
    m_allObjectMap.clear();
    m_viewPortRect = std::make_shared<scene::Rectangle>(scene::Rectangle{0, 0, sceneWidth(), sceneHeight()});
    m_bgLayer1 = std::make_shared<KvMapLayer>(this);
    m_bgLayer2 = std::make_shared<KvMapLayer>(this);
    m_bgLayer3 = std::make_shared<KvMapLayer>(this);
    m_roleLayer = std::make_shared<KvMapLayer>(this);
    m_fgLayer1 = std::make_shared<KvMapLayer>(this);
    m_fgLayer2 = std::make_shared<KvMapLayer>(this);
    // Later children are drawn over earlier ones, so the order in layers() is the stacking order:
    // backgrounds, roles, foregrounds.
    for (const auto& layer : layers())
        addChild(layer);
    // The role layer is left out on purpose: refreshMapViewPort() shifts the layers in this list
    // for parallax, while roles must stay at plain map coordinates.
    m_effectLayerList = {m_bgLayer1, m_bgLayer2, m_bgLayer3, m_fgLayer1, m_fgLayer2};
    // The layers a fight's effects and numbers go on and off all the time.
    m_bgLayer3->reserveChildren(EFFECTS_HELD);
    m_fgLayer1->reserveChildren(EFFECTS_HELD);
    if (!m_mapTextureManager)
        m_mapTextureManager = std::make_unique<KvTextureManager>(10);
    m_mapConfig.reset();
    // The code becomes part of a resource path, so dots and slashes are refused. A refused map
    // still has its layers and textures, just no config.
    if (!isSafeMapCode(m_mapCode)) {
        platform::logWarning("[KvMap] refused map code \"" + m_mapCode + "\": only A-Z, a-z, 0-9, _ and - are allowed");
    } else if (base::ResourceManager* rm = base::ResourceManager::instance()) {
        m_mapConfig = rm->getAndParseJSON("mapConfig/" + m_mapCode + ".inf");
    }
    parseMapConfig();
}

std::vector<std::shared_ptr<KvMapLayer>> KvMap::layers() const
{
    return {m_bgLayer1, m_bgLayer2, m_bgLayer3, m_roleLayer, m_fgLayer1, m_fgLayer2};
}

const base::JsonValue* KvMap::mapConfig() const { return m_mapConfig.get(); }

double KvMap::sceneWidth() const { return KvEng::instance().sceneWidth(); }

double KvMap::sceneHeight() const { return KvEng::instance().sceneHeight(); }

bool KvMap::isSafeMapCode(std::string_view code)
{
    // all_of is true for an empty range, hence the separate test for an empty code. "town_01"
    // passes; "a/b" and "a.b" do not.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

void KvMap::parseMapConfig()
{
    if (!m_mapConfig || !m_mapConfig->IsObject())
        return;
    const base::JsonValue& config = *m_mapConfig;
    if (const base::JsonValue* name = loose::member(config, "mapName"); name && !name->IsNull())
        m_mapName = loose::toText(name);
    m_mapWidth = loose::intAt(config, "mapWidth");
    m_mapHeight = loose::intAt(config, "mapHeight");
    m_enableScrollX = loose::boolAt(config, "mapXLayerScroll");
    m_enableScrollY = loose::boolAt(config, "mapYLayerScroll");
    if (loose::boolAt(config, "bgRes")) {
        // On the map's own textures, as its effects are: they go with the map instead of waiting in the shared
        // buffer (a battle's field after the battle, the login map's layers in the town).
        m_bgDisplay = std::make_shared<KvMapDisplay>(loose::textAt(config, "bgRes"), m_mapTextureManager.get());
        m_bgDisplay->setBlendMode(scene::BlendMode::NONE);
        // Index 0 puts the backdrop beneath the layers, which init() has already added.
        addChildAt(m_bgDisplay, 0);
    }
    const std::pair<const char*, KvMapLayer*> sections[] = {
        {"bgLayer1", m_bgLayer1.get()},    {"bgLayer2", m_bgLayer2.get()},    {"bgLayer3", m_bgLayer3.get()},
        {"frontLayer1", m_fgLayer1.get()}, {"frontLayer2", m_fgLayer2.get()},
    };
    for (const auto& [key, layer] : sections)
        layer->parseLayer(loose::member(config, key));
}

std::shared_ptr<scene::DisplayObject> KvMap::parseMapDisplay(const base::JsonValue& configObj)
{
    if (!configObj.IsObject())
        return nullptr;
    std::shared_ptr<scene::DisplayObject> result;
    // When a config has both keys, effCode wins and frameUrd is not read.
    if (loose::boolAt(configObj, "effCode")) {
        // The scale and position set further down go to this holder, so they do not disturb the
        // values of the effect's own display.
        auto holder = std::make_shared<scene::Sprite>();
        std::shared_ptr<IKvEffect> effect =
            KvSkillServices::getEffectByCode(loose::textAt(configObj, "effCode"), 3, m_mapTextureManager.get());
        if (!effect)
            return nullptr;
        effect->playEffect(-1, loose::intAt(configObj, "effectTime"), JugglerManager::getJuggler(JugglerManager::MAP),
                           true);
        if (std::shared_ptr<scene::DisplayObject> display = effect->effectDisplay())
            holder->addChild(display);
        result = std::move(holder);
    } else if (loose::boolAt(configObj, "frameUrd")) {
        result = std::make_shared<KvMapDisplay>(loose::textAt(configObj, "frameUrd"), m_mapTextureManager.get());
    } else {
        return nullptr;
    }
    // Absent keys leave the property untouched, so an element without scaleX keeps its natural
    // width.
    if (auto v = loose::numberAt(configObj, "scaleX"))
        result->setScaleX(*v);
    if (auto v = loose::numberAt(configObj, "scaleY"))
        result->setScaleY(*v);
    if (auto v = loose::numberAt(configObj, "x"))
        result->setX(*v);
    if (auto v = loose::numberAt(configObj, "y"))
        result->setY(*v);
    return result;
}

void KvMap::addToJuggler(scene::Juggler* ju)
{
    if (!ju)
        return;
    m_atJuggler = ju;
    // This pointer shares the map's reference count but points at its IAnimatable base, the same
    // address that destroy() and the destructor pass to remove().
    ju->add(std::shared_ptr<scene::IAnimatable>(shared_from_this(), static_cast<scene::IAnimatable*>(this)));
}

KvCreature* KvMap::getObjectById(std::string_view objId) const
{
    const auto it = m_allObjectMap.find(std::string(objId));
    // The pointer is borrowed: the table keeps the ownership, so do not hold it past the object's
    // removal.
    return it == m_allObjectMap.end() ? nullptr : it->second.get();
}

void KvMap::addGamePlayer(KvCreature& role)
{
    if (!m_roleLayer)
        return;
    m_roleLayer->addGameRole(role);
    // The key is the id the role has now, and removeGamePlayer() searches by the id it has then,
    // so the id must not change while the role is on the map.
    m_spareObjects.insertOrAssign(m_allObjectMap, role.id(),
                                  std::static_pointer_cast<KvCreature>(role.shared_from_this()));
}

void KvMap::removeGamePlayer(KvCreature& role, bool dispose)
{
    // The layer and the table may hold the last references, and role.id() is still read after the
    // layer has let go.
    const std::shared_ptr<scene::DisplayObject> keepAlive = role.shared_from_this();
    if (m_roleLayer)
        m_roleLayer->removeGameRole(role, dispose);
    if (const auto it = m_allObjectMap.find(role.id()); it != m_allObjectMap.end())
        m_spareObjects.release(m_allObjectMap, it);
}

void KvMap::reserveObjects(std::size_t more)
{
    // Ids are short: a key with this room takes any of them without growing.
    constexpr std::size_t kIdRoom = 32;
    // Example: with 3 objects on the map, 2 spares and 5 more to come, the table gets room for 8,
    // the spares room for 10 (enough if all are taken off), and 7 spares are prepared.
    m_allObjectMap.reserve(m_allObjectMap.size() + more);
    m_spareObjects.reserve(m_allObjectMap.size() + m_spareObjects.size() + more);
    m_spareObjects.prepare(m_spareObjects.size() + more, kIdRoom);
}

double KvMap::parallaxOffset(double pivot, double mapSize, double sceneSize, double layerSize)
{
    // Makes the layer's far edge meet the map's far edge at full scroll. With map 2000, scene 1000
    // and layer 1500, a pivot of 500 shifts the layer by 250 and the last pivot, 1000, by 500, so
    // it ends at 2000.
    const double offset = pivot / (mapSize - sceneSize) * (mapSize - layerSize);
    // A map exactly as large as the scene divides by zero; the infinity or NaN becomes no shift at
    // all.
    return std::isfinite(offset) ? offset : 0;
}

void KvMap::refreshMapViewPort(std::shared_ptr<scene::Rectangle> rect)
{
    // A null argument means the resting view.
    if (!rect)
        rect = m_viewPortRect;
    // A smaller rectangle zooms in: 500 wide on a scene 1000 wide gives scale 2. The pivot then
    // brings the rectangle's top left corner to the map's own position.
    setScaleX(sceneWidth() / rect->width);
    setScaleY(sceneHeight() / rect->height);
    setPivotX(rect->x);
    setPivotY(rect->y);
    if (m_bgDisplay) {
        // Following the pivot cancels the scrolling, so the backdrop stays put on the screen.
        m_bgDisplay->setX(pivotX());
        m_bgDisplay->setY(pivotY());
    }
    if (m_enableScrollX || m_enableScrollY) {
        for (const auto& layer : m_effectLayerList) {
            if (!layer || !layer->enableScroll())
                continue;
            if (m_enableScrollX)
                layer->setX(parallaxOffset(pivotX(), m_mapWidth, sceneWidth(), layer->layerWidth()));
            if (m_enableScrollY)
                layer->setY(parallaxOffset(pivotY(), m_mapHeight, sceneHeight(), layer->layerHeight()));
        }
    }
    // Remembers what is on screen as the start for resetMapViewPortBack(). After a null argument
    // this is the same object as m_viewPortRect, not a copy.
    m_currentViewPortRect = std::move(rect);
}

void KvMap::setMapViewPort(double portCenterX, double portCenterY, double scaleWidth, double scaleHeight)
{
    scene::Rectangle& view = *m_viewPortRect;
    // A scale of 0 or less keeps the present size.
    if (scaleWidth > 0)
        view.width = sceneWidth() / scaleWidth;
    if (scaleHeight > 0)
        view.height = sceneHeight() / scaleHeight;
    // On a map 2000 wide with a view of 1000, a centre of 1800 asks for x 1300 and is held at
    // 1000. The upper limit is applied last, so on a map of 800 the same view gets x -200 and
    // lines up with the right edge.
    view.x = std::min(m_mapWidth - view.width, std::max(0.0, portCenterX - view.width * 0.5));
    view.y = std::min(m_mapHeight - view.height, std::max(0.0, portCenterY - view.height * 0.5));
    refreshMapViewPort(nullptr);
}

// The tween writes into m_currentTweenRect, so the caller must set that first. A transition name
// the tween rejects falls back to linear, so the move still takes place and completes.
std::shared_ptr<scene::Tween> KvMap::makeViewPortTween(std::int32_t timeMS, std::string_view trans,
                                                       const scene::Rectangle& to)
{
    std::shared_ptr<scene::Tween> tween;
    try {
        tween = std::make_shared<scene::Tween>(m_currentTweenRect, timeMS / 1000.0, trans);
    } catch (const base::ArgumentError& error) {
        platform::logWarning(std::string("[KvMap] camera move: ") + error.what());
        tween = std::make_shared<scene::Tween>(m_currentTweenRect, timeMS / 1000.0, "linear");
    }
    auto self = std::static_pointer_cast<KvMap>(shared_from_this());
    tween->setOnComplete(scene::AnimationCallback::bind(self, &KvMap::onViewPortCompleted));
    tween->animate("x", to.x);
    tween->animate("y", to.y);
    tween->animate("width", to.width);
    tween->animate("height", to.height);
    return tween;
}

void KvMap::tweenMapViewPort(std::int32_t timeMS, std::int32_t targetX, std::int32_t targetY, double viewScale,
                             std::string_view trans)
{
    // A copy, so that the tween leaves the resting view intact for the way back.
    m_currentTweenRect = std::make_shared<scene::Rectangle>(*m_viewPortRect);
    auto target = std::make_shared<scene::Rectangle>();
    target->width = sceneWidth() / viewScale;
    target->height = sceneHeight() / viewScale;
    target->x = std::min(m_mapWidth - target->width, std::max(0.0, targetX - target->width * 0.5));
    target->y = std::min(m_mapHeight - target->height, std::max(0.0, targetY - target->height * 0.5));
    m_targetViewPortRect = target;
    // Makes onViewPortCompleted() end on the target instead of the resting view.
    m_specialView = true;
    m_viewPortTween = makeViewPortTween(timeMS, trans, *target);
}

void KvMap::resetMapViewPortBack(std::int32_t timeMS, std::string_view trans)
{
    // Nothing has been shown yet, so there is no place to start from and the resting view is
    // applied at once.
    if (!m_currentViewPortRect) {
        m_viewPortTween.reset();
        m_currentTweenRect.reset();
        m_targetViewPortRect.reset();
        m_specialView = false;
        refreshMapViewPort(nullptr);
        return;
    }
    m_currentTweenRect = std::make_shared<scene::Rectangle>(*m_currentViewPortRect);
    m_specialView = false;
    // The end values are read now. If setMapViewPort() changes the resting view during the move,
    // completion still lands on the new one, because it refreshes from m_viewPortRect itself.
    m_viewPortTween = makeViewPortTween(timeMS, trans, *m_viewPortRect);
}

void KvMap::advanceViewPort(std::int32_t timeMS)
{
    if (!m_viewPortTween || !m_currentTweenRect)
        return;
    // The completion callback resets both members inside advanceTime(), so these local references
    // keep the tween and its rectangle alive until it returns.
    const std::shared_ptr<scene::Tween> tween = m_viewPortTween;
    const std::shared_ptr<scene::Rectangle> rect = m_currentTweenRect;
    tween->advanceTime(timeMS / 1000.0);
    // A null tween means the callback has already applied the final view, and a refresh here would
    // replace it with the moving rectangle.
    if (m_viewPortTween)
        refreshMapViewPort(m_currentTweenRect ? m_currentTweenRect : rect);
}

void KvMap::onViewPortCompleted()
{
    refreshMapViewPort(m_specialView ? m_targetViewPortRect : nullptr);
    m_specialView = false;
    m_currentTweenRect.reset();
    m_viewPortTween.reset();
    m_targetViewPortRect.reset();
}

void KvMap::mapSceneMask(std::uint32_t color, double a, std::int32_t atTime)
{
    // This layer sits directly under the roles, so what it shows lies over the other backgrounds
    // and beneath the roles.
    if (m_bgLayer3)
        m_bgLayer3->showLayerMask(color, a, atTime);
}

void KvMap::prepareSceneMask()
{
    if (m_bgLayer3)
        m_bgLayer3->prepareLayerMask();
}

void KvMap::clearSceneMask(std::int32_t atTime)
{
    if (m_bgLayer3)
        m_bgLayer3->clearLayerMask(atTime);
}

void KvMap::mapShake(std::int32_t shakeTimeMS, std::uint32_t shakeX, std::uint32_t shakeY)
{
    m_shakeTimeMS = shakeTimeMS;
    m_shakeRangeX = shakeX;
    m_shakeRangeY = shakeY;
}

void KvMap::advanceMapShake(std::int32_t timeMS)
{
    if (m_shakeTimeMS <= 0)
        return;
    m_shakeTimeMS -= timeMS;
    // The final step returns to the resting view, which removes the drift the earlier steps have
    // built up.
    if (m_shakeTimeMS < 1) {
        refreshMapViewPort(nullptr);
        return;
    }
    if (m_shakeRangeX != 0) {
        // Steps add to the present pivot, so the shake wanders. A range of 8 and a draw of 0.6
        // give a step of 4, and a second draw picks the direction. The backdrop is not moved along
        // here, so it jolts with the rest.
        const double step = base::toInt32(base::Environment::random() * m_shakeRangeX);
        setPivotX(base::Environment::random() >= 0.5 ? pivotX() + step : pivotX() - step);
    }
    if (m_shakeRangeY != 0) {
        const double step = base::toInt32(base::Environment::random() * m_shakeRangeY);
        setPivotY(base::Environment::random() >= 0.5 ? pivotY() + step : pivotY() - step);
    }
}

void KvMap::advanceTime(double time)
{
    const std::int32_t ms = base::toInt32(time * 1000);
    // The shake must come first: when it ends it jumps to the resting view, and a camera move in
    // progress then puts its own rectangle back within the same frame.
    advanceMapShake(ms);
    advanceViewPort(ms);
    // Held for the walk (a layer's work may drop the map's own references), on the stack: no allocation a frame.
    const std::array<std::shared_ptr<KvMapLayer>, 6> current{m_bgLayer1,  m_bgLayer2, m_bgLayer3,
                                                             m_roleLayer, m_fgLayer1, m_fgLayer2};
    for (const auto& layer : current) {
        if (layer)
            layer->advanceTime(time);
    }
}

void KvMap::destroy(bool disposeAll)
{
    if (m_destroyed)
        return;
    // Set before any teardown, so a nested call from the steps below returns at once.
    m_destroyed = true;
    // Leaving the juggler or the parent may drop the last reference while this method is still
    // running. lock() gives null instead of throwing when no shared_ptr owns the map.
    const std::shared_ptr<scene::DisplayObject> keepAlive = weak_from_this().lock();
    // Has to run while the role layer still has its children, since it walks them to clear their
    // map pointer.
    forgetLayers();
    for (auto* layer : {&m_bgLayer1, &m_bgLayer2, &m_bgLayer3, &m_fgLayer1, &m_fgLayer2, &m_roleLayer}) {
        if (*layer)
            (*layer)->destroy(disposeAll);
        layer->reset();
    }
    m_effectLayerList.clear();
    m_allObjectMap.clear();
    if (m_atJuggler) {
        m_atJuggler->remove(static_cast<scene::IAnimatable*>(this));
        m_atJuggler = nullptr;
    }
    m_viewPortTween.reset();
    if (parent())
        removeFromParent(true);
    // Textures go last, after the layers that drew with them have been destroyed.
    if (m_mapTextureManager) {
        m_mapTextureManager->destoryAllTexture();
        m_mapTextureManager.reset();
    }
}

// True when obj1 has the larger rootPY, such as 120 against 100; y() settles a tie. Full equality
// gives false, as a strict ordering requires, and so does any pair in which one is not a
// KvMapObject.
bool KvMap::compareDepth(const scene::DisplayObject* obj1, const scene::DisplayObject* obj2)
{
    const auto* a = dynamic_cast<const KvMapObject*>(obj1);
    const auto* b = dynamic_cast<const KvMapObject*>(obj2);
    if (!a || !b)
        return false;
    if (a->rootPY() != b->rootPY())
        return a->rootPY() > b->rootPY();
    return a->y() > b->y();
}

} // namespace kv::engine
