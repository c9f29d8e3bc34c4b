/*
 * Holds pixels as unpremultiplied ARGB words, row after row with no padding, and fills, copies,
 * blends and exports them. Beside the pixels it keeps an ink rectangle: every pixel outside it is
 * 0, which lets clears, resets and exports skip the blank rest. A writer therefore has to grow the
 * ink with whatever non-zero pixels it stores. An optional plane of ready texels is obtained from
 * startTexels8888 or startTexels4444, filled by the caller and declared valid with keepTexels.
 * Changing existing pixels sets the texel layout back to None, so keepTexels has to follow the
 * last pixel change.
 */
#include "platform/image/BitmapData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/image/Image.h"

namespace kv::platform {
namespace {

// Premultiplied colour in 0..1.
struct Premul {
    // The zero defaults matter: draw adds weighted samples into a fresh Premul.
    double r = 0, g = 0, b = 0, a = 0;
};

// Blending and averaging are done on premultiplied colour so that a transparent pixel's hidden
// colour adds nothing. 0x80FF0000 has a = 128/255 = 0.502 and so r = 0.502, while 0x00FF0000 gives
// all zeros.
Premul premultiply(std::uint32_t argb)
{
    const double a = ((argb >> 24) & 0xFF) / 255.0;
    return {((argb >> 16) & 0xFF) / 255.0 * a, ((argb >> 8) & 0xFF) / 255.0 * a, (argb & 0xFF) / 255.0 * a, a};
}

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. The clamp keeps a value slightly
// outside 0..1 from spilling into the neighbouring channel's bits when the word is put together.
std::uint32_t channel(double value)
{
    return static_cast<std::uint32_t>(std::clamp(std::lround(value * 255.0), 0L, 255L));
}

// Inverse of premultiply: r = 0.502 with a = 0.502 is scaled by 1.992 back to 255. For an opaque
// bitmap the colour is kept as it stands and alpha is written as 255.
std::uint32_t unpremultiply(const Premul& p, bool transparent)
{
    const double a = transparent ? p.a : 1.0;
    // Avoids dividing by zero below, and turns every fully transparent result into plain 0 with no
    // leftover colour.
    if (a <= 0.0)
        return 0;
    const double scale = transparent ? 1.0 / p.a : 1.0;
    return (channel(a) << 24) | (channel(p.r * scale) << 16) | (channel(p.g * scale) << 8) | channel(p.b * scale);
}

// Clips a rectangle to 0..limitW × 0..limitH; false when nothing is left.
bool clip(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height, std::int32_t limitW,
          std::int32_t limitH)
{
    // The sums are made in 64 bits so that x + width cannot overflow. With x = -3, width = 10 and
    // limitW = 5 the span 0..5 is left, so x becomes 0 and width 5. A negative width or height
    // ends in the false return, and the arguments change only on success.
    std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
    std::int64_t x1 = std::min<std::int64_t>(std::int64_t(x) + width, limitW);
    std::int64_t y1 = std::min<std::int64_t>(std::int64_t(y) + height, limitH);
    if (x1 <= x0 || y1 <= y0)
        return false;
    x = static_cast<std::int32_t>(x0);
    y = static_cast<std::int32_t>(y0);
    width = static_cast<std::int32_t>(x1 - x0);
    height = static_cast<std::int32_t>(y1 - y0);
    return true;
}

} // namespace

// If either side is zero or negative both become 0, so the size and the pixel count always agree.
// An opaque bitmap forces alpha to 255, so its fill is never 0 and its ink starts as the whole
// bitmap.
BitmapData::BitmapData(std::int32_t width, std::int32_t height, bool transparent, std::uint32_t fillColor)
    : m_width(width > 0 && height > 0 ? width : 0)
    , m_height(width > 0 && height > 0 ? height : 0)
    , m_transparent(transparent)
{
    if (!transparent)
        fillColor |= 0xFF000000u;
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fillColor);
    if (fillColor != 0)
        extendInk(0, 0, m_width, m_height);
}

