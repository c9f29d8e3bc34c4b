/*
 * Plays a skill's timeline for one creature. startSkill() sets the record, targets and phase
 * times; advanceTime() then turns seconds into whole milliseconds, and AdvTimeInv() fires each
 * point whose percentage of the phase has been reached, first for sing (phase 1), then for cast
 * (phase 2). A fired point's keys go one by one to a handler and are then reported as events.
 * Damage and health totals are kept in rows per target id and handed out in shares by the number
 * points. Listeners may stop or replace the skill in the middle of a step, so the step checks the
 * phase and m_initialized after each point.
 */
#include "engine/skill/SkillController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Debugger.h"
#include "base/LooseJson.h"
#include "base/Numbers.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/MoveEffectManager.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMap.h"
#include "engine/skill/SkillBattleHooks.h"
#include "engine/skill/SkillControlEvent.h"
#include "engine/sound/GameSoundManager.h"
#include "scene/animation/Juggler.h"

namespace kv::engine {

namespace {

using base::loose::boolAt;
using base::loose::intAt;
using base::loose::member;
using base::loose::numberAt;
using base::loose::textAt;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An object that no shared_ptr owns gives an empty weak pointer, just as null does; later locks
// then find nothing.
std::weak_ptr<KvMapObject> weakOf(KvMapObject* object)
{
    if (!object)
        return {};
    return std::static_pointer_cast<KvMapObject>(object->weak_from_this().lock());
}

// Null for an expired target as well as for a map object that is no creature, so callers need one
// check for both.
std::shared_ptr<KvCreature> creatureOf(const std::shared_ptr<KvMapObject>& object)
{
    return std::dynamic_pointer_cast<KvCreature>(object);
}

// The text of a key without a copy when it is a string, as it nearly always is; anything else through toText.
std::string_view textOf(const base::JsonValue& entry, std::string_view key, std::string& scratch)
{
    const base::JsonValue* value = member(entry, key);
    if (value && value->IsString())
        return {value->GetString(), value->GetStringLength()};
    // The view returned now points into scratch: the caller has to keep scratch alive and
    // unchanged for as long as it uses the text.
    scratch = base::loose::toText(value);
    return scratch;
}

// A value that is no array counts as an empty list. A return inside the visitor only moves on to
// the next entry.
template <class Visit>
void forEachObject(const base::JsonValue& list, Visit visit)
{
    if (!list.IsArray())
        return;
    for (const base::JsonValue& entry : list.GetArray()) {
        if (entry.IsObject())
            visit(entry);
    }
}

// A launch of one projectile entry from one creature to another, held weakly: nothing happens once the
// controller, the owner or either creature is gone.
struct Launch {
    // Watches the controller's m_alive token. dispose() drops the token, which turns launches
    // still queued in the juggler into no-ops; stopSkill() leaves it, so projectiles already
    // scheduled still fly after the skill has ended.
    std::weak_ptr<int> controller;
    std::weak_ptr<KvMapObject> owner;
    std::shared_ptr<const SkillRecord> record; // keeps the entry's value alive
    const base::JsonValue* entry = nullptr;
    std::weak_ptr<KvMapObject> from;
    std::weak_ptr<KvMapObject> to;

