/*
 * Carries a set of touches to listeners and answers which of them concern a given display object.
 * Touch::dispatchEvent locks the touch's weak chain into strong pointers and hands the elements to
 * TouchEvent::dispatch, which calls them from the target upwards. One event can be dispatched for
 * several touches in turn, with m_visitedObjects keeping an object from being called again.
 */
#include "scene/touch/TouchEvent.h"

#include <algorithm>
#include <cmath>

#include "scene/display/DisplayObject.h"
#include "scene_events/EventDispatcher.h"

namespace kv::scene {

TouchEvent::TouchEvent(std::string_view type, TouchList touches, bool shiftKey, bool ctrlKey, bool bubbles)
    : Event(type, bubbles, touches) // listeners that take the data get the touches
    , m_touches(std::move(touches))
    , m_shiftKey(shiftKey)
    , m_ctrlKey(ctrlKey)
{
    // The event takes the latest time among its touches; a touch without a time holds NaN and is
    // passed over.
    for (const auto& touch : m_touches) {
        if (!std::isnan(touch->timestamp()) && touch->timestamp() > m_timestamp)
            m_timestamp = touch->timestamp();
    }
}

// Appends to result without clearing it. When phase is not given, touches of every phase match.
TouchEvent::TouchList& TouchEvent::getTouches(const DisplayObject* target, std::optional<std::string_view> phase,
                                              TouchList& result) const
{
    for (const auto& touch : m_touches) {
        if (touch->isTouching(target) && (!phase || touch->phase() == *phase))
            result.push_back(touch);
    }
    return result;
}

TouchEvent::TouchList TouchEvent::getTouches(const DisplayObject* target, std::optional<std::string_view> phase) const
{
    TouchList result;
    getTouches(target, phase, result);
    return result;
}

// The first match wins, and a negative id accepts any touch. The pointer does not own the touch;
// the event's list does.
Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<std::string_view> phase, std::int32_t id) const
{
    for (const auto& touch : m_touches) {
        if (touch->isTouching(target) && (!phase || touch->phase() == *phase) && (id < 0 || touch->id() == id))
            return touch.get();
    }
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const
{
    return std::any_of(m_touches.begin(), m_touches.end(), [target](const auto& touch) {
        return touch->isTouching(target) && touch->phase() != TouchPhase::ENDED;
    });
}

void TouchEvent::dispatch(const std::vector<EventDispatcher*>& chain)
{
    if (chain.empty())
        return;
    const std::size_t length = bubbles() ? chain.size() : 1;
    // The previous target comes back also when a listener throws: the event may be an outer dispatch's.
    struct TargetRestore {
        TouchEvent& event;
        EventDispatcher* previous;
        ~TargetRestore() { event.setTarget(previous); }
    } restore{*this, target()};
    // A stop on another touch's chain does not end this one.
    if (stopsPropagation()) {
        // reset gets copies, since type and data belong to the event that it resets.
        const std::string type = this->type();
        std::any data = this->data();
        reset(type, bubbles(), std::move(data));
    }
    setTarget(chain[0]);
    for (std::size_t i = 0; i < length; ++i) {
        EventDispatcher* element = chain[i];
        // Two fingers on different children of one container share that container: the second
        // dispatch skips it and goes on to the elements above.
        if (std::find(m_visitedObjects.begin(), m_visitedObjects.end(), element) != m_visitedObjects.end())
            continue;
        const bool stop = element->invokeEvent(*this);
        m_visitedObjects.push_back(element);
        if (stop)
            break;
    }
}

void Touch::dispatchEvent(TouchEvent& event, DispatchLists& reused)
{
    if (!target())
        return;
    std::vector<std::shared_ptr<DisplayObject>> alive = std::move(reused.alive);
    std::vector<EventDispatcher*> chain = std::move(reused.chain);
    // chain was given back uncleared by the last call, and a list that was moved from has no
    // specified contents.
    alive.clear();
    chain.clear();
    // Holding the chain keeps every element alive while listeners run.
    for (const auto& link : m_bubbleChain) {
        if (auto object = link.lock()) {
            chain.push_back(object.get());
            alive.push_back(std::move(object));
        }
    }
    event.dispatch(chain);
    // Drops the strong references now, so that the list given back keeps no display object alive.
    alive.clear();
    reused.alive = std::move(alive);
    reused.chain = std::move(chain);
}

} // namespace kv::scene
