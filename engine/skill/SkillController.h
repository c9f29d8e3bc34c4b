#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/IKvAnimation.h"
#include "engine/map/ISkillController.h"
#include "engine/skill/SkillRecord.h"
#include "scene_events/EventDispatcher.h"

namespace kv::engine {

class KvCreature;
class KvMapObject;
class SkillControlEvent;

// The skill timeline of one creature: a sing phase, then a cast phase, each of a length given at the start;
// each point of a phase fires once its "timeP" percentage of the phase is reached (in list order: a point
// waits for the ones before it) and shows effects, launches projectiles, plays sounds and actions, shows
// damage and healing numbers, shakes or masks the map and changes the game's pace. Events report every key
// and the end (SkillControlEvent); battle playback listens and fills in the targets' numbers before the
// controller's next step.
//
// Owned by its creature (created through KvSkillServices), advanced from the creature's step. A listener may
// stop or restart the skill inside a point: the rest of that point's keys run against the new state, then
// the step ends. Delayed projectile launches outlive stopSkill but hold their creatures and this controller
// weakly: they stop when either is gone.
//
//   never started (-1) --startSkill--> sing (1) --time--> cast (2) --time--> "SkillComplete" --> stopped (0)
//   any state --startSkill--> sing;  stopSkill or dispose --> stopped
class SkillController : public ISkillController, public scene::EventDispatcher, public IKvAnimation {
public:
    explicit SkillController(KvCreature& owner);
    ~SkillController() override;

    bool isCompleted() const { return m_skillPhase == 0; }
    std::int32_t skillPhase() const { return m_skillPhase; }
    // The living targets, first target first; empty when there is no list (before a start, after a stop).
    std::vector<std::shared_ptr<KvMapObject>> skillTarget() const;
    // Calls visit with each living target, in the same order, without a list made for the call.
    template <class Visit>
    void forEachSkillTarget(Visit&& visit) const
    {
        for (const auto& weak : m_skillTarget) {
            if (std::shared_ptr<KvMapObject> target = weak.lock())
                visit(target);
        }
    }
    bool hasTargetList() const { return m_hasTargets; }
    std::int32_t currentTimeMS() const { return m_currentTimeMS; }
    std::int32_t currentPhaseTimeMS() const { return m_currentPhaseTimsMS; }
    std::int32_t currentPointIndex() const { return m_currentPointIndex; }
    // The percentage of the current phase reached at the last step.
    std::int32_t lastPercent() const { return m_lastPercent; }
    std::int32_t damageNumberPer() const { return m_damageNumberPer; }
    std::int32_t healthNumberPer() const { return m_healthNumberPer; }

    void setDamageNumberValue(const std::string& targetId, std::int32_t value)
    {
        setNubmerValue(targetId, "damage", value);
    }
    void setHealthNumberValue(const std::string& targetId, std::int32_t value)
    {
        setNubmerValue(targetId, "health", value);
    }
    void setNubmerValue(const std::string& targetId, const std::string& name, std::int32_t value);
    // The stored total times pr / 100, truncated (700 with 70 gives 489: 70 / 100 is below 0.7 in doubles).
    std::int32_t getNumberValue(const std::string& targetId, const std::string& name, std::int32_t pr = 100) const;
    void resetCalcedNumberValud();
    void addCalcedNumberValue(const std::string& targetId, const std::string& name, std::int32_t value);
    std::int32_t getCalcedNumberValue(const std::string& targetId, const std::string& name) const;
    void setDodgeTarget(const std::string& targetId, bool flag) { rowFor(targetId).dodge = flag; }
    bool getDodgeTarget(const std::string& targetId) const { return flagOf(targetId, &TargetRow::dodge); }
    // True when every living target dodged, also for no targets at all.
    bool allTargetDodge() const;
    void setBlockTarget(const std::string& targetId, bool flag) { rowFor(targetId).block = flag; }
    bool getBlockTarget(const std::string& targetId) const { return flagOf(targetId, &TargetRow::block); }
    void setIsCSDamageTarget(const std::string& targetId, bool flag) { rowFor(targetId).critical = flag; }
    bool getIsCSDamageTarget(const std::string& targetId) const { return flagOf(targetId, &TargetRow::critical); }

