/*
 * Turns battle step records into controls and applies each record to the roles, the HUD or the
 * plot. A factory picks the control class by the record's type; start then carries out the step
 * and calls setStarted, and isDone tells whether the step is over. Buff, death, energy, number and
 * round steps are done once started. Weapon, member, plot and wave steps wait on a role's action,
 * a countdown, a hook or the clock.
 */
#include "battle/playback/steps/BattlePointControls.h"

#include "battle/playback/BattleController.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "battle/playback/BattleSession.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffectManager.h"
#include "game/map/GameRole.h"
#include "net/messages/records/battleInfo.h"
#include "scene/animation/Juggler.h"

namespace kv::battle {

using battle::BattleController;
using game::GameRole;

namespace {

// Gives null for a missing controller or map, and also when the id finds no object or one that is
// not a GameRole, so callers need just one check.
GameRole* roleOf(BattleController* controller, const std::string& id)
{
    if (!controller || !controller->battleMap())
        return nullptr;
    return dynamic_cast<GameRole*>(controller->battleMap()->getObjectById(id));
}

// Null when the control has no owner or the owner is not a GameRole; the start methods treat that
// as nothing to act on and still finish the step.
GameRole* ownerRole(const battle::BattlePointControlBase& control) { return dynamic_cast<GameRole*>(control.owner()); }

} // namespace

std::shared_ptr<battle::BattlePointControlBase> makeBattlePointControl(std::shared_ptr<const BattlePointInfo> info)
{
    if (!info)
        return nullptr;
    // The type is read before a case moves the pointer into its control, so info must not be used
    // after the switch. A new step type needs its own case here, or it falls to the null default.
    switch (info->battlePointType) {
    case BattlePointType::SKILL:
        return std::make_shared<BattlePointControlSkill>(std::move(info));
    case BattlePointType::CHANGE_WEAPON:
        return std::make_shared<BattlePointControlChangeWeapon>(std::move(info));
    case BattlePointType::DIE:
        return std::make_shared<BattlePointControlDie>(std::move(info));
    case BattlePointType::ROUND_COUNT:
        return std::make_shared<BattlePointControlRoundCount>(std::move(info));
    case BattlePointType::WAVE_COUNT:
        return std::make_shared<BattlePointControlWaveCount>(std::move(info));
    case BattlePointType::BUFF:
        return std::make_shared<BattlePointControlBuff>(std::move(info));
    case BattlePointType::ENERGY:
        return std::make_shared<BattlePointControlEnergy>(std::move(info));
    case BattlePointType::PLOT:
        return std::make_shared<BattlePointControlPlot>(std::move(info));
    case BattlePointType::IMMEDIATE_NUMBER:
        return std::make_shared<BattlePointControlImmediateNumber>(std::move(info));
    case BattlePointType::MEMBER:
        return std::make_shared<BattlePointControlMember>(std::move(info));
    default:
        return nullptr;
    }
}

bool BattlePointControlBuff::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    if (GameRole* actor = ownerRole(*this)) {
        for (std::int32_t v : pointInfo()->changeBuffs) {
            // The sign selects the operation: 7 adds buff 7 and -7 removes buff 7. INT32_MIN has
            // no positive counterpart in 32 bits, and negating it would overflow, so INT32_MAX
            // stands in for it.
            if (v >= 1)
                actor->addBuff(v);
            else
                actor->removeBuff(v == INT32_MIN ? INT32_MAX : -v);
        }
    }
    setStarted();
    return true;
}

bool BattlePointControlChangeWeapon::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    GameRole* actor = ownerRole(*this);
    // With no role to wait for, the step counts as started at once; isDone also accepts a missing
    // owner, so the battle is not held up.
    if (!actor) {
        setStarted();
        return true;
    }
    // A busy role refuses the change. Returning before setStarted keeps isDone false, and the
    // weapon stays untouched until a call finds the role standing by.
    if (actor->roleFettle() != GameRole::FETTLE_STAND_BY)
        return false;
    // The player takes the weapon: a new body when the weapon's model differs, else only the weapon part.
    if (auto* player = dynamic_cast<game::GamePlayer*>(actor); player && pointInfo())
        player->useWeapon(pointInfo()->changeWeaponItemCode, pointInfo()->fastChangeWeapon);
    engine::KvEffectManager::showEffectOn("C_ChangeWeapon", actor, 1, 0, 1, 0, 0, 3, nullptr);
    setStarted();
    return true;
}

bool BattlePointControlChangeWeapon::isDone() const
{
    if (!isStarted())
        return false;
    const GameRole* actor = ownerRole(*this);
    // A normal change lasts as long as the role's CHANGE_WEAPON action. A fast change does not
    // wait for that action, and an owner that has gone cannot block the step.
    return !actor || actor->currentAction() != game::RoleAction::CHANGE_WEAPON || !pointInfo() ||
           pointInfo()->fastChangeWeapon;
}

