#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "scene_events/ListenerKey.h"

namespace kv::scene {

class EventDispatcher;

// One listener added with EventDispatcher::subscribe, owned by whoever keeps this object: destroying or
// resetting it removes the listener. Owners keep it as a member beside what the listener touches, so the
// listener can never outlive them. A dispatcher destroyed first leaves nothing to remove; the subscription
// then only lets go (it sees the dispatcher's liveness token, never a dangling pointer). Defined with the
// dispatcher (EventDispatcher.cpp), whose listeners it removes.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventDispatcher* const> dispatcher, std::string_view type, ListenerKey key);
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the listener now (nothing when it is already gone); the subscription is then empty.
    void reset();
    // True while the subscription holds a listener on a dispatcher that is alive.
    explicit operator bool() const { return !m_dispatcher.expired(); }
    const ListenerKey& key() const { return m_key; }

private:
    std::weak_ptr<EventDispatcher* const> m_dispatcher;
    std::string m_type;
    ListenerKey m_key;
};

} // namespace kv::scene