    // A configuration from SkillConfig; a null one changes nothing at all.
    void startSkill(const SkillConfig& skillConfig, KvMapObject* target, std::int32_t singTime,
                    std::int32_t caseTime) override;
    void startSkill(const std::shared_ptr<const SkillRecord>& record, KvMapObject* target, std::int32_t singTime = 0,
                    std::int32_t caseTime = 1000);
    void addSkillTarget(KvMapObject* target);
    // Seconds of the owner's juggler, kept to the fraction of a millisecond across steps.
    void advanceTime(double time) override;
    void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    // Ends playback at once; no event. What the skill already started keeps running.
    void stopSkill();
    // Stops, and drops the owner, the targets and the numbers; the controller is not used afterwards.
    void dispose() override;

private:
    using Values = std::vector<std::pair<std::string, std::int32_t>>;
    // What the battle told of one target for the skill being played: its totals by name, the parts of them
    // shown so far and its flags. A skill has a handful of targets, found by a scan; rows let go keep their room
    // (texts and lists) for the next skill, so that setting a skill's numbers allocates nothing once the
    // controller has seen as many targets.
    struct TargetRow {
        std::string id;
        Values numbers;
        Values calced;
        bool dodge = false;
        bool block = false;
        bool critical = false;
    };
    TargetRow& rowFor(std::string_view id);
    const TargetRow* findRow(std::string_view id) const;
    bool flagOf(std::string_view id, bool TargetRow::*flag) const;
    void clearRows();
    // A number event's record from the spares (made when none waits); given back after its dispatch.
    std::unique_ptr<SkillControlEvent> takeEvent(std::string_view type);
    void giveBack(std::unique_ptr<SkillControlEvent> event);

    void skillDone();
    void doSkillPoint(const SkillPoint& point);
    void handleKey(const SkillPointKey& key, SkillControlEvent& event, const SkillPoint& point);
    void showEffects(const base::JsonValue& list);
    void launchProjectiles(const base::JsonValue& list);
    void playSounds(const base::JsonValue& list);
    void setAlpha(const base::JsonValue& value);
    void playActions(const base::JsonValue& list);
    void setPartsVisible(const base::JsonValue& list);
    void faceToTarget(const base::JsonValue& value);
    void showNumbers(const base::JsonValue& value, SkillControlEvent& event, const SkillPoint& point);
    void controlTime(const base::JsonValue& value);
    void mapShake(const base::JsonValue& value);
    void mapBGMask(const base::JsonValue& value);
    // Calls visit with the owner alone, or with each living target that is a creature, in list order; the
    // list is read afresh at each step, so a visit that changes it ends the walk where the new list ends.
    template <class Visit>
    void forEachCreature(bool targets, Visit&& visit) const;
    // The first creature forEachCreature would visit, or null.
    std::shared_ptr<KvCreature> firstCreature(bool targets) const;

    bool m_initialized = false;
    std::vector<std::weak_ptr<KvMapObject>> m_skillTarget;
    bool m_hasTargets = false;
    KvCreature* m_owner = nullptr;
    std::shared_ptr<const SkillRecord> m_record;
    std::int32_t m_currentTimeMS = 0;
    std::int32_t m_singTimeMS = 0;
    std::int32_t m_castTimeMS = 0;
    std::int32_t m_currentPhaseTimsMS = 0;
    std::int32_t m_currentPointIndex = 0;
    std::int32_t m_skillPhase = -1;
    std::int32_t m_lastPercent = 0;
    // Rows [0, m_rowsUsed) are the current skill's.
    std::vector<TargetRow> m_rows;
    std::size_t m_rowsUsed = 0;
    std::vector<std::unique_ptr<SkillControlEvent>> m_spareEvents;
    // The creatures of a number point, kept for the next one (null while a point walks them).
    std::unique_ptr<std::vector<std::shared_ptr<KvCreature>>> m_numberTargets;
    std::int32_t m_damageNumberPer = 100;
    std::int32_t m_healthNumberPer = 100;
    double m_fraction = 0;
    // Delayed launches hold this weakly: gone with the controller.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace kv::engine
