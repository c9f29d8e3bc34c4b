/*
 * Carries one key press or release to listeners, with the type string telling which of the two it
 * is. The constructor fixes the codes and modifier flags; after that only the default-prevented
 * flag can change. Dispatch is synchronous, so a flag set by a listener can be read from the same
 * event object once the dispatch returns.
 */
#pragma once

#include <cstdint>

#include "scene_events/Event.h"

namespace kv::scene {

// A key press or release. Never bubbles; its data is the key code.
class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_UP = "keyUp";
    static constexpr std::string_view KEY_DOWN = "keyDown";

    // ctrlKey comes before altKey here, while the members are declared alt first. All three flags
    // are bool, so swapped arguments still compile.
    explicit KeyboardEvent(std::string_view type, std::uint32_t charCode = 0, std::uint32_t keyCode = 0,
                           std::uint32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                           bool shiftKey = false)
        : Event(type, false, keyCode)
        , m_charCode(charCode)
        , m_keyCode(keyCode)
        , m_keyLocation(keyLocation)
        , m_altKey(altKey)
        , m_ctrlKey(ctrlKey)
        , m_shiftKey(shiftKey)
    {
    }

    // One way: no method of this class clears the flag again.
    void preventDefault() { m_isDefaultPrevented = true; }
    bool isDefaultPrevented() const { return m_isDefaultPrevented; }
    std::uint32_t charCode() const { return m_charCode; }
    std::uint32_t keyCode() const { return m_keyCode; }
    std::uint32_t keyLocation() const { return m_keyLocation; }
    bool altKey() const { return m_altKey; }
    bool ctrlKey() const { return m_ctrlKey; }
    bool shiftKey() const { return m_shiftKey; }

protected:
    std::string_view className() const override { return "KeyboardEvent"; }

private:
    std::uint32_t m_charCode;
    std::uint32_t m_keyCode;
    std::uint32_t m_keyLocation;
    bool m_altKey;
    bool m_ctrlKey;
    bool m_shiftKey;
    bool m_isDefaultPrevented = false;
};

} // namespace kv::scene
