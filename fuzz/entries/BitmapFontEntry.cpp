// Arbitrary text as a bitmap font's XML over a texture without a GPU image, then a layout of a fixed text at a
// size and box taken from the first bytes. Every placed glyph is one the font holds.
#include <memory>
#include <string_view>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "platform/Log.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/CharLocation.h"
#include "scene/textures/ConcreteTexture.h"

using namespace kv::scene;

void kv::fuzz::fuzzBitmapFont(std::span<const std::uint8_t> data)
{
    static const bool ready = [] {
        platform::setLogLevel(platform::LogLevel::Off);
        return true;
    }();
    (void)ready;
    if (data.size() < 3)
        return;
    const double width = 1 + data[0] * 4;
    const double size = data[1] == 0 ? BitmapFont::NATIVE_SIZE : data[1];
    const bool autoScale = (data[2] & 1) != 0;
    const std::string_view xml(reinterpret_cast<const char*>(data.data() + 3), data.size() - 3);
    auto texture =
        std::make_shared<ConcreteTexture>(platform::TextureHandle{}, "bgra", 256, 256, false, true, false, 1);
    BitmapFont font(texture, xml);
    static constexpr std::string_view kText = "Hello, world! 0123456789\nA line\tand\rmore \xE4\xBD\xA0\xE5\xA5\xBD";
    for (const char* align : {"left", "center", "right"}) {
        const auto& places = font.arrangeChars(width, 64, kText, size, align, "center", autoScale, true);
        for (const CharLocation* place : places)
            fuzzCheck(place && place->glyph != nullptr, "every placed glyph is one of the font's");
    }
    (void)font.hasChars(kText);
}
