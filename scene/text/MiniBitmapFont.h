#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pugi {
class xml_document;
}

namespace kv::scene {

class Texture;

// The pixel font the program carries inside itself ("mini": size 8, 191 glyphs, no kerning), so that text can
// be shown without any font file. The sheet is a zlib stream of big-endian 32-bit words that inflates to the
// 128 × 64 ARGB pixels; tools/minifont/make_minifont.py draws it and writes MiniBitmapFontData.inc.
class MiniBitmapFont {
public:
    static constexpr std::int32_t BITMAP_WIDTH = 128;
    static constexpr std::int32_t BITMAP_HEIGHT = 64;

    // The compressed sheet as stored.
    static std::span<const std::uint32_t> bitmapData();
    // The sheet's pixels, 4 bytes each (alpha, red, green, blue); empty when the stored stream is damaged.
    static std::vector<std::uint8_t> inflatedSheet();
    // A new texture of the sheet on every call; the caller owns it. MissingContextError without a context.
    static std::shared_ptr<Texture> texture();
    // The font description, parsed once.
    static const pugi::xml_document& xml();
};

} // namespace kv::scene
