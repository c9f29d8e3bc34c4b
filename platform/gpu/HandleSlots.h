#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::platform {

// Objects named by 32-bit handles that index them: a lookup is an index and a compare, not a hash. The low bits
// of a handle are its slot + 1 (so 0 stays "none"), the high bits the slot's generation, which moves on whenever
// the slot is freed (or all are), so a handle of a freed object finds nothing, even once its slot is reused. A
// slot whose generations have run out is retired rather than reused with an old handle's number.
// Pointers from find() last until the next insert.
template <class T>
class HandleSlots {
public:
    static constexpr int kIndexBits = 20;
    static constexpr std::uint32_t kMaxSlots = (std::uint32_t{1} << kIndexBits) - 1;

    // The new object's handle; 0 when every slot is taken.
    std::uint32_t insert(T value)
    {
        std::uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else if (m_slots.size() < kMaxSlots) {
            index = static_cast<std::uint32_t>(m_slots.size());
            m_slots.emplace_back();
        } else {
            return 0;
        }
        Slot& slot = m_slots[index];
        slot.value.emplace(std::move(value));
        ++m_size;
        return slot.generation << kIndexBits | (index + 1);
    }

    T* find(std::uint32_t id)
    {
        Slot* slot = slotOf(id);
        return slot ? &*slot->value : nullptr;
    }
    const T* find(std::uint32_t id) const { return const_cast<HandleSlots*>(this)->find(id); }
    bool contains(std::uint32_t id) const { return find(id) != nullptr; }

    // False when the handle names nothing.
    bool erase(std::uint32_t id)
    {
        Slot* slot = slotOf(id);
        if (!slot)
            return false;
        if (release(*slot))
            m_free.push_back((id & kMaxSlots) - 1);
        return true;
    }

    // Every handle given so far names nothing afterwards.
    void clear()
    {
        m_free.clear();
        for (std::uint32_t index = static_cast<std::uint32_t>(m_slots.size()); index-- > 0;) {
            Slot& slot = m_slots[index];
            if ((slot.value && release(slot)) || (!slot.value && !slot.retired))
                m_free.push_back(index);
        }
    }

    std::size_t size() const { return m_size; }

    // f(handle, object) for each live object.
    template <class F>
    void forEach(F f) const
    {
        for (std::size_t index = 0; index < m_slots.size(); ++index)
            if (m_slots[index].value)
                f(m_slots[index].generation << kIndexBits | static_cast<std::uint32_t>(index + 1),
                  *m_slots[index].value);
    }

private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 0;
        bool retired = false;
    };

    Slot* slotOf(std::uint32_t id)
    {
        const std::uint32_t index = (id & kMaxSlots) - 1;
        if (index >= m_slots.size())
            return nullptr;
        Slot& slot = m_slots[index];
        return slot.value && slot.generation == id >> kIndexBits ? &slot : nullptr;
    }

    // False when the slot is retired.
    bool release(Slot& slot)
    {
        slot.value.reset();
        slot.generation = (slot.generation + 1) & (~std::uint32_t{0} >> kIndexBits);
        slot.retired = slot.generation == 0;
        --m_size;
        return !slot.retired;
    }

    std::vector<Slot> m_slots;
    // Freed slots, the last freed reused first.
    std::vector<std::uint32_t> m_free;
    std::size_t m_size = 0;
};

} // namespace kv::platform
