#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/EventLoop.h"

namespace kv::world {

// Slows password guessing: after a few wrong passwords in a row, a key (an account, an address) waits before
// its next attempt is even checked, the wait doubling with every further wrong one up to a ceiling. A right
// password clears the key. A key left alone for a while is forgotten, and only so many are kept, so the
// guard's memory stays bounded whatever names a flood brings.
class LoginGuard {
public:
    struct Limits {
        std::int32_t freeFailures = 5;
        platform::TimeMs firstWaitMs = 1000;
        platform::TimeMs longestWaitMs = 15 * 60 * 1000;
        platform::TimeMs forgetAfterMs = 30 * 60 * 1000;
        std::size_t keysKept = 4096;
    };

    explicit LoginGuard(Limits limits)
        : m_limits(limits)
    {
    }

    // Whether the key may try now.
    bool mayTry(const std::string& key, platform::TimeMs now) const;
    void failed(const std::string& key, platform::TimeMs now);
    void succeeded(const std::string& key) { m_keys.erase(key); }
    std::size_t keys() const { return m_keys.size(); }

private:
    struct Failures {
        std::int32_t count = 0;
        platform::TimeMs last = 0;
        platform::TimeMs until = 0;
    };
    void prune(platform::TimeMs now);

    Limits m_limits;
    std::map<std::string, Failures> m_keys;
};

} // namespace kv::world
