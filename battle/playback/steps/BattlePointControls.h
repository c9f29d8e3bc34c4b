#pragma once

#include <cstdint>
#include <memory>

#include "battle/playback/BattlePointControlBase.h"
#include "battle/playback/steps/BattlePointControlSkill.h"

namespace kv::game {
class GameRole;
}

namespace kv::battle {

using net::messages::BattlePointInfo;

// The control that plays a step of this type; null for a code the client does not know (the step is dropped).
std::shared_ptr<battle::BattlePointControlBase> makeBattlePointControl(std::shared_ptr<const BattlePointInfo> info);

// Base of the controls that end the tick after they start.
class BattlePointControlOnce : public battle::BattlePointControlBase {
public:
    using BattlePointControlBase::BattlePointControlBase;
    bool isDone() const override { return isStarted(); }
};

class BattlePointControlBuff : public BattlePointControlOnce {
public:
    using BattlePointControlOnce::BattlePointControlOnce;
    bool start(battle::BattleController* manager) override;
};

class BattlePointControlChangeWeapon : public battle::BattlePointControlBase {
public:
    using BattlePointControlBase::BattlePointControlBase;
    bool start(battle::BattleController* manager) override;
    bool isDone() const override;
};

class BattlePointControlDie : public BattlePointControlOnce {
public:
    using BattlePointControlOnce::BattlePointControlOnce;
    bool start(battle::BattleController* manager) override;
};

class BattlePointControlEnergy : public BattlePointControlOnce {
public:
    using BattlePointControlOnce::BattlePointControlOnce;
    bool start(battle::BattleController* manager) override;
};

class BattlePointControlImmediateNumber : public BattlePointControlOnce {
public:
    using BattlePointControlOnce::BattlePointControlOnce;
    bool start(battle::BattleController* manager) override;
};

// Counts its wait in the battle milliseconds the controller hands it, so it follows the battle's pace.
class BattlePointControlMember : public battle::BattlePointControlBase {
public:
    static constexpr std::int32_t WALK_IN_MS = 1000;
    using BattlePointControlBase::BattlePointControlBase;
    bool start(battle::BattleController* manager) override;
    void advTimeMS(std::int32_t timeMS) override;
    bool isDone() const override { return isStarted() && m_isDone; }

private:
    bool m_isDone = false;
    std::int32_t m_waitMS = 0;
};

class BattlePointControlPlot : public battle::BattlePointControlBase {
public:
    using BattlePointControlBase::BattlePointControlBase;
    bool start(battle::BattleController* manager) override;
    bool isDone() const override;
    // Stops the plot it started, also when disposed before the plot ended.
    void dispose() override;

private:
    bool m_startedPlot = false;
};

class BattlePointControlRoundCount : public BattlePointControlOnce {
public:
    using BattlePointControlOnce::BattlePointControlOnce;
    bool start(battle::BattleController* manager) override;
};

// Holds the battle 1,500 ms of real time while the wave banner shows, whatever the battle speed.
class BattlePointControlWaveCount : public battle::BattlePointControlBase {
public:
    static constexpr std::int64_t HOLD_MS = 1500;
    using BattlePointControlBase::BattlePointControlBase;
    bool start(battle::BattleController* manager) override;
    bool isDone() const override;
    bool isWaveCount() const override { return true; }

private:
    std::int64_t m_startTime = 0;
};

} // namespace kv::battle
