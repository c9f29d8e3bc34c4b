#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "net/CommandSubscription.h"
#include "net/GameClient.h"

namespace kv::hud {

// The command listeners one panel holds on the run's game connection; they go with the panel (or with
// removeAll). A connection that goes first leaves them nothing to remove.
class ClientListeners {
public:
    ClientListeners() = default;
    ClientListeners(const ClientListeners&) = delete;
    ClientListeners& operator=(const ClientListeners&) = delete;

    // Without a connection nothing is added (logged; the panel then hears nothing).
    template <class M, class F>
    void on(F&& fn, std::uint32_t priority = net::GameClient::DEFAULT_PRIORITY)
    {
        if (net::GameClient* client = connection(M::kCode))
            m_subscriptions.push_back(client->on<M>(std::forward<F>(fn), priority));
    }
    // One action for several messages whose content it does not read.
    template <class... M, class F>
    void onAny(const F& action)
    {
        (on<M>([action](const M&) { action(); }), ...);
    }
    void removeAll() { m_subscriptions.clear(); }
    bool empty() const { return m_subscriptions.empty(); }

private:
    static net::GameClient* connection(std::int32_t code);

    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::hud
