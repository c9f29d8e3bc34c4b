/*
 * Fills an axis-aligned rectangle into a CPU frame pixel by pixel, after scaling its size,
 * rounding its edges to whole pixels and clipping them to the frame.
 */
#include "platform/overlay/NativeRect.h"

#include <algorithm>
#include <cmath>

namespace kv::platform {

void NativeRect::draw(PixelBuffer& frame, const NativeTransform& at) const
{
    const auto x0 = static_cast<std::int32_t>(std::max(0.0, std::round(at.x)));
    const auto y0 = static_cast<std::int32_t>(std::max(0.0, std::round(at.y)));
    // The far edge is rounded, not the width: at.x 10.4 with width 5.2 at scale 1 fills columns 10
    // to 15.
    const auto x1 = static_cast<std::int32_t>(std::min<double>(frame.width, std::round(at.x + m_width * at.scaleX)));
    const auto y1 = static_cast<std::int32_t>(std::min<double>(frame.height, std::round(at.y + m_height * at.scaleY)));
    for (std::int32_t y = y0; y < y1; ++y)
        for (std::int32_t x = x0; x < x1; ++x)
            blend(frame, x, y, m_rgb, m_alpha);
}

} // namespace kv::platform
