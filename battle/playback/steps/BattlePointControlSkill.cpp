/*
 * Plays one skill step by launching the actor's skill on its SkillController and reacting to the
 * events that come back. start checks the actor and the skill record; skillControllerStart then
 * prepares the HUD and the chain state, attaches the listeners and launches the skill. Number
 * events feed the battle manager, the delayed damage displays and the KO check, while control
 * events split the actor's own healing and damage or hand the battle to the next step. That
 * handover goes through the manager's isJunctionSkillSwitch, which the next step reads and clears.
 * Chain totals live in the current BattleSession, so a session must be current whenever a step
 * runs or a static getter is called.
 */
#include "battle/playback/steps/BattlePointControlSkill.h"

#include "battle/playback/BattleSession.h"

#include <algorithm>

#include "base/LooseJson.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "battle/roles/HeapNumberEffect.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvMap.h"
#include "engine/skill/SkillConfig.h"
#include "engine/skill/SkillControlEvent.h"
#include "engine/skill/SkillController.h"
#include "engine/skill/SkillRecord.h"
#include "engine/sound/GameSoundManager.h"
#include "game/map/GameRole.h"
#include "net/messages/records/battleInfo.h"
#include "scene/animation/Juggler.h"
#include "ui/effect/CommonEffect.h"

