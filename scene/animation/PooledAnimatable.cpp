/*
 * Keeps a separate listener list for removeFromJuggler and passes other event types on to
 * EventDispatcher. dispatchEventWith makes the event, dispatchEvent sets its target and
 * invokeEvent calls the listeners. While that runs, the list keeps its size: removals stamp a slot
 * with the pass number, additions wait in a second list, and compact applies both once the
 * outermost pass ends.
 */
#include "scene/animation/PooledAnimatable.h"

#include <algorithm>

#include "scene_events/PooledEvent.h"

namespace kv::scene {

bool PooledAnimatable::isJugglerEvent(std::string_view type) const { return type == Event::REMOVE_FROM_JUGGLER; }

void PooledAnimatable::addEventListener(std::string_view type, Listener listener)
{
    if (!isJugglerEvent(type))
        return EventDispatcher::addEventListener(type, std::move(listener));
    for (const Slot& slot : m_removeListeners) {
        // A slot stamped as removed does not count as a duplicate, so a listener taken off and
        // added again within one pass is kept for later passes.
        if (slot.removedInPass == 0 && slot.listener.key == listener.key)
            return;
    }
    // Growing the list during a pass could reallocate it under the slot whose listener is running.
    if (m_passDepth == 0) {
        m_removeListeners.push_back({std::move(listener), 0});
        return;
    }
    for (const Listener& pending : m_pendingListeners) {
        if (pending.key == listener.key)
            return;
    }
    m_pendingListeners.push_back(std::move(listener));
}

void PooledAnimatable::removeSlotsIf(bool all, const ListenerKey* key, const void* object)
{
    auto matches = [&](const Listener& l) {
        return all || (key && l.key == *key) || (object && l.key.object() == object);
    };
    if (m_passDepth == 0) {
        std::erase_if(m_removeListeners, [&](const Slot& s) { return matches(s.listener); });
        return;
    }
    for (Slot& slot : m_removeListeners) {
        if (slot.removedInPass == 0 && matches(slot.listener))
            slot.removedInPass = m_passCount;
    }
    std::erase_if(m_pendingListeners, matches);
}

void PooledAnimatable::removeEventListener(std::string_view type, const ListenerKey& key)
{
    if (!isJugglerEvent(type))
        return EventDispatcher::removeEventListener(type, key);
    removeSlotsIf(false, &key, nullptr);
}

void PooledAnimatable::removeEventListeners(std::string_view type)
{
    if (type.empty() || isJugglerEvent(type))
        removeSlotsIf(true, nullptr, nullptr);
    if (!isJugglerEvent(type))
        EventDispatcher::removeEventListeners(type);
}

void PooledAnimatable::removeEventListenersOf(const void* object)
{
    if (!object)
        return;
    removeSlotsIf(false, nullptr, object);
    EventDispatcher::removeEventListenersOf(object);
}

bool PooledAnimatable::hasEventListener(std::string_view type) const
{
    if (!isJugglerEvent(type))
        return EventDispatcher::hasEventListener(type);
    return std::any_of(m_removeListeners.begin(), m_removeListeners.end(),
                       [](const Slot& s) { return s.removedInPass == 0; }) ||
           !m_pendingListeners.empty();
}

void PooledAnimatable::dispatchEventWith(std::string_view type, bool bubbles, std::any data)
{
    if (!isJugglerEvent(type))
        return EventDispatcher::dispatchEventWith(type, bubbles, std::move(data));
    // A bubbling event is sent even without a listener here, since others on its way may listen.
    if (!bubbles && !hasEventListener(type))
        return;
    PooledEvent event(type, bubbles, std::move(data));
    dispatchEvent(*event);
}

void PooledAnimatable::dispatchEvent(Event& event)
{
    if (!isJugglerEvent(event.type()) || event.bubbles())
        return EventDispatcher::dispatchEvent(event); // bubbling reaches invokeEvent below
    struct TargetRestore {
        Event& event;
        EventDispatcher* previous;
        ~TargetRestore()
        {
            // An event passed on from another dispatcher gets its old target back, even after a
            // throw; a fresh one had none and keeps this object.
            if (previous)
                event.setTarget(previous);
        }
    } restore{event, event.target()};
    event.setTarget(this);
    invokeEvent(event);
}

bool PooledAnimatable::invokeEvent(Event& event)
{
    if (!isJugglerEvent(event.type()))
        return EventDispatcher::invokeEvent(event);
    const std::size_t count = m_removeListeners.size();
    if (count == 0)
        return false;
    // A listener may drop the last reference to this object (a juggler releasing it); stay alive to the end.
    std::shared_ptr<PooledAnimatable> self = weak_from_this().lock();
    const std::uint64_t pass = ++m_passCount;
    // The pass ends here also when a listener throws: removals marked and additions held back during it
    // must still be applied, or the list would keep dead slots and lose the new listeners.
    struct PassScope {
        PooledAnimatable& owner;
        ~PassScope()
        {
            // `self` is declared before `scope` and so is released after it, which keeps a shared
            // owner valid here.
            if (--owner.m_passDepth == 0)
                owner.compact();
        }
    } scope{*this};
    ++m_passDepth;
    event.setCurrentTarget(this);
    bool stopped = false;
    for (std::size_t i = 0; i < count && !stopped; ++i) {
        const Slot& slot = m_removeListeners[i];
        // A slot removed during this pass is still called; one removed before the pass began is
        // not. With pass 3 running, a slot stamped 3 still runs in pass 3, but a nested pass 4
        // skips it. A juggler's listener thus runs even after an earlier listener cleared the
        // list.
        if (slot.removedInPass != 0 && slot.removedInPass < pass)
            continue;
        slot.listener.call(event);
        stopped = event.stopsImmediatePropagation();
    }
    return event.stopsPropagation();
}

void PooledAnimatable::compact()
{
    // Stamped slots go first, then the waiting listeners join at the end in the order they were
    // added.
    std::erase_if(m_removeListeners, [](const Slot& s) { return s.removedInPass != 0; });
    for (Listener& pending : m_pendingListeners)
        m_removeListeners.push_back({std::move(pending), 0});
    m_pendingListeners.clear();
}

} // namespace kv::scene
