#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "net/GameClient.h"
#include "net/NetCommand.h"

namespace kv::hud {

// The command listeners one panel holds on the game connection. They go with the panel, but only from the
// connection they were added to while that is still the run's connection (a new run makes a new one).
class ClientListeners {
public:
    ClientListeners() = default;
    ClientListeners(const ClientListeners&) = delete;
    ClientListeners& operator=(const ClientListeners&) = delete;
    ~ClientListeners() { removeAll(); }

    // Without a connection nothing is added (the panel then hears nothing; logged by the caller's absence).
    void add(std::int32_t code, std::function<void(const net::NetCommandPtr&)> fn,
             std::uint32_t priority = net::GameClient::DEFAULT_PRIORITY);
    void removeAll();
    bool empty() const { return m_keys.empty(); }

private:
    net::GameClient* m_client = nullptr;
    std::vector<std::pair<std::int32_t, scene::ListenerKey>> m_keys;
};

} // namespace kv::hud