namespace kv::battle {

namespace loose = base::loose;
using engine::SkillControlEvent;
using game::GameRole;

namespace {

// The chain state of the battle being played (steps play only under the run's battle session).
SkillChain& chain() { return BattleSession::current()->skillChain(); }

// The steps' calls left for later, in the run's pool: a call holds the chain's token of its battle.
template <class F>
void later(scene::Juggler* juggler, double seconds, F&& fn)
{
    engine::KvEng::instance().deferredCalls().later(juggler, seconds, chain().liveToken, std::forward<F>(fn));
}

// Gives a shared handle for a raw creature pointer, or null when the pointer is null or is not a
// GameRole. The role must already be owned by a shared_ptr, since shared_from_this throws
// otherwise.
std::shared_ptr<GameRole> roleHandle(engine::KvCreature* creature)
{
    auto* role = dynamic_cast<GameRole*>(creature);
    return role ? std::static_pointer_cast<GameRole>(role->scene::DisplayObject::shared_from_this()) : nullptr;
}

bool isMonster(const GameRole& role) { return dynamic_cast<const game::GameMonster*>(&role) != nullptr; }

// The sum of the damage percentages over every number point of a skill.
std::int32_t damagePercentTotal(const engine::SkillRecord& skill)
{
    // Negative percentages count as 0, just as onSkillControl ignores them, so this sum and the
    // running sum in selfPart stay comparable. Points of 30 in "sing" and of 30 and 40 in "cast"
    // give 100.
    std::int32_t total = 0;
    const base::JsonValue* visual = loose::member(skill.object(), "visual");
    for (const char* phase : {"sing", "cast"}) {
        const base::JsonValue* points = loose::member(visual, phase);
        if (!points || !points->IsArray())
            continue;
        for (const auto& point : points->GetArray()) {
            const base::JsonValue* number = loose::member(point, "numberEffect");
            if (number)
                total += std::max(0, loose::intAt(*number, "damageNumber"));
        }
    }
    return total;
}

// Shows the damage accumulated on a role, replacing the number shown there before; on the last number of a
// chain's last link it also shows the chain's total over the actor.
void showEffect(const std::shared_ptr<GameRole>& role, std::int32_t heapDamageNumber, bool isCSDamage, double x,
                double y, std::int32_t junctionIndex, const std::shared_ptr<GameRole>& owner)
{
    // This runs from a delayed call with locked weak handles, so the role may have gone since the
    // hit.
    if (!role || role->isDestoryed())
        return;
    ShownNumbers* table = HeapNumberEffect::shown();
    if (table) {
        if (auto found = table->find(role->id()); found != table->end()) {
            // The copied handle keeps the old number alive through its disposal. Erasing by id
            // rather than by iterator stays valid even if the entry has already left the table.
            std::shared_ptr<HeapNumberEffect> older = found->second;
            older->dispose();
            table->erase(role->id());
        }
    }
    auto number = HeapNumberEffect::create(heapDamageNumber, isCSDamage);
    number->setRoleId(role->id());
    number->setX(x);
    number->setY(y);
    // A number that could not be placed on a map is not entered in the table. The older number is
    // gone by then in either case.
    if (!role->parentMap() || !engine::KvEffectManager::addKvEffectOn(number, role->parentMap(), 1))
        return;
    number->playEffect(1, 0, nullptr, true);
    if (table)
        (*table)[role->id()] = number;
    auto* timeline = owner ? dynamic_cast<engine::SkillController*>(owner->skillController()) : nullptr;
    // The chain flag is read when the delayed call runs, not when the hit landed. The total waits
    // until the accumulated damage reaches the timeline's value for this role: with a value of
    // 500, a number showing 300 stops here and one showing 500 goes on.
    if (!BattlePointControlSkill::isJunction() || !timeline || owner->isDestoryed() || junctionIndex != -1 ||
        heapDamageNumber < timeline->getNumberValue(role->id(), "damage", 100))
        return;
    // A reference to the chain's own slot, so the new total replaces the one that an earlier step
    // may have left there, and only one is kept at a time.
    auto& total = chain().heapTotle;
    if (total)
        total->dispose();
    total = HeapTotleNumberEffect::create(BattlePointControlSkill::heapTotleDamage(), false);
    owner->addChild(total);
    total->playEffect(1, 0, nullptr, true);
}

} // namespace

BattlePointControlSkill::BattlePointControlSkill(std::shared_ptr<const net::messages::BattlePointInfo> info)
    : BattlePointControlBase(info)
    , m_life(std::make_shared<int>(0))
{
    // With no info the energy amounts stay 0 and m_skillInfo stays null, which makes start finish
    // the step without playing it.
    if (info) {
        m_skillInfo = info->skillInfo;
        m_pointTarget = info->pointTarget;
        m_energyAddL = static_cast<std::int32_t>(info->energyAddL);
        m_energyAddR = static_cast<std::int32_t>(info->energyAddR);
        m_energyRemoveL = static_cast<std::int32_t>(info->energyRemoveL);
        m_energyRemoveR = static_cast<std::int32_t>(info->energyRemoveR);
    }
}

// The listeners capture a raw `this`, so they have to come off even when dispose was not called.
// After a dispose this does nothing, because m_listening is already false.
BattlePointControlSkill::~BattlePointControlSkill() { removeListeners(); }

std::int32_t BattlePointControlSkill::heapTotleDamage() { return chain().heapTotleDamage; }

bool BattlePointControlSkill::isJunction() { return chain().isJunction; }

const std::shared_ptr<HeapTotleNumberEffect>& BattlePointControlSkill::heapTotle() { return chain().heapTotle; }

std::int32_t BattlePointControlSkill::skillContNum() { return chain().skillContNum; }

const std::string& BattlePointControlSkill::oldSkillCode() { return chain().oldSkillCode; }

void BattlePointControlSkill::setNextSkillControlPoint(battle::BattlePointControlBase* next)
{
    // A following step of another kind becomes null here. A link can still hand over to it, but
    // the fight-back branch needs a skill step and does nothing without one. The pointer does not
    // own the step.
    m_next = dynamic_cast<BattlePointControlSkill*>(next);
}

engine::SkillController* BattlePointControlSkill::timeline() const
{
    // The lock ends on return, so the result is usable only while something else keeps the actor
    // alive. Callers fetch it afresh instead of storing it in the step.
    auto actor = m_actor.lock();
    return actor ? dynamic_cast<engine::SkillController*>(actor->skillController()) : nullptr;
}

bool BattlePointControlSkill::start(battle::BattleController* manager)
{
    BattlePointControlBase::start(manager);
    m_lastBattleControl = manager ? manager->lastBattleControl() : nullptr;
    // start can run again while the actor is not ready, so the flag keeps the cost from being
    // taken twice. The cost comes before the checks below, so a step that cannot play still pays
    // it.
    if (!m_energySpent) {
        m_energySpent = true;
        IBattleHud& hud = BattleManager::battleUI();
        hud.changeEnergy(-m_energyRemoveL, true);
        hud.changeEnergy(-m_energyRemoveR, false);
    }
    std::shared_ptr<GameRole> actor = roleHandle(owner());
    // A dead actor never stands by again: its step plays nothing rather than hold the battle for ever.
    if (!actor || actor->isDead() || !m_skillInfo) {
        // Marking the step as started with no actor makes isDone true at once, so the battle moves
        // on. It also keeps dispose out of its skip handling.
        m_actor.reset();
        setStarted();
        return true;
    }
    m_skill = engine::SkillConfig::getSkillConfig(m_skillInfo->skillCode);
    if (!m_skill) {
        m_actor.reset();
        setStarted();
        return true;
    }
    m_actor = actor;
    // A link may begin while the actor is still busy with the previous skill, so the switch
    // bypasses the stand-by test. Otherwise the step stays unstarted, isDone stays false, and
    // another start call has to try again.
    if ((manager && manager->isJunctionSkillSwitch) || actor->roleFettle() == game::GameRoleFettle::STAND_BY)
        skillControllerStart();
    return true;
}

bool BattlePointControlSkill::skillControllerStart()
{
    std::shared_ptr<GameRole> actor = m_actor.lock();
    engine::SkillController* skill = timeline();
    battle::BattleController* manager = controller();
    battle::BattleMap* map = manager ? manager->battleMap() : nullptr;
    if (!actor || !skill || !map) {
        m_actor.reset();
        setStarted();
        return false;
    }
    IBattleHud& hud = BattleManager::battleUI();
    const base::JsonValue& cfg = m_skill->object();
    const bool left = game::isLeftSide(actor->battleDir());
    const bool monster = isMonster(*actor);
    if (!left)
        hud.clearCombo();
    const auto* hero = dynamic_cast<const game::GameMercenary*>(actor.get());
    const bool combo = hero && left;
    if (combo)
        hud.addComboUI(hero->mercenaryId(), loose::textAt(cfg, "skillName"));
    // Copied by value because the chain's code is overwritten with this skill's further down,
    // while the combo info needs the effect text of the skill before it.
    const std::string old = chain().oldSkillCode;
    m_isShowKo = false;
    // Without the switch a new chain begins and its counters return to zero. A link leaves
    // heapTotleDamage alone, so an opener dealing 300 and a link dealing 200 show a total of 500.
    if (!manager->isJunctionSkillSwitch) {
        chain().skillContNum = 0;
        if (m_skillInfo->isRevenge) {
            engine::KvEffectManager::showEffectOn("C_RevengeDown", actor.get(), 0, 0, 1, 0, 0, 3, nullptr);
            engine::KvEffectManager::showEffectOn("C_RevengeUp", actor.get(), 1, 0, 1, 0, 0, 3, nullptr);
            engine::GameSoundManager::playEffectSound(ui::CommonEffect::BATTLE_REVENGE_SOUND_RES, 0, false, false);
        }
        hud.tipSetGood();
        hud.resetHitAndCombo();
        chain().heapTotleDamage = 0;
        chain().isJunction = false;
    } else {
        // The opener leaves the count at 0, so the first link shows 1 and the second 2. Monster
        // links are not counted.
        if (!monster)
            ++chain().skillContNum;
        if (combo) {
            std::string effect;
            if (auto oldSkill = engine::SkillConfig::getSkillConfig(old))
                effect = loose::textAt(oldSkill->object(), "skillEffect");
            hud.setComboInfo(chain().skillContNum, effect);
        }
        if (loose::truthy(loose::member(cfg, "specialEffId")) && hud.isOnScreen())
            hud.showSpecialEff(m_skillInfo->skillCode);
        // The delayed mask removal holds the map weakly, so a waiting call neither keeps the map
        // alive nor touches one that is gone.
        std::weak_ptr<battle::BattleMap> weakMap =
            std::static_pointer_cast<battle::BattleMap>(map->scene::DisplayObject::shared_from_this());
        auto clearMask = [weakMap] {
            if (auto m = weakMap.lock())
                m->clearSceneMask(10);
        };
        // A left-side link that costs energy gets the stronger staging: pace 0.02 instead of 0.1,
        // a longer mask, and the energy effect. Its sound and junction effect wait 0.02 seconds,
        // whereas the other branch plays them at once.
        if (m_energyRemoveL >= 1 && left) {
            map->mapSceneMask(0, 0.8, 0);
            std::weak_ptr<GameRole> weakActor = actor;
            later(engine::JugglerManager::uiJuggler(), 0.02, [weakActor] {
                engine::GameSoundManager::playEffectSound(ui::CommonEffect::SOUND_JUNCTION_SKILL_RES, 0, false, false);
                if (auto a = weakActor.lock())
                    engine::KvEffectManager::showEffectOn("C_Junction", a.get(), 1, 0, 1, 0, 0, 3, nullptr);
            });
            engine::JugglerManager::controlTimeMultiple(0.02, 1500);
            hud.showEnergyEffect(*actor);
            later(map->atJuggler(), 1.0, clearMask);
        } else {
            engine::JugglerManager::controlTimeMultiple(0.1, 800);
            map->mapSceneMask(0, 0.8, 10);
            later(map->atJuggler(), 0.3, clearMask);
            showJunSkilEf();
        }
        chain().isJunction = true;
    }
    chain().oldSkillCode = m_skillInfo->skillCode;
    if (!monster)
        hud.setComboNumber(1);
    // Every skill step listens anew: listeners holding only `this` fit the function's own storage where bound
    // methods would allocate; the keys are the bound methods', so removeListeners finds them.
    const auto listen = [this, skill](std::string_view type, void (BattlePointControlSkill::*method)(scene::Event&),
                                      auto call) {
        scene::Listener listener;
        listener.key = scene::ListenerKey::of(this, method);
        listener.call = call;
        skill->addEventListener(type, std::move(listener));
    };
    // COMPLETE shares this handler, but onSkillControl returns for every type except
    // SKILL_CONTROL. The end of the skill is noticed by isDone, which polls isCompleted.
    listen(SkillControlEvent::COMPLETE, &BattlePointControlSkill::onSkillControl,
           [this](scene::Event& e) { onSkillControl(e); });
    listen(SkillControlEvent::SKILL_CONTROL, &BattlePointControlSkill::onSkillControl,
           [this](scene::Event& e) { onSkillControl(e); });
    listen(SkillControlEvent::NUMBER_EFFECT, &BattlePointControlSkill::onSkillNumber,
           [this](scene::Event& e) { onSkillNumber(e); });
    listen(SkillControlEvent::SKILL_CONTROL_OTHER, &BattlePointControlSkill::onOtherSkillControl,
           [this](scene::Event& e) { onOtherSkillControl(e); });
    // Listening starts before useSkill, so events raised during the launch are not missed.
    m_listening = true;
    const auto& targets = m_skillInfo->targets;
    // With no targets, or an empty first entry, the skill is aimed at the actor itself. The first
    // target goes to useSkill and the loop below adds the others, which is why it starts at 1.
    engine::KvMapObject* mainTarget = actor.get();
    if (!targets.empty() && targets.front())
        mainTarget = map->getObjectById(targets.front()->skillTarget);
    // Has to be known before the first number control arrives: selfPart compares against it to
    // recognise the last point, and with 0 it never does.
    m_damagePercentTotal = damagePercentTotal(*m_skill);
    actor->useSkill(m_skillInfo->skillCode, mainTarget, m_skill->singTime, m_skill->castTime);
    for (std::size_t i = 1; i < targets.size(); ++i) {
        if (targets[i])
            skill->addSkillTarget(map->getObjectById(targets[i]->skillTarget));
    }
    // The reset precedes this step's values, so it cannot wipe them. If the point target is also
    // in the list, its damage and health are set a second time from its own entry.
    skill->resetCalcedNumberValud();
    skill->setDamageNumberValue(m_pointTarget, m_skillInfo->skillDamageNumber);
    skill->setHealthNumberValue(m_pointTarget, m_skillInfo->restoreNumber);
    for (const auto& t : targets) {
        if (!t)
            continue;
        skill->setDamageNumberValue(t->skillTarget, t->damageNumber);
        skill->setHealthNumberValue(t->skillTarget, t->healthNumber);
        skill->setIsCSDamageTarget(t->skillTarget, t->isCS);
        skill->setDodgeTarget(t->skillTarget, t->isDodge);
        skill->setBlockTarget(t->skillTarget, t->isBlock);
    }
    // The switch is used up here, after the branches above have read it. Left set, it would make
    // the next ordinary step start as a link and skip the stand-by test.
    manager->isJunctionSkillSwitch = false;
    setStarted();
    return true;
}

void BattlePointControlSkill::showJunSkilEf()
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::SOUND_JUNCTION_SKILL_RES, 0, false, false);
    if (auto actor = m_actor.lock())
        engine::KvEffectManager::showEffectOn("C_Junction", actor.get(), 1, 0, 1, 0, 0, 3, nullptr);
}

