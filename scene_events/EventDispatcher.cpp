#include "scene_events/EventDispatcher.h"

#include <algorithm>

#include "platform/Log.h"
#include "scene_events/PooledEvent.h"

namespace kv::scene {
namespace {

// Reusable bubble chains: a nested bubbling dispatch takes its own list.
std::vector<std::vector<EventDispatcher*>>& bubbleChains()
{
    static std::vector<std::vector<EventDispatcher*>> chains;
    return chains;
}

} // namespace

namespace detail {

void logWrongEventKind(const Event& event)
{
    platform::logWarning("EventDispatcher: listener for \"" + event.type() + "\" expects another event kind than " +
                         event.toString());
}

} // namespace detail

EventDispatcher::~EventDispatcher()
{
    // Before the listeners go: a subscription kept inside a listener then finds the dispatcher gone.
    m_life.reset();
}

std::weak_ptr<EventDispatcher* const> EventDispatcher::lifeToken()
{
    if (!m_life)
        m_life = std::make_shared<EventDispatcher* const>(this);
    return m_life;
}

EventDispatcher::Entry* EventDispatcher::findEntry(std::string_view type) const
{
    if (!m_eventListeners)
        return nullptr;
    for (Entry& entry : *m_eventListeners) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

void EventDispatcher::addEventListener(std::string_view type, Listener listener)
{
    if (!m_eventListeners)
        m_eventListeners = std::make_unique<std::vector<Entry>>();
    Entry* entry = findEntry(type);
    if (!entry) {
        m_eventListeners->push_back({std::string(type), std::make_shared<ListenerList>()});
        entry = &m_eventListeners->back();
    }
    for (const Listener& existing : *entry->list) {
        if (existing.key == listener.key)
            return;
    }
    if (entry->list.use_count() > 1) {
        // A pass is iterating this list: leave it as it is and give the entry a longer copy.
        auto copy = std::make_shared<ListenerList>(*entry->list);
        copy->push_back(std::move(listener));
        entry->list = std::move(copy);
    } else {
        entry->list->push_back(std::move(listener));
    }
}

void EventDispatcher::removeEventListener(std::string_view type, const ListenerKey& key)
{
    Entry* entry = findEntry(type);
    if (!entry || entry->list->empty())
        return;
    auto& items = *entry->list;
    auto found = std::find_if(items.begin(), items.end(), [&](const Listener& l) { return l.key == key; });
    if (found == items.end())
        return;
    if (entry->list.use_count() > 1) {
        auto copy = std::make_shared<ListenerList>();
        copy->reserve(items.size() - 1);
        for (const Listener& l : items) {
            if (!(l.key == key))
                copy->push_back(l);
        }
        entry->list = std::move(copy);
    } else {
        // Destroyed after the list is consistent again: a dying listener may own a subscription that calls
        // back in here.
        Listener removed = std::move(*found);
        items.erase(found);
    }
}

void EventDispatcher::removeEventListeners(std::string_view type)
{
    // As in removeEventListener, the listeners die only once the table no longer shows them.
    if (!type.empty() && m_eventListeners) {
        auto found = std::find_if(m_eventListeners->begin(), m_eventListeners->end(),
                                  [&](const Entry& e) { return e.type == type; });
        if (found == m_eventListeners->end())
            return;
        const Entry removed = std::move(*found);
        m_eventListeners->erase(found);
        return;
    }
    const std::unique_ptr<std::vector<Entry>> removed = std::move(m_eventListeners);
}

void EventDispatcher::removeEventListenersOf(const void* object)
{
    if (!m_eventListeners || !object)
        return;
    for (Entry& entry : *m_eventListeners) {
        ListenerList kept;
        for (const Listener& l : *entry.list) {
            if (l.key.object() != object)
                kept.push_back(l);
        }
        if (kept.size() != entry.list->size())
            entry.list = std::make_shared<ListenerList>(std::move(kept));
    }
}

void EventDispatcher::dispatchEvent(Event& event)
{
    if (!event.bubbles() && !findEntry(event.type()))
        return;
    // The previous target comes back also when a listener throws: the event may be an outer dispatch's.
    struct TargetRestore {
        Event& event;
        EventDispatcher* previous;
        ~TargetRestore()
        {
            if (previous)
                event.setTarget(previous);
        }
    } restore{event, event.target()};
    event.setTarget(this);
    if (event.bubbles())
        bubbleEvent(event);
    else
        invokeEvent(event);
}

bool EventDispatcher::invokeEvent(Event& event)
{
    Entry* entry = findEntry(event.type());
    if (!entry || entry->list->empty())
        return false;
    // Holding the list keeps it unchanged for this pass (see addEventListener/removeEventListener); the
    // dispatcher itself may be destroyed by a listener, so nothing below touches `this`.
    const std::shared_ptr<ListenerList> list = entry->list;
    const std::size_t count = list->size();
    event.setCurrentTarget(this);
    for (std::size_t i = 0; i < count; ++i) {
        (*list)[i].call(event);
        if (event.stopsImmediatePropagation())
            return true;
    }
    return event.stopsPropagation();
}

void EventDispatcher::bubbleEvent(Event& event)
{
    // The chain goes back to the pool however the walk ends, a throwing listener included.
    struct PooledChain {
        std::vector<EventDispatcher*> list;
        PooledChain()
        {
            auto& pool = bubbleChains();
            if (!pool.empty()) {
                list = std::move(pool.back());
                pool.pop_back();
            }
        }
        ~PooledChain()
        {
            list.clear();
            bubbleChains().push_back(std::move(list));
        }
    } chain;
    for (EventDispatcher* d = this; d; d = d->bubbleParent())
        chain.list.push_back(d);
    for (EventDispatcher* d : chain.list) {
        if (d->invokeEvent(event))
            break;
    }
}

std::size_t EventDispatcher::bubbleChainPoolSize() { return bubbleChains().size(); }

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles, std::any data)
{
    if (!bubbles && !hasEventListener(type))
        return;
    PooledEvent event(type, bubbles, std::move(data));
    dispatchEvent(*event);
}

bool EventDispatcher::hasEventListener(std::string_view type) const
{
    const Entry* entry = findEntry(type);
    return entry && !entry->list->empty();
}

} // namespace kv::scene
