#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "scene/animation/IAnimatable.h"
#include "scene_events/EventDispatcher.h"

namespace kv::scene {

// The base of tweens and delayed calls: an event dispatcher and animatable that lives in a pool.
//
// A pooled object loses all its listeners whenever it goes back to its pool and gets the juggler's listeners
// again when it is handed out. The general dispatcher frees and rebuilds its listener storage on every such
// round trip, so this class keeps the listeners of "removeFromJuggler" in a list of its own whose capacity
// survives: after warm-up, taking an object from a pool, adding it to a juggler and finishing it allocates
// nothing. Other event types use the general storage.
//
// The rules are the dispatcher's: adding a listener twice adds it once; a pass calls the listeners that were
// registered when it began (one added during the pass is not called in it, one removed by an earlier listener
// still is); an exception from a listener ends the pass and passes out of the dispatch, after the list has
// been brought up to date and the pooled event record returned.
//
// removeEventListenersOf is not virtual in EventDispatcher: for the listeners of "removeFromJuggler" call it on
// this class (or a subclass), not through an EventDispatcher reference.
class PooledAnimatable : public EventDispatcher,
                         public IAnimatable,
                         public std::enable_shared_from_this<PooledAnimatable> {
public:
    using EventDispatcher::addEventListener;
    using EventDispatcher::removeEventListener;

    void addEventListener(std::string_view type, Listener listener) override;
    void removeEventListener(std::string_view type, const ListenerKey& key) override;
    void removeEventListeners(std::string_view type = {}) override;
    void dispatchEvent(Event& event) override;
    bool invokeEvent(Event& event) override;

    void dispatchEventWith(std::string_view type, bool bubbles = false, std::any data = {}) override;
    bool hasEventListener(std::string_view type) const override;
    void removeEventListenersOf(const void* object);

protected:
    PooledAnimatable() = default;
    // Room for the listeners a juggler gives a pooled object (its pool's and its own), so that an object warmed
    // into a pool is handed out and added without growing its list.
    void reserveJugglerListeners() { m_removeListeners.reserve(kJugglerListeners); }
    static constexpr std::size_t kJugglerListeners = 2;

private:
    struct Slot {
        Listener listener;
        // 0 while registered; otherwise the number of the last pass that had begun when it was removed:
        // passes up to that number still call it, later ones do not.
        std::uint64_t removedInPass = 0;
    };

    bool isJugglerEvent(std::string_view type) const;
    void removeSlotsIf(bool all, const ListenerKey* key, const void* object);
    void compact();

    std::vector<Slot> m_removeListeners;
    // Listeners added while a pass runs wait here, so the list a pass walks never reallocates under it.
    std::vector<Listener> m_pendingListeners;
    std::uint64_t m_passCount = 0;
    int m_passDepth = 0;
};

} // namespace kv::scene
