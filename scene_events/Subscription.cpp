/*
 * Ties a listener's registration to the lifetime of an object: moves hand over token, type and
 * key, and removal goes through reset().
 */
#include "scene_events/Subscription.h"

#include <utility>

#include "scene_events/EventDispatcher.h"

namespace kv::scene {

Subscription::Subscription(std::weak_ptr<EventDispatcher* const> dispatcher, std::string_view type, ListenerKey key)
    : m_dispatcher(std::move(dispatcher))
    , m_type(type)
    , m_key(key)
{
}

// The source is left with an expired token, so its destructor removes nothing.
Subscription::Subscription(Subscription&& other) noexcept
    : m_dispatcher(std::exchange(other.m_dispatcher, {}))
    , m_type(std::move(other.m_type))
    , m_key(std::exchange(other.m_key, {}))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // The listener held so far must go before its token and key are overwritten, or it would
        // stay registered with no owner.
        reset();
        m_dispatcher = std::exchange(other.m_dispatcher, {});
        m_type = std::move(other.m_type);
        m_key = std::exchange(other.m_key, {});
    }
    return *this;
}

void Subscription::reset()
{
    // Emptied first: removing the listener may destroy the lambda that owns this subscription.
    const std::shared_ptr<EventDispatcher* const> alive = std::exchange(m_dispatcher, {}).lock();
    // A local copy, because removeEventListener takes a view of the type and this object may be
    // destroyed during that call.
    const std::string type = std::move(m_type);
    const ListenerKey key = std::exchange(m_key, {});
    if (alive)
        (*alive)->removeEventListener(type, key);
}

} // namespace kv::scene
