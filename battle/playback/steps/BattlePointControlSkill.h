#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/playback/BattlePointControlBase.h"
#include "battle/playback/steps/SkillChain.h"

namespace kv::engine {
class SkillControlEvent;
class SkillController;
struct SkillRecord;
} // namespace kv::engine

namespace kv::net::messages {
class BattlePointSkillInfo;
}

namespace kv::scene {
class DelayedCall;
class Event;
} // namespace kv::scene

namespace kv::game {
class GameRole;
}

namespace kv::battle {

class HeapTotleNumberEffect;

// A skill step: the actor's skill timeline plays against the step's targets, fed with the server's per-target
// totals and flags; this control books each number with the battle, shows the damage accumulated on each target,
// runs link-skill chains (the next skill starts early and plays as a link, with its slow motion and mask), counts
// hits and combos on the HUD, and stages the KO of the battle's last skill. The energy cost is taken at the
// first start, the energy gain at dispose (also for a step that never played).
//
// What a step changes beyond itself (the game's pace, the map's mask, calls waiting on the jugglers) is undone
// by SkillChain::stop when the battle goes, so a skipped or torn-down battle leaves no slow motion behind.
class BattlePointControlSkill : public battle::BattlePointControlBase {
public:
    explicit BattlePointControlSkill(std::shared_ptr<const net::messages::BattlePointInfo> info);
    ~BattlePointControlSkill() override;

    bool start(battle::BattleController* manager) override;
    bool isDone() const override;
    void advTimeMS(std::int32_t timeMS) override;
    void dispose() override;
    void setNextSkillControlPoint(battle::BattlePointControlBase* next) override;
    BattlePointControlSkill* nextSkillControlPoint() const { return m_next; }
    bool isShowKo() const { return m_isShowKo; }
    std::int32_t moveTimeMS() const { return m_moveTimeMS; }
    std::int32_t koTimeMS() const { return m_koTimeMs; }

    // Shared by all skill steps of the battle the run's session plays (its SkillChain).
    static std::int32_t heapTotleDamage();
    static bool isJunction();
    static const std::shared_ptr<HeapTotleNumberEffect>& heapTotle();
    // The links counted in the current chain, as the combo list shows them.
    static std::int32_t skillContNum();
    // The last skill played (its code), read by the combo list.
    static const std::string& oldSkillCode();

private:
    bool skillControllerStart();
    void showJunSkilEf();
    void onSkillNumber(scene::Event& e);
    void onSkillControl(scene::Event& e);
    void onOtherSkillControl(scene::Event& e);
    void showKo();
    void removeListeners();
    // The actor's share of its own total at a number point, cut so that the parts add up to the total.
    std::int32_t selfPart(std::int32_t total, std::int32_t& given, std::int32_t& percentUsed,
                          std::int32_t percent) const;
    engine::SkillController* timeline() const;

    std::shared_ptr<const net::messages::BattlePointSkillInfo> m_skillInfo;
    std::shared_ptr<const engine::SkillRecord> m_skill;
    battle::BattlePointControlBase* m_lastBattleControl = nullptr;
    BattlePointControlSkill* m_next = nullptr;
    std::weak_ptr<game::GameRole> m_actor;
    std::string m_pointTarget;
    std::int32_t m_energyAddL = 0;
    std::int32_t m_energyAddR = 0;
    std::int32_t m_energyRemoveL = 0;
    std::int32_t m_energyRemoveR = 0;
    bool m_energySpent = false;
    std::int32_t m_moveTimeMS = 0;
    std::int32_t m_koTimeMs = 0;
    bool m_isShowKo = false;
    bool m_listening = false;
    // Set when a link or a counter-attack point hands the battle on to the next step.
    bool m_handingOver = false;
    // Calls waiting on the jugglers hold it weakly: gone with the step.
    std::shared_ptr<int> m_life;
    // The sum of the damage percentages of the skill's number points, and the actor's own parts given so far.
    std::int32_t m_damagePercentTotal = 0;
    std::int32_t m_suckGiven = 0;
    std::int32_t m_suckPercent = 0;
    std::int32_t m_selfGiven = 0;
    std::int32_t m_selfPercent = 0;
};

} // namespace kv::battle
