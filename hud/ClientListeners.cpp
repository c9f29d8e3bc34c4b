#include "hud/ClientListeners.h"

#include "game/GameContext.h"
#include "platform/Log.h"

namespace kv::hud {

void ClientListeners::add(std::int32_t code, std::function<void(const net::NetCommandPtr&)> fn, std::uint32_t priority)
{
    net::GameClient* client = game::GameContext::gameClient();
    if (!client) {
        platform::logWarning("hud: no game connection to listen to command " + std::to_string(code) + " on");
        return;
    }
    if (m_client && m_client != client)
        m_keys.clear();
    m_client = client;
    m_keys.emplace_back(code, client->addCommandEventListener(code, std::move(fn), priority));
}

void ClientListeners::removeAll()
{
    if (m_client && m_client == game::GameContext::gameClient()) {
        for (const auto& [code, key] : m_keys)
            m_client->removeCommandEventListener(code, key);
    }
    m_keys.clear();
    m_client = nullptr;
}

} // namespace kv::hud
