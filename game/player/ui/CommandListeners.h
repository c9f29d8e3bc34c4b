#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/GameContext.h"
#include "net/CommandSubscription.h"
#include "net/GameClient.h"

namespace kv::game {

// The command listeners one window holds on the run's game connection; they go with the window (or with
// removeAll). A connection that goes first leaves them nothing to remove.
class CommandListeners {
public:
    CommandListeners() = default;
    CommandListeners(const CommandListeners&) = delete;
    CommandListeners& operator=(const CommandListeners&) = delete;

    template <class M, class F>
    void on(F&& fn)
    {
        if (net::GameClient* client = GameContext::gameClient())
            m_subscriptions.push_back(client->on<M>(std::forward<F>(fn)));
    }
    void removeAll() { m_subscriptions.clear(); }

private:
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::game
