#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "scene_events/ListenerKey.h"

namespace kv::net {

class GameClient;

// One command listener on a game connection. Removed when the last subscription holding it lets go; a
// connection destroyed first leaves nothing to remove (the registration sees its liveness token, never a
// dangling pointer).
struct CommandRegistration {
    std::weak_ptr<GameClient* const> client;
    std::int32_t code = 0;
    scene::ListenerKey key;

    CommandRegistration(std::weak_ptr<GameClient* const> c, std::int32_t cmdCode, scene::ListenerKey k)
        : client(std::move(c))
        , code(cmdCode)
        , key(k)
    {
    }
    ~CommandRegistration();
    CommandRegistration(const CommandRegistration&) = delete;
    CommandRegistration& operator=(const CommandRegistration&) = delete;
};

// What GameClient::on returns: the owner keeps it as a member beside what the handler touches, so the handler
// can never outlive the owner. Destroying, resetting or assigning over it removes the listener. The same
// object and member function registered twice for one code is one listener, shared by both subscriptions.
class [[nodiscard]] CommandSubscription {
public:
    CommandSubscription() = default;
    explicit CommandSubscription(std::shared_ptr<CommandRegistration> registration)
        : m_registration(std::move(registration))
    {
    }
    CommandSubscription(CommandSubscription&&) noexcept = default;
    CommandSubscription& operator=(CommandSubscription&& other) noexcept
    {
        // Emptied first: removing the listener may destroy the lambda that owns this subscription.
        std::shared_ptr<CommandRegistration> next = std::move(other.m_registration);
        std::shared_ptr<CommandRegistration> old = std::exchange(m_registration, std::move(next));
        return *this;
    }
    CommandSubscription(const CommandSubscription&) = delete;
    CommandSubscription& operator=(const CommandSubscription&) = delete;
    ~CommandSubscription() { reset(); }

    void reset() { std::exchange(m_registration, nullptr).reset(); }
    // True while it holds a listener on a connection that is alive.
    explicit operator bool() const { return m_registration && !m_registration->client.expired(); }

private:
    std::shared_ptr<CommandRegistration> m_registration;
};

} // namespace kv::net