void BattlePointControlSkill::onSkillNumber(scene::Event& event)
{
    auto& e = static_cast<SkillControlEvent&>(event);
    battle::BattleController* manager = controller();
    std::shared_ptr<GameRole> actor = m_actor.lock();
    if (isDestoryed() || !manager || !actor || !m_skillInfo)
        return;
    // A target that is not a GameRole becomes null. The number is still reported to the manager
    // and counted in the chain total, but no damage display is scheduled for it.
    std::shared_ptr<GameRole> target = std::dynamic_pointer_cast<GameRole>(e.numberTarget);
    manager->onSkillNumber(target.get(), e.damageNumber, e.healthNumber);
    if (e.damageNumber > 0 && m_skillInfo->suckBlood > 0)
        ui::CommonEffect::showSuckBloodEffect(target.get(), actor.get());
    if (e.damageNumber > 0) {
        if (target) {
            // The position is taken at the moment of the hit, so the number appears there even if
            // the target moves during the 0.2 or 0.3 second delay.
            const double x = target->x();
            const double y = target->y();
            const std::int32_t heap = e.heapDamageNumber;
            const bool cs = e.isCSDamage;
            const std::int32_t junctionIndex = m_skillInfo->junctionIndex;
            std::weak_ptr<GameRole> weakTarget = target;
            std::weak_ptr<GameRole> weakOwner = actor;
            later(engine::JugglerManager::uiJuggler(), cs ? 0.2 : 0.3,
                  [weakTarget, weakOwner, heap, cs, x, y, junctionIndex] {
                      showEffect(weakTarget.lock(), heap, cs, x, y, junctionIndex, weakOwner.lock());
                  });
        }
        // Added at once, while the display comes later, so the total that showEffect reads already
        // includes this hit.
        chain().heapTotleDamage += e.damageNumber;
    }
    // Only the step that was the manager's last control when it started can stage the KO, and it
    // does so once.
    if (m_isShowKo || m_lastBattleControl != this || !manager->battleMap())
        return;
    engine::SkillController* skill = timeline();
    // One right-side role that is not dying, or whose damage value is above this event's
    // accumulated number, ends the check. The next number event then tries again.
    for (const auto& [id, creature] : manager->battleMap()->allObjectMap()) {
        const auto* role = dynamic_cast<const GameRole*>(creature.get());
        if (!role || game::isLeftSide(role->battleDir()))
            continue;
        const std::int32_t total = skill ? skill->getNumberValue(role->id(), "damage", 100) : 0;
        if (e.heapDamageNumber < total || !role->isDying())
            return;
    }
    // Set when the KO is scheduled rather than when it plays, so further hits within the 0.1
    // second wait do not queue a second one.
    m_isShowKo = true;
    // The step may be gone when the call comes: its life token tells.
    std::weak_ptr<int> life = m_life;
    later(engine::JugglerManager::uiJuggler(), 0.1, [this, life] {
        if (!life.expired())
            showKo();
    });
}