// Makes a blank transparent bitmap out of this one, reusing its storage. The order matters: the
// ink has to be cleared while the old width still tells where its rows lie.
void BitmapData::resetTransparent(std::int32_t width, std::int32_t height)
{
    const std::int32_t oldStride = texelStride();
    const std::int32_t oldWidth = m_width;
    const std::int32_t oldHeight = m_height;
    // Past its ink every pixel is 0 already: only the ink is cleared, in the rows it had (a label's text leaves
    // most of its box blank), and the pixels a larger size adds come as 0.
    if (!m_ink.empty()) {
        const std::int32_t x0 = std::max(m_ink.x0, 0), x1 = std::min(m_ink.x1, oldWidth);
        for (std::int32_t y = std::max(m_ink.y0, 0); y < std::min(m_ink.y1, oldHeight) && x1 > x0; ++y) {
            const auto at = m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * oldWidth;
            std::fill(at + x0, at + x1, 0u);
        }
    }
    m_width = width > 0 && height > 0 ? width : 0;
    m_height = width > 0 && height > 0 ? height : 0;
    m_transparent = true;
    // resize sets only added pixels to 0 and keeps the others, in whatever shape the rows now
    // have. The result is blank only because the old ink was cleared above.
    m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    m_ink = {};
    // The texel plane keeps its room; its texels stop counting. Where it is not clear is known in its old rows,
    // so a plane of a new shape is cleared whole when next started.
    m_texelLayout = TexelLayout::None;
    if (texelStride() != oldStride || m_height != oldHeight)
        m_texelInk = {0, 0, texelStride(), m_height + 1};
}

// x1 and y1 are exclusive. The ink is one bounding box, so {0,0,2,2} extended by {8,8,10,10}
// becomes {0,0,10,10}, blank middle included. It may be larger than what is drawn but never
// smaller. An empty rectangle is ignored, as it would otherwise stretch the box.
void BitmapData::extendInk(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    if (x1 <= x0 || y1 <= y0)
        return;
    if (m_ink.empty()) {
        m_ink = {x0, y0, x1, y1};
        return;
    }
    m_ink = {std::min(m_ink.x0, x0), std::min(m_ink.y0, y0), std::max(m_ink.x1, x1), std::max(m_ink.y1, y1)};
}

// Returns the bitmap's first pixel, not the area's, so the caller steps by the bitmap's width. The
// area is a promise: a non-zero pixel written outside it is not counted as ink, so later clears
// would leave it and the exports would write 0 in its place. The pointer holds only until the
// pixels are resized or disposed.
std::uint32_t* BitmapData::pixelsWithin(const Ink& area)
{
    m_texelLayout = TexelLayout::None;
    extendInk(std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, m_width), std::min(area.y1, m_height));
    return m_pixels.data();
}

// Hands out a plane of zero texels, one row taller than the bitmap. The layout stays None until
// keepTexels, so a half-drawn plane never counts as valid.
template <class Texel>
Texel* BitmapData::startTexels(std::vector<Texel>& texels)
{
    m_texelLayout = TexelLayout::None;
    const std::size_t stride = static_cast<std::size_t>(texelStride());
    const std::size_t count = stride * static_cast<std::size_t>(m_height + 1);
    // Only the number of texels is compared, not the shape: 4 by 7 and 7 by 4 both hold 28. That
    // case takes the second branch and relies on resetTransparent having marked the whole plane as
    // ink.
    if (texels.size() != count) {
        // A plane of the other layout goes: only one is kept. This one keeps its room for a bitmap made again
        // at another size.
        if constexpr (std::is_same_v<Texel, std::uint32_t>)
            std::vector<std::uint16_t>().swap(m_texels4444);
        else
            std::vector<std::uint32_t>().swap(m_texels8888);
        texels.assign(count, Texel{0});
    } else if (!m_texelInk.empty()) {
        // A label redrawn at its size clears only what it drew last.
        for (std::int32_t y = m_texelInk.y0; y < m_texelInk.y1; ++y)
            std::fill_n(texels.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(m_texelInk.x0),
                        m_texelInk.x1 - m_texelInk.x0, Texel{0});
    }
    // Until kept, whatever the drawer writes may lie anywhere.
    m_texelInk = {0, 0, m_width, m_height};
    return texels.data();
}

std::uint32_t* BitmapData::startTexels8888() { return startTexels(m_texels8888); }
std::uint16_t* BitmapData::startTexels4444() { return startTexels(m_texels4444); }

