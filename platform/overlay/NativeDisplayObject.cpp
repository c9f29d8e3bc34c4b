/*
 * Holds what the display objects share: placing an object through its parent's transform, testing
 * a point against its box, and writing pixels into the frame. render() and coversFrame() check
 * visibility and combine the transforms before handing over to the virtual draw() and
 * coversWhenDrawn(), so overrides receive final frame coordinates. drawPixels() picks the source
 * pixels and passes each one to blend(), which does the clipping and mixing.
 */
#include "platform/overlay/NativeDisplayObject.h"

#include <algorithm>
#include <cmath>

namespace kv::platform {

NativeDisplayObject::~NativeDisplayObject() = default;

void NativeDisplayObject::render(PixelBuffer& frame, const NativeTransform& parent) const
{
    if (!m_visible)
        return;
    draw(frame, parent.child(m_x, m_y, m_scaleX, m_scaleY));
}

bool NativeDisplayObject::coversFrame(const NativeTransform& parent, double width, double height) const
{
    return m_visible && coversWhenDrawn(parent.child(m_x, m_y, m_scaleX, m_scaleY), width, height);
}

NativeDisplayObject* NativeDisplayObject::hitTest(double px, double py)
{
    if (!m_visible || !m_touchable)
        return nullptr;
    const double lx = px - m_x;
    const double ly = py - m_y;
    // The right and bottom edges are outside, so neighbouring boxes never both claim a point. An
    // object with zero or negative scaled size cannot be hit.
    return lx >= 0 && ly >= 0 && lx < width() && ly < height() ? this : nullptr;
}

void NativeDisplayObject::addedToStage() { onAddedToStage.emit(); }

// Pixels outside the frame are skipped, so callers need not clip. alpha must be 0 to 255, as 255 -
// alpha would wrap around above that.
void NativeDisplayObject::blend(PixelBuffer& frame, std::int32_t x, std::int32_t y, std::uint32_t rgb,
                                std::uint32_t alpha)
{
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height || alpha == 0)
        return;
    std::uint8_t* p =
        &frame
             .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) *
                   4];
    const std::uint32_t channels[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    // Adding 127 rounds to nearest instead of down: 200 at alpha 128 over 100 gives 38427 / 255 =
    // 150.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>((channels[c] * alpha + p[c] * (255 - alpha) + 127) / 255);
    p[3] = static_cast<std::uint8_t>(alpha + (p[3] * (255 - alpha) + 127) / 255);
}

void NativeDisplayObject::drawPixels(PixelBuffer& frame, std::span<const std::uint8_t> rgba, std::int32_t width,
                                     std::int32_t height, std::int32_t sourceX, std::int32_t sourceY,
                                     std::int32_t sourceWidth, std::int32_t sourceHeight, const NativeTransform& at)
{
    if (sourceWidth <= 0 || sourceHeight <= 0 || at.scaleX <= 0 || at.scaleY <= 0 || sourceX < 0 || sourceY < 0 ||
        sourceX + sourceWidth > width || sourceY + sourceHeight > height ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    // Every frame pixel whose centre falls in the scaled source box samples its nearest source pixel.
    const double left = at.x;
    const double top = at.y;
    const double right = at.x + sourceWidth * at.scaleX;
    const double bottom = at.y + sourceHeight * at.scaleY;
    // Pixel n has its centre at n + 0.5, hence the shift by half before rounding up. A box from
    // 10.2 to 12.6 covers pixels 10 to 12, and boxes that share an edge neither overlap nor leave
    // a gap.
    const auto x0 = static_cast<std::int32_t>(std::max(0.0, std::ceil(left - 0.5)));
    const auto y0 = static_cast<std::int32_t>(std::max(0.0, std::ceil(top - 0.5)));
    const auto x1 = static_cast<std::int32_t>(std::min<double>(frame.width, std::ceil(right - 0.5)));
    const auto y1 = static_cast<std::int32_t>(std::min<double>(frame.height, std::ceil(bottom - 0.5)));
    for (std::int32_t dy = y0; dy < y1; ++dy) {
        // Maps the pixel centre back into the source: at scale 2 and top 0, row 3 gives 3.5 / 2 =
        // 1.75, so source row 1. The clamp catches rounding at the box's edges.
        const auto sy = std::clamp(static_cast<std::int32_t>((dy + 0.5 - top) / at.scaleY), 0, sourceHeight - 1);
        for (std::int32_t dx = x0; dx < x1; ++dx) {
            const auto sx = std::clamp(static_cast<std::int32_t>((dx + 0.5 - left) / at.scaleX), 0, sourceWidth - 1);
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(sourceY + sy) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(sourceX + sx)) *
                                          4];
            blend(frame, dx, dy, (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2], p[3]);
        }
    }
}

} // namespace kv::platform
