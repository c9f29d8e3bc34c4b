/*
 * Unpacks the built-in font: stored words become a zlib stream, the stream becomes pixels, and the
 * pixels become a texture, while the glyph description is parsed separately from embedded XML. The
 * texture is built anew on each call, but the XML document is shared by all callers.
 */
#include "scene/text/MiniBitmapFont.h"

#include <zlib.h>

#include <pugixml.hpp>

#include "platform/Log.h"
#include "platform/image/BitmapData.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"

namespace kv::scene {
namespace {
#include "scene/text/MiniBitmapFontData.inc"

// 128 × 64 × 4 = 32768 bytes.
constexpr std::size_t kSheetBytes = std::size_t(MiniBitmapFont::BITMAP_WIDTH) * MiniBitmapFont::BITMAP_HEIGHT * 4;
} // namespace

std::span<const std::uint32_t> MiniBitmapFont::bitmapData() { return kBitmapData; }

std::vector<std::uint8_t> MiniBitmapFont::inflatedSheet()
{
    std::vector<std::uint8_t> stream;
    stream.reserve(sizeof kBitmapData);
    // The high byte goes first whatever the machine's byte order: 0x11223344 is stored as 11, 22,
    // 33, 44.
    for (const std::uint32_t word : kBitmapData)
        for (int shift = 24; shift >= 0; shift -= 8)
            stream.push_back(static_cast<std::uint8_t>(word >> shift));

    // One byte more than expected, so that a longer stream shows as an error rather than being cut.
    std::vector<std::uint8_t> pixels(kSheetBytes + 1);
    // In and out: the buffer's capacity going in, the bytes written coming out. A stream that
    // yields 32769 bytes fits the buffer but fails the size check below.
    uLongf size = static_cast<uLongf>(pixels.size());
    uLong used = static_cast<uLong>(stream.size());
    if (uncompress2(pixels.data(), &size, stream.data(), &used) != Z_OK || size != kSheetBytes) {
        platform::logError("[SceneGraph] the mini font's sheet does not inflate to 128 x 64 pixels");
        return {};
    }
    pixels.resize(kSheetBytes);
    return pixels;
}

std::shared_ptr<Texture> MiniBitmapFont::texture()
{
    // Filled with opaque white, which is what remains on the texture when the sheet could not be
    // inflated.
    auto bitmap = std::make_shared<platform::BitmapData>(BITMAP_WIDTH, BITMAP_HEIGHT, true, 0xFFFFFFFF);
    const std::vector<std::uint8_t> pixels = inflatedSheet();
    if (!pixels.empty())
        for (std::int32_t y = 0; y < BITMAP_HEIGHT; ++y)
            for (std::int32_t x = 0; x < BITMAP_WIDTH; ++x) {
                // Rows are stored without padding: pixel (3, 2) starts at byte (2 × 128 + 3) × 4 =
                // 1036.
                const std::uint8_t* p = pixels.data() + (std::size_t(y) * BITMAP_WIDTH + x) * 4;
                bitmap->setPixel32(
                    x, y, std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
            }
    // The texture keeps the bitmap to upload it again after a context loss.
    auto texture = Texture::fromBitmapData(bitmap, false, false, 1, "bgra", false);
    texture->root()->setTag("mini font");
    return texture;
}

const pugi::xml_document& MiniBitmapFont::xml()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const std::unique_ptr<pugi::xml_document> document = [] {
        auto parsed = std::make_unique<pugi::xml_document>();
        parsed->load_string(kXmlData);
        return parsed;
    }();
    return *document;
}

} // namespace kv::scene