    void operator()() const
    {
        if (controller.expired())
            return;
        const std::shared_ptr<KvMapObject> caster = owner.lock();
        const std::shared_ptr<KvMapObject> start = from.lock();
        const std::shared_ptr<KvMapObject> end = to.lock();
        // The cast gives null for an expired owner too, so the check below covers both cases.
        const auto* creature = dynamic_cast<const KvCreature*>(caster.get());
        if (!creature || !start || !end)
            return;
        MoveEffectManager::showMoveEffectByConfig(entry, start.get(),
                                                  MoveTarget(std::shared_ptr<scene::DisplayObject>(end)),
                                                  creature->skillEffectTextureManager());
    }
};

} // namespace

// The owner is held as a plain pointer that dispose() sets to null. The lists reserved here are
// reused from skill to skill.
SkillController::SkillController(KvCreature& owner)
    : m_owner(&owner)
    , m_numberTargets(std::make_unique<std::vector<std::shared_ptr<KvCreature>>>())
{
    // Room for a usual skill's targets and numbers, made with the creature (while a battle prepares) rather
    // than at its first skill.
    m_rows.resize(4);
    for (TargetRow& row : m_rows) {
        row.numbers.reserve(2);
        row.calced.reserve(2);
    }
    m_numberTargets->reserve(4);
    m_skillTarget.reserve(8);
    m_spareEvents.reserve(4);
    m_spareEvents.push_back(std::make_unique<SkillControlEvent>(SkillControlEvent::NUMBER_EFFECT));
    // So are the lists a skill step's listeners go into: a listener let go leaves its type's list in place.
    for (const std::string_view type : {SkillControlEvent::COMPLETE, SkillControlEvent::SKILL_CONTROL,
                                        SkillControlEvent::NUMBER_EFFECT, SkillControlEvent::SKILL_CONTROL_OTHER}) {
        const scene::Subscription placeholder = subscribe(type, [](const scene::Event&) {});
    }
}

SkillController::~SkillController() = default;

// Finds the row of a target or takes the next one. Only the first m_rowsUsed rows are live; those
// behind them are spares that keep their memory. With four rows in use, a fifth id makes the
// vector grow, which invalidates references to rows handed out before.
SkillController::TargetRow& SkillController::rowFor(std::string_view id)
{
    for (std::size_t i = 0; i < m_rowsUsed; ++i) {
        if (m_rows[i].id == id)
            return m_rows[i];
    }
    if (m_rowsUsed == m_rows.size())
        m_rows.emplace_back();
    TargetRow& row = m_rows[m_rowsUsed++];
    row.id.assign(id);
    row.numbers.clear();
    row.calced.clear();
    // A reused row still carries the previous skill's flags, so they are reset together with its
    // numbers.
    row.dodge = row.block = row.critical = false;
    return row;
}

// Searches live rows only: an id left in a spare row from an earlier skill must not match.
const SkillController::TargetRow* SkillController::findRow(std::string_view id) const
{
    for (std::size_t i = 0; i < m_rowsUsed; ++i) {
        if (m_rows[i].id == id)
            return &m_rows[i];
    }
    return nullptr;
}

// A target without a row has no flag set.
bool SkillController::flagOf(std::string_view id, bool TargetRow::*flag) const
{
    const TargetRow* row = findRow(id);
    return row && row->*flag;
}

// Frees nothing: the rows become spares, and rowFor() empties each one when it is taken again.
void SkillController::clearRows() { m_rowsUsed = 0; }

// Forgets what has been handed out but keeps totals and flags, so a last number point reached
// after this gives the full total again.
void SkillController::resetCalcedNumberValud()
{
    for (std::size_t i = 0; i < m_rowsUsed; ++i)
        m_rows[i].calced.clear();
}

// Fields need no clearing here because giveBack() has done it. When a listener's nested dispatch
// has used up the spares, a new event is made.
std::unique_ptr<SkillControlEvent> SkillController::takeEvent(std::string_view type)
{
    if (m_spareEvents.empty())
        return std::make_unique<SkillControlEvent>(type);
    std::unique_ptr<SkillControlEvent> event = std::move(m_spareEvents.back());
    m_spareEvents.pop_back();
    event->reset(type);
    return event;
}

// Clearing on return rather than on reuse releases numberTarget at once; a spare event would
// otherwise keep a creature alive. At most four spares are kept, and further events are destroyed.
void SkillController::giveBack(std::unique_ptr<SkillControlEvent> event)
{
    event->controlName.clear();
    event->controlPar = nullptr;
    event->numberTarget.reset();
    event->damageNumber = event->healthNumber = event->heapDamageNumber = event->heapHealthNumber = 0;
    event->isCSDamage = false;
    if (m_spareEvents.size() < 4) {
        if (m_spareEvents.capacity() < 4)
            m_spareEvents.reserve(4);
        m_spareEvents.push_back(std::move(event));
    }
}

// Locks each target, so the result holds them alive for the caller. Those already gone are left
// out, and the list may be shorter than the one the skill was given.
std::vector<std::shared_ptr<KvMapObject>> SkillController::skillTarget() const
{
    std::vector<std::shared_ptr<KvMapObject>> targets;
    targets.reserve(m_skillTarget.size());
    for (const auto& weak : m_skillTarget) {
        if (std::shared_ptr<KvMapObject> target = weak.lock())
            targets.push_back(std::move(target));
    }
    return targets;
}

namespace {

std::int32_t* valueOf(std::vector<std::pair<std::string, std::int32_t>>& values, std::string_view name)
{
    for (auto& [key, value] : values) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

std::int32_t valueOr0(const std::vector<std::pair<std::string, std::int32_t>>& values, std::string_view name)
{
    for (const auto& [key, value] : values) {
        if (key == name)
            return value;
    }
    return 0;
}

// Adds a missing name with 0. The reference holds only until another name is added to the same
// list, since that may move the entries.
std::int32_t& slotOf(std::vector<std::pair<std::string, std::int32_t>>& values, std::string_view name)
{
    if (std::int32_t* value = valueOf(values, name))
        return *value;
    return values.emplace_back(std::string(name), 0).second;
}

} // namespace

// Call this after startSkill(), which clears the rows and with them any number set earlier. A
// second value for the same name replaces the first.
void SkillController::setNubmerValue(const std::string& targetId, const std::string& name, std::int32_t value)
{
    slotOf(rowFor(targetId).numbers, name) = value;
}

// Returns pr percent of the stored total: a total of 200 with pr 25 gives 200 * 0.25 = 50. An
// unknown target or name gives 0.
std::int32_t SkillController::getNumberValue(const std::string& targetId, const std::string& name,
                                             std::int32_t pr) const
{
    const TargetRow* row = findRow(targetId);
    if (!row)
        return 0;
    const double total = valueOr0(row->numbers, name);
    return base::toInt32(total * (pr / 100.0));
}

void SkillController::addCalcedNumberValue(const std::string& targetId, const std::string& name, std::int32_t value)
{
    std::int32_t& shown = slotOf(rowFor(targetId).calced, name);
    // Added as double, because the sum of two int32 values may overflow, which is undefined for
    // signed integers.
    shown = base::toInt32(static_cast<double>(shown) + value);
}

std::int32_t SkillController::getCalcedNumberValue(const std::string& targetId, const std::string& name) const
{
    const TargetRow* row = findRow(targetId);
    return row ? valueOr0(row->calced, name) : 0;
}

// Targets that are gone are ignored, so with no living target the answer is true. A single living
// target without the dodge flag makes it false.
bool SkillController::allTargetDodge() const
{
    for (std::size_t i = 0; i < m_skillTarget.size(); ++i) {
        const std::shared_ptr<KvMapObject> target = m_skillTarget[i].lock();
        if (!target)
            continue;
        const KvCreature* creature = dynamic_cast<const KvCreature*>(target.get());
        if (!flagOf(creature ? std::string_view(creature->id()) : std::string_view(), &TargetRow::dodge))
            return false;
    }
    return true;
}

void SkillController::startSkill(const SkillConfig& skillConfig, KvMapObject* target, std::int32_t singTime,
                                 std::int32_t caseTime)
{
    // Only SkillConfig's lookup hands configurations to creatures, and its values are SkillRecords.
    startSkill(std::static_pointer_cast<const SkillRecord>(skillConfig), target, singTime, caseTime);
}

void SkillController::startSkill(const std::shared_ptr<const SkillRecord>& record, KvMapObject* target,
                                 std::int32_t singTime, std::int32_t caseTime)
{
    // A null record leaves a skill that is already running as it is.
    if (!record)
        return;
    // Tells an AdvTimeInv() further up the call stack that its skill has been replaced; it then
    // returns without touching the new skill's index or time.
    m_initialized = false;
    m_record = record;
    m_skillTarget.clear();
    m_hasTargets = true;
    if (target)
        m_skillTarget.push_back(weakOf(target));
    m_singTimeMS = singTime;
    m_castTimeMS = caseTime;
    // Shares still to be handed out, in percent. showNumbers() lowers them, and 100 minus the rest
    // is the share given so far.
    m_damageNumberPer = 100;
    m_healthNumberPer = 100;
    m_skillPhase = 1;
    m_currentPhaseTimsMS = m_singTimeMS;
    m_currentPointIndex = 0;
    m_currentTimeMS = 0;
    // The remainder of a millisecond carried from the previous skill must not count towards this
    // one.
    m_fraction = 0;
    clearRows();
}

// Accepted only between startSkill() and stopSkill(). Duplicates are not filtered: a target added
// twice is visited twice by the handlers.
void SkillController::addSkillTarget(KvMapObject* target)
{
    if (m_hasTargets && target)
        m_skillTarget.push_back(weakOf(target));
}

void SkillController::advanceTime(double time)
{
    // An infinite or NaN time would stay in m_fraction and spoil the later steps too, so it is
    // refused before it is added.
    if (m_skillPhase <= 0 || !std::isfinite(time))
        return;
    // Whole milliseconds per step, the fraction carried: 60 steps of 1/60 s make 1000 ms, not 960.
    m_fraction += time * 1000.0;
    // At 1/60 s the first step adds 16.67 and yields 16 with 0.67 carried; the second reaches
    // 17.33 and yields 17.
    const double step = std::trunc(m_fraction);
    m_fraction -= step;
    const std::int32_t timeInv = base::toInt32(step);
    AdvTimeInv(base::toInt32(static_cast<double>(m_currentTimeMS) + timeInv), timeInv);
}

// timeMS is the time since the current phase began, not the length of the step.
void SkillController::AdvTimeInv(std::int32_t timeMS, std::int32_t)
{
    if (m_skillPhase < 1)
        return;
    // Set at the start of each step so that a startSkill() called by a listener shows up as false
    // further down.
    m_initialized = true;
    m_currentTimeMS = timeMS;
    // A listener may start another skill mid-step: the points walked here stay alive until the step ends.
    const std::shared_ptr<const SkillRecord> record = m_record;
    // Stays null for a record without visuals; the phases then still run their time and end as
    // usual.
    const std::vector<SkillPoint>* list = nullptr;
    if (record && record->hasVisual)
        list = m_skillPhase == 1 ? &record->sing : &record->cast;
    const std::int32_t phaseTime = m_skillPhase == 1 ? m_singTimeMS : m_castTimeMS;
    // A phase of no time gives infinity or NaN here, which converts to 0.
    const std::int32_t p = base::toInt32(static_cast<double>(m_currentTimeMS) / phaseTime * 100);
    m_lastPercent = p;
    if (list) {
        // One step may fire several points. With a sing time of 500 and 250 ms gone, p is 50:
        // points at 0, 20 and 50 fire in order, and the one at 80 waits.
        while (m_initialized && m_currentPointIndex < static_cast<std::int32_t>(list->size())) {
            const SkillPoint& point = (*list)[static_cast<std::size_t>(m_currentPointIndex)];
            // The walk ends at the first point that is not due, so points must be in ascending
            // timeP. A point without timeP blocks itself and everything after it in its phase.
            if (!(point.timeP && p >= *point.timeP))
                break;
            doSkillPoint(point);
            // Phase 0 means the skill was stopped, and a false m_initialized that another was
            // started. Returning before the increment keeps the new skill from losing its first
            // point.
            if (m_skillPhase == 0 || !m_initialized)
                return;
            ++m_currentPointIndex;
        }
    }
    if (!m_initialized)
        return;
    // Strictly greater: at exactly the sing time p is 100 and the phase lasts one more step. The
    // excess is dropped, so a step ending at 510 of 500 starts cast at 0, and cast points are
    // looked at from the next step on.
    if (m_skillPhase == 1 && m_currentTimeMS > m_singTimeMS) {
        m_skillPhase = 2;
        m_currentPointIndex = 0;
        m_currentTimeMS = 0;
        m_currentPhaseTimsMS = m_castTimeMS;
    }
    if (m_skillPhase == 2 && m_currentTimeMS > m_castTimeMS)
        skillDone();
}

// The owner's hook runs first, then the listeners, and the targets are cleared last because both
// may still want to read them.
void SkillController::skillDone()
{
    if (m_owner)
        m_owner->onSkillDone();
    SkillControlEvent complete(SkillControlEvent::COMPLETE);
    dispatchEvent(complete);
    stopSkill();
}

// Returns to phase 0, in which advanceTime() does nothing. The record and the number rows stay
// until the next startSkill() or dispose().
void SkillController::stopSkill()
{
    m_skillTarget.clear();
    m_hasTargets = false;
    m_skillPhase = 0;
    m_currentPhaseTimsMS = 0;
    m_currentPointIndex = 0;
    m_currentTimeMS = 0;
}

void SkillController::dispose()
{
    // Phase 0 comes first, so a step that is still running ends after its current point. Dropping
    // m_alive then disarms queued launches, and the null owner keeps further keys from being
    // handled.
    stopSkill();
    m_alive.reset();
    m_owner = nullptr;
    m_record.reset();
    clearRows();
    removeEventListeners();
}

// Each key is handled before it is reported, so listeners see the effect done and the sums filled
// in by showNumbers(). The remaining keys of the point still run when a listener stops the skill;
// AdvTimeInv() checks only after the whole point. It also holds the record that keeps the point
// alive.
void SkillController::doSkillPoint(const SkillPoint& point)
{
    if (!point.object)
        return;
    for (const SkillPointKey& key : point.keys) {
        SkillControlEvent event(SkillControlEvent::SKILL_CONTROL);
        event.controlName = key.name;
        event.controlPar = key.value;
        // Without an owner the keys are still reported, only not acted on.
        if (m_owner)
            handleKey(key, event, point);
        dispatchEvent(event);
    }
}

// Requires m_owner, which doSkillPoint() has checked; the handlers called from here use it without
// asking again.
void SkillController::handleKey(const SkillPointKey& key, SkillControlEvent& event, const SkillPoint& point)
{
    const base::JsonValue& value = *key.value;
    switch (key.kind) {
    case SkillKey::Effect:
        showEffects(value);
        break;
    case SkillKey::MoveEffect:
        launchProjectiles(value);
        break;
    case SkillKey::PlaySound:
        playSounds(value);
        break;
    case SkillKey::OtherEffect:
        forEachObject(value, [](const base::JsonValue& entry) {
            // The one key is both switch and code: a value that counts as false shows nothing, and
            // otherwise its text is passed on as the effect code.
            if (boolAt(entry, "effectType"))
                SkillBattleHooks::showOtherEffect(textAt(entry, "effectType"));
        });
        break;
    case SkillKey::SetAlpha:
        setAlpha(value);
        break;
    case SkillKey::PlayAction:
        playActions(value);
        break;
    case SkillKey::SetPartVisible:
        setPartsVisible(value);
        break;
    case SkillKey::FaceToTarget:
        faceToTarget(value);
        break;
    case SkillKey::NumberEffect:
        showNumbers(value, event, point);
        break;
    case SkillKey::ControlTime:
        controlTime(value);
        break;
    case SkillKey::MapShake:
        mapShake(value);
        break;
    case SkillKey::MapBGMask:
        mapBGMask(value);
        break;
    // The point's time was used by AdvTimeInv(), so there is nothing to do, but the key is
    // reported like the others.
    case SkillKey::TimeP:
        break;
    case SkillKey::Other: {
        // The owner's hook comes before the listeners, which can therefore rely on what it did.
        m_owner->onSkillControl(key.name, value);
        std::unique_ptr<SkillControlEvent> other = takeEvent(SkillControlEvent::SKILL_CONTROL_OTHER);
        other->controlName = key.name;
        other->controlPar = key.value;
        dispatchEvent(*other);
        giveBack(std::move(other));
        break;
    }
    }
}

// Visits the owner, or each living target that is a creature. The shared_ptr handed over keeps the
// creature alive during the visit, even if the visitor removes it elsewhere.
template <class Visit>
void SkillController::forEachCreature(bool targets, Visit&& visit) const
{
    if (!targets) {
        if (m_owner) {
            if (auto owner = std::static_pointer_cast<KvCreature>(m_owner->weak_from_this().lock()))
                visit(owner);
        }
        return;
    }
    // Walked by index with the size read afresh each time: a visitor may change m_skillTarget,
    // which would invalidate iterators.
    for (std::size_t i = 0; i < m_skillTarget.size(); ++i) {
        if (std::shared_ptr<KvCreature> creature = creatureOf(m_skillTarget[i].lock()))
            visit(creature);
    }
}

// The first living creature, which is not necessarily the first target added; null if there is
// none.
std::shared_ptr<KvCreature> SkillController::firstCreature(bool targets) const
{
    std::shared_ptr<KvCreature> first;
    forEachCreature(targets, [&first](const std::shared_ptr<KvCreature>& creature) {
        if (!first)
            first = creature;
    });
    return first;
}

void SkillController::showEffects(const base::JsonValue& list)
{
    KvTextureManager* textures = m_owner->skillEffectTextureManager();
    forEachObject(list, [&](const base::JsonValue& entry) {
        std::int32_t effectTime = 0;
        // effTimeP is a percentage of the current phase: 25 in a phase of 800 ms gives 200. An
        // absent, zero or negative share leaves the time at 0.
        if (const std::optional<double> share = numberAt(entry, "effTimeP"); share && *share > 0)
            effectTime = base::toInt32(m_currentPhaseTimsMS * (*share / 100));
        std::string scratch;
        const std::string_view code = textOf(entry, "effCode", scratch);
        const std::string target = textAt(entry, "target");
        const std::int32_t depth = intAt(entry, "effDepth");
        const std::int32_t loop = intAt(entry, "loop");
        if (target == KvEffectManager::EFFECT_TARGET_SELF) {
            KvEffectManager::showEffectOn(code, m_owner, depth, effectTime, loop, 0, 0, 3, textures);
        } else if (target == KvEffectManager::EFFECT_TARGET_MAP_SELF) {
            // Shown in the map rather than on the creature: position and direction are read now,
            // and later moves do not alter the values passed. An owner outside a map shows
            // nothing.
            if (KvMap* map = m_owner->parentMap())
                KvEffectManager::showEffectOn(code, map, depth, effectTime, loop, base::toInt32(m_owner->x()),
                                              base::toInt32(m_owner->y()), m_owner->currentDir(), textures);
        } else if (target == KvEffectManager::EFFECT_TARGET_TARGET) {
            // Goes over the map objects themselves, not through forEachCreature(), so targets that
            // are no creatures get the effect too.
            for (std::size_t i = 0; i < m_skillTarget.size(); ++i) {
                if (const std::shared_ptr<KvMapObject> t = m_skillTarget[i].lock())
                    KvEffectManager::showEffectOn(code, t.get(), depth, effectTime, loop, 0, 0, 3, textures);
            }
        } else if (target == KvEffectManager::EFFECT_TARGET_MAP_TARGET) {
            for (std::size_t i = 0; i < m_skillTarget.size(); ++i) {
                const std::shared_ptr<KvMapObject> t = m_skillTarget[i].lock();
                if (KvMap* map = t ? t->parentMap() : nullptr)
                    KvEffectManager::showEffectOn(code, map, depth, effectTime, loop, base::toInt32(t->x()),
                                                  base::toInt32(t->y()), t->currentDir(), textures);
            }
        }
    });
}

void SkillController::launchProjectiles(const base::JsonValue& list)
{
    const std::weak_ptr<KvMapObject> owner = weakOf(m_owner);
    forEachObject(list, [&](const base::JsonValue& entry) {
        std::vector<std::weak_ptr<KvMapObject>> self{owner};
        // Only the word "target" selects the targets; any other or missing value means the owner.
        const std::vector<std::weak_ptr<KvMapObject>>& starts =
            textAt(entry, "from") == "target" ? m_skillTarget : self;
        const std::vector<std::weak_ptr<KvMapObject>>& ends =
            textAt(entry, "target") == "target" ? m_skillTarget : self;
        const std::int32_t count = intAt(entry, "launchCount");
        const std::optional<double> interval = numberAt(entry, "launchTimeInv");
        scene::Juggler* juggler = JugglerManager::effectJuggler();
        // Each start is paired with each end: from the owner to three targets with launchCount 2
        // makes three pairs and six launches.
        for (const auto& from : starts) {
            for (const auto& to : ends) {
                const Launch launch{m_alive, owner, m_record, &entry, from, to};
                launch();
                // The first launch has already happened, so a count of 1, 0 or less still sends
                // one projectile.
                if (count <= 1)
                    continue;
                if (!interval || *interval <= 0 || !juggler) {
                    // No spacing to wait for: the further launches go together, never pending forever.
                    for (std::int32_t i = 1; i < count; ++i)
                        launch();
                    continue;
                }
                // The juggler keeps its own copy of the launch and takes seconds. launchCount 3
                // with launchTimeInv 200 means one launch now and two more at intervals of 0.2 s.
                juggler->repeatCall([launch](const scene::AnimationArgs&) { launch(); }, *interval / 1000.0, count - 1);
            }
        }
    });
}

void SkillController::playSounds(const base::JsonValue& list)
{
    // Worked out once for the whole list, since it does not depend on the entry.
    const bool dodged = allTargetDodge();
    forEachObject(list, [&](const base::JsonValue& entry) {
        if (boolAt(entry, "dodgeOff") && dodged)
            return;
        std::string scratch;
        std::string_view res = textOf(entry, "soundRes", scratch);
        // If either key is set, the owner's sex() picks the sound in place of soundRes; a value
        // other than 0 or 1 keeps soundRes.
        if (boolAt(entry, "sex0Res") || boolAt(entry, "sex1Res")) {
            if (m_owner->sex() == 0)
                res = textOf(entry, "sex0Res", scratch);
            else if (m_owner->sex() == 1)
                res = textOf(entry, "sex1Res", scratch);
        }
        if (!res.empty())
            GameSoundManager::playEffectSound(res, intAt(entry, "loop"), false, false);
    });
}

void SkillController::setAlpha(const base::JsonValue& value)
{
    if (!value.IsObject())
        return;
    // A missing toAlpha is passed on as NaN, so that setAlphaTween() can tell it from a configured
    // 0.
    const double toAlpha = numberAt(value, "toAlpha").value_or(kNaN);
    forEachCreature(textAt(value, "target") == "target", [&](const std::shared_ptr<KvCreature>& creature) {
        creature->setAlphaTween(toAlpha, intAt(value, "timeMS"), textAt(value, "trans"));
    });
}

void SkillController::playActions(const base::JsonValue& list)
{
    forEachObject(list, [&](const base::JsonValue& entry) {
        const std::string target = textAt(entry, "target");
        // Stricter than setAlpha(): an entry with any other target is skipped instead of falling
        // back to the owner.
        if (target != "self" && target != "target")
            return;
        // actTimeP is a percentage of the current phase, so 50 of 600 ms gives 300. A missing
        // share becomes NaN, which converts to 0.
        const double share = numberAt(entry, "actTimeP").value_or(kNaN);
        const std::int32_t actTime = base::toInt32(m_currentPhaseTimsMS * (share / 100));
        forEachCreature(target == "target", [&](const std::shared_ptr<KvCreature>& creature) {
            creature->doAction(textAt(entry, "action"), actTime, intAt(entry, "loop"));
        });
    });
}

void SkillController::setPartsVisible(const base::JsonValue& list)
{
    forEachObject(list, [&](const base::JsonValue& entry) {
        const std::string target = textAt(entry, "target");
        // The same strict choice of target as in playActions().
        if (target != "self" && target != "target")
            return;
        forEachCreature(target == "target", [&](const std::shared_ptr<KvCreature>& creature) {
            creature->setPartVisibleByType(textAt(entry, "partType"), boolAt(entry, "visible"),
                                           intAt(entry, "autoResetTime"));
        });
    });
}

void SkillController::faceToTarget(const base::JsonValue& value)
{
    // A living target creature is needed even when the owner is the one to be faced; without one
    // nobody turns.
    const std::shared_ptr<KvCreature> first = firstCreature(true);
    if (!value.IsObject() || !first)
        return;
    // Held as a shared_ptr so that the faced creature outlives the whole walk. It may itself be
    // among those turned.
    const std::shared_ptr<KvCreature> face = textAt(value, "faceTarget") == "target" ? first : firstCreature(false);
    forEachCreature(textAt(value, "target") == "target",
                    [&](const std::shared_ptr<KvCreature>& creature) { creature->faceToTarget(face.get()); });
}

// Hands out this point's share of each creature's damage and health. With a total of 200 and
// points of 25, 25 and 50 the numbers are 50, 50 and 200 - 100 = 100, while heapDamageNumber runs
// 50, 100, 200.
void SkillController::showNumbers(const base::JsonValue& value, SkillControlEvent& event, const SkillPoint& point)
{
    if (!value.IsObject())
        return;
    const std::string target = textAt(value, "target");
    // The point's creatures as they are now: a listener of the numbers may start another skill. The list is
    // kept for the next point (a point inside a listener's dispatch makes its own).
    std::unique_ptr<std::vector<std::shared_ptr<KvCreature>>> held = std::move(m_numberTargets);
    if (!held)
        held = std::make_unique<std::vector<std::shared_ptr<KvCreature>>>();
    std::vector<std::shared_ptr<KvCreature>>& list = *held;
    list.clear();
    // Any other target leaves the list empty; the shares below are still used up.
    if (target == "self" || target == "target")
        forEachCreature(target == "target",
                        [&list](const std::shared_ptr<KvCreature>& creature) { list.push_back(creature); });
    if (!list.empty())
        event.numberTarget = list.front();
    // Once per point, whatever the list holds; an absent or non-numeric share hands out nothing.
    m_damageNumberPer = base::toInt32(m_damageNumberPer - point.damageNumber);
    m_healthNumberPer = base::toInt32(m_healthNumberPer - point.healthNumber);
    // Compared by address, so the point must be the record's own element. Once a listener has
    // started another skill, a point of the old record no longer matches.
    const bool lastDamage = m_record && m_record->lastDamagePoint == &point;
    const bool lastHealth = m_record && m_record->lastHealthPoint == &point;
    std::int32_t damageSum = 0;
    std::int32_t healthSum = 0;
    for (const std::shared_ptr<KvCreature>& creature : list) {
        const std::string& id = creature->id();
        std::unique_ptr<SkillControlEvent> record = takeEvent(SkillControlEvent::NUMBER_EFFECT);
        SkillControlEvent& number = *record;
        number.numberTarget = creature;
        // Needs both a share in this point and a total for this creature; otherwise the event's
        // damage fields stay 0.
        if (point.damageNumber > 0 && getNumberValue(id, "damage") > 0) {
            std::int32_t d = 0;
            if (lastDamage) {
                // The last point gives what is left instead of a percentage, so the numbers shown
                // add up to the total whatever the conversion to whole numbers dropped before.
                d = getNumberValue(id, "damage") - getCalcedNumberValue(id, "damage");
            } else {
                d = getNumberValue(id, "damage", base::toInt32(point.damageNumber));
                addCalcedNumberValue(id, "damage", d);
            }
            number.damageNumber = d;
            number.heapDamageNumber = getNumberValue(id, "damage", 100 - m_damageNumberPer);
            damageSum += d;
            const bool critical = getIsCSDamageTarget(id);
            KvEffectManager::showNumberEffectOn(
                d, creature.get(), critical ? KvNumberEffect::DAMAGE_NUMBER_CS : KvNumberEffect::DAMAGE_NUMBER);
            number.isCSDamage = critical;
        }
        // Health follows the same rules as damage, with its own share, last point and sum; one
        // point may give both.
        if (point.healthNumber > 0 && getNumberValue(id, "health") > 0) {
            std::int32_t h = 0;
            if (lastHealth) {
                h = getNumberValue(id, "health") - getCalcedNumberValue(id, "health");
            } else {
                h = getNumberValue(id, "health", base::toInt32(point.healthNumber));
                addCalcedNumberValue(id, "health", h);
            }
            number.healthNumber = h;
            number.heapHealthNumber = getNumberValue(id, "health", 100 - m_healthNumberPer);
            healthSum += h;
            KvEffectManager::showNumberEffectOn(h, creature.get(), KvNumberEffect::HEALTH_NUMBER);
        }
        // Sent even if neither number applied, so listeners hear of each creature in the list.
        dispatchEvent(number);
        giveBack(std::move(record));
    }
    // The sums over all creatures go into the event that doSkillPoint() dispatches after this
    // returns.
    event.damageNumber = damageSum;
    event.healthNumber = healthSum;
    // Emptied before it is kept, so the reused list does not hold creatures alive between points.
    list.clear();
    // A point fired inside a listener may already have stored its own list here; that one stays
    // and this one is freed.
    if (!m_numberTargets)
        m_numberTargets = std::move(held);
}

void SkillController::controlTime(const base::JsonValue& value)
{
    if (!value.IsObject())
        return;
    const std::optional<double> multiple = numberAt(value, "timeMule");
    // Written as !(x > 0) so that NaN is refused together with zero and negative values.
    if (!multiple || !(*multiple > 0)) {
        base::Debugger::log("SkillController: controlTime with timeMule " + textAt(value, "timeMule") +
                            " refused; the game's pace is kept");
        return;
    }
    JugglerManager::controlTimeMultiple(*multiple, intAt(value, "timeMS"));
}

void SkillController::mapShake(const base::JsonValue& value)
{
    KvMap* map = m_owner->parentMap();
    if (!map || !value.IsObject())
        return;
    const auto range = [&value](std::string_view key) {
        // Clamped before the cast: -5 as an unsigned value would become a range of 4294967291.
        return static_cast<std::uint32_t>(std::max(0, intAt(value, key)));
    };
    map->mapShake(intAt(value, "timeMS"), range("shakeRangeX"), range("shakeRangeY"));
}

void SkillController::mapBGMask(const base::JsonValue& value)
{
    KvMap* map = m_owner->parentMap();
    if (!map || !value.IsObject())
        return;
    // Clearing takes precedence: colour and alpha in the same value are then ignored.
    if (boolAt(value, "clearMask")) {
        map->clearSceneMask(intAt(value, "showAtTime"));
        return;
    }
    // Read as a double because intAt() returns a signed 32-bit value, which cannot hold a colour
    // such as 4278190080. A missing colour or alpha counts as 0.
    const double color = numberAt(value, "color").value_or(0);
    map->mapSceneMask(base::toUint32(color), numberAt(value, "alpha").value_or(0), intAt(value, "showAtTime"));
}

} // namespace kv::engine
