#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "scene/animation/Juggler.h"

namespace kv::engine {

// Calls left on a juggler for later, each held in a slot of a pool that keeps its slots from call to call:
// once the pool has as many slots as calls ever waited at a time, leaving one allocates nothing. The juggler
// holds only the slot and its ticket, which fit its callback's own storage, where a capture of weak handles
// would not. A call runs only while its token lives; a slot whose token has gone (its battle ended, or the
// juggler dropped the call) is taken back by a later call looking for a free slot.
class DeferredCalls {
public:
    // The largest capture a call may have; a larger one does not compile, rather than going to the heap.
    static constexpr std::size_t kCapture = 80;

    DeferredCalls() = default;
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;

    template <class F>
    void later(scene::Juggler* juggler, double seconds, std::weak_ptr<int> token, F&& fn)
    {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= kCapture && alignof(Fn) <= alignof(std::max_align_t),
                      "the call's capture does not fit a slot");
        if (!juggler)
            return;
        Slot& slot = freeSlot();
        ::new (static_cast<void*>(slot.storage)) Fn(std::forward<F>(fn));
        slot.call = [](void* p) { (*static_cast<Fn*>(p))(); };
        slot.destroy = [](void* p) { static_cast<Fn*>(p)->~Fn(); };
        slot.token = std::move(token);
        const std::uint32_t ticket = ++slot.ticket;
        Slot* at = &slot;
        juggler->delayCall([at, ticket] { fire(at, ticket); }, seconds);
    }

    // Calls left and not yet run or taken back; and the slots made so far.
    std::size_t waiting() const
    {
        std::size_t n = 0;
        for (const auto& slot : m_slots)
            n += slot->busy() ? 1 : 0;
        return n;
    }
    std::size_t slots() const { return m_slots.size(); }

private:
    struct Slot {
        alignas(std::max_align_t) unsigned char storage[kCapture];
        void (*call)(void*) = nullptr;
        void (*destroy)(void*) = nullptr;
        std::weak_ptr<int> token;
        std::uint32_t ticket = 0;
        bool running = false;

        Slot() = default;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { release(); }
        bool busy() const { return destroy != nullptr; }
        void release()
        {
            if (destroy)
                destroy(storage);
            call = nullptr;
            destroy = nullptr;
            token.reset();
        }
    };

    // A call whose slot was taken back meanwhile finds another ticket there and does nothing. The slot is
    // marked running while it runs, so a call left from inside it never takes it back.
    static void fire(Slot* slot, std::uint32_t ticket)
    {
        if (!slot->busy() || slot->ticket != ticket || slot->running)
            return;
        if (!slot->token.expired()) {
            slot->running = true;
            slot->call(slot->storage);
            slot->running = false;
        }
        slot->release();
    }

    // Takes back every slot whose token has gone (what their captures hold goes with them) on the way.
    Slot& freeSlot()
    {
        Slot* free = nullptr;
        for (const auto& slot : m_slots) {
            if (slot->busy() && !slot->running && slot->token.expired())
                slot->release();
            if (!free && !slot->busy())
                free = slot.get();
        }
        if (free)
            return *free;
        if (m_slots.capacity() == m_slots.size())
            m_slots.reserve(m_slots.empty() ? 16 : m_slots.size() * 2);
        m_slots.push_back(std::make_unique<Slot>());
        return *m_slots.back();
    }

    std::vector<std::unique_ptr<Slot>> m_slots;
};

} // namespace kv::engine
