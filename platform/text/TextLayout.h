#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text/ShapeCache.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"

typedef struct hb_buffer_t hb_buffer_t;

namespace kv::platform {

class FontLibrary;
struct FontFace;

// One laid-out line, in pixels of the text box. begin/end index code points of the text (end excludes the
// line feed); width leaves out trailing white space.
struct LineMetrics {
    double x = 0;
    double y = 0; // top of the line
    double width = 0;
    double height = 0; // ascent + descent + leading
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A glyph at its place: (x, baseline) is the pen position in the text box.
struct PlacedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    int size26 = 0;
    bool synthBold = false;
    bool synthOblique = false;
    std::uint32_t color = 0;
    double x = 0;
    double baseline = 0;
};

struct UnderlineRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::uint32_t color = 0;
};

// The box a text is laid out in. A width or height of kUnbounded or more (or not finite) means no limit: no
// wrapping, or no vertical alignment. Like a classic text field, the text sits 2 px inside the box on every side
// (the gutter), so lines wrap at width - 4.
struct LayoutBox {
    static constexpr double kUnbounded = 1e7;
    static constexpr double kGutter = 2;
    double width = 100;
    double height = 100;
    bool wordWrap = true;
    TextVAlign verticalAlign = TextVAlign::Top;
};

// Shapes styled text with HarfBuzz and breaks it into lines: at explicit line feeds, after white space, between
// CJK characters (ideographs, kana, hangul; not before closing or after opening punctuation), after a hyphen,
// and inside a word that does not fit on a line by itself. A text ending in a line feed has an empty last line.
// Left to right only.
class TextLayout {
public:
    TextLayout() = default;
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void run(FontLibrary& fonts, const StyledText& text, const LayoutBox& box);
    // Lays the text of the last run() out again in another box from its shaping: the same fonts and text.
    void reflow(FontLibrary& fonts, const StyledText& text, const LayoutBox& box);
    // Whether the text the last run laid out in `last` comes out the same in `next`: the lines break alike and
    // nothing moves with the sides that differ. An auto-sized label's box is set to its measured width this way.
    bool sameIn(const LayoutBox& last, const LayoutBox& next) const;

    const std::vector<LineMetrics>& lines() const { return m_lines; }
    const std::vector<PlacedGlyph>& glyphs() const { return m_glyphs; }
    const std::vector<UnderlineRect>& underlines() const { return m_underlines; }
    double textWidth() const { return m_textWidth; }
    double textHeight() const { return m_textHeight; }
    // How far the code point at `index` moves the pen (letter spacing included); 0 out of range.
    double advanceAt(std::size_t index) const { return index < m_advance.size() ? m_advance[index] : 0; }

    // Font sizes are clamped to this many pixels.
    static constexpr double kMinFontSize = 1;
    static constexpr double kMaxFontSize = 500;

private:
    struct Shaped {
        FontFace* face;
        std::uint32_t glyph;
        std::size_t cluster;
        std::uint32_t span;
        double advance;
        double xOffset;
        double yOffset;
        bool synthBold;
        bool synthOblique;
        int size26;
    };

    void shape(FontLibrary& fonts, const StyledText& text);
    void breakLines(const StyledText& text, const LayoutBox& box);
    void measureLines(FontLibrary& fonts, const StyledText& text);
    void place(const StyledText& text, const LayoutBox& box);
    double verticalOffset(const LayoutBox& box) const;

    // Scratch kept between runs so that re-laying a label does not allocate.
    hb_buffer_t* m_buffer = nullptr;
    std::u32string m_shapeText;
    std::vector<ShapeCache::Glyph> m_runGlyphs;
    std::vector<Shaped> m_shaped;
    std::vector<double> m_advance; // per code point
    std::vector<FontFace*> m_faceOf; // per code point
    std::vector<LineMetrics> m_lines;
    std::vector<PlacedGlyph> m_glyphs;
    std::vector<UnderlineRect> m_underlines;
    double m_textWidth = 0;
    double m_textHeight = 0;
    // What the box's width did to the last run: lines broken to fit, the widest pen extent the breaking
    // weighed against the room, and whether any line is placed from the right or centre.
    bool m_wrapped = false;
    double m_fitWidth = 0;
    bool m_placedByWidth = false;
};

} // namespace kv::platform
