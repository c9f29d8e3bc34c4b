#pragma once

#include <cstdint>

namespace kv::app {

// Waits between the attempts of a start-up request: 0.5 s doubling to 30 s, and a bound on the attempts
// after which the failure is shown to the player instead.
class RetryBackoff {
public:
    static constexpr std::int64_t kFirstDelayMs = 500;
    static constexpr std::int64_t kMaxDelayMs = 30000;
    static constexpr int kMaxRetries = 8;

    // The wait before the next attempt, or -1 when the retries are used up.
    std::int64_t nextDelay()
    {
        if (m_failures >= kMaxRetries)
            return -1;
        std::int64_t delay = kFirstDelayMs;
        for (int i = 0; i < m_failures && delay < kMaxDelayMs; ++i)
            delay *= 2;
        ++m_failures;
        return delay < kMaxDelayMs ? delay : kMaxDelayMs;
    }
    void reset() { m_failures = 0; }
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

} // namespace kv::app