// Call it after both the texels and the pixels are finished, since it takes over the pixels' ink
// as the area to clear at the next start. Texels written outside that ink would survive into the
// next drawing. A layout whose plane was never started is ignored.
void BitmapData::keepTexels(TexelLayout layout)
{
    const bool started = layout == TexelLayout::Rgba8888 ? !m_texels8888.empty() : !m_texels4444.empty();
    if (layout == TexelLayout::None || !started)
        return;
    // Texels are transparent black where the pixels are, so outside the ink.
    m_texelInk = m_ink;
    m_texelLayout = layout;
}

// Reorders R, G, B, A bytes into ARGB words: bytes 10 20 30 FF become 0xFF102030. When the image
// holds fewer than four bytes for each pixel the result is a 0 by 0 bitmap, not null.
std::shared_ptr<BitmapData> BitmapData::fromImage(const Image& image)
{
    auto bitmap = std::make_shared<BitmapData>(image.width, image.height, true, 0);
    const std::size_t count = bitmap->m_pixels.size();
    if (image.pixels.size() < count * 4)
        return std::make_shared<BitmapData>(0, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = image.pixels.data() + i * 4;
        bitmap->m_pixels[i] =
            (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    // The loop stored pixels directly, so the ink has to be set here. It covers the whole bitmap
    // because the values are not examined.
    bitmap->extendInk(0, 0, bitmap->m_width, bitmap->m_height);
    return bitmap;
}

// A position outside the bitmap reads as 0, which a caller cannot tell from a transparent pixel.
std::uint32_t BitmapData::getPixel32(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void BitmapData::setPixel32(std::int32_t x, std::int32_t y, std::uint32_t argb)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_texelLayout = TexelLayout::None;
    if (!m_transparent)
        argb |= 0xFF000000u;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = argb;
    // The whole word is tested, so 0x00FF0000 counts as ink although it is invisible. Writing 0
    // leaves the ink as it was, even if this was its last non-zero pixel.
    if (argb != 0)
        extendInk(x, y, x + 1, y + 1);
}

void BitmapData::fillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t argb)
{
    if (!clip(x, y, width, height, m_width, m_height))
        return;
    m_texelLayout = TexelLayout::None;
    // After this argb can be 0 only on a transparent bitmap, so the clearing branch below never
    // runs for an opaque one.
    if (!m_transparent)
        argb |= 0xFF000000u;
    if (argb == 0) {
        // Past the ink everything is 0 already: a label's clear touches only what it drew.
        if (m_ink.empty())
            return;
        // The far edges and coversInk are worked out before x and y move. With ink {10,10,20,20}
        // and a clear of x 0..15, x1 is 15 and x becomes 10, leaving 5 columns to clear. The ink
        // then stays as it is, since columns 15..20 may still be drawn.
        const std::int32_t x1 = std::min(x + width, m_ink.x1), y1 = std::min(y + height, m_ink.y1);
        const bool coversInk = x <= m_ink.x0 && y <= m_ink.y0 && x + width >= m_ink.x1 && y + height >= m_ink.y1;
        x = std::max(x, m_ink.x0);
        y = std::max(y, m_ink.y0);
        width = x1 - x;
        height = y1 - y;
        if (coversInk)
            m_ink = {};
        // A rectangle that misses the ink gives a zero or negative size here, and there is nothing
        // to clear.
        if (width <= 0 || height <= 0)
            return;
    } else {
        extendInk(x, y, x + width, y + height);
    }
    for (std::int32_t row = y; row < y + height; ++row) {
        std::uint32_t* begin = m_pixels.data() + static_cast<std::ptrdiff_t>(row) * m_width + x;
        if (argb == 0)
            std::memset(begin, 0, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        else
            std::fill(begin, begin + width, argb);
    }
}

// Replaces the destination pixels, alpha included, without blending. Parts outside either bitmap
// are left out.
void BitmapData::copyPixels(const BitmapData& source, std::int32_t sourceX, std::int32_t sourceY, std::int32_t width,
                            std::int32_t height, std::int32_t destX, std::int32_t destY)
{
    // Clip against the source first, moving the destination with it, then against this bitmap.
    std::int32_t sx = sourceX, sy = sourceY;
    if (!clip(sx, sy, width, height, source.m_width, source.m_height))
        return;
    // Cutting the source's left or top edge shifts the destination equally: sourceX = -2 with
    // destX = 5 gives sx = 0 and dx = 7. 64 bits keep the sums from overflowing.
    std::int64_t dx = std::int64_t(destX) + (sx - sourceX), dy = std::int64_t(destY) + (sy - sourceY);
    if (dx >= m_width || dy >= m_height || dx + width <= 0 || dy + height <= 0)
        return;
    const std::int64_t x0 = std::max<std::int64_t>(dx, 0), y0 = std::max<std::int64_t>(dy, 0);
    const std::int64_t x1 = std::min<std::int64_t>(dx + width, m_width),
                       y1 = std::min<std::int64_t>(dy + height, m_height);
    m_texelLayout = TexelLayout::None;
    // The whole copied area becomes ink, even where the source pixels are 0.
    extendInk(static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1),
              static_cast<std::int32_t>(y1));
    for (std::int64_t y = y0; y < y1; ++y) {
        // When the destination starts above the bitmap the first source rows are skipped: dy = -3
        // makes row 0 read source row sy + 3.
        const std::int64_t srcRow = sy + (y - dy);
        for (std::int64_t x = x0; x < x1; ++x) {
            std::uint32_t value = source.m_pixels[static_cast<std::size_t>(srcRow * source.m_width + sx + (x - dx))];
            if (!m_transparent)
                value |= 0xFF000000u;
            m_pixels[static_cast<std::size_t>(y * m_width + x)] = value;
        }
    }
}

// Blends the source over this bitmap through the matrix x = a*u + c*v + tx, y = b*u + d*v + ty. It
// walks the destination pixels and maps each one back into the source, so enlarging or rotating
// leaves no holes.
void BitmapData::draw(const BitmapData& source, const BitmapTransform& m, bool smoothing)
{
    if (source.m_pixels.empty() || m_pixels.empty())
        return;
    // A zero determinant squashes the source to a line or a point and has no inverse; a NaN or
    // infinite one is useless too. Nothing is drawn then.
    const double det = m.a * m.d - m.b * m.c;
    if (det == 0.0 || !std::isfinite(det))
        return;
    // The inverse maps a destination point back into the source.
    const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    // Translation of the inverse. With a = d = 2, b = c = 0 and tx = 10, ia is 0.5 and itx is -5,
    // so destination x 10 maps back to source 0.
    const double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);

    // The destination bounds of the transformed source.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    // All four corners are needed, because a rotation or a mirroring can make any of them the
    // outermost one.
    for (const auto& [u, v] : {std::pair<double, double>{0, 0},
                               {double(source.m_width), 0},
                               {0, double(source.m_height)},
                               {double(source.m_width), double(source.m_height)}}) {
        const double x = m.a * u + m.c * v + m.tx, y = m.b * u + m.d * v + m.ty;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const std::int32_t x0 = static_cast<std::int32_t>(std::max(0.0, std::floor(minX)));
    const std::int32_t y0 = static_cast<std::int32_t>(std::max(0.0, std::floor(minY)));
    const std::int32_t x1 = static_cast<std::int32_t>(std::min<double>(m_width, std::ceil(maxX)));
    const std::int32_t y1 = static_cast<std::int32_t>(std::min<double>(m_height, std::ceil(maxY)));
    m_texelLayout = TexelLayout::None;
    extendInk(x0, y0, x1, y1);

    const bool axisAligned = m.b == 0.0 && m.c == 0.0;
    // Bilinear sampling reads at most two columns and two rows, so a stronger reduction would skip
    // pixels: at a = 0.25 a destination pixel covers four source columns. One shrinking axis is
    // enough to choose the box filter for both.
    const bool boxFilter = smoothing && axisAligned && (std::abs(m.a) < 1.0 || std::abs(m.d) < 1.0);
    auto sourceAt = [&](std::int32_t x, std::int32_t y) {
        return premultiply(source.m_pixels[static_cast<std::size_t>(y) * source.m_width + x]);
    };

    for (std::int32_t y = y0; y < y1; ++y) {
        for (std::int32_t x = x0; x < x1; ++x) {
            Premul s;
            if (boxFilter) {
                // The source area this destination pixel covers, weighted by overlap.
                double u0 = ia * x + itx, u1 = ia * (x + 1) + itx;
                double v0 = id * y + ity, v1 = id * (y + 1) + ity;
                // A negative scale mirrors the axis and swaps the ends of the span.
                if (u0 > u1)
                    std::swap(u0, u1);
                if (v0 > v1)
                    std::swap(v0, v1);
                // The area is taken before clipping to the source, so a pixel only partly covered
                // fades out. With u from -1 to 1 and v from 0 to 2 the area is 4 but only 2 lies
                // inside, and an opaque source yields alpha 0.5.
                const double area = (u1 - u0) * (v1 - v0);
                const std::int32_t su0 = std::max(0, static_cast<std::int32_t>(std::floor(u0)));
                const std::int32_t su1 = std::min(source.m_width, static_cast<std::int32_t>(std::ceil(u1)));
                const std::int32_t sv0 = std::max(0, static_cast<std::int32_t>(std::floor(v0)));
                const std::int32_t sv1 = std::min(source.m_height, static_cast<std::int32_t>(std::ceil(v1)));
                if (su0 >= su1 || sv0 >= sv1 || area <= 0)
                    continue;
                if (u0 == std::floor(u0) && u1 == std::floor(u1) && v0 == std::floor(v0) && v1 == std::floor(v1)) {
                    // Whole source pixels (the halvings of a mip chain): integer sums, the same average.
                    std::uint64_t r = 0, g = 0, b = 0, a = 0;
                    for (std::int32_t sv = sv0; sv < sv1; ++sv) {
                        const std::uint32_t* row =
                            source.m_pixels.data() + static_cast<std::size_t>(sv) * source.m_width;
                        for (std::int32_t su = su0; su < su1; ++su) {
                            const std::uint32_t argb = row[su];
                            const std::uint32_t alpha = argb >> 24;
                            r += ((argb >> 16) & 0xFF) * alpha;
                            g += ((argb >> 8) & 0xFF) * alpha;
                            b += (argb & 0xFF) * alpha;
                            a += alpha;
                        }
                    }
                    // Each colour sum holds colour times alpha, both 0..255, hence 255 twice; the
                    // alpha sum needs it once. One opaque red pixel among four empty ones' places,
                    // area 4, gives r = 65025 / (65025 * 4) = 0.25 and a = 0.25.
                    const double colourScale = 1.0 / (255.0 * 255.0 * area);
                    s = {double(r) * colourScale, double(g) * colourScale, double(b) * colourScale,
                         double(a) / (255.0 * area)};
                } else {
                    for (std::int32_t sv = sv0; sv < sv1; ++sv) {
                        // Height of this source row inside the span. For v0 = 0.5 and v1 = 1.75,
                        // row 0 weighs 0.5 and row 1 weighs 0.75, together the full 1.25.
                        const double wy = std::min<double>(sv + 1, v1) - std::max<double>(sv, v0);
                        for (std::int32_t su = su0; su < su1; ++su) {
                            const double w = wy * (std::min<double>(su + 1, u1) - std::max<double>(su, u0));
                            const Premul p = sourceAt(su, sv);
                            s.r += p.r * w, s.g += p.g * w, s.b += p.b * w, s.a += p.a * w;
                        }
                    }
                    s.r /= area, s.g /= area, s.b /= area, s.a /= area;
                }
            } else {
                // Samples at the pixel's centre; using its corner would shift the picture by half
                // a pixel.
                const double cx = x + 0.5, cy = y + 0.5;
                const double u = ia * cx + ic * cy + itx, v = ib * cx + id * cy + ity;
                // Pixels whose centre falls outside the source stay untouched, which also keeps
                // the unclamped read below in range.
                if (u < 0 || v < 0 || u >= source.m_width || v >= source.m_height)
                    continue;
                if (!smoothing) {
                    s = sourceAt(static_cast<std::int32_t>(u), static_cast<std::int32_t>(v));
                } else {
                    // Bilinear between the four nearest pixel centres, clamped at the edges.
                    const double fu = u - 0.5, fv = v - 0.5;
                    const std::int32_t iu = static_cast<std::int32_t>(std::floor(fu));
                    const std::int32_t iv = static_cast<std::int32_t>(std::floor(fv));
                    // Shares of the right and lower neighbours. u = 2.25 gives fu = 1.75, so
                    // column 1 weighs 0.25 and column 2 weighs 0.75.
                    const double tu = fu - iu, tv = fv - iv;
                    for (int k = 0; k < 4; ++k) {
                        // Bit 0 of k picks the column and bit 1 the row. Near an edge both columns
                        // can clamp to the same one: u = 0.25 gives iu = -1, and -1 and 0 both
                        // read column 0.
                        const std::int32_t su = std::clamp(iu + (k & 1), 0, source.m_width - 1);
                        const std::int32_t sv = std::clamp(iv + (k >> 1), 0, source.m_height - 1);
                        const double w = ((k & 1) ? tu : 1 - tu) * ((k >> 1) ? tv : 1 - tv);
                        const Premul p = sourceAt(su, sv);
                        s.r += p.r * w, s.g += p.g * w, s.b += p.b * w, s.a += p.a * w;
                    }
                }
            }
            std::uint32_t& target = m_pixels[static_cast<std::size_t>(y) * m_width + x];
            const Premul d = premultiply(target);
            // Source-over on premultiplied values: half-transparent red (r 0.5, a 0.5) over opaque
            // blue gives r 0.5, b 0.5, a 1.
            const Premul out{s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a),
                             s.a + d.a * (1 - s.a)};
            target = unpremultiply(out, m_transparent);
        }
    }
}

