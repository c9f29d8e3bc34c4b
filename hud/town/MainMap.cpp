/*
 * Runs the town's scrolling view and keeps its buildings. While the map is parsed, entries with a
 * known feature code become buildings stored in a table by code, and later lookups and level
 * checks go through that table. Touches set two slide speeds, and scrollStep turns them into a
 * clamped view position, pushed to the engine map through one shared rectangle. A drag scrolls at
 * once; after a release the frame tick goes on scrolling with shrinking speeds until both are
 * zero.
 */
#include "hud/town/MainMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/LooseJson.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvMapLayer.h"
#include "engine/texture/KvTextureManager.h"
#include "game/map/GameRole.h"
#include "hud/town/MainMapDisplayObject.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "platform/Log.h"
#include "scene/display/Quad.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"

namespace kv::hud {

std::shared_ptr<MainMap> MainMap::create(std::string mCode, std::optional<std::pair<double, double>> sceneSize)
{
    auto map = std::make_shared<MainMap>(std::move(mCode));
    // The size has to be set before afterInit, which builds the view rectangle from sceneWidth()
    // and sceneHeight().
    if (sceneSize)
        map->setSceneSize(sceneSize->first, sceneSize->second);
    map->init();
    map->afterInit();
    map->addToJuggler(engine::JugglerManager::battleJuggler());
    return map;
}

MainMap::MainMap(std::string mCode)
    : KvMap(std::move(mCode))
{
}

MainMap::~MainMap() = default;

void MainMap::afterInit()
{
    // Spans the whole map at the bottom of the child list, unseen through its alpha of 0. The
    // lower limit of 1 avoids an empty quad when the map has no size.
    m_mapQuad = std::make_shared<scene::Quad>(std::max(1, mapWidth()), std::max(1, mapHeight()), 0xFFFFFF, true);
    addChildAt(m_mapQuad, 0);
    m_mapQuad->setAlpha(0);
    m_noviceGuideSprite = std::make_shared<scene::Sprite>();
    m_noviceGuideSprite->setTouchable(false);
    addChild(m_noviceGuideSprite);
    if (roleLayer())
        roleLayer()->setTouchable(false);
    m_mapViewRect = scene::Rectangle{0, 0, static_cast<double>(mapWidth()), static_cast<double>(mapHeight())};
    m_currViewRect = std::make_shared<scene::Rectangle>(scene::Rectangle{0, 0, sceneWidth(), sceneHeight()});
    refreshMapViewPort(m_currViewRect);
    m_touch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
        if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event))
            onClickMap(*touch);
    });
}

void MainMap::setSceneSize(double width, double height)
{
    m_sceneWidth = width;
    m_sceneHeight = height;
    // Before afterInit there is no rectangle, so only the stored size changes. Later it is resized
    // in place, and the next scrollStep or setShowAppoint passes it on.
    if (m_currViewRect) {
        m_currViewRect->width = width;
        m_currViewRect->height = height;
    }
}

double MainMap::sceneWidth() const { return m_sceneWidth ? *m_sceneWidth : KvMap::sceneWidth(); }
double MainMap::sceneHeight() const { return m_sceneHeight ? *m_sceneHeight : KvMap::sceneHeight(); }

std::shared_ptr<scene::DisplayObject> MainMap::parseMapDisplay(const base::JsonValue& configObj)
{
    if (!configObj.IsObject())
        return nullptr;
    const base::JsonValue* code = base::loose::member(configObj, "effCode");
    const std::string effCode = code && code->IsString() ? std::string(code->GetString()) : std::string();
    if (MainMapFuncationTypeList::isContain(effCode)) {
        auto building = std::make_shared<MainMapDisplayObject>(effCode);
        building->init();
        if (auto x = base::loose::numberAt(configObj, "x"))
            building->setX(*x);
        if (auto y = base::loose::numberAt(configObj, "y"))
            building->setY(*y);
        // A second entry with the same code takes over this slot, so lookups then return the later
        // building.
        m_funcationObject[effCode] = building;
        building->setTouchable(true);
        return building;
    }
    std::shared_ptr<scene::DisplayObject> display = KvMap::parseMapDisplay(configObj);
    if (!display)
        return nullptr;
    display->setTouchable(false);
    return display;
}

void MainMap::advanceTime(double time)
{
    KvMap::advanceTime(time);
    onAdvanceTime();
}

// Moves the view by factor times the slide speeds and clamps each axis. With a map 2000 wide, a
// scene 960 wide, a position of 1000 and a step of 100, the sum 1100 is cut to 1040. On a map
// smaller than the scene the upper limit is negative, and the outer max holds the position at 0.
void MainMap::scrollStep(double factor)
{
    m_tempPivotX =
        std::max(m_mapViewRect.x, std::min(m_mapViewRect.width - sceneWidth(), m_tempPivotX + factor * m_slideXSpeed));
    m_tempPivotY = std::max(m_mapViewRect.y,
                            std::min(m_mapViewRect.height - sceneHeight(), m_tempPivotY + factor * m_slideYSpeed));
    if (!m_currViewRect)
        return;
    m_currViewRect->x = m_tempPivotX;
    m_currViewRect->y = m_tempPivotY;
    refreshMapViewPort(m_currViewRect);
}

