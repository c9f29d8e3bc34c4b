/*
 * Builds events and recycles them through one shared pool. fromPool reuses the last event
 * returned, or allocates when none is waiting; toPool takes ownership back and stores the event
 * for the next call.
 */
#include "scene_events/Event.h"

#include <vector>

#include "scene_events/EventPools.h"
#include "scene_events/SceneUtils.h"

namespace kv::scene {
EventPools& eventPools()
{
    // Created on first use, so static initialisation order does not matter.
    static EventPools pools;
    return pools;
}

namespace {

std::vector<std::unique_ptr<Event>>& eventPool() { return eventPools().events; }

} // namespace

Event::Event(std::string_view type, bool bubbles, std::any data)
    : m_type(type)
    , m_bubbles(bubbles)
    , m_data(std::move(data))
{
}

std::string Event::toString() const
{
    return formatString("[{0} type=\"{1}\" bubbles={2}]", className(), m_type, m_bubbles);
}

// Restores every field, including the stop flags, which toPool leaves as the last dispatch set
// them.
Event& Event::reset(std::string_view type, bool bubbles, std::any data)
{
    m_type.assign(type);
    m_bubbles = bubbles;
    m_data = std::move(data);
    m_target = nullptr;
    m_currentTarget = nullptr;
    m_stopsPropagation = false;
    m_stopsImmediatePropagation = false;
    return *this;
}

std::unique_ptr<Event> Event::fromPool(std::string_view type, bool bubbles, std::any data)
{
    auto& pool = eventPool();
    if (pool.empty())
        return std::make_unique<Event>(type, bubbles, std::move(data));
    std::unique_ptr<Event> event = std::move(pool.back());
    pool.pop_back();
    event->reset(type, bubbles, std::move(data));
    return event;
}

void Event::toPool(std::unique_ptr<Event> event)
{
    if (!event)
        return;
    // Dropped now, not on reuse, so a waiting event does not keep its payload alive.
    event->m_data.reset();
    event->m_target = nullptr;
    event->m_currentTarget = nullptr;
    eventPool().push_back(std::move(event));
}

std::size_t Event::poolSize() { return eventPool().size(); }

} // namespace kv::scene
