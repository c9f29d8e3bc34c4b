/*
 * Fetches a window's pixels from the X server, so that a test can compare what the display holds
 * with what the client says it drew. One function is handed a window and its connection; the other
 * opens a connection of its own, finds the window by size and passes it to the first. An empty
 * buffer means there was no picture to fetch.
 */
#include "tests/app/WindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kv::tests {

// The window's pixels as the X server holds them, RGBA.
platform::PixelBuffer windowPixels(const platform::GlesContext::WindowTarget& window)
{
    platform::PixelBuffer result;
    if (!window.x11Display || !window.x11Window)
        return result;
    auto* display = static_cast<Display*>(window.x11Display);
    XWindowAttributes attributes;
    // Waits until the server has handled the requests already queued on this connection, so the
    // image is fetched after them.
    XSync(display, False);
    XGetWindowAttributes(display, window.x11Window, &attributes);
    XImage* image = XGetImage(display, window.x11Window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return result;
    result.width = attributes.width;
    result.height = attributes.height;
    // Widened before multiplying; 1152 x 768 takes 3,538,944 bytes, four to a pixel.
    result.rgba.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height) * 4);
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::uint8_t* out = result.rgba.data() + (static_cast<std::size_t>(y) * result.width + x) * 4;
            // The shifts fit masks of 0xFF0000, 0xFF00 and 0xFF: pixel 0x336699 gives 0x33, 0x66,
            // 0x99.
            out[0] = static_cast<std::uint8_t>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<std::uint8_t>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<std::uint8_t>(pixel & image->blue_mask);
            out[3] = 0xFF;
        }
    }
    XDestroyImage(image);
    return result;
}

platform::PixelBuffer screenWindowPixels(std::int32_t width, std::int32_t height)
{
    platform::PixelBuffer result;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return result;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Three children are visited as 2, 1, 0, and none at all ends the loop at once. A match whose
    // image cannot be fetched leaves the result empty, so the search goes on below it.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // Topmost last: the first mapped window of that size from the top is the one the screen shows.
        for (unsigned i = count; i-- > 0 && result.rgba.empty();) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                attributes.width == width && attributes.height == height)
                result = windowPixels({display, children[i]});
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return result;
}

} // namespace kv::tests