void BattlePointControlSkill::showKo()
{
    engine::JugglerManager::controlTimeMultiple(0.01, 1000);
    std::shared_ptr<GameRole> actor = m_actor.lock();
    engine::KvMap* map = actor ? actor->parentMap() : nullptr;
    if (!map)
        return;
    // The near stop at 0.01 gives way to a milder 0.2 once this call comes up on the map's
    // juggler.
    later(map->atJuggler(), 0.01, [] { engine::JugglerManager::controlTimeMultiple(0.2, 2000); });
    map->mapSceneMask(0, 0.9, 1);
    std::weak_ptr<scene::DisplayObject> weakMap = map->scene::DisplayObject::weak_from_this();
    later(map->atJuggler(), 0.8, [weakMap] {
        if (auto m = std::dynamic_pointer_cast<engine::KvMap>(weakMap.lock()))
            m->clearSceneMask(10);
    });
    engine::GameSoundManager::playEffectSound("effectSound/ui/battleKOEffect.mp3", 0, false, false);
    BattleManager::battleUI().showKoEffect();
    later(map->atJuggler(), 0.2, [] { engine::GameSoundManager::playEffectSound("effectSound/ui/battleKo.mp3"); });
    // Keeps isDone false until advTimeMS has counted it down, so the battle waits for the KO
    // staging. At 16 ms a tick that takes 125 ticks.
    m_koTimeMs = 2000;
}

