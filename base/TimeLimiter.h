#pragma once

#include <cstdint>

// An interval throttle: checkTimeout() is true only when timelimit milliseconds have passed since the last
// accepted check (or construction). Times are the application clock (Environment::getTimer), in 64 bits.
namespace kv::base {

class TimeLimiter {
public:
    explicit TimeLimiter(std::int64_t ms);

    // With noRepeat an accepted check does not restart the interval, so later checks keep passing.
    bool checkTimeout(bool noRepeat = false);
    void restartTime();
    std::int64_t totalTimeInMS() const;
    // What is left of the interval, 0 when nothing is.
    std::int64_t getRemnantTime() const;

    std::int32_t checkCount() const { return m_checkCount; }
    std::int64_t timelimit() const { return m_timelimit; }
    std::int64_t startTime() const { return m_startTime; }
    std::int64_t lastCheckedTime() const { return m_lastCheckedTime; }
    std::int64_t lastCheckedInterval() const { return m_lastCheckedInterval; }

private:
    std::int32_t m_checkCount = 0;
    std::int64_t m_timelimit;
    std::int64_t m_startTime;
    std::int64_t m_lastCheckedTime;
    std::int64_t m_lastCheckedInterval = 0;
};

} // namespace kv::base
