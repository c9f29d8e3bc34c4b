/*
 * Carries the codes and modifier keys of one keystroke; everything is fixed at construction except
 * the default-prevented flag, which a listener can raise for the sender to read.
 */
#pragma once

#include <cstdint>

#include "scene/events/Event.h"

namespace kv::scene {

// A key press or release. Never bubbles; its data is the key code.
class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_UP = "keyUp";
    static constexpr std::string_view KEY_DOWN = "keyDown";

    // Control comes before alt in the parameters, but alt before control in the members. All three
    // modifiers are bools, so swapped arguments would compile unnoticed.
    explicit KeyboardEvent(std::string_view type, std::uint32_t charCode = 0, std::uint32_t keyCode = 0,
                           std::uint32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                           bool shiftKey = false)
        : Event(type, false, keyCode)
        , mCharCode(charCode)
        , mKeyCode(keyCode)
        , mKeyLocation(keyLocation)
        , mAltKey(altKey)
        , mCtrlKey(ctrlKey)
        , mShiftKey(shiftKey)
    {
    }

    // Only records the wish: whoever sent the event has to ask isDefaultPrevented afterwards.
    // Nothing in this class lowers the flag again.
    void preventDefault() { mIsDefaultPrevented = true; }
    bool isDefaultPrevented() const { return mIsDefaultPrevented; }
    std::uint32_t charCode() const { return mCharCode; }
    std::uint32_t keyCode() const { return mKeyCode; }
    std::uint32_t keyLocation() const { return mKeyLocation; }
    bool altKey() const { return mAltKey; }
    bool ctrlKey() const { return mCtrlKey; }
    bool shiftKey() const { return mShiftKey; }

protected:
    std::string_view className() const override { return "KeyboardEvent"; }

private:
    std::uint32_t mCharCode;
    std::uint32_t mKeyCode;
    std::uint32_t mKeyLocation;
    bool mAltKey;
    bool mCtrlKey;
    bool mShiftKey;
    bool mIsDefaultPrevented = false;
};

} // namespace kv::scene