std::int32_t BattlePointControlSkill::selfPart(std::int32_t total, std::int32_t& given, std::int32_t& percentUsed,
                                               std::int32_t percent) const
{
    // With a total of 101 and points of 30, 30 and 40, the running percentages are 30, 60 and 100.
    // Rounding down gives 30 and then 60 handed out, so the parts are 30 and 30, and the last
    // point adds the remaining 41.
    percentUsed += percent;
    // The last point of the skill hands out what is left, so the parts add up to the server's total.
    const bool last = m_damagePercentTotal > 0 && percentUsed >= m_damagePercentTotal;
    // The product is formed in 64 bits because it can exceed 32: 50,000,000 times 60 is already
    // 3,000,000,000.
    const std::int32_t upTo =
        last ? total : static_cast<std::int32_t>(static_cast<std::int64_t>(total) * percentUsed / 100);
    // The cap matters when the percentages add up to more than 100. For a total of 100 and points
    // of 80, 40 and 30, the parts are 80, 20 and 0.
    const std::int32_t part = std::max(0, std::min(total, upTo) - given);
    given += part;
    return part;
}

void BattlePointControlSkill::onSkillControl(scene::Event& event)
{
    if (isDestoryed())
        return;
    auto& e = static_cast<SkillControlEvent&>(event);
    if (event.type() != SkillControlEvent::SKILL_CONTROL || e.controlName != "numberEffect")
        return;
    std::shared_ptr<GameRole> actor = m_actor.lock();
    battle::BattleController* manager = controller();
    if (!actor || !manager || !m_skillInfo)
        return;
    // The team hit is counted before the percentage is looked at, so a control without one still
    // counts as a hit. Monsters' hits are left out.
    if (!isMonster(*actor) && e.damageNumber > 0)
        BattleManager::battleUI().setTeamHitNubmer(BattleManager::getIdTeamSide(actor->id()), 1);
    const std::int32_t percent = e.controlPar ? loose::intAt(*e.controlPar, "damageNumber") : 0;
    if (percent <= 0)
        return;
    // Healing and self-damage are split independently, each with its own given and percent
    // counters. Sharing a pair would advance the percentage twice at one point and end the split
    // too early.
    if (m_skillInfo->suckBlood > 0) {
        const std::int32_t v = selfPart(m_skillInfo->suckBlood, m_suckGiven, m_suckPercent, percent);
        manager->onSkillNumber(actor.get(), 0, v);
        engine::KvEffectManager::showNumberEffectOn(v, actor.get(), engine::KvNumberEffect::HEALTH_NUMBER);
    }
    if (m_skillInfo->skillDamageNumber > 0) {
        const std::int32_t v = selfPart(m_skillInfo->skillDamageNumber, m_selfGiven, m_selfPercent, percent);
        manager->onSkillNumber(actor.get(), v, 0);
        engine::KvEffectManager::showNumberEffectOn(v, actor.get(), engine::KvNumberEffect::DAMAGE_NUMBER);
    }
}

