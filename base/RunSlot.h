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

} // namespace kv::base
