// Arbitrary HTML laid out and drawn by the system-font text engine. The first byte gives the box's width less
// one, the second the font size; the rest is the HTML. The bitmap is never larger than asked for.
#include <string_view>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "platform/Log.h"
#include "platform/image/BitmapData.h"
#include "platform/text/TextEngine.h"

void kv::fuzz::fuzzTextLayout(std::span<const std::uint8_t> data)
{
    // Quiet before the engine opens its fonts: the base is made before the member.
    struct Quiet {
        Quiet() { platform::setLogLevel(platform::LogLevel::Off); }
    };
    struct Fonts : Quiet {
        platform::TextEngine engine;
    };
    // Made once for the fuzzing process (libFuzzer calls the entry millions of times): loading the fonts
    // dwarfs one layout.
    static Fonts fonts;
    platform::TextEngine& engine = fonts.engine;
    if (data.size() < 2)
        return;
    const double width = 1 + data[0];
    platform::TextFormat format;
    format.size = 1 + data[1] % 96;
    engine.setDefaultTextFormat(format);
    engine.setWordWrap((data[1] & 0x80) != 0);
    engine.setSize(width, 64);
    engine.setHtmlText(std::string_view(reinterpret_cast<const char*>(data.data() + 2), data.size() - 2));
    (void)engine.textWidth();
    const auto bitmap = engine.render(width, 64, 0, 0, 256);
    fuzzCheck(!bitmap || (bitmap->width() <= 256 && bitmap->height() <= 256), "the bitmap stays within the maximum");
}
