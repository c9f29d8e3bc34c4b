#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene/animation/AnimationCallback.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/IAnimatable.h"
#include "scene/animation/Tween.h"
#include "scene/animation/TweenValue.h"

namespace kv::scene {

// Advances a list of animatables, in the order they were added, by the time it is advanced itself. Jugglers
// are animatables too, so they nest.
//
// The list holds each object once and keeps it alive (shared ownership). Removal only empties a slot, and
// the next advanceTime closes the gaps while it walks the list, so objects may add and remove objects (and
// themselves) while they are advanced:
// - an object added during a pass is advanced from the next pass on;
// - an object removed before it was reached is skipped; an object that removes itself is not advanced again;
// - an object removed during a pass is kept alive until the pass ends.
// An animatable that is an event dispatcher also leaves when it dispatches "removeFromJuggler"; for a
// finished tween the juggler then adds its nextTween.
//
// delayCall, repeatCall and tween take their objects from the pools of DelayedCall and Tween and return them
// when they finish. After warm-up, advancing, adding, removing and the pooled calls allocate nothing.
//
// An exception from an animatable passes out of advanceTime and the rest of that pass is skipped; the list is
// compacted first, so the juggler goes on normally from the next pass. Advancing a juggler from inside its
// own pass is logged and ignored. Dropping a juggler leaves its objects as they are (it only stops listening
// to them).
class Juggler : public IAnimatable {
public:
    using ObjectList = std::vector<std::shared_ptr<IAnimatable>>;

    Juggler();
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Ignores null and an object already in the list.
    void add(std::shared_ptr<IAnimatable> object);
    bool contains(const IAnimatable* object) const;
    // Ignores null and objects that are not in the list (it still stops listening to them).
    void remove(IAnimatable* object);
    template <class T>
    bool contains(const std::shared_ptr<T>& object) const
    {
        return contains(static_cast<const IAnimatable*>(object.get()));
    }
    template <class T>
    void remove(const std::shared_ptr<T>& object)
    {
        remove(static_cast<IAnimatable*>(object.get()));
    }

    // Removes every tween of `target` (the same object, by identity). Delayed calls and others stay.
    template <class T>
    void removeTweens(const T* target)
    {
        removeTweensOf(TweenTarget::identityOf(target));
    }
    template <class T>
    void removeTweens(const std::shared_ptr<T>& target)
    {
        removeTweens(target.get());
    }
    template <class T>
    bool containsTweens(const T* target) const
    {
        return containsTweensOf(TweenTarget::identityOf(target));
    }
    template <class T>
    bool containsTweens(const std::shared_ptr<T>& target) const
    {
        return containsTweens(target.get());
    }

    // Empties every slot; the list keeps its length until the next advanceTime.
    void purge();
    // Room for `more` objects beside those it has, added (and removed during an advance) without growing a list.
    void reserve(std::size_t more);

    // Runs `call` with `args` once `delay` seconds have passed; null when `call` is empty.
    std::shared_ptr<DelayedCall> delayCall(AnimationCallback call, double delay, AnimationArgs args = {});
    // Runs `call` every `interval` seconds, `repeatCount` times (0: until removed); null when `call` is empty.
    std::shared_ptr<DelayedCall> repeatCall(AnimationCallback call, double interval, std::int32_t repeatCount = 0,
                                            AnimationArgs args = {});

    // A pooled tween of `target` over `time` seconds, set up from `properties`: names of tween properties
    // ("delay", "repeatCount", "repeatDelay", "reverse", "roundToInt", "transition", "transitionFunc", the
    // four callbacks and their "...Args", "nextTween") set them; other names animate the target's property of
    // that name towards the value (a value that is not a number counts as 0). Any other name throws
    // ArgumentError "Invalid property: <name>" and nothing is added.
    std::shared_ptr<Tween> tween(TweenTarget target, double time, std::initializer_list<TweenProperty> properties);
    std::shared_ptr<Tween> tween(TweenTarget target, double time, std::span<const TweenProperty> properties);

    void advanceTime(double time) override;

    double elapsedTime() const { return m_elapsedTime; }
    // The list itself, gaps included, for derived jugglers (read-only: add and remove keep it indexed).
    const ObjectList& objects() const { return m_objects; }

private:
    void onRemove(Event& event);
    Listener removeListener();
    ListenerKey removeListenerKey() const;
    void emptySlot(std::size_t index);
    // Closes the gaps left by a pass that walked the slots before `next` and kept `write` of them; the slots
    // from `next` on (not reached, or added during the pass) move down behind them in order.
    void endPass(std::size_t next, std::size_t write);
    void moveSlot(std::size_t from, std::size_t to);
    void removeTweensOf(const void* identity);
    bool containsTweensOf(const void* identity) const;

    ObjectList m_objects;
    double m_elapsedTime = 0.0;

    // Where each object sits in m_objects, so add, remove and contains do not walk the list. Its nodes come
    // from a pool that keeps freed memory, so churn allocates nothing after warm-up.
    struct IndexEntry {
        std::size_t slot;
        EventDispatcher* dispatcher; // the object as a dispatcher, or null
        Tween* tween; // the object as a tween, or null
    };
    std::pmr::unsynchronized_pool_resource m_indexMemory;
    std::pmr::unordered_map<const IAnimatable*, IndexEntry> m_index;
    // Parallel to m_objects: each slot's index entry (null for an empty slot). Map nodes never move, so
    // compaction updates an entry through this pointer instead of hashing again.
    std::vector<IndexEntry*> m_slotEntries;

    // Objects removed during a pass, kept alive until it ends: one of them may still be running.
    ObjectList m_released;
    int m_advanceDepth = 0;
};

} // namespace kv::scene
