#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/EventLoop.h"

namespace kv::hud {

// What the prompt timer asks of the task feature.
class PromptTimerEnvironment {
public:
    virtual ~PromptTimerEnvironment() = default;
    // Whether an award of the task window waits.
    virtual bool taskDone() = 0;
};

// The right menus' two-second prompt timer of one run: the menus' checks and what the last tick answered.
// While it lives it fills the prompts slot of the HUD's run services, which current() and PopMsg's class-wide
// calls read.
class PromptTimer {
public:
    using Check = std::function<void(const std::map<std::string, bool>&)>;
    static constexpr std::int64_t CHECK_MS = 2000;

    // Without an environment nothing waits; without a loop the timer never ticks by itself.
    PromptTimer(PromptTimerEnvironment* environment, platform::EventLoop* loop);
    ~PromptTimer();
    PromptTimer(const PromptTimer&) = delete;
    PromptTimer& operator=(const PromptTimer&) = delete;

    static PromptTimer* current();

    std::int64_t regCheck(Check check);
    void delCheck(std::int64_t id);
    bool running() const { return m_timer && m_timer->running(); }
    // One tick.
    void checkMsg();

private:
    void timerStart();
    void timerStop();

    PromptTimerEnvironment* m_environment;
    platform::EventLoop* m_loop;
    std::vector<std::pair<std::int64_t, Check>> m_checks;
    std::map<std::string, bool> m_dicMsg;
    std::int64_t m_nextId = 1;
    // Last: it stops before the checks it calls go.
    std::unique_ptr<platform::Timer> m_timer;
};

} // namespace kv::hud
