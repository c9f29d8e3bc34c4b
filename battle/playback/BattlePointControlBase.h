#pragma once

#include <cstdint>
#include <memory>

namespace kv::net::messages {
class BattlePointInfo;
}

namespace kv::engine {
class KvCreature;
}

namespace kv::battle {

class BattleController;

// Plays one step of a battle record for the battle controller: begun by start (offered again on later ticks
// until isStarted), advanced in battle milliseconds, done when isDone, released once by dispose.
class BattlePointControlBase {
public:
    explicit BattlePointControlBase(std::shared_ptr<const net::messages::BattlePointInfo> info);
    virtual ~BattlePointControlBase();
    BattlePointControlBase(const BattlePointControlBase&) = delete;
    BattlePointControlBase& operator=(const BattlePointControlBase&) = delete;

    const net::messages::BattlePointInfo* pointInfo() const { return m_info.get(); }
    // The role the step names as its actor, looked up on the controller's map when the step starts.
    engine::KvCreature* owner() const;
    virtual bool isDone() const { return false; }
    bool isStarted() const { return m_isStarted; }
    bool isDestoryed() const { return m_isDestoryed; }
    virtual bool start(BattleController* manager);
    virtual void advTimeMS(std::int32_t /*timeMS*/) { }
    virtual void dispose();

    // The skill steps are chained to the next skill step of the record; the wave step ends a skip.
    virtual void setNextSkillControlPoint(BattlePointControlBase* /*next*/) { }
    virtual bool isWaveCount() const { return false; }

protected:
    void setStarted() { m_isStarted = true; }
    BattleController* controller() const { return m_controller; }

private:
    std::shared_ptr<const net::messages::BattlePointInfo> m_info;
    BattleController* m_controller = nullptr;
    std::weak_ptr<engine::KvCreature> m_owner;
    bool m_isStarted = false;
    bool m_isDestoryed = false;
};

} // namespace kv::battle
