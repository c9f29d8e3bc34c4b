#include "platform/text/GlyphCache.h"

#include <cstring>

#include "platform/text/FontFace.h"

#include FT_OUTLINE_H

namespace kv::platform {

const GlyphBitmap& GlyphCache::get(FontFace& face, int size26, std::uint32_t glyph, bool synthBold, bool synthOblique)
{
    const std::uint64_t key = std::uint64_t(glyph) | (std::uint64_t(size26 & 0xFFFF) << 32) |
                              (std::uint64_t(face.id & 0x3FFF) << 48) | (std::uint64_t(synthBold) << 62) |
                              (std::uint64_t(synthOblique) << 63);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        ++m_hits;
        return it->second;
    }
    ++m_misses;
    GlyphBitmap bitmap = rasterise(face, size26, glyph, synthBold, synthOblique);
    m_bytes += bitmap.coverage.size() + sizeof(GlyphBitmap) + 32;
    return m_glyphs.emplace(key, std::move(bitmap)).first->second;
}

void GlyphCache::trim()
{
    if (m_bytes > m_maxBytes)
        clear();
}

void GlyphCache::clear()
{
    m_glyphs.clear();
    m_bytes = 0;
}

GlyphBitmap GlyphCache::rasterise(FontFace& face, int size26, std::uint32_t glyph, bool synthBold, bool synthOblique)
{
    GlyphBitmap result;
    FT_Face ft = face.ftFace;
    if (face.ftSize26 != size26) {
        if (FT_Set_Char_Size(ft, 0, size26, 72, 72) != 0)
            return result;
        face.ftSize26 = size26;
    }
    // No embedded bitmaps: synthetic styles need outlines, and outlines scale to any size.
    const FT_Int32 hinting = face.hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | hinting) != 0)
        return result;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (synthOblique) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000}; // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (synthBold) {
            const FT_Pos strength = size26 / 24;
            FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return result;
    const FT_Bitmap& bitmap = slot->bitmap;
    result.left = slot->bitmap_left;
    result.top = slot->bitmap_top;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    result.coverage.resize(std::size_t(result.width) * std::size_t(result.height));
    for (int y = 0; y < result.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::memcpy(result.coverage.data() + std::size_t(y) * std::size_t(result.width), row,
                    std::size_t(result.width));
    }
    return result;
}

} // namespace kv::platform
