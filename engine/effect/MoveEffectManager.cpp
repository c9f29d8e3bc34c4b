/*
 * Launches an effect at one map object and steers it to another along a quadratic curve, one
 * juggler step at a time. The launch places the effect, fixes the control point, starts endless
 * playback and hands the moving to a flight on the effect juggler. Each step derives the position
 * from the elapsed time and the target's present place. The flight ends by leaving the juggler,
 * showing the end effect if it arrived, and disposing the moving one. The effect must be
 * positioned before the flight is built, because the flight takes its start from it.
 */
#include "engine/effect/MoveEffectManager.h"

#include <algorithm>

#include "base/Environment.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapObject.h"
#include "scene/animation/IAnimatable.h"
#include "scene/animation/Juggler.h"

namespace kv::engine {

using base::JSONUtil;

namespace {

// Moves one effect along a quadratic curve towards a target that may itself move. Everything it touches is
// held weakly: a role or map that goes away ends the flight without its end effect.
class EffectFlight : public scene::IAnimatable, public std::enable_shared_from_this<EffectFlight> {
public:
    // The effect must not be null, as its position is read here as the curve's start. A time of
    // zero or less becomes 1 ms, which keeps the division in advanceTime defined.
    EffectFlight(std::shared_ptr<KvEffect> effect, std::weak_ptr<scene::DisplayObject> target,
                 std::weak_ptr<scene::DisplayObject> map, double controlX, double controlY, double timeMs,
                 std::string endEffCode, std::int32_t depth, KvTextureManager* textureManager)
        : m_effect(effect)
        , m_target(std::move(target))
        , m_map(std::move(map))
        , m_startX(effect->x())
        , m_startY(effect->y())
        , m_controlX(controlX)
        , m_controlY(controlY)
        , m_timeMs(std::max(timeMs, 1.0))
        , m_endEffCode(std::move(endEffCode))
        , m_depth(depth)
        , m_textureManager(textureManager)
    {
    }

    // The time comes in seconds and is summed in milliseconds.
    void advanceTime(double time) override
    {
        std::shared_ptr<KvEffect> effect = m_effect.lock();
        std::shared_ptr<scene::DisplayObject> target = m_target.lock();
        if (!effect || effect->isDisposed() || !target) {
            finish(effect, false);
            return;
        }
        m_elapsedMs += time * 1000;
        const double t = std::min(m_elapsedMs / m_timeMs, 1.0);
        const double u = 1 - t;
        // The target's weight is t squared, so a target that moves pulls the path more strongly
        // towards the end, and at t = 1 the effect stands exactly on it. With start 0, control 50,
        // target 100 and t = 0.25, x is 18.75 + 6.25 = 25.
        effect->setX(u * u * m_startX + 2 * u * t * m_controlX + t * t * target->x());
        effect->setY(u * u * m_startY + 2 * u * t * m_controlY + t * t * target->y());
        if (t >= 1)
            finish(effect, true);
    }

private:
    // Ends the flight on either path; `arrived` is false when the effect or target was lost, and
    // then no end effect plays.
    void finish(const std::shared_ptr<KvEffect>& effect, bool arrived)
    {
        auto self = shared_from_this(); // the juggler may hold the last reference
        if (scene::Juggler* juggler = JugglerManager::effectJuggler())
            juggler->remove(this);
        if (!effect)
            return;
        // The map is looked at only here, so losing it in flight costs the end effect but does not
        // stop the movement.
        std::shared_ptr<scene::DisplayObject> map = m_map.lock();
        if (arrived && map && !m_endEffCode.empty())
            KvEffectManager::showEffectOn(m_endEffCode, map.get(), m_depth, 0, 1,
                                          static_cast<std::int32_t>(effect->x()),
                                          static_cast<std::int32_t>(effect->y()), 3, m_textureManager);
        // Disposal comes last because the end effect takes its position from the flying one.
        if (!effect->isDisposed())
            effect->dispose();
    }

    std::weak_ptr<KvEffect> m_effect;
    std::weak_ptr<scene::DisplayObject> m_target;
    std::weak_ptr<scene::DisplayObject> m_map;
    double m_startX;
    double m_startY;
    double m_controlX;
    double m_controlY;
    double m_timeMs;
    double m_elapsedMs = 0;
    std::string m_endEffCode;
    std::int32_t m_depth;
    // Not owned, and used again on arrival, so it has to stay alive as long as the flight.
    KvTextureManager* m_textureManager;
};

// Maps one random draw linearly onto the range: limits 10 and 30 with a draw of 0.25 give 15.
double randomBetween(double low, double high) { return low + (high - low) * base::Environment::random(); }

} // namespace

std::shared_ptr<KvEffect> MoveEffectManager::showMoveEffectByConfig(const base::JsonValue* config,
                                                                    KvMapObject* startObj, KvMapObject* targetObj,
                                                                    KvTextureManager* effTextureManager)
{
    if (!startObj || !startObj->parentMap() || !targetObj)
        return nullptr;
    KvMap* map = startObj->parentMap();
    std::shared_ptr<KvEffect> effect =
        KvEffectManager::getEffectByCode(JSONUtil::getStr(config, {"effCode"}), 3, effTextureManager);
    if (!effect)
        return nullptr;
    const std::int32_t depth = JSONUtil::getStr(config, {"showAt"}) == "down" ? 0 : 1;
    effect->setX(startObj->x());
    effect->setY(startObj->y());
    // An effect that found no container would be left undisplayed, so it is disposed here.
    if (!KvEffectManager::addKvEffectOn(effect, map, depth)) {
        effect->dispose();
        return nullptr;
    }
    // A control point halfway makes the curve a straight line at even speed while the target
    // stands still. It is fixed at launch and does not follow the target.
    double controlX = (startObj->x() + targetObj->x()) / 2;
    double controlY = (startObj->y() + targetObj->y()) / 2;
    if (JSONUtil::getStr(config, {"moveType"}) == BEZIER_MOVER) {
        const double dx = randomBetween(JSONUtil::getNumber(config, {"bezierXRangeL"}),
                                        JSONUtil::getNumber(config, {"bezierXRangeG"}));
        const double dy = randomBetween(JSONUtil::getNumber(config, {"bezierYRangeL"}),
                                        JSONUtil::getNumber(config, {"bezierYRangeG"}));
        // The horizontal offset is cut to a whole number before it is mirrored, so 12.7 counts as
        // 12; the vertical one keeps its fraction.
        controlX = startObj->x() + startObj->getDirOffsetX(static_cast<std::int32_t>(dx));
        controlY = startObj->y() + dy;
    }
    scene::Juggler* juggler = JugglerManager::effectJuggler();
    // Plays until the flight disposes it.
    effect->playEffect(-1, 0, juggler, true);
    if (juggler)
        juggler->add(std::make_shared<EffectFlight>(effect, targetObj->weak_from_this(), map->weak_from_this(),
                                                    controlX, controlY, JSONUtil::getNumber(config, {"moveTime"}),
                                                    JSONUtil::getStr(config, {"endEffCode"}), depth,
                                                    effTextureManager));
    return effect;
}

} // namespace kv::engine