void BattlePointControlSkill::onOtherSkillControl(scene::Event& event)
{
    auto& e = static_cast<SkillControlEvent&>(event);
    battle::BattleController* manager = controller();
    if (isDestoryed() || !manager || !manager->isRuning())
        return;
    if (e.controlName == "skillJunction") {
        // Only the link point whose parameter equals this step's junctionIndex hands over: with
        // index 2, a control carrying 1 is ignored. There must also be a next control to hand over
        // to.
        if (!manager->nextBattleControl() || !m_skillInfo || !e.controlPar ||
            loose::toInt(e.controlPar) != m_skillInfo->junctionIndex)
            return;
        // Set before doNextBattleControl because the next step's start reads it during that call.
        manager->isJunctionSkillSwitch = true;
        // A link on the same point target lets the current skill run on and leaves the actor in
        // place. A different point target stops the skill and sends the actor back first.
        if (m_next && m_next->m_pointTarget != m_pointTarget) {
            if (engine::SkillController* skill = timeline())
                skill->stopSkill();
            if (auto actor = m_actor.lock())
                actor->moveBack("move", 200);
        }
        // Raised before the call, so a dispose during it already sees the handover and leaves the
        // slow motion and mask to the next step.
        m_handingOver = true;
        manager->doNextBattleControl();
    } else if (e.controlName == "skillFightBack") {
        // A counter-attack needs a following skill step marked isRevenge. The junction switch is
        // not set here, so that step opens a new chain and waits for its actor to stand by.
        if (!m_next || !m_next->m_skillInfo || !m_next->m_skillInfo->isRevenge)
            return;
        if (engine::SkillController* skill = timeline())
            skill->stopSkill();
        m_handingOver = true;
        manager->doNextBattleControl();
    } else if (e.controlName == "moveToTarget" || e.controlName == "moveBack") {
        // A new move replaces the remaining time instead of adding to it, and a control without
        // parameters clears it.
        m_moveTimeMS = e.controlPar ? loose::intAt(*e.controlPar, "moveInTime") : 0;
    }
}

