#include "hud/right/PromptTimer.h"

#include "hud/HudServices.h"

#include <algorithm>

namespace kv::hud {

PromptTimer* PromptTimer::current()
{
    HudServices* run = HudServices::current();
    return run ? run->prompts() : nullptr;
}

PromptTimer::PromptTimer(PromptTimerEnvironment* environment, platform::EventLoop* loop)
    : m_environment(environment)
    , m_loop(loop)
{
    if (HudServices* run = HudServices::current())
        run->fillPrompts(this);
}

PromptTimer::~PromptTimer()
{
    m_timer.reset();
    if (HudServices* run = HudServices::current())
        run->emptyPrompts(this);
}

std::int64_t PromptTimer::regCheck(Check check)
{
    const std::int64_t id = m_nextId++;
    m_checks.emplace_back(id, std::move(check));
    timerStart();
    return id;
}

void PromptTimer::delCheck(std::int64_t id)
{
    std::erase_if(m_checks, [id](const auto& entry) { return entry.first == id; });
    if (m_checks.empty())
        timerStop();
}

void PromptTimer::timerStart()
{
    if (running() || !m_loop)
        return;
    m_timer = std::make_unique<platform::Timer>(*m_loop);
    m_timer->startRepeating(CHECK_MS, [this] { checkMsg(); });
}

void PromptTimer::timerStop()
{
    if (m_timer)
        m_timer->stop();
}

void PromptTimer::checkMsg()
{
    if (m_checks.empty()) {
        timerStop();
        return;
    }
    m_dicMsg["task_msg"] = m_environment && m_environment->taskDone();
    // A check may withdraw itself (or another) while it runs: each is called from a copy of its function and
    // the walk goes on after it wherever it now stands, so the periodic check allocates nothing.
    std::size_t i = 0;
    // At most one call per check there was: one that withdraws itself and adds another cannot hold the loop.
    for (std::size_t calls = m_checks.size(); calls > 0 && i < m_checks.size(); --calls) {
        const std::int64_t id = m_checks[i].first;
        const Check check = m_checks[i].second;
        if (check)
            check(m_dicMsg);
        const auto at = std::find_if(m_checks.begin(), m_checks.end(), [id](const auto& e) { return e.first == id; });
        i = at == m_checks.end() ? std::min(i, m_checks.size()) : static_cast<std::size_t>(at - m_checks.begin()) + 1;
    }
}

} // namespace kv::hud
