#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gpu/GlesContext.h"

namespace kv::platform {

// Mouse and keyboard input made up by a program but handed to the window system as the devices hand theirs
// over (X11's XTEST extension): the server delivers it to the window like a real mouse's and keyboard's, and
// it reaches the stage through the backend's own event pump. For walks in a real window.
//
// It talks on the window's own display connection and waits, after each call, until the server has handled
// it: the events are then queued on that connection, and the backend's next pump hands them to the stage.
class SyntheticInput {
public:
    // Null, with the reason, when the window is not X11's or its server has no XTEST.
    static std::unique_ptr<SyntheticInput> forWindow(const GlesContext::WindowTarget& window, std::string* reason);
    ~SyntheticInput();
    SyntheticInput(const SyntheticInput&) = delete;
    SyntheticInput& operator=(const SyntheticInput&) = delete;

    // The pointer to a point of the window, in its pixels.
    void moveTo(double x, double y);
    // The left button, where the pointer is.
    void press();
    void release();
    // Keys go where the server sends them: to the window when it has the keyboard's focus, or, with no window
    // focused, when the pointer is over it (the focus is left alone: a window that gains it ignores the click
    // right after). Elsewhere nothing is sent, and they answer false.
    //
    // Presses and releases a key by the stage's key code (platform::KeyCode, letters as upper-case ASCII),
    // with Ctrl held when asked; false when the keyboard has no such key.
    bool key(std::uint32_t keyCode, bool ctrl = false);
    // Types printable ASCII as a keyboard does, with Shift where the key needs it; false, typing nothing,
    // when a character has no key on the keyboard.
    bool type(std::string_view text);

private:
    SyntheticInput(void* display, unsigned long window);
    bool keysReachWindow();
    void sync();

    void* m_display; // Display*, the window's own connection (not ours to close)
    unsigned long m_window;
};

} // namespace kv::platform