void BattlePointControlSkill::advTimeMS(std::int32_t timeMS)
{
    // The counters may drop below zero, which is why isDone tests for less than 1. With 50 left
    // and ticks of 16, the fourth tick leaves -14.
    if (m_moveTimeMS > 0)
        m_moveTimeMS -= timeMS;
    if (m_koTimeMs > 0)
        m_koTimeMs -= timeMS;
}

bool BattlePointControlSkill::isDone() const
{
    if (!isStarted())
        return false;
    std::shared_ptr<GameRole> actor = m_actor.lock();
    // A lost or destroyed actor ends the step even while the move or KO time is still running,
    // since nothing is left to play.
    if (!actor || actor->isDestoryed())
        return true;
    engine::SkillController* skill = timeline();
    return (!skill || skill->isCompleted()) && m_moveTimeMS < 1 && m_koTimeMs < 1;
}

void BattlePointControlSkill::removeListeners()
{
    // Makes repeated calls harmless. It must run while m_actor is still set, because timeline()
    // reaches the controller through it.
    if (!m_listening)
        return;
    m_listening = false;
    if (engine::SkillController* skill = timeline()) {
        skill->removeEventListener(SkillControlEvent::COMPLETE, this, &BattlePointControlSkill::onSkillControl);
        skill->removeEventListener(SkillControlEvent::SKILL_CONTROL, this, &BattlePointControlSkill::onSkillControl);
        skill->removeEventListener(SkillControlEvent::NUMBER_EFFECT, this, &BattlePointControlSkill::onSkillNumber);
        skill->removeEventListener(SkillControlEvent::SKILL_CONTROL_OTHER, this,
                                   &BattlePointControlSkill::onOtherSkillControl);
    }
}

void BattlePointControlSkill::dispose()
{
    // A second dispose stops here, so the energy gain is credited only once.
    if (isDestoryed())
        return;
    IBattleHud& hud = BattleManager::battleUI();
    hud.changeEnergy(m_energyAddL, true);
    hud.changeEnergy(m_energyAddR, false);
    // A step passed over before its end (a skip) takes its slow motion and darkness with it; a link hands
    // them on to the next step.
    if (isStarted() && !m_handingOver && !isDone() && m_actor.lock()) {
        // The condition above has to be evaluated before the resets below, since isDone reports
        // true once m_actor is empty. The pace is touched only when it is not already 1.
        if (engine::JugglerManager::controlTimeMultipleValue() != 1)
            engine::JugglerManager::controlTimeMultiple(1, 1);
        if (battle::BattleController* manager = controller(); manager && manager->battleMap())
            manager->battleMap()->clearSceneMask(0);
        m_koTimeMs = 0;
    }
    removeListeners();
    // Expires the token held by a waiting KO call, which then does nothing instead of using this
    // step.
    m_life.reset();
    m_skillInfo.reset();
    m_next = nullptr;
    m_actor.reset();
    BattlePointControlBase::dispose();
}

} // namespace kv::battle
