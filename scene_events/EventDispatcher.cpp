#include "scene_events/EventDispatcher.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "scene_events/EventPools.h"
#include "scene_events/PooledEvent.h"

namespace kv::scene {
namespace {

std::vector<std::vector<EventDispatcher*>>& bubbleChains() { return eventPools().bubbleChains; }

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

std::size_t EventDispatcher::ListenerList::indexOf(const ListenerKey& key) const
{
    if (indexed) {
        const auto found = where.find(key);
        return found == where.end() ? kNoPass : found->second;
    }
    // Holes and spent listeners carry an empty key, which no listener has.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].key == key && items[i].call)
            return i;
    return kNoPass;
}

void EventDispatcher::ListenerList::append(Listener listener)
{
    if (!indexed && items.size() >= kSearched) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].call && items[i].key != ListenerKey{})
                where.emplace(items[i].key, i);
        indexed = true;
    }
    if (indexed)
        where.emplace(listener.key, items.size());
    items.push_back(std::move(listener));
}

void EventDispatcher::ListenerList::erase(std::size_t index)
{
    if (indexed)
        where.erase(items[index].key);
    items[index].call = nullptr;
    items[index].key = {};
    ++holes;
    if (holes * 2 > items.size())
        compact();
}

void EventDispatcher::ListenerList::compact()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A copy made during a pass drops the spent listeners too.
        if (!items[i].call || items[i].key == ListenerKey{})
            continue;
        if (kept != i)
            items[kept] = std::move(items[i]);
        if (indexed)
            where[items[kept].key] = kept;
        ++kept;
    }
    items.resize(kept);
    holes = 0;
    spent = 0;
}

void EventDispatcher::ListenerList::letSpentGo()
{
    // Moved out first: a dying listener may own a subscription that calls back into this dispatcher.
    for (Listener& item : items) {
        if (spent == 0)
            break;
        if (item.call && item.key == ListenerKey{}) {
            const Listener gone = std::move(item);
            item.call = nullptr;
            --spent;
            ++holes;
        }
    }
    spent = 0;
    if (holes * 2 > items.size())
        compact();
}

void EventDispatcher::addEventListener(std::string_view type, Listener listener)
{
    if (!listener.call)
        return;
    if (!m_eventListeners)
        m_eventListeners = std::make_unique<std::vector<Entry>>();
    Entry* entry = findEntry(type);
    if (!entry) {
        m_eventListeners->push_back({std::string(type), std::make_shared<ListenerList>()});
        entry = &m_eventListeners->back();
    }
    if (entry->list->indexOf(listener.key) != ListenerList::kNoPass)
        return;
    if (entry->list.use_count() > 1) {
        // A pass is iterating this list: leave it as it is and give the entry a copy without its holes.
        auto copy = std::make_shared<ListenerList>(*entry->list);
        copy->passes = 0;
        copy->passAt = ListenerList::kNoPass;
        copy->compact();
        entry->list = std::move(copy);
    }
    entry->list->append(std::move(listener));
}

void EventDispatcher::removeEventListener(std::string_view type, const ListenerKey& key)
{
    Entry* entry = findEntry(type);
    if (!entry)
        return;
    const std::size_t index = entry->list->indexOf(key);
    if (index == ListenerList::kNoPass)
        return;
    ListenerList& held = *entry->list;
    if (entry->list.use_count() == 2 && held.passes == 1 && index <= held.passAt) {
        // The one pass over this list is at or past the listener: it will not call it again, so it is spent in
        // place and goes when the pass ends.
        if (held.indexed)
            held.where.erase(key);
        held.items[index].key = {};
        ++held.spent;
        return;
    }
    // Another pass holds the list: it keeps its own, and the entry gets one copy per pass, which later removals
    // then change in place.
    std::size_t at = index;
    if (entry->list.use_count() > 1) {
        auto copy = std::make_shared<ListenerList>(*entry->list);
        copy->passes = 0;
        copy->passAt = ListenerList::kNoPass;
        copy->compact();
        at = copy->indexOf(key);
        entry->list = std::move(copy);
    }
    // Destroyed after the list is consistent again: a dying listener may own a subscription that calls back in
    // here.
    ListenerList& list = *entry->list;
    const std::size_t index2 = at;
    Listener removed = std::move(list.items[index2]);
    list.items[index2].call = nullptr;
    list.items[index2].key = removed.key;
    list.erase(index2);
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
        // Looked for before anything is copied: most owners have no listener left by the time they die.
        std::vector<ListenerKey> keys;
        for (const Listener& l : entry.list->items) {
            if (l.call && l.key.object() == object)
                keys.push_back(l.key);
        }
        for (const ListenerKey& key : keys)
            removeEventListener(entry.type, key);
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
    const std::size_t count = list->items.size();
    // However the pass ends (a throwing listener included), its place is given back and, after the last pass,
    // the listeners removed during it go.
    struct Pass {
        ListenerList& list;
        std::size_t outer;
        ~Pass()
        {
            list.passAt = outer;
            if (--list.passes == 0 && list.spent > 0)
                list.letSpentGo();
        }
    } pass{*list, list->passAt};
    ++list->passes;
    event.setCurrentTarget(this);
    for (std::size_t i = 0; i < count; ++i) {
        const Listener& listener = list->items[i];
        if (!listener.call || listener.key == ListenerKey{})
            continue;
        list->passAt = i;
        listener.call(event);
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

Subscription::Subscription(std::weak_ptr<EventDispatcher* const> dispatcher, std::string_view type, ListenerKey key)
    : m_dispatcher(std::move(dispatcher))
    , m_type(type)
    , m_key(key)
{
}

Subscription::Subscription(Subscription&& other) noexcept
    : m_dispatcher(std::exchange(other.m_dispatcher, {}))
    , m_type(std::move(other.m_type))
    , m_key(std::exchange(other.m_key, {}))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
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
    const std::string type = std::move(m_type);
    const ListenerKey key = std::exchange(m_key, {});
    if (alive)
        (*alive)->removeEventListener(type, key);
}

} // namespace kv::scene
