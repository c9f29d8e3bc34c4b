/*
 * Turns pointer, key and text requests into XTEST events on the window's own X connection. Pointer
 * positions are translated from window to root coordinates; key codes and characters become key
 * symbols, then strokes of the current keyboard layout. Keyboard calls resolve their strokes and
 * check keysReachWindow() before they send anything, so a false result means no event went out.
 * Each call that sends events ends in sync().
 */
#include "platform/stage/SyntheticInput.h"

#include <cmath>
#include <vector>

#include "platform/stage/NativeInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace kv::platform {

namespace {

Display* displayOf(void* display) { return static_cast<Display*>(display); }

// The key symbol of a stage key code; NoSymbol for none.
KeySym keySymOf(std::uint32_t keyCode)
{
    // Letters map to their lower-case symbols, which a key gives without Shift: 'C' (67) becomes
    // XK_a + 2, that is XK_c. The upper-case symbol would need Shift, and key() refuses such
    // strokes.
    if (keyCode >= 'A' && keyCode <= 'Z')
        return XK_a + (keyCode - 'A');
    if (keyCode >= '0' && keyCode <= '9')
        return XK_0 + (keyCode - '0');
    switch (keyCode) {
    case KeyCode::ENTER:
        return XK_Return;
    case KeyCode::BACKSPACE:
        return XK_BackSpace;
    case KeyCode::ESCAPE:
        return XK_Escape;
    case KeyCode::DELETE:
        return XK_Delete;
    case KeyCode::LEFT:
        return XK_Left;
    case KeyCode::RIGHT:
        return XK_Right;
    case KeyCode::HOME:
        return XK_Home;
    case KeyCode::END:
        return XK_End;
    case 9:
        return XK_Tab;
    case 32:
        return XK_space;
    default:
        return NoSymbol;
    }
}

struct Stroke {
    unsigned int code = 0;
    bool shift = false;
};

// The key and the Shift state that give the symbol at the keyboard's first group; none when no key does.
bool strokeOf(Display* display, KeySym symbol, Stroke& stroke)
{
    // A keycode of 0 means that no key on the current layout carries the symbol.
    const ::KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0)
        return false;
    stroke.code = code;
    // Level 0 is the bare key and level 1 the key with Shift. On a US layout '1' matches at level
    // 0, while '!' on the same key matches at level 1 and sets shift. A symbol found only at
    // another level or group gives false, since Shift alone can't produce it.
    if (XkbKeycodeToKeysym(display, code, 0, 0) == symbol)
        return true;
    stroke.shift = XkbKeycodeToKeysym(display, code, 0, 1) == symbol;
    return stroke.shift;
}

// The modifier goes down before the key and comes up after it, so the key is struck while it is
// held and nothing stays pressed afterwards. A modifier of 0 sends the bare key.
void strike(Display* display, const Stroke& stroke, unsigned int modifier)
{
    if (modifier)
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, stroke.code, True, CurrentTime);
    XTestFakeKeyEvent(display, stroke.code, False, CurrentTime);
    if (modifier)
        XTestFakeKeyEvent(display, modifier, False, CurrentTime);
}

} // namespace

std::unique_ptr<SyntheticInput> SyntheticInput::forWindow(const GlesContext::WindowTarget& window, std::string* reason)
{
    Display* display = displayOf(window.x11Display);
    if (!display || !window.x11Window) {
        if (reason)
            *reason = "the window is not an X11 window";
        return nullptr;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        if (reason)
            *reason = "the X server has no XTEST extension";
        return nullptr;
    }
    return std::unique_ptr<SyntheticInput>(new SyntheticInput(window.x11Display, window.x11Window));
}

SyntheticInput::SyntheticInput(void* display, unsigned long window)
    : m_display(display)
    , m_window(window)
{
}

SyntheticInput::~SyntheticInput() = default;

void SyntheticInput::sync()
{
    // The server handles a connection's requests in order and delivers the input they fake before it answers
    // the next one: once the answer is here, so are the window's events.
    XSync(displayOf(m_display), False);
}

bool SyntheticInput::keysReachWindow()
{
    Display* display = displayOf(m_display);
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    if (focused == m_window)
        return true;
    // PointerRoot is the focus mode in which keys follow the pointer. Another window's focus, or
    // no focus at all, means that the keys would not arrive here.
    if (focused != PointerRoot)
        return false;
    // Keys go to the window under the pointer.
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    XWindowAttributes attributes{};
    // The position is relative to m_window, so inside means 0 up to but not including the size: in
    // a window 800 wide, 799 counts and 800 doesn't. XQueryPointer gives False when the pointer is
    // on another screen.
    return XQueryPointer(display, m_window, &root, &child, &rootX, &rootY, &x, &y, &buttons) &&
           XGetWindowAttributes(display, m_window, &attributes) && x >= 0 && y >= 0 && x < attributes.width &&
           y < attributes.height;
}

void SyntheticInput::moveTo(double x, double y)
{
    Display* display = displayOf(m_display);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // XTEST takes root coordinates. For a window whose origin is at (100, 50) on the root, x =
    // 10.6 rounds to 11 and becomes 111.
    XTranslateCoordinates(display, m_window, DefaultRootWindow(display), static_cast<int>(std::lround(x)),
                          static_cast<int>(std::lround(y)), &rootX, &rootY, &child);
    // Screen -1 means the one the pointer is on now.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    sync();
}

void SyntheticInput::press()
{
    XTestFakeButtonEvent(displayOf(m_display), 1, True, CurrentTime);
    sync();
}

void SyntheticInput::release()
{
    XTestFakeButtonEvent(displayOf(m_display), 1, False, CurrentTime);
    sync();
}

bool SyntheticInput::key(std::uint32_t keyCode, bool ctrl)
{
    Display* display = displayOf(m_display);
    Stroke stroke;
    const KeySym symbol = keySymOf(keyCode);
    if (symbol == NoSymbol || !strokeOf(display, symbol, stroke) || stroke.shift || !keysReachWindow())
        return false;
    // Looked up before anything is struck, so a keyboard without Ctrl sends no bare key in place
    // of the shortcut.
    const unsigned int control = ctrl ? XKeysymToKeycode(display, XK_Control_L) : 0;
    if (ctrl && !control)
        return false;
    strike(display, stroke, control);
    sync();
    return true;
}

bool SyntheticInput::type(std::string_view text)
{
    Display* display = displayOf(m_display);
    const unsigned int shift = XKeysymToKeycode(display, XK_Shift_L);
    if (!keysReachWindow())
        return false;
    // All characters are resolved before the first is struck; striking them as they are read would
    // leave half a text typed when a later one has no key. An empty text gives true.
    std::vector<Stroke> strokes;
    for (const char c : text) {
        // Printable ASCII's key symbols are its codes.
        Stroke stroke;
        // Bytes of non-ASCII characters fail here whether char is signed (negative, below 0x20) or
        // unsigned (above 0x7E).
        if (c < 0x20 || c > 0x7E || !strokeOf(display, static_cast<KeySym>(c), stroke) || (stroke.shift && !shift))
            return false;
        strokes.push_back(stroke);
    }
    for (const Stroke& stroke : strokes)
        strike(display, stroke, stroke.shift ? shift : 0);
    sync();
    return true;
}

} // namespace kv::platform
