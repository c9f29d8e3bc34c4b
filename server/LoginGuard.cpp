/*
 * Each key's failures are kept with a time before which mayTry() refuses it. mayTry() changes
 * nothing, so an attempt counts only once failed() is called, which makes room through prune()
 * before it adds a key to a full map.
 */
#include "server/LoginGuard.h"

#include <algorithm>

namespace kv::world {

bool LoginGuard::mayTry(const std::string& key, platform::TimeMs now) const
{
    const auto it = m_keys.find(key);
    return it == m_keys.end() || now >= it->second.until;
}

void LoginGuard::failed(const std::string& key, platform::TimeMs now)
{
    if (m_keys.size() >= m_limits.keysKept && !m_keys.contains(key))
        prune(now);
    Failures& f = m_keys[key];
    if (f.count > 0 && now - f.last >= m_limits.forgetAfterMs)
        f = {};
    ++f.count;
    f.last = now;
    const std::int32_t over = f.count - m_limits.freeFailures;
    if (over <= 0)
        return;
    platform::TimeMs wait = m_limits.firstWaitMs;
    // With the default limits the sixth failure waits 1000 ms, the seventh 2000, and the sixteenth
    // reaches 1024000, cut to 900000 below. Stopping at the ceiling keeps the doubling from
    // running on.
    for (std::int32_t i = 1; i < over && wait < m_limits.longestWaitMs; ++i)
        wait *= 2;
    f.until = now + std::min(wait, m_limits.longestWaitMs);
}

void LoginGuard::prune(platform::TimeMs now)
{
    std::erase_if(m_keys, [&](const auto& entry) { return now - entry.second.last >= m_limits.forgetAfterMs; });
    // Still full: the keys idle longest go first, so the guard never grows past its bound.
    while (m_keys.size() >= m_limits.keysKept) {
        const auto oldest = std::min_element(
            m_keys.begin(), m_keys.end(), [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
        m_keys.erase(oldest);
    }
}

} // namespace kv::world
