/*
 * Builds a battle's scene, places roles on its seats and drives its controller. create() runs the
 * engine map's setup, during which the seats are read, then makes the controller and joins the
 * battle juggler. From then on each tick passes whole milliseconds to the controller. destroy()
 * empties the controller but leaves it allocated, since the call may come from inside the
 * controller's own tick.
 */
#include "battle/playback/BattleMap.h"

#include <algorithm>
#include <cmath>

#include "base/LooseJson.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/texture/KvTextureManager.h"
#include "game/map/GameRole.h"

namespace kv::battle {

namespace loose = base::loose;

BattleMap::BattleMap(std::string mCode)
    : KvMap(std::move(mCode))
{
}

BattleMap::~BattleMap() = default;

// Setup waits until a shared_ptr owns the map, because advanceTime() needs shared_from_this(), and
// a base constructor could not reach this class's parseMapConfig().
std::shared_ptr<BattleMap> BattleMap::create(std::string mCode, BattleController::Host* host)
{
    auto map = std::make_shared<BattleMap>(std::move(mCode));
    map->initBattleMap(host);
    return map;
}

void BattleMap::initBattleMap(BattleController::Host* host)
{
    init();
    // Every battle's knock-out masks its scene.
    prepareSceneMask();
    m_battleManager = std::make_unique<BattleController>(this, host);
    addToJuggler(engine::JugglerManager::battleJuggler());
}

// The base goes first because the seats are read from the configuration it parses.
void BattleMap::parseMapConfig()
{
    KvMap::parseMapConfig();
    parseBattleSeat();
}

void BattleMap::parseBattleSeat()
{
    // Emptied before any early return, so parsing again neither doubles the seats nor keeps old
    // ones.
    m_leftSeatList.clear();
    m_rightSeatList.clear();
    for (auto& row : m_leftRowSeatList)
        row.clear();
    for (auto& row : m_rightRowSeatList)
        row.clear();
    const base::JsonValue* config = mapConfig();
    if (!config || !config->IsObject())
        return;
    const base::JsonValue* battle = loose::member(*config, "battle");
    if (!loose::truthy(battle) || !battle->IsObject())
        return;
    auto readSide = [&](const char* key, std::vector<Seat>& all, std::array<std::vector<Seat>, 3>& rows) {
        const base::JsonValue* seats = loose::member(*battle, key);
        if (!seats || !seats->IsArray())
            return;
        for (const auto& item : seats->GetArray()) {
            // Skipped entries take no index, so a seat index counts accepted seats only.
            if (!item.IsObject())
                continue;
            Seat seat{loose::intAt(item, "x"), loose::intAt(item, "y"), loose::intAt(item, "row")};
            all.push_back(seat);
            // Rows past the last count as the last; a negative row as the first.
            rows[static_cast<std::size_t>(std::clamp(seat.row, 0, 2))].push_back(seat);
        }
    };
    readSide("leftSeat", m_leftSeatList, m_leftRowSeatList);
    readSide("rightSeat", m_rightSeatList, m_rightRowSeatList);
}

void BattleMap::addRoleToSeat(GameRole& role, std::int32_t seatIndex, std::int32_t rl, std::uint32_t atRow,
                              double monsterScale)
{
    const bool right = rl != 0;
    const std::vector<Seat>* candidates = right ? &m_rightSeatList : &m_leftSeatList;
    const auto& rows = right ? m_rightRowSeatList : m_leftRowSeatList;
    // An empty or out-of-range row falls back to all seats of the side.
    if (atRow < 3 && !rows[atRow].empty())
        candidates = &rows[atRow];
    const std::int32_t dir = right ? 7 : 3;
    if (candidates->empty()) {
        // Each dimension falls back to the scene's size on its own. On a 1000 by 1000 map the left
        // side stands at (300, 700) and the right at (700, 700); seatIndex is not used, so the
        // whole side shares that point.
        const double width = mapWidth() > 0 ? mapWidth() : engine::KvEng::instance().sceneWidth();
        const double height = mapHeight() > 0 ? mapHeight() : engine::KvEng::instance().sceneHeight();
        role.setBattleSeat(static_cast<std::int32_t>(width * (right ? 0.7 : 0.3)),
                           static_cast<std::int32_t>(height * 0.7), dir);
    } else {
        // With four seats, index 6 gives seat 3 and -1 gives seat 0, so surplus roles share the
        // last seat.
        const auto last = static_cast<std::int32_t>(candidates->size()) - 1;
        const Seat& seat = (*candidates)[static_cast<std::size_t>(std::max(0, std::min(last, seatIndex)))];
        role.setBattleSeat(seat.x, seat.y, dir);
    }
    // Only rl 1 is scaled, though any nonzero rl sits on the right. A scale of 1.5 stays, 3
    // becomes 2, and 0 leaves the role's scale alone.
    if (rl == 1 && monsterScale > 0) {
        const double s = monsterScale < 2 ? monsterScale : 2;
        role.setScaleY(s);
        role.setScaleX(s);
    }
    addGamePlayer(role);
}

void BattleMap::onBattleCompleted()
{
    if (battleCompletedCallBack) {
        // The callback may destroy this map; it runs from a copy.
        auto callback = battleCompletedCallBack;
        callback();
    }
}

void BattleMap::advanceTime(double time)
{
    KvMap::advanceTime(time);
    if (!m_battleManager || !m_battleManager->battleMap())
        return;
    // The end of the battle may destroy this map from inside the controller's tick; both live to its end.
    const std::shared_ptr<scene::DisplayObject> keepAlive = shared_from_this();
    // A negative or non-finite time adds nothing. Two ticks of 16.6 ms pass on 16 and then 17,
    // carrying 0.6 and then 0.2. The cap below keeps the value within int32.
    const double total = (std::isfinite(time) && time > 0 ? time * 1000.0 : 0.0) + m_timeCarryMS;
    const double whole = std::floor(total);
    m_timeCarryMS = total - whole;
    m_battleManager->updateManager(static_cast<std::int32_t>(std::min(whole, 1.0e9)));
}

void BattleMap::destroy(bool disposeAll)
{
    // The controller is emptied, not freed: destroy may run from inside its own call to the completion callback.
    if (m_battleManager)
        m_battleManager->destroy();
    // Clearing this destroys the stored function, which is why onBattleCompleted() must call a
    // copy.
    battleCompletedCallBack = nullptr;
    KvMap::destroy(disposeAll);
}

} // namespace kv::battle
