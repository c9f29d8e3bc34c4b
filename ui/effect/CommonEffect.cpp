/*
 * Installs the factories for three number effects and plays the life-steal flights between two
 * roles. init assigns static slots of the effect manager, so calling it again just sets them anew.
 * A life-steal call starts one flight at once and leaves the repeats to the effect juggler; they
 * all share one JSON config.
 */
#include "ui/effect/CommonEffect.h"

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/MoveEffectManager.h"
#include "engine/map/KvMapObject.h"
#include "scene/animation/Juggler.h"
#include "ui/effect/EffectMover.h"
#include "ui/effect/NumberEffects.h"

namespace kv::ui {

namespace {

const base::JsonValue& suckBloodEffectConfig()
{
    // Parsed at the first flight and kept, so the returned reference stays valid for later ones.
    static const auto config = base::JSONUtil::parseOwned(
        R"({"moveType": "bezier", "moveTime": 300, "effCode": "C_SuckBloodMove", "endEffCode": "C_SuckBlood",)"
        R"( "showAt": "up", "bezierXRangeL": 0, "bezierXRangeG": -200, "bezierYRangeL": -200,)"
        R"( "bezierYRangeG": 200})");
    return *config;
}

void move(const std::weak_ptr<scene::DisplayObject>& from, const std::weak_ptr<scene::DisplayObject>& to)
{
    // Roles may leave the battle between the flights: a flight then has nothing to leave from or go to.
    auto start = std::dynamic_pointer_cast<engine::KvMapObject>(from.lock());
    // This pointer and `start` keep the roles alive during the call below, which takes raw
    // pointers.
    auto target = std::dynamic_pointer_cast<engine::KvMapObject>(to.lock());
    if (EffectMover* mover = EffectMover::ofRun())
        mover->move(suckBloodEffectConfig(), start.get(), target.get());
    else
        engine::MoveEffectManager::showMoveEffectByConfig(&suckBloodEffectConfig(), start.get(),
                                                          std::shared_ptr<scene::DisplayObject>(target));
}

} // namespace

void CommonEffect::init()
{
    using engine::KvEffectManager;
    KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS = [](std::int32_t number) -> std::shared_ptr<engine::KvNumberEffect> {
        return engine::KvNumberEffect::make<NormalDamageNumberEffect>(number);
    };
    KvEffectManager::DAMAGE_CS_NUMBER_EFFECT_CLASS =
        [](std::int32_t number) -> std::shared_ptr<engine::KvNumberEffect> {
        return engine::KvNumberEffect::make<CSDamageNumberEffect>(number);
    };
    KvEffectManager::HEALTH_NUMBER_EFFECT_CLASS = [](std::int32_t number) -> std::shared_ptr<engine::KvNumberEffect> {
        return engine::KvNumberEffect::make<HealthNumberEffect>(number);
    };
}

void CommonEffect::showSuckBloodEffect(engine::KvMapObject* from, engine::KvMapObject* to)
{
    // Weak, so that the waiting flights do not keep a role alive; a null role gives an empty
    // pointer.
    std::weak_ptr<scene::DisplayObject> start = from ? from->weak_from_this() : std::weak_ptr<scene::DisplayObject>();
    std::weak_ptr<scene::DisplayObject> target = to ? to->weak_from_this() : std::weak_ptr<scene::DisplayObject>();
    move(start, target);
    // Without a juggler the first flight is the only one.
    if (scene::Juggler* juggler = engine::JugglerManager::effectJuggler())
        juggler->repeatCall([start, target] { move(start, target); }, SUCK_REPEAT_DELAY, SUCK_REPEAT_COUNT);
}

} // namespace kv::ui
