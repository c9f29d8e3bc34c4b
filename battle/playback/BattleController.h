#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace kv::net::messages {
class BattlePointInfo;
}

namespace kv::game {
class GameRole;
}

namespace kv::battle {

class BattleMap;
class BattlePointControlBase;
using game::GameRole;

// Plays the steps of one battle record one after another: a queue of step controls made from the record, the
// current one advanced each tick of the map and replaced by the next when done; at the end the map is told.
// The step controls and the team bookkeeping are the host's (the battle session); without a host no step plays.
class BattleController {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // A control for a step type, null for a type without one.
        virtual std::shared_ptr<BattlePointControlBase>
        makeControl(std::shared_ptr<const net::messages::BattlePointInfo> info) = 0;
        virtual std::int32_t leftStartMemberCount() = 0;
        virtual std::int32_t rightStartMemberCount() = 0;
        virtual void onBattlePointNumber(BattleController& control, GameRole* numberTarget, std::int32_t damageNumber,
                                         std::int32_t healthNumber) = 0;
        virtual void removeRightMember() = 0;
    };

    BattleController(BattleMap* map, Host* host);
    ~BattleController();
    BattleController(const BattleController&) = delete;
    BattleController& operator=(const BattleController&) = delete;

    BattleMap* battleMap() const { return m_map; }
    std::int32_t leftMemberCount() const { return m_leftMemberCount; }
    std::int32_t rightMemberCount() const { return m_rightMemberCount; }
    BattlePointControlBase* currentBattleControl() const { return m_currentBattleControl.get(); }
    BattlePointControlBase* nextBattleControl() const;
    BattlePointControlBase* lastBattleControl() const { return m_lastBattleControl.get(); }
    bool isRuning() const { return m_playing && !m_battleControls.empty(); }
    // The queue exists: between startBattlePlay and the end (or destroy).
    bool isPlaying() const { return m_playing; }

    void startBattlePlay(const std::vector<std::shared_ptr<net::messages::BattlePointInfo>>& infos);
    void addActivityCount();
    void doNextBattleControl();
    void onSkillNumber(GameRole* numberTarget, std::int32_t damageNumber, std::int32_t healthNumber);
    void doBattleComplete();
    void updateManager(std::int32_t timeMS);
    void destroy();

    // Set by a skill that hands over to the next linked skill; read and cleared by that skill.
    bool isJunctionSkillSwitch = false;

private:
    void checkNextBattleControl();
    void onBattlePlayCompleted();
    void disposeQueue();
    void releaseCurrent();

    BattleMap* m_map;
    Host* m_host;
    bool m_playing = false;
    std::deque<std::shared_ptr<BattlePointControlBase>> m_battleControls;
    // The queue being disposed (swapped out of m_battleControls), kept for the next.
    std::deque<std::shared_ptr<BattlePointControlBase>> m_disposing;
    bool m_disposingQueue = false;
    std::shared_ptr<BattlePointControlBase> m_currentBattleControl;
    std::shared_ptr<BattlePointControlBase> m_lastBattleControl;
    // Controls that left the controller (disposed, or passed over by a wave skip without start or dispose) are
    // freed at the next tick: a step may end itself from inside its own handler.
    std::vector<std::shared_ptr<BattlePointControlBase>> m_released;
    std::int32_t m_leftMemberCount = 0;
    std::int32_t m_rightMemberCount = 0;
};

} // namespace kv::battle
