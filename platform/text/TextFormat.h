#pragma once

#include <cstdint>
#include <string>

namespace kv::platform {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Center, Bottom };

// The look of a stretch of system-font text. Sizes and spacings are in pixels of the bitmap drawn into.
struct TextFormat {
    // Which fields a partial format change carries (TextEngine::setTextFormat).
    enum Field : std::uint32_t {
        Font = 1u << 0,
        Size = 1u << 1,
        Color = 1u << 2,
        Bold = 1u << 3,
        Italic = 1u << 4,
        Underline = 1u << 5,
        Align = 1u << 6,
        Leading = 1u << 7,
        LetterSpacing = 1u << 8,
        Kerning = 1u << 9,
        All = (1u << 10) - 1,
    };

    // A family name; fontconfig maps any name (e.g. "Verdana") to an installed font.
    std::string font = "Verdana";
    double size = 12;
    std::uint32_t color = 0x000000; // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Of the paragraph: the format at a paragraph's first character aligns all its lines.
    TextAlign align = TextAlign::Left;
    // Extra space below each line.
    double leading = 0;
    // Extra space after each character.
    double letterSpacing = 0;
    bool kerning = true;

    bool operator==(const TextFormat&) const = default;

    // Copies the fields named in `fields` from `from`.
    void assign(const TextFormat& from, std::uint32_t fields);
};

} // namespace kv::platform
