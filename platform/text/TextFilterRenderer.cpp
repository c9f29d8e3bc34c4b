/*
 * Applies one filter in place to a premultiplied RGBA layer. A blur filter box-blurs the four
 * channels one after another; glow and shadow blur a copy of the alpha (inverted for inner
 * effects), then tint it and composite it with the ink pixel by pixel. The layer does not grow, so
 * an effect is cut off at its edges unless the caller leaves room around the ink.
 */
#include "platform/text/TextFilterRenderer.h"

#include <algorithm>
#include <cmath>

namespace kv::platform {
namespace {

// One pass of a box blur along lines of `length` samples `step` apart; outside the layer counts as 0.
void blurLine(const std::uint8_t* in, std::uint8_t* out, int length, std::ptrdiff_t step, int radius)
{
    // A running sum keeps the cost per sample independent of the radius. With radius 1, the
    // samples 0, 255, 0 keep a sum of 255 and each gives (255 + 1) / 3 = 85. The input and output
    // must be different buffers, because samples already passed are read again when they leave the
    // window.
    const int size = 2 * radius + 1;
    std::uint32_t sum = 0;
    for (int k = 0; k <= radius && k < length; ++k)
        sum += in[k * step];
    for (int x = 0; x < length; ++x) {
        out[x * step] = static_cast<std::uint8_t>((sum + size / 2) / size);
        const int enter = x + radius + 1;
        const int leave = x - radius;
        if (enter < length)
            sum += in[enter * step];
        if (leave >= 0)
            sum -= in[leave * step];
    }
}

} // namespace

void TextFilterRenderer::boxBlur(std::vector<std::uint8_t>& plane, int width, int height, int radiusX, int radiusY,
                                 int passes)
{
    std::vector<std::uint8_t> scratch(plane.size());
    for (int pass = 0; pass < passes; ++pass) {
        if (radiusX > 0) {
            for (int y = 0; y < height; ++y)
                blurLine(plane.data() + std::size_t(y) * width, scratch.data() + std::size_t(y) * width, width, 1,
                         radiusX);
            // The swap makes this pass's result the next one's input and leaves the final result
            // in the caller's plane. A zero radius skips both the blur and the swap, as scratch
            // would hold stale data.
            plane.swap(scratch);
        }
        if (radiusY > 0) {
            for (int x = 0; x < width; ++x)
                blurLine(plane.data() + x, scratch.data() + x, height, width, radiusY);
            plane.swap(scratch);
        }
    }
}

void TextFilterRenderer::apply(std::vector<std::uint8_t>& rgba, int width, int height, const TextFilter& filter)
{
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // An empty layer, or one too small for its stated size, is left untouched.
    if (count == 0 || rgba.size() < count * 4)
        return;
    std::vector<std::uint8_t> plane(count);

    // Colour, strength and alpha play no part here. Premultiplied channels can be blurred
    // separately without transparent pixels bleeding colour into the edges.
    if (filter.kind == TextFilter::Kind::Blur) {
        for (int channel = 0; channel < 4; ++channel) {
            for (std::size_t i = 0; i < count; ++i)
                plane[i] = rgba[i * 4 + channel];
            boxBlur(plane, width, height, filter.radiusX(), filter.radiusY(), filter.passes());
            for (std::size_t i = 0; i < count; ++i)
                rgba[i * 4 + channel] = plane[i];
        }
        return;
    }

    const bool inner = filter.inner;
    // Inner effects spread inwards from where the ink is missing, hence the inverted alpha.
    for (std::size_t i = 0; i < count; ++i)
        plane[i] = inner ? 255 - rgba[i * 4 + 3] : rgba[i * 4 + 3];
    boxBlur(plane, width, height, filter.radiusX(), filter.radiusY(), filter.passes());

    const int dx = filter.offsetX();
    const int dy = filter.offsetY();
    const double strength = std::isfinite(filter.strength) ? std::clamp(filter.strength, 0.0, 255.0) : 0.0;
    const double alpha = std::isfinite(filter.alpha) ? std::clamp(filter.alpha, 0.0, 1.0) : 0.0;
    const double scale = strength * alpha;
    const std::uint32_t cr = (filter.color >> 16) & 0xFF, cg = (filter.color >> 8) & 0xFF, cb = filter.color & 0xFF;
    // A glow ignores hideObject; knockout counts for both kinds.
    const bool hide = filter.knockout || (filter.kind == TextFilter::Kind::DropShadow && filter.hideObject);

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = x - dx, sy = y - dy;
            // A shifted lookup beyond the layer finds no ink, which is 255 in the inverted plane.
            std::uint32_t blurred = inner ? 255 : 0;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height)
                blurred = plane[std::size_t(sy) * width + sx];
            std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            const std::uint32_t sa = p[3];
            // A blurred alpha of 85 at strength 2 and alpha 1 gives 170; stronger results saturate
            // at 255.
            std::uint32_t e = static_cast<std::uint32_t>(std::min(255.0, blurred * scale + 0.5));
            if (inner)
                e = e * sa / 255;
            // Without an effect the pixel stays as it is, but when the ink is to be hidden it must
            // still be overwritten.
            if (e == 0 && !hide)
                continue;
            // The tint is premultiplied by the effect's alpha to match the layer.
            const std::uint32_t er = cr * e / 255, eg = cg * e / 255, eb = cb * e / 255;
            std::uint32_t r, g, b, a;
            if (inner) {
                if (filter.knockout) {
                    r = er, g = eg, b = eb, a = e;
                } else { // the effect over the ink, inside it
                    r = er + p[0] * (255 - e) / 255;
                    g = eg + p[1] * (255 - e) / 255;
                    b = eb + p[2] * (255 - e) / 255;
                    a = sa;
                }
            } else if (filter.knockout) {
                r = er * (255 - sa) / 255, g = eg * (255 - sa) / 255, b = eb * (255 - sa) / 255,
                a = e * (255 - sa) / 255;
            } else if (hide) {
                r = er, g = eg, b = eb, a = e;
            } else { // the ink over the effect
                // The effect shows only through what the ink leaves open: ink alpha 128 over
                // effect alpha 170 gives 128 + 170 * 127 / 255 = 212.
                r = p[0] + er * (255 - sa) / 255;
                g = p[1] + eg * (255 - sa) / 255;
                b = p[2] + eb * (255 - sa) / 255;
                a = sa + e * (255 - sa) / 255;
            }
            p[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(r, 255));
            p[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(g, 255));
            p[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(b, 255));
            p[3] = static_cast<std::uint8_t>(std::min<std::uint32_t>(a, 255));
        }
    }
}

} // namespace kv::platform
