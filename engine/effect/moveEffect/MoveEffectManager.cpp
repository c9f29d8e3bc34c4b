/*
 * Turns one move configuration into a flying effect on the start object's map. It makes the effect
 * from its code, works out the start point and a random end offset, picks the mover for the
 * configured type, and then places the effect, starts it, attaches the mover and adds it to the
 * map. When a step fails after the effect was made, the effect is disposed and null is returned.
 */
#include "engine/effect/moveEffect/MoveEffectManager.h"

#include <cmath>

#include "base/Environment.h"
#include "base/LooseJson.h"
#include "base/Numbers.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapObject.h"

namespace kv::engine {

namespace {

// A range's bounds: a lower bound that is no number counts as 0, an upper one as the lower bound.
struct Range {
    double low = 0;
    double high = 0;
    // For r from 0 to 1 this runs from low to high: bounds 10 and 30 with r = 0.25 give 15. Bounds
    // in reverse order work too, as the difference is then negative.
    double at(double r) const { return low + r * (high - low); }
};

Range readRange(const base::JsonValue& config, std::string_view lowKey, std::string_view highKey)
{
    using base::loose::numberAt;
    Range range;
    if (const std::optional<double> low = numberAt(config, lowKey))
        range.low = base::toInt32(*low);
    const std::optional<double> high = numberAt(config, highKey);
    // With an upper bound missing, low and high are equal and the range gives one fixed value.
    range.high = high ? base::toInt32(*high) : range.low;
    return range;
}

} // namespace

std::shared_ptr<KvEffect> MoveEffectManager::showMoveEffectByConfig(const base::JsonValue* config,
                                                                    KvMapObject* startObj, const MoveTarget& targetObj,
                                                                    KvTextureManager* effTextureManager)
{
    using namespace base::loose;
    if (!config || !config->IsObject() || !startObj || !startObj->parentMap())
        return nullptr;
    std::shared_ptr<KvEffect> effect =
        KvEffectManager::getEffectByCode(textAt(*config, "effCode"), startObj->currentDir(), effTextureManager);
    if (!effect)
        return nullptr;

    scene::Point s{startObj->x(), startObj->y()};
    // boolAt tests whether an offset is set at all; intAt then reads its value, which the start
    // object turns to its facing.
    if (boolAt(*config, "fromOffsetX"))
        s.x += startObj->getDirOffsetX(intAt(*config, "fromOffsetX"));
    if (boolAt(*config, "fromOffsetY"))
        s.y += startObj->getDirOffsetY(intAt(*config, "fromOffsetY"));

    const Range xRange = readRange(*config, "targetOffsetXRangeL", "targetOffsetXRangeG");
    const Range yRange = readRange(*config, "targetOffsetYRangeL", "targetOffsetYRangeG");
    // Two draws, so that the x and y offsets vary independently of each other.
    const double r1 = base::Environment::random();
    const double r2 = base::Environment::random();
    scene::Point o{xRange.at(r1), yRange.at(r2)};
    // The random end offset is given in the target's facing.
    if (const std::shared_ptr<scene::DisplayObject> target = targetObj.object.lock()) {
        // A fixed point, or an object that is no KvComplex, has no facing here and takes the
        // offset as drawn, fraction included.
        if (const auto* complex = dynamic_cast<const KvComplex*>(target.get())) {
            o.x = complex->getDirOffsetX(base::toInt32(o.x));
            o.y = complex->getDirOffsetY(base::toInt32(o.y));
        }
    }

    const std::string moveType = textAt(*config, "moveType");
    const std::int32_t moveTime = intAt(*config, "moveTime");
    std::shared_ptr<KvEffectMoverBase> mover;
    if (moveType == LINE_MOVER) {
        mover = std::make_shared<LineEffectMover>(moveTime, targetObj, o, textAt(*config, "lineTrans"));
    } else if (moveType == PARABOLA_MOVER) {
        mover = std::make_shared<ParabolaEffectMover>(moveTime, targetObj, intAt(*config, "paraHeight"), o);
    } else if (moveType == BEZIER_MOVER) {
        const Range bx = readRange(*config, "bezierXRangeL", "bezierXRangeG");
        const Range by = readRange(*config, "bezierYRangeL", "bezierYRangeG");
        // The control point is measured from the shifted start point and follows the start
        // object's facing, whereas the end offset follows the target's.
        scene::Point c = s;
        c.x += startObj->getDirOffsetX(base::toInt32(bx.at(base::Environment::random())));
        c.y += startObj->getDirOffsetY(base::toInt32(by.at(base::Environment::random())));
        mover = std::make_shared<BezierEffectMover>(moveTime, targetObj, c, o);
    } else {
        // The effect already exists here but has no place on the map yet, so it has to be disposed
        // by hand.
        effect->dispose();
        return nullptr;
    }
    if (boolAt(*config, "endEffCode"))
        mover->setEndEffectCode(textAt(*config, "endEffCode"));

    // The mover's onAddToEffect takes its start point from the effect's x and y, so the effect
    // must stand at s before it gets its mover.
    effect->setX(s.x);
    effect->setY(s.y);
    effect->playEffect(-1, 0, nullptr, true);
    effect->setEffectMover(mover);
    // The last argument is the depth: 0 for "down", 1 for any other value or none.
    if (!KvEffectManager::addKvEffectOn(effect, startObj->parentMap(), textAt(*config, "showAt") == "down" ? 0 : 1)) {
        effect->dispose();
        return nullptr;
    }
    return effect;
}

} // namespace kv::engine
