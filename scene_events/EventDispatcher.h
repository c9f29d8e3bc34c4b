#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "scene_events/Event.h"
#include "scene_events/ListenerKey.h"
#include "scene_events/Subscription.h"

namespace kv::scene {

// A callable with its identity. Callables may take nothing, the event, or the event and its data.
struct Listener {
    ListenerKey key;
    std::function<void(Event&)> call;

    template <class T, class Method>
    static Listener bind(T* object, Method method);
    template <class F>
    static Listener wrap(F&& fn, ListenerKey key = ListenerKey::unique());
};

// Keeps listeners per event type and calls them synchronously.
//
// Within one pass (one dispatcher's invokeEvent), the listener list is the one that existed when the pass
// began: listeners added during the pass are not called in it, listeners removed during it by an earlier
// listener still are. Bubbling events travel up bubbleParent() along a chain fixed before the first listener
// runs.
//
// An exception from a listener passes out of the dispatch and the rest of that pass (further listeners and
// further objects of the bubble chain) is skipped. On the way out the event gets its previous target back,
// and the pooled event record and the bubble chain return to their pools, so the dispatcher stays usable.
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Adding a listener that is already registered for the type changes nothing.
    virtual void addEventListener(std::string_view type, Listener listener);
    virtual void removeEventListener(std::string_view type, const ListenerKey& key);
    // With a non-empty type, drops that type's listeners; with none (or ""), every listener of every type.
    virtual void removeEventListeners(std::string_view type = {});
    virtual void dispatchEvent(Event& event);

    // Bound member function: void (T::*)(), void (T::*)(E&) or void (T::*)(E&, const std::any&), E an Event.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void addEventListener(std::string_view type, T* object, Method method)
    {
        addEventListener(type, Listener::bind(object, method));
    }
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void removeEventListener(std::string_view type, T* object, Method method)
    {
        removeEventListener(type, ListenerKey::of(object, method));
    }
    // Any other callable, owned by the returned subscription: dropping it removes the listener. Use this where
    // the listener touches an object that may go away before the dispatcher.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Listener>) [[nodiscard]] Subscription
        subscribe(std::string_view type, F&& fn)
    {
        Listener listener = Listener::wrap(std::forward<F>(fn));
        const ListenerKey key = listener.key;
        addEventListener(type, std::move(listener));
        return Subscription(lifeToken(), type, key);
    }
    // Any other callable; the returned key removes it. Prefer subscribe unless the listener lives exactly as
    // long as the dispatcher.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Listener>) ListenerKey
        addEventListener(std::string_view type, F&& fn)
    {
        Listener listener = Listener::wrap(std::forward<F>(fn));
        ListenerKey key = listener.key;
        addEventListener(type, std::move(listener));
        return key;
    }

    // Removes every listener bound to `object`, of every type. Owners call it when they die, so that a new
    // object at the same address can never match a stale key.
    void removeEventListenersOf(const void* object);

    // Without bubbling and without a listener for the type, nothing is taken from the event pool.
    virtual void dispatchEventWith(std::string_view type, bool bubbles = false, std::any data = {});
    // True when this dispatcher itself has a non-empty listener list for the type.
    virtual bool hasEventListener(std::string_view type) const;

    // Framework-internal: one dispatcher's pass; true means "stop the bubble chain".
    virtual bool invokeEvent(Event& event);
    virtual void bubbleEvent(Event& event);
    // The next dispatcher of a bubble chain; display objects answer their parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Idle bubble chains, shared by every dispatcher.
    static std::size_t bubbleChainPoolSize();

private:
    // The listeners in the order they were added. A removed one leaves a hole (an empty call) that passes skip,
    // and the holes are closed once they are half the list. A short list is searched; a long one (a texture's
    // listeners, thousands) keeps `where`, so adding, finding and removing one listener never walks the others.
    // A listener removed during the one pass over the list, at or before the pass's place (itself, say), stays
    // in place with its key cleared and is let go when the pass ends: nothing is copied and the running call
    // lives on.
    struct ListenerList {
        static constexpr std::size_t kSearched = 8;
        static constexpr std::size_t kNoPass = static_cast<std::size_t>(-1);

        std::vector<Listener> items;
        std::unordered_map<ListenerKey, std::size_t, ListenerKey::Hash> where;
        bool indexed = false;
        std::size_t holes = 0;
        // Removed during the pass and still holding their calls.
        std::size_t spent = 0;
        std::size_t passes = 0;
        std::size_t passAt = kNoPass;

        bool empty() const { return items.size() == holes + spent; }
        std::size_t indexOf(const ListenerKey& key) const;
        void append(Listener listener);
        void erase(std::size_t index);
        void compact();
        // After the last pass: the calls removed during it go.
        void letSpentGo();
    };
    struct Entry {
        std::string type;
        // Shared with passes in progress: a list that a pass holds is never changed, it is replaced.
        std::shared_ptr<ListenerList> list;
    };

    Entry* findEntry(std::string_view type) const;
    std::weak_ptr<EventDispatcher* const> lifeToken();

    std::unique_ptr<std::vector<Entry>> m_eventListeners;
    // Expires when the dispatcher dies, so subscriptions that outlive it do nothing. Made on first subscribe.
    std::shared_ptr<EventDispatcher* const> m_life;
};

// --- templates ---

namespace detail {

template <class E>
E* eventAs(Event& event)
{
    if constexpr (std::is_same_v<E, Event>)
        return &event;
    else
        return dynamic_cast<E*>(&event);
}

void logWrongEventKind(const Event& event);

template <class Member>
struct MemberTraits;
template <class T>
struct MemberTraits<void (T::*)()> {
    static constexpr int arity = 0;
};
template <class T, class E>
struct MemberTraits<void (T::*)(E&)> {
    static constexpr int arity = 1;
    using EventType = E;
};
template <class T, class E>
struct MemberTraits<void (T::*)(E&, const std::any&)> {
    static constexpr int arity = 2;
    using EventType = E;
};

} // namespace detail

template <class T, class Method>
Listener Listener::bind(T* object, Method method)
{
    using Traits = detail::MemberTraits<Method>;
    Listener listener;
    listener.key = ListenerKey::of(object, method);
    if constexpr (Traits::arity == 0) {
        listener.call = [object, method](Event&) { (object->*method)(); };
    } else {
        using E = typename Traits::EventType;
        static_assert(std::is_base_of_v<Event, E>);
        listener.call = [object, method](Event& event) {
            E* typed = detail::eventAs<E>(event);
            if (!typed)
                return detail::logWrongEventKind(event);
            if constexpr (Traits::arity == 1)
                (object->*method)(*typed);
            else
                (object->*method)(*typed, event.data());
        };
    }
    return listener;
}

template <class F>
Listener Listener::wrap(F&& fn, ListenerKey key)
{
    Listener listener;
    listener.key = key;
    using Fn = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fn&, Event&, const std::any&>) {
        listener.call = [fn = Fn(std::forward<F>(fn))](Event& event) mutable { fn(event, event.data()); };
    } else if constexpr (std::is_invocable_v<Fn&, Event&>) {
        listener.call = std::function<void(Event&)>(std::forward<F>(fn));
    } else {
        static_assert(std::is_invocable_v<Fn&>, "a listener takes (), (Event&) or (Event&, const std::any&)");
        listener.call = [fn = Fn(std::forward<F>(fn))](Event&) mutable { fn(); };
    }
    return listener;
}

} // namespace kv::scene
