#pragma once

namespace kv::base {

// Where a layer's run object reaches one of the run's instances that something else owns (a setup, a test):
// the instance fills it when it is made and empties it when it goes, only if it is still the one there, so a
// late end of an older instance never clears the newer one.
template <class T>
class RunSlot {
public:
    T* get() const { return m_held; }
    void fill(T* instance) { m_held = instance; }
    void empty(const T* instance)
    {
        if (m_held == instance)
            m_held = nullptr;
    }

private:
    T* m_held = nullptr;
};

// An instance's place in `slot` of its layer's current run object (`Services::current()`) for the instance's
// lifetime: filled when the instance is made, emptied when it goes. Without a run object the instance is
// reached by nobody.
template <class Services, class T>
class RunSlotFill {
public:
    RunSlotFill(RunSlot<T> Services::*slot, T* instance)
        : m_slot(slot)
        , m_instance(instance)
    {
        if (Services* services = Services::current())
            (services->*m_slot).fill(m_instance);
    }
    ~RunSlotFill()
    {
        if (Services* services = Services::current())
            (services->*m_slot).empty(m_instance);
    }
    RunSlotFill(const RunSlotFill&) = delete;
    RunSlotFill& operator=(const RunSlotFill&) = delete;

private:
    RunSlot<T> Services::*m_slot;
    T* m_instance;
};

// The instance in `slot` of the current run object; null without one or without an instance there.
template <class Services, class T>
T* inRunSlot(RunSlot<T> Services::*slot)
{
    const Services* services = Services::current();
    return services ? (services->*slot).get() : nullptr;
}

} // namespace kv::base
