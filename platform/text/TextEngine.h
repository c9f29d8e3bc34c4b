#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/BitmapData.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFilter.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace kv::platform {

struct GlyphBitmap;

class FontLibrary;

// The system-font text engine: one box of plain or HTML text (see HtmlParser), laid out with word wrap inside a
// 2-px gutter, measured, and drawn with filters into a CPU bitmap. Text fields configure it, measure, draw and
// clear it; one engine can serve every field, one at a time. Layout runs lazily on the first measurement or draw
// after a change. Everything from outside is bounded: text to kMaxChars characters, font sizes to
// TextLayout's limits, bitmaps to the maximum side passed to render().
//
//   TextEngine engine;
//   engine.setDefaultTextFormat(format);
//   engine.setSize(200, 100);
//   engine.setHtmlText("<b>Hello</b> 世界");
//   auto bitmap = engine.render(engine.width(), engine.height(), 0, 0, maxTextureSize);
class TextEngine {
public:
    static constexpr std::size_t kMaxChars = 100000;
    static constexpr std::int32_t kDefaultMaxBitmapSide = 4096;

    // A null library uses FontLibrary::shared().
    explicit TextEngine(std::shared_ptr<FontLibrary> fonts = nullptr);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The format of text set afterwards (and of HTML text outside any tag).
    void setDefaultTextFormat(const TextFormat& format) { m_defaultFormat = format; }
    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }

    void setText(std::string_view utf8);
    void setHtmlText(std::string_view html);
    // Text whose formats the caller built per stretch; cut to kMaxChars code points.
    void setStyledText(StyledText text);
    // The text without markup, UTF-8.
    std::string text() const { return encodeUtf8(m_text.text); }
    const StyledText& styledText() const { return m_text; }
    // Changes the named fields of the whole text's format (and of the default format).
    void setTextFormat(const TextFormat& format, std::uint32_t fields = TextFormat::All);

    // The box in pixels; LayoutBox::kUnbounded (or 2147483647) for a side that follows the text.
    void setSize(double width, double height);
    void setWidth(double width);
    void setHeight(double height);
    double width() const { return m_box.width; }
    double height() const { return m_box.height; }
    void setWordWrap(bool wrap);
    bool wordWrap() const { return m_box.wordWrap; }
    // Where the lines sit in a box taller than the text; Top keeps the classic field's place.
    void setVerticalAlign(TextVAlign align);

    void setFilters(std::vector<TextFilter> filters) { m_filters = std::move(filters); }
    const std::vector<TextFilter>& filters() const { return m_filters; }

    // Measurements of the laid-out text, gutters excluded.
    double textWidth();
    double textHeight();
    int numLines();
    // Zeros for an index out of range.
    LineMetrics lineMetrics(int index);
    // The line holding the code point at `index` (a line feed belongs to the line it ends), or -1.
    int lineIndexOfChar(std::size_t index);
    // The box of the code point at `index` in the text box: its pen position and advance on its line, the
    // line's top and height. False for an index past the text.
    struct CharBounds {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    bool charBoundaries(std::size_t index, CharBounds& bounds);
    const TextLayout& layout();

    // Draws the box's text and filters over `target` with the box's top-left at (tx, ty); clipped to the target.
    void draw(BitmapData& target, double tx, double ty);
    // A transparent bitmap of width × height pixels (at least 1 × 1) with the text drawn at (tx, ty). A side
    // larger than maxSide is clipped to maxSide, so an outsized request never allocates past the limit. A
    // bitmap of the same size that an earlier call returned and its caller has let go of is cleared and drawn
    // again (a label re-drawn on each change allocates nothing).
    // With `texels`, a bitmap within the kept size keeps its pixels in that upload layout too where the text
    // allows it (see BitmapData::texelLayout()).
    std::shared_ptr<BitmapData> render(double width, double height, double tx, double ty,
                                       std::int32_t maxSide = kDefaultMaxBitmapSide,
                                       BitmapData::TexelLayout texels = BitmapData::TexelLayout::None);

    FontLibrary& fonts() { return *m_fonts; }

private:
    void invalidate() { m_dirty = true; }
    // draw(); a target known to be all transparent black is written without reading it.
    void drawOver(BitmapData& target, double tx, double ty, bool targetClear,
                  BitmapData::TexelLayout texels = BitmapData::TexelLayout::None);
    // drawOver() of unfiltered text without underlines onto a cleared transparent target, the inks gathered and
    // their bounds (x0, y0)-(x1, y1) known; the target keeps `texels` too.
    void drawOnClear(BitmapData& target, long x0, long y0, long x1, long y1, BitmapData::TexelLayout texels);
    void setBox(const LayoutBox& box);

    std::shared_ptr<FontLibrary> m_fonts;
    TextFormat m_defaultFormat;
    StyledText m_text;
    LayoutBox m_box;
    std::vector<TextFilter> m_filters;
    TextLayout m_layout;
    bool m_dirty = true; // the text or its formats changed: shape and lay out again
    bool m_reflow = false; // only the box changed in a way that moves the text
    std::vector<std::uint8_t> m_layer; // scratch: premultiplied RGBA of the area being drawn
    struct Ink {
        const GlyphBitmap* bitmap;
        int x;
        int y;
        std::uint32_t color;
    };
    std::vector<Ink> m_inks; // scratch: the glyphs of the draw in progress
    // One ink's blend per coverage c (or layer alpha): most pixels a label draws are one glyph's ink on nothing.
    // A few inks are kept, so a text of a few colours does not fill them again at each change of colour.
    struct InkTable {
        std::array<std::uint64_t, 256> ramp{}; // the ink's RGBA times c, plus 128 for rounding, in 16-bit lanes
        std::array<std::uint32_t, 256> onClear{}; // the layer pixel of coverage c on a bare layer
        std::array<std::uint32_t, 256> straight{}; // that pixel over transparent black, as the target keeps it
        std::array<std::uint32_t, 256> texel8888{}; // and as an upload takes it
        std::array<std::uint16_t, 256> texel4444{};
        std::uint32_t color = 0xFFFFFFFFu; // none yet: colours are 24-bit
        bool straightFilled = true; // all zero: a bare pixel is transparent black
    };
    const InkTable& inkTable(std::uint32_t color);
    // The last ink's table with its straight column filled.
    const InkTable& straightTable();
    std::array<InkTable, 4> m_inkTables;
    std::size_t m_lastInk = 0;
    std::size_t m_nextInk = 0;
    // Bitmaps render() gave out, for reuse once their callers drop them: one of the size, else the oldest free
    // one made over to it; a new bitmap only when none is free.
    struct Kept {
        std::shared_ptr<BitmapData> bitmap;
        std::uint64_t used = 0;
    };
    static constexpr std::size_t kKeptBitmaps = 4;
    static constexpr std::size_t kMaxKeptBytes = 1u << 20;
    std::array<Kept, kKeptBitmaps> m_kept;
    std::uint64_t m_renders = 0;
    std::shared_ptr<BitmapData> clearedBitmap(std::int32_t width, std::int32_t height);
};

} // namespace kv::platform
