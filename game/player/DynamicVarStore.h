#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/player/DynamicVars.h"
#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}

namespace kv::game {

// The run's variables: the player's and the server's, kept in step by the variable notifications of the
// connection it listens to. The run makes it with its game context and drops it before the context; while it
// lives it fills its slot of the game context, current(), which DynamicVarManager forwards to.
class DynamicVarStore {
public:
    DynamicVarStore();
    ~DynamicVarStore();
    DynamicVarStore(const DynamicVarStore&) = delete;
    DynamicVarStore& operator=(const DynamicVarStore&) = delete;

    static DynamicVarStore* current();

    DynamicVars& playerVar() { return m_playerVars; }
    DynamicVars& systemVar() { return m_systemVars; }

    // Decodes the five notifications and listens (at the head); a second call replaces the first's listeners.
    void listen(net::GameClient& client);
    // The server's variables belong to the server: dropped when another server's are about to arrive.
    void enterServer(std::string_view serverId);

private:
    DynamicVars m_playerVars;
    DynamicVars m_systemVars;
    std::string m_serverId;
    bool m_hasServer = false;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::game
