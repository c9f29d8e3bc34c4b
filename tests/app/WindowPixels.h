#pragma once

#include "platform/gpu/GlesContext.h"

namespace kv::tests {

// The window's pixels as the X server holds them, RGBA, alpha opaque; empty when the window is not X11's.
platform::PixelBuffer windowPixels(const platform::GlesContext::WindowTarget& window);
// What a screen grab of DISPLAY shows of a top-level window of that size (its own connection to the server, as
// a screenshot tool's); empty when no such window is mapped.
platform::PixelBuffer screenWindowPixels(std::int32_t width, std::int32_t height);

} // namespace kv::tests
