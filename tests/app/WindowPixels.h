#pragma once

#include "platform/gpu/GlesContext.h"

namespace kv::tests {

// The window's pixels as the X server holds them, RGBA, alpha opaque; empty when the window is not X11's.
platform::PixelBuffer windowPixels(const platform::GlesContext::WindowTarget& window);

} // namespace kv::tests