// Leaves a 0 by 0 bitmap that can still be called: reads return 0 and drawing returns early.
// resetTransparent can give it a size again.
void BitmapData::dispose()
{
    m_width = 0;
    m_height = 0;
    m_pixels = {};
    m_ink = {};
    m_texelLayout = TexelLayout::None;
    m_texelInk = {};
    m_texels8888 = {};
    m_texels4444 = {};
}

namespace {

// One pass over the pixels: only the ink is converted, rows and columns past it (and past the bitmap) are
// written as transparent black.
template <bool premultiply>
void writeRgba(const std::vector<std::uint32_t>& pixels, const BitmapData::Ink& ink, std::int32_t bitmapWidth,
               std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out)
{
    // Copying a word to memory puts its lowest byte first only on a little-endian machine, and the
    // order of the output bytes depends on that.
    static_assert(std::endian::native == std::endian::little, "RGBA bytes are written as one word");
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // A reused buffer keeps its old bytes through resize, so every byte has to be written below:
    // the rows above the ink, the margins left and right of it, and the rows under it.
    out.resize(rowBytes * static_cast<std::size_t>(height));
    // Limits the ink to the output. Ink columns 2..10 with an output width of 6 convert 2..6; with
    // a width of 16 they convert 2..10 and the last six columns become 0.
    const std::int32_t x0 = std::min(ink.x0, width), x1 = std::min(ink.x1, width);
    const std::int32_t y0 = std::min(ink.y0, height), y1 = std::min(ink.y1, height);
    std::uint8_t* const data = out.data();
    if (ink.empty() || x1 <= x0 || y1 <= y0) {
        std::fill(out.begin(), out.end(), std::uint8_t{0});
        return;
    }
    std::fill(data, data + static_cast<std::size_t>(y0) * rowBytes, std::uint8_t{0});
    for (std::int32_t y = y0; y < y1; ++y) {
        std::uint8_t* row = data + static_cast<std::size_t>(y) * rowBytes;
        // Source rows step by the bitmap's own width, output rows by the requested one; the two
        // may differ.
        const std::uint32_t* src = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmapWidth);
        std::fill(row, row + static_cast<std::size_t>(x0) * 4, std::uint8_t{0});
        for (std::int32_t x = x0; x < x1; ++x) {
            const std::uint32_t rgba = rgbaWord<premultiply>(src[x]);
            std::memcpy(row + static_cast<std::size_t>(x) * 4, &rgba, 4);
        }
        std::fill(row + static_cast<std::size_t>(x1) * 4, row + rowBytes, std::uint8_t{0});
    }
    std::fill(data + static_cast<std::size_t>(y1) * rowBytes, data + out.size(), std::uint8_t{0});
}

} // namespace

// Width and height are the output's size. The bitmap sits at the top left, cropped or padded with
// zeros but never scaled.
void BitmapData::copyPremultipliedRgba(std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out) const
{
    writeRgba<true>(m_pixels, m_ink, m_width, width, height, out);
}

// Crops and pads like copyPremultipliedRgba; only the flag passed on to rgbaWord differs.
void BitmapData::copyRgba(std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out) const
{
    writeRgba<false>(m_pixels, m_ink, m_width, width, height, out);
}

} // namespace kv::platform
