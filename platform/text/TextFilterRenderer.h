#pragma once

#include <cstdint>
#include <vector>

#include "platform/text/TextFilter.h"

namespace kv::platform {

// Draws one filter over a layer of premultiplied RGBA bytes (rows top to bottom, `width` × `height`): blur
// blurs every channel; glow and drop shadow blur the alpha, scale it by the strength, colour it and put it
// behind the ink (or inside it, or alone, as the filter says). Separable box blurs, `passes` times.
class TextFilterRenderer {
public:
    static void apply(std::vector<std::uint8_t>& rgba, int width, int height, const TextFilter& filter);
    // One 8-bit channel, rows top to bottom; outside the plane counts as 0.
    static void boxBlur(std::vector<std::uint8_t>& plane, int width, int height, int radiusX, int radiusY, int passes);
};

} // namespace kv::platform