bool BattlePointControlDie::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    if (GameRole* actor = ownerRole(*this)) {
        actor->die();
        // The award item is requested just for roles whose id belongs to team side 2; other sides
        // only die.
        if (BattleManager::getIdTeamSide(actor->id()) == 2)
            BattleManager::battleUI().showAwardItem(*actor);
    }
    setStarted();
    return true;
}

bool BattlePointControlEnergy::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    const BattlePointInfo& info = *pointInfo();
    IBattleHud& hud = BattleManager::battleUI();
    // Both amounts are cast to signed before subtracting, so adding 20 and removing 50 gives -30
    // even if the fields are unsigned. The flag is true for the L pair and false for the R pair.
    hud.changeEnergy(static_cast<std::int32_t>(info.energyAddL) - static_cast<std::int32_t>(info.energyRemoveL), true);
    hud.changeEnergy(static_cast<std::int32_t>(info.energyAddR) - static_cast<std::int32_t>(info.energyRemoveR), false);
    setStarted();
    return true;
}

bool BattlePointControlImmediateNumber::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    setStarted();
    const BattlePointInfo& info = *pointInfo();
    // The target is looked up by id and need not be the control's owner. If it is gone, the step
    // still counts as started and shows nothing.
    GameRole* role = roleOf(manager, info.immTarget);
    if (!role || !manager)
        return true;
    // Damage and healing are handled separately: 120 damage with 30 healing reports (120, 0) and
    // then (0, 30), with one floating number for each. Zero or negative amounts are skipped.
    if (info.immDamageNumber > 0) {
        BattleManager::onBattlePointNumber(*manager, role, info.immDamageNumber, 0);
        engine::KvEffectManager::showNumberEffectOn(info.immDamageNumber, role, "DamageNumber");
    }
    if (info.immHealthNumber > 0) {
        BattleManager::onBattlePointNumber(*manager, role, 0, info.immHealthNumber);
        engine::KvEffectManager::showNumberEffectOn(info.immHealthNumber, role, "HealthNumber");
    }
    return true;
}

bool BattlePointControlMember::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    // Assume no wait first, so a record that only removes a member, or does neither, is done as
    // soon as it starts.
    m_isDone = true;
    const BattlePointInfo& info = *pointInfo();
    // Removal runs before the addition, so the lookup by id cannot pick up the newcomer.
    if (!info.removeMemberId.empty()) {
        if (GameRole* leaving = roleOf(manager, info.removeMemberId))
            BattleManager::removeMember(leaving, info.addOrRemoveToLeft);
    }
    if (info.addMember) {
        BattleManager::addMember(*info.addMember, info.addOrRemoveToLeft, true, info.movableAddOrRemove);
        // The battle waits for a walker to reach its seat, otherwise for one tick.
        m_isDone = false;
        m_waitMS = info.movableAddOrRemove ? WALK_IN_MS : 0;
    }
    setStarted();
    return true;
}

void BattlePointControlMember::advTimeMS(std::int32_t timeMS)
{
    if (!isStarted() || m_isDone)
        return;
    // With a wait of 1000 and ticks of 400 the rest goes 600, 200, -200, and the third tick ends
    // the step. A wait of 0 ends on the first tick.
    m_waitMS -= timeMS;
    if (m_waitMS <= 0)
        m_isDone = true;
}

bool BattlePointControlPlot::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    const BattlePlotHooks& plot = BattleManager::plotHooks();
    if (plot.startPlot) {
        plot.startPlot(pointInfo()->plotId);
        m_startedPlot = true;
    }
    setStarted();
    return true;
}

bool BattlePointControlPlot::isDone() const
{
    const BattlePlotHooks& plot = BattleManager::plotHooks();
    // Without an isPlaying hook there is nothing to wait for, so the step is done once started.
    return isStarted() && !(plot.isPlaying && plot.isPlaying());
}

void BattlePointControlPlot::dispose()
{
    const BattlePlotHooks& plot = BattleManager::plotHooks();
    // The destroyed check has to come before the base dispose, and it keeps the hook from being
    // called for a control already marked destroyed.
    if (plot.stopAndClearCurrentPlot && !isDestoryed())
        plot.stopAndClearCurrentPlot();
    BattlePointControlBase::dispose();
}

bool BattlePointControlRoundCount::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    BattleManager::battleUI().setRoundCount(static_cast<std::int32_t>(pointInfo()->roundCount));
    setStarted();
    return true;
}

bool BattlePointControlWaveCount::start(BattleController* manager)
{
    BattlePointControlBase::start(manager);
    BattleManager::battleUI().setShowWave(static_cast<std::int32_t>(pointInfo()->waveCount));
    m_startTime = BattleManager::realTimeMS();
    setStarted();
    return true;
}

bool BattlePointControlWaveCount::isDone() const
{
    // Started at 10000, the step is done from 11500 on. Before start, m_startTime is 0 and the
    // difference would be meaningless, hence the isStarted test.
    return isStarted() && BattleManager::realTimeMS() - m_startTime >= HOLD_MS;
}

std::shared_ptr<BattlePointControlBase> BattleSession::makeControl(std::shared_ptr<const BattlePointInfo> info)
{
    return makeBattlePointControl(std::move(info));
}

} // namespace kv::battle
