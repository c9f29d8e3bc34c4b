#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "world/StagePassView.h"

namespace kv::game {
class CampaignModel;
}
namespace kv::net {
class NetCommand;
}
namespace kv::net::messages {
class PassActMapAnswer;
class ActMapPassCheckNotify;
class ActLevelMapPassNotify;
} // namespace kv::net::messages
namespace kv::platform {
class EventLoop;
}
namespace kv::scene {
class Juggler;
class DelayedCall;
} // namespace kv::scene

namespace kv::world {

// The clocks of one advance: the UI juggler (walks, effects, the watchdog; scaled by the battle speed), the
// scene graph's own juggler (the follow-up of a fought act, never scaled) and the loop's plain timers.
struct StagePassClocks {
    scene::Juggler* ui = nullptr;
    scene::Juggler* unscaled = nullptr;
    platform::EventLoop* loop = nullptr;
};

// One advance on the campaign screen, from the GO tap to the re-synchronisation of the role with the model:
//   idle -GO-> walking -1 s-> before the act -(plot | entry effect)-> requested -612-> passed -> idle
// with the watchdog (3 s after any request) and the level-map pass (615) beside it. The server decides every
// outcome; the flow checks stamina, level, bag and the fighting heroes before it asks.
class StagePassFlow {
public:
    using Send = std::function<void(std::shared_ptr<net::NetCommand>)>;

    static constexpr double ROLE_MOVE_TIME = 1.0;
    static constexpr double SP_WINDOW_DELAY = 1.6;
    static constexpr double WATCHDOG = 3.0;
    static constexpr double BATTLE_FOLLOW_UP = 5.0;
    static constexpr std::int64_t EXP_TIP_HIDE_MS = 3000;
    static constexpr double ITEM_RELEASE_DELAY = 1.0;

    StagePassFlow(game::CampaignModel& model, StagePassView& view, ActMapEnvironment& environment,
                  StagePassClocks clocks, Send send);
    ~StagePassFlow();
    StagePassFlow(const StagePassFlow&) = delete;
    StagePassFlow& operator=(const StagePassFlow&) = delete;

    void onClickGO();
    void doBeforePassActMap();
    void doPassActMap();
    void sendPassActMapRequest(const std::string& actMapCode, bool fastPass = false);
    void onActMapPassAnswer(const net::messages::PassActMapAnswer& cmd);
    void onActMapCheck(const net::messages::ActMapPassCheckNotify& cmd);
    void onActLevelMapPass(const net::messages::ActLevelMapPassNotify& cmd);
    void checkActMapPass();
    void checkActMap(bool showMove = false);
    // Milliseconds the teleport takes.
    double clearActLevelMapPassed();
    void checkLevelMapPass();
    void checkLevelUpEffect();
    void showAddItem();
    // Free bag cells an act of the type needs (the VIP table's first row; 1 without an entry).
    static std::int32_t needBagNum(std::int32_t actType);

    bool lockGo() const { return m_lockGo; }
    bool watchdogPending() const { return m_delayCheckMapCall != nullptr; }
    const std::optional<std::string>& passedActMapCode() const { return m_passedActMapCode; }
    const std::optional<std::string>& readyActMapPlot() const { return m_readyActMapPlot; }
    bool passedActLevelMap() const { return m_passedActLevelMap; }
    // Kept in the campaign model, where the battle asks it.
    bool isActNormal() const;
    bool showLvEffect() const { return m_showLvEffect; }
    void setShowLvEffect(bool show) { m_showLvEffect = show; }
    // The player's state ended: nothing of an advance stays.
    void reset();

private:
    std::shared_ptr<scene::DelayedCall> later(scene::Juggler* juggler, double seconds, void (StagePassFlow::*fn)());
    void cancelWatchdog();
    std::string playerAt() const;

    game::CampaignModel& m_model;
    StagePassView& m_view;
    ActMapEnvironment& m_env;
    StagePassClocks m_clocks;
    Send m_send;
    // Delayed calls hold it weakly: none runs after the flow is gone.
    std::shared_ptr<StagePassFlow*> m_alive;

    bool m_lockGo = false;
    std::shared_ptr<scene::DelayedCall> m_delayCheckMapCall;
    std::optional<std::string> m_passedActMapCode;
    std::optional<std::string> m_readyActMapPlot;
    bool m_passedActLevelMap = false;
    bool m_showLvEffect = false;
};

} // namespace kv::world
