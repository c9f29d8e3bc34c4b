#pragma once

#include <cstdint>

namespace kv::app {

// Waits between the attempts of a start-up request: 0.5 s doubling to 30 s, and a bound on the attempts
// after which the failure is shown to the player instead.
// A host that takes no connection at all is not up yet (a world started after the client, say): it is asked
// again for as long as the player waits, at most kHostDownMaxDelayMs apart, and those attempts do not count
// towards the bound.
class RetryBackoff {
public:
    static constexpr std::int64_t kFirstDelayMs = 500;
    static constexpr std::int64_t kMaxDelayMs = 30000;
    static constexpr std::int64_t kHostDownMaxDelayMs = 10000;
    static constexpr int kMaxRetries = 8;

    // The wait before the next attempt, or -1 when the retries are used up.
    std::int64_t nextDelay(bool hostDown = false)
    {
        if (!hostDown && m_failures >= kMaxRetries)
            return -1;
        const std::int64_t cap = hostDown ? kHostDownMaxDelayMs : kMaxDelayMs;
        std::int64_t delay = kFirstDelayMs;
        for (int i = 0; i < m_steps && delay < cap; ++i)
            delay *= 2;
        if (m_steps < kMaxRetries)
            ++m_steps;
        if (!hostDown)
            ++m_failures;
        return delay < cap ? delay : cap;
    }
    void reset()
    {
        m_failures = 0;
        m_steps = 0;
    }
    int failures() const { return m_failures; }

private:
    int m_failures = 0; // the ones that count towards the bound
    int m_steps = 0; // every failure so far, for the length of the wait
};

} // namespace kv::app
