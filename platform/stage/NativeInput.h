#pragma once

#include <cstdint>

namespace kv::platform {

// A touch point or mouse event of the native stage, in native stage pixels.
struct NativeTouch {
    enum class Kind { TouchBegin, TouchMove, TouchEnd, MouseDown, MouseMove, MouseUp };
    Kind kind = Kind::MouseMove;
    std::int32_t id = 0;
    double x = 0;
    double y = 0;
    double pressure = 1.0;
    double width = 1.0;
    double height = 1.0;
    // The touch point that also drives the mouse pointer.
    bool primary = false;

    bool isMouse() const { return kind == Kind::MouseDown || kind == Kind::MouseMove || kind == Kind::MouseUp; }
};

// Key codes of the native keyboard events.
namespace KeyCode {
inline constexpr std::uint32_t COMMAND = 15;
inline constexpr std::uint32_t SHIFT = 16;
inline constexpr std::uint32_t CONTROL = 17;
inline constexpr std::uint32_t BACK = 0x01000016;
inline constexpr std::uint32_t ESCAPE = 27;
inline constexpr std::uint32_t BACKSPACE = 8;
inline constexpr std::uint32_t ENTER = 13;
inline constexpr std::uint32_t END = 35;
inline constexpr std::uint32_t HOME = 36;
inline constexpr std::uint32_t LEFT = 37;
inline constexpr std::uint32_t RIGHT = 39;
inline constexpr std::uint32_t DELETE = 46;
} // namespace KeyCode

// The mouse pointer's look.
enum class MouseCursor { Auto, Hand };

struct NativeKey {
    bool down = true;
    std::uint32_t charCode = 0;
    std::uint32_t keyCode = 0;
    std::uint32_t keyLocation = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    // A repeat of a key held down.
    bool repeat = false;
    // Set by a handler to keep the platform's own reaction (the back key leaving the app) from happening.
    bool defaultPrevented = false;
};

} // namespace kv::platform
