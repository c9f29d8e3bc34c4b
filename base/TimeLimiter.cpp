/*
 * The limiter compares the clock with a movable mark: accepted checks and restarts move it, while
 * the construction time stays fixed for the total.
 */
#include "base/TimeLimiter.h"

#include "base/Environment.h"

namespace kv::base {

// m_startTime is declared before m_lastCheckedTime, so it is already set when copied.
TimeLimiter::TimeLimiter(std::int64_t ms)
    : m_timelimit(ms)
    , m_startTime(Environment::getTimer())
    , m_lastCheckedTime(m_startTime)
{
}

bool TimeLimiter::checkTimeout(bool noRepeat)
{
    const std::int64_t now = Environment::getTimer();
    // Stored for refused checks too: 400 ms into a 1000 ms limit it holds 400.
    m_lastCheckedInterval = now - m_lastCheckedTime;
    if (m_lastCheckedInterval < m_timelimit)
        return false;
    if (!noRepeat)
        m_lastCheckedTime = now;
    ++m_checkCount;
    return true;
}

void TimeLimiter::restartTime()
{
    m_lastCheckedTime = Environment::getTimer();
    m_lastCheckedInterval = 0;
    m_checkCount = 0;
}

std::int64_t TimeLimiter::totalTimeInMS() const { return Environment::getTimer() - m_startTime; }

std::int64_t TimeLimiter::getRemnantTime() const
{
    const std::int64_t remnant = m_timelimit - (Environment::getTimer() - m_lastCheckedTime);
    return remnant < 1 ? 0 : remnant;
}

} // namespace kv::base
