#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kv::platform {

struct Image;

// An affine 2D transform for drawing one bitmap into another: (x, y) -> (a·x + c·y + tx, b·x + d·y + ty).
struct BitmapTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// A CPU pixel buffer of 32-bit ARGB values with straight (not premultiplied) alpha, rows top to bottom. An
// opaque bitmap (transparent false) keeps every alpha at 255. Rectangles are clipped to the bitmap; nothing
// reads or writes outside it.
class BitmapData {
public:
    // A non-positive size gives an empty bitmap (0 × 0).
    BitmapData(std::int32_t width, std::int32_t height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    // Straight-alpha RGBA bytes as the image decoders give them.
    static std::shared_ptr<BitmapData> fromImage(const Image& image);
    // Makes this a transparent black bitmap of the size, as a new one would be, in the storage it has: a
    // bitmap kept for reuse takes a text of another size without allocating once it has held one as large.
    void resetTransparent(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    bool transparent() const { return m_transparent; }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
    // Row `y` (0 <= y < height) for writers that keep to its width and to the bitmap's alpha rule.
    std::uint32_t* row(std::int32_t y)
    {
        m_texelLayout = TexelLayout::None;
        extendInk(0, y, m_width, y + 1);
        return m_pixels.data() + static_cast<std::size_t>(y) * std::size_t(m_width);
    }

    // Every pixel outside this rectangle (x0 <= x < x1, y0 <= y < y1) is 0, transparent black; every write
    // widens it and a clear to 0 empties it, so clears and conversions skip what a label leaves blank.
    struct Ink {
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    const Ink& ink() const { return m_ink; }
    // The pixels, rows width() apart, for a writer that keeps to `area` (clipped to the bitmap) and to the
    // bitmap's alpha rule: only that area joins the ink.
    std::uint32_t* pixelsWithin(const Ink& area);

    // The pixels once more in a texture's upload layout, premultiplied (rgbaWord<true>, and packRgba4444 for
    // the packed one), kept by a drawer that has each pixel's value at hand so that an upload copies them
    // instead of converting each. There is a row more than the bitmap and rows are texelStride() apart, past the
    // bitmap's width by at least a column, all transparent black past the bitmap: for an upload that clears the
    // texel past its right and bottom edge. The stride steps by 64, so that a label of changing width mostly
    // keeps it. Any other write to the pixels drops them.
    enum class TexelLayout : std::uint8_t { None, Rgba8888, Rgba4444 };
    TexelLayout texelLayout() const { return m_texelLayout; }
    std::int32_t texelStride() const { return (m_width + 64) & ~63; }
    // The kept texels of the layout, or null.
    const std::uint32_t* texels8888() const
    {
        return m_texelLayout == TexelLayout::Rgba8888 ? m_texels8888.data() : nullptr;
    }
    const std::uint16_t* texels4444() const
    {
        return m_texelLayout == TexelLayout::Rgba4444 ? m_texels4444.data() : nullptr;
    }
    // For a drawer that has written the pixels: the texels of `layout` (Rgba8888 or Rgba4444), all transparent
    // black, to be written where the pixels are not; kept by keepTexels() once they match the pixels.
    std::uint32_t* startTexels8888();
    std::uint16_t* startTexels4444();
    void keepTexels(TexelLayout layout);

    // 0 outside the bitmap.
    std::uint32_t getPixel32(std::int32_t x, std::int32_t y) const;
    void setPixel32(std::int32_t x, std::int32_t y, std::uint32_t argb);
    void fillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t argb);
    // Copies the source rectangle to (destX, destY) unblended.
    void copyPixels(const BitmapData& source, std::int32_t sourceX, std::int32_t sourceY, std::int32_t width,
                    std::int32_t height, std::int32_t destX, std::int32_t destY);
    // Draws the source through the transform, blending it over what is here. With smoothing a downscale averages
    // the covered source area and anything else samples bilinearly; without it the nearest pixel is taken.
    void draw(const BitmapData& source, const BitmapTransform& transform, bool smoothing = false);
    // Frees the pixels; the bitmap reads as 0 × 0 afterwards.
    void dispose();

    // The top-left `width` × `height` pixels as RGBA bytes with premultiplied alpha (what textures take);
    // pixels past the bitmap are transparent black.
    void copyPremultipliedRgba(std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out) const;
    // The same with straight alpha.
    void copyRgba(std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out) const;

private:
    void extendInk(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    template <class Texel>
    Texel* startTexels(std::vector<Texel>& texels);

    std::int32_t m_width;
    std::int32_t m_height;
    bool m_transparent;
    std::vector<std::uint32_t> m_pixels;
    Ink m_ink;
    TexelLayout m_texelLayout = TexelLayout::None;
    // Whichever plane was written last is transparent black outside this (the whole plane while one is being
    // written); the other is empty.
    Ink m_texelInk;
    std::vector<std::uint32_t> m_texels8888;
    std::vector<std::uint16_t> m_texels4444;
};

// c·a/255 rounded, exactly as (c·a + 127) / 255 for bytes, without a division.
constexpr std::uint32_t scaleByAlpha(std::uint32_t c, std::uint32_t alpha)
{
    const std::uint32_t t = c * alpha + 128;
    return (t + (t >> 8)) >> 8;
}

// A straight ARGB pixel as the RGBA bytes of one little-endian word; with `premultiply` the colour is scaled by
// alpha (255 leaves it as it is). Red and blue are scaled together in two 16-bit lanes, which neither c·a + 128
// nor adding its high byte leaves. For converters of bitmaps into layouts of their own.
template <bool premultiply>
constexpr std::uint32_t rgbaWord(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    std::uint32_t rb = argb & 0x00FF00FFu, g = (argb >> 8) & 0xFF;
    if constexpr (premultiply) {
        rb = rb * alpha + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        g = scaleByAlpha(g, alpha);
    }
    return rb >> 16 | g << 8 | (rb & 0xFF) << 16 | alpha << 24;
}

// A premultiplied RGBA word (rgbaWord<true>) as a 4-4-4-4 texel, red in the high nibble: x·15/255 rounded as
// (x·15 + 127) / 255, which for bytes is (x + 8) / 17 and that (x + 8)·241 >> 12, two channels at a time in
// 16-bit lanes, which the products never leave. Drivers round so.
constexpr std::uint16_t packRgba4444(std::uint32_t rgba)
{
    const std::uint32_t rb = (((rgba & 0x00FF00FFu) + 0x00080008u) * 241u >> 12) & 0x000F000Fu;
    const std::uint32_t ga = ((((rgba >> 8) & 0x00FF00FFu) + 0x00080008u) * 241u >> 12) & 0x000F000Fu;
    return static_cast<std::uint16_t>((rb & 0xF) << 12 | (ga & 0xF) << 8 | (rb >> 16) << 4 | ga >> 16);
}

// An object that carries one bitmap (what display code hands around; the bitmap may be shared).
struct Bitmap {
    std::shared_ptr<BitmapData> bitmapData;
};

} // namespace kv::platform
