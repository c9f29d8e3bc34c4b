#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kv::platform {

// A list of handlers for one kind of native notification. A handler removed while the signal is being emitted
// is not called afterwards; one added during an emission waits for the next. Emitting allocates nothing: the
// stage's frame signal fires every frame.
template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;

    Signal() = default;
    // A copy has handlers of its own (the same functions), as a copied list would.
    Signal(const Signal& other)
        : m_state(other.copiedState())
        , m_nextId(other.m_nextId)
    {
    }
    Signal& operator=(const Signal& other)
    {
        if (this != &other) {
            m_state = other.copiedState();
            m_nextId = other.m_nextId;
        }
        return *this;
    }
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    Id connect(std::function<void(Args...)> fn)
    {
        if (!m_state)
            m_state = std::make_shared<State>();
        m_state->slots.push_back({++m_nextId, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return m_nextId;
    }
    void disconnect(Id id)
    {
        if (!m_state)
            return;
        auto& slots = m_state->slots;
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (it->id == id) {
                *it->fn = nullptr;
                // While an emission walks the list by index, the slot stays and goes when the last one ends.
                if (m_state->emitting > 0) {
                    it->id = 0;
                    ++m_state->spent;
                } else {
                    slots.erase(it);
                }
                return;
            }
        }
    }
    void emit(Args... args)
    {
        if (!m_state)
            return;
        // Held so that a handler may destroy the signal with its owner.
        const std::shared_ptr<State> state = m_state;
        struct Pass {
            State& state;
            ~Pass()
            {
                if (--state.emitting == 0 && state.spent > 0) {
                    std::erase_if(state.slots, [](const Slot& slot) { return slot.id == 0; });
                    state.spent = 0;
                }
            }
        } pass{*state};
        ++state->emitting;
        const std::size_t count = state->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<std::function<void(Args...)>> fn = state->slots[i].fn;
            if (*fn)
                (*fn)(args...);
        }
    }
    std::size_t size() const { return m_state ? m_state->slots.size() - m_state->spent : 0; }

private:
    struct Slot {
        Id id; // 0: removed during an emission
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct State {
        std::vector<Slot> slots;
        int emitting = 0;
        std::size_t spent = 0;
    };
    std::shared_ptr<State> copiedState() const
    {
        if (!m_state)
            return nullptr;
        auto copy = std::make_shared<State>();
        for (const Slot& slot : m_state->slots)
            if (slot.id != 0)
                copy->slots.push_back(slot);
        return copy;
    }

    std::shared_ptr<State> m_state;
    Id m_nextId = 0;
};

} // namespace kv::platform
