#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kv::platform {

// A list of handlers for one kind of native notification. A handler removed while the signal is being emitted
// is not called afterwards; one added during an emission waits for the next.
template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;

    Id connect(std::function<void(Args...)> fn)
    {
        m_slots.push_back({++m_nextId, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return m_nextId;
    }
    void disconnect(Id id)
    {
        for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
            if (it->id == id) {
                *it->fn = nullptr;
                m_slots.erase(it);
                return;
            }
        }
    }
    void emit(Args... args)
    {
        auto slots = m_slots;
        for (auto& slot : slots) {
            if (*slot.fn)
                (*slot.fn)(args...);
        }
    }
    std::size_t size() const { return m_slots.size(); }

private:
    struct Slot {
        Id id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    std::vector<Slot> m_slots;
    Id m_nextId = 0;
};

} // namespace kv::platform
