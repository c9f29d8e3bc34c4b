#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/GameContext.h"
#include "net/GameClient.h"

namespace kv::game {

// The command listeners one window holds on the run's game connection; they go with the window, but only from
// the connection they were added to while that is still the run's connection.
class CommandListeners {
public:
    CommandListeners() = default;
    CommandListeners(const CommandListeners&) = delete;
    CommandListeners& operator=(const CommandListeners&) = delete;
    ~CommandListeners() { removeAll(); }

    void add(std::int32_t code, std::function<void(const net::NetCommandPtr&)> fn)
    {
        net::GameClient* client = GameContext::gameClient();
        if (!client)
            return;
        if (m_client && m_client != client)
            m_keys.clear();
        m_client = client;
        m_keys.emplace_back(code, client->addCommandEventListener(code, std::move(fn)));
    }
    void removeAll()
    {
        if (m_client && m_client == GameContext::gameClient())
            for (const auto& [code, key] : m_keys)
                m_client->removeCommandEventListener(code, key);
        m_keys.clear();
        m_client = nullptr;
    }

private:
    net::GameClient* m_client = nullptr;
    std::vector<std::pair<std::int32_t, scene::ListenerKey>> m_keys;
};

} // namespace kv::game
