#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "scene_events/Event.h"

namespace kv::scene {

// An event taken from the pool for one dispatch and handed back when the scope ends, also when a listener
// throws, so a failing listener never drains the pool.
class PooledEvent {
public:
    explicit PooledEvent(std::string_view type, bool bubbles = false, std::any data = {})
        : m_event(Event::fromPool(type, bubbles, std::move(data)))
    {
    }
    ~PooledEvent() { Event::toPool(std::move(m_event)); }
    PooledEvent(const PooledEvent&) = delete;
    PooledEvent& operator=(const PooledEvent&) = delete;

    Event& operator*() const { return *m_event; }
    Event* operator->() const { return m_event.get(); }

private:
    std::unique_ptr<Event> m_event;
};

} // namespace kv::scene
