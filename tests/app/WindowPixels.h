#pragma once

#include "platform/gpu/GpuContext.h"

struct SDL_Window;

namespace kv::tests {

// The window's pixels as the X server holds them, RGBA, alpha opaque; empty when the window is not X11's.
platform::PixelBuffer windowPixels(SDL_Window* window);

} // namespace kv::tests