void MainMap::onClickMap(scene::TouchEvent& event)
{
    scene::Touch* touch = event.getTouch(this);
    if (!touch)
        return;
    const std::string_view phase = touch->phase();
    if (phase == scene::TouchPhase::BEGAN)
        pressMap();
    else if (phase == scene::TouchPhase::MOVED)
        dragMap(touch->previousGlobalX() - touch->globalX(), touch->previousGlobalY() - touch->globalY());
    else if (phase == scene::TouchPhase::ENDED)
        releaseMap();
}

void MainMap::pressMap()
{
    m_slideXSpeed = m_slideYSpeed = 0;
    m_isSlide = false;
}

// A finger going from 300 to 290 gives a step of 10, so the view moves right and the map follows
// the finger.
void MainMap::dragMap(double stepX, double stepY)
{
    m_isSlide = false;
    m_slideXSpeed = stepX;
    m_slideYSpeed = stepY;
    scrollStep(1);
}

void MainMap::releaseMap() { m_isSlide = true; }

void MainMap::onAdvanceTime()
{
    // The flag stays set after a glide has run out; the zero speeds are what end the work.
    if (!m_isSlide || (m_slideXSpeed == 0 && m_slideYSpeed == 0))
        return;
    // A release at speed 10 scrolls 20 and leaves 9, then scrolls 18 and leaves 8.1. Decay alone
    // only shrinks the speed, so each axis is stopped on its own once it falls below 1.
    scrollStep(GLIDE_FACTOR);
    m_slideXSpeed -= m_slideXSpeed * GLIDE_DECAY;
    m_slideYSpeed -= m_slideYSpeed * GLIDE_DECAY;
    if (std::abs(m_slideXSpeed) < 1)
        m_slideXSpeed = 0;
    if (std::abs(m_slideYSpeed) < 1)
        m_slideYSpeed = 0;
}

// The name only has to belong to a building: the position comes from mainX, clamped as in
// scrollStep, and the vertical position is kept.
void MainMap::setShowAppoint(std::string_view targetName, double mainX)
{
    if (!getFuncationObject(targetName))
        return;
    m_tempPivotX = std::max(m_mapViewRect.x, std::min(m_mapViewRect.width - sceneWidth(), mainX));
    if (!m_currViewRect)
        return;
    m_currViewRect->x = m_tempPivotX;
    m_currViewRect->y = m_tempPivotY;
    refreshMapViewPort(m_currViewRect);
}

std::optional<scene::Point> MainMap::getElementPoint(std::string_view targetName,
                                                     std::optional<scene::Point> resultPoint1)
{
    if (targetName.empty())
        return resultPoint1;
    MainMapDisplayObject* building = getFuncationObject(targetName);
    if (!building || !building->parent() || !m_noviceGuideSprite)
        return resultPoint1;
    // A building's x and y are in its parent's coordinates, so the parent converts them, not the
    // building.
    const scene::Point global = building->parent()->localToGlobal(scene::Point{building->x(), building->y()});
    return m_noviceGuideSprite->globalToLocal(global);
}

MainMapDisplayObject* MainMap::getFuncationObject(std::string_view str) const
{
    const auto it = m_funcationObject.find(str);
    return it == m_funcationObject.end() ? nullptr : it->second.get();
}

// Repaints every building's name as open or locked for the player's present level.
void MainMap::recoveryToInit()
{
    for (const auto& [code, building] : m_funcationObject)
        if (MainMapFuncationTypeList::isContain(code))
            building->playerLevelCheck();
}

void MainMap::addRoleToSeat(game::GameRole& role, std::int32_t seatIndex)
{
    constexpr std::int32_t kFacingRight = 3;
    const base::JsonValue* config = mapConfig();
    const base::JsonValue* battle = config && config->IsObject() ? base::loose::member(*config, "battle") : nullptr;
    const base::JsonValue* seats = battle && battle->IsObject() ? base::loose::member(*battle, "leftSeat") : nullptr;
    // Entries that are not objects are dropped first, so seatIndex counts usable seats only. With
    // three of them, index 5 gives seat 2 and index -1 gives seat 0.
    std::vector<const base::JsonValue*> usable;
    if (seats && seats->IsArray()) {
        for (const auto& seat : seats->GetArray())
            if (seat.IsObject())
                usable.push_back(&seat);
    }
    if (usable.empty()) {
        role.setBattleSeat(static_cast<std::int32_t>(mapWidth() * 0.3), static_cast<std::int32_t>(mapHeight() * 0.7),
                           kFacingRight);
    } else {
        const auto last = static_cast<std::int32_t>(usable.size()) - 1;
        const base::JsonValue& seat = *usable[static_cast<std::size_t>(std::clamp(seatIndex, 0, last))];
        role.setBattleSeat(base::loose::intAt(seat, "x"), base::loose::intAt(seat, "y"), kFacingRight);
    }
    addGamePlayer(role);
}

} // namespace kv::hud
