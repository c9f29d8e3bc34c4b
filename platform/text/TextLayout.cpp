/*
 * Turns styled text into placed glyphs, underline rectangles and line metrics. shape() records
 * each character's advance and face and the shaped glyphs; breakLines() cuts lines from those
 * advances, measureLines() gives them heights and widths, and place() adds the alignment and emits
 * what is drawn. run() goes through all four steps, while reflow() repeats the last three and so
 * relies on the shaping left by the last run() of the same text. Breaking and placing also note
 * how far the box's width mattered, which sameIn() reads to tell whether another box would change
 * anything.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/ShapeCache.h"

namespace kv::platform {
namespace {

// Bounds letter spacing and leading in both directions; its negative is also the starting value
// for a line's largest leading.
constexpr double kMaxSpacing = 1000;
// How many characters before and after a run shaping may consult (HarfBuzz keeps five of each).
constexpr std::size_t kShapingContext = 5;

// A no-break space is not in this list, so it opens no break and is not trimmed from a line's end.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The first range also holds the CJK punctuation, so the punctuation rules have to be asked before
// this one.
bool isCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) || (c >= 0x1100 && c <= 0x11FF);
}

// Combining marks, the zero-width joiner and variation selectors: they stay on the line, and
// within a run in the font, of the character before them.
bool isMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// Characters that must not begin a line: closing brackets and punctuation, Latin and CJK.
bool isNoStart(char32_t c)
{
    switch (c) {
    case U'!':
    case U')':
    case U',':
    case U'.':
    case U':':
    case U';':
    case U'?':
    case U']':
    case U'}':
    case 0x3001:
    case 0x3002:
    case 0x3009:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3015:
    case 0x3017:
    case 0x301E:
    case 0x30FC:
    case 0x2026:
    case 0x2019:
    case 0x201D:
    case 0xFF01:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0xFF3D:
    case 0xFF5D:
    // Iteration marks repeat the character before them, so they stay on its line.
    case 0x3005:
    case 0x309D:
    case 0x309E:
    case 0x30FD:
    case 0x30FE:
        return true;
    default:
        // Small kana.
        return c == 0x3041 || c == 0x3043 || c == 0x3045 || c == 0x3047 || c == 0x3049 || c == 0x3063 || c == 0x3083 ||
               c == 0x3085 || c == 0x3087 || c == 0x30A1 || c == 0x30A3 || c == 0x30A5 || c == 0x30A7 || c == 0x30A9 ||
               c == 0x30C3 || c == 0x30E3 || c == 0x30E5 || c == 0x30E7;
    }
}

// Characters that must not end a line: opening brackets.
bool isNoEnd(char32_t c)
{
    switch (c) {
    case U'(':
    case U'[':
    case U'{':
    case 0x3008:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3014:
    case 0x3016:
    case 0x301D:
    case 0x2018:
    case 0x201C:
    case 0xFF08:
    case 0xFF3B:
    case 0xFF5B:
        return true;
    default:
        return false;
    }
}

// May a line start at text[i] (i > 0, inside a paragraph)?
bool canBreakBefore(const std::u32string& text, std::size_t i)
{
    const char32_t prev = text[i - 1];
    const char32_t cur = text[i];
    // White space never starts a line, so a run of spaces hangs at the end of the line before the
    // break.
    if (isSpace(cur) || isMark(cur))
        return false;
    if (isSpace(prev))
        return true;
    // Tested before the CJK rule, whose ranges include these brackets and stops and would allow a
    // break beside them.
    if (isNoStart(cur) || isNoEnd(prev))
        return false;
    if (isCjk(prev) || isCjk(cur))
        return true;
    // A hyphen allows a break only after a character that is neither a space nor a hyphen:
    // "well-known" may break before the k, but "-5" and "--x" stay whole.
    return prev == U'-' && i >= 2 && !isSpace(text[i - 2]) && text[i - 2] != U'-';
}

// NaN and both infinities give `lo`; std::clamp alone would let NaN through.
double bounded(double value, double lo, double hi) { return std::isfinite(value) ? std::clamp(value, lo, hi) : lo; }

// The size in 1/64 pixel, as the shaper and the caches take it: 12 px gives 768, and the clamp
// keeps results within 64 to 32000.
int size26Of(const TextFormat& format)
{
    return static_cast<int>(
        std::lround(bounded(format.size, TextLayout::kMinFontSize, TextLayout::kMaxFontSize) * 64.0));
}

bool unbounded(double length) { return !std::isfinite(length) || length >= LayoutBox::kUnbounded; }

// The width lines are broken to.
double roomOf(const LayoutBox& box)
{
    // A box narrower than its two gutters has room 0, which puts each visible character on its own
    // line; infinity makes the overflow test in breakLines() fail for every finite width.
    return (box.wordWrap && !unbounded(box.width)) ? std::max(0.0, box.width - 2 * LayoutBox::kGutter)
                                                   : std::numeric_limits<double>::infinity();
}

} // namespace

TextLayout::~TextLayout()
{
    if (m_buffer)
        hb_buffer_destroy(m_buffer);
}

void TextLayout::run(FontLibrary& fonts, const StyledText& text, const LayoutBox& box)
{
    // Cleared here and not in reflow(), which needs the shaped glyphs again.
    m_shaped.clear();
    if (!text.text.empty())
        shape(fonts, text);
    reflow(fonts, text, box);
}

void TextLayout::reflow(FontLibrary& fonts, const StyledText& text, const LayoutBox& box)
{
    m_lines.clear();
    m_glyphs.clear();
    m_underlines.clear();
    m_textWidth = 0;
    m_textHeight = 0;
    m_wrapped = false;
    // Minus infinity means no extent has been weighed yet, so sameIn() finds that it fits any
    // room.
    m_fitWidth = -std::numeric_limits<double>::infinity();
    m_placedByWidth = false;
    if (text.text.empty())
        return;
    // The order matters: measuring needs the lines, and placing needs the text's width and height
    // from the measuring.
    breakLines(text, box);
    measureLines(fonts, text);
    place(text, box);
}

bool TextLayout::sameIn(const LayoutBox& last, const LayoutBox& next) const
{
    if (m_lines.empty())
        return true; // no text: nothing to place
    const double room = roomOf(next);
    // If nothing wrapped and the widest extent still fits, the breaks stay the same. An extent of
    // 80 passes when the room goes from 96 to 90 but not to 70. Once a line has wrapped, any
    // change of room counts as different.
    if (room != roomOf(last) && (m_wrapped || m_fitWidth > room))
        return false;
    // Has to match the room place() aligns in, which, unlike roomOf(), ignores wordWrap.
    const auto placeRoom = [&](const LayoutBox& box) {
        return unbounded(box.width) ? m_textWidth : box.width - 2 * LayoutBox::kGutter;
    };
    if (m_placedByWidth && placeRoom(last) != placeRoom(next))
        return false;
    return verticalOffset(last) == verticalOffset(next);
}

double TextLayout::verticalOffset(const LayoutBox& box) const
{
    if (unbounded(box.height) || box.verticalAlign == TextVAlign::Top)
        return 0;
    const double room = box.height - 2 * LayoutBox::kGutter - m_textHeight;
    // Whole pixels keep the vertical shift from blurring text. A height of 100 with text 60 high
    // leaves 36: 18 down when centred, 36 at the bottom. Text taller than the box gives a negative
    // offset and rises above it.
    return std::round(box.verticalAlign == TextVAlign::Center ? room / 2 : room);
}

void TextLayout::shape(FontLibrary& fonts, const StyledText& text)
{
    const std::size_t n = text.text.size();
    // Characters that start no glyph cluster, such as line feeds or the later letters of a
    // ligature, keep an advance of 0.
    m_advance.assign(n, 0.0);
    m_faceOf.assign(n, nullptr);
    // HarfBuzz would draw control characters as missing-glyph boxes; tabs and the like shape as spaces.
    std::u32string& shapeText = m_shapeText;
    // Replaced one for one, so indices into this copy are also indices into the text.
    shapeText = text.text;
    for (char32_t& c : shapeText)
        if (c < 0x20 && c != U'\n')
            c = U' ';
    if (!m_buffer)
        m_buffer = hb_buffer_create();
    hb_buffer_t* buffer = m_buffer;
    ShapeCache& shapes = fonts.shapes();

    for (std::uint32_t s = 0; s < text.spans.size(); ++s) {
        const StyledText::Span& span = text.spans[s];
        const TextFormat& format = span.format;
        const FontChoice primary = fonts.choose(format.font, format.bold, format.italic);
        // Without a face the span's characters keep zero advance and a null face, and yield no
        // glyphs.
        if (!primary.face)
            continue;
        const int size26 = size26Of(format);
        const double spacing = bounded(format.letterSpacing, -kMaxSpacing, kMaxSpacing);
        const hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1)};

        auto flush = [&](std::size_t begin, std::size_t end, const FontChoice& choice) {
            if (begin >= end || !choice.face)
                return;
            // Shaping may look at the characters just around the run, so they are part of what it is known by.
            const std::size_t from = begin - std::min<std::size_t>(begin, kShapingContext);
            const std::size_t to = std::min(n, end + kShapingContext);
            // The key holds the run with its context and not its position, so the same word
            // between the same neighbours is found again elsewhere. A run 10 to 14 in a text of 16
            // gives 5 characters of context before, a length of 4, and characters 5 to 16.
            const ShapeCache::Key key{choice.face,
                                      size26,
                                      format.kerning,
                                      static_cast<std::uint32_t>(begin - from),
                                      static_cast<std::uint32_t>(end - begin),
                                      std::u32string_view(shapeText).substr(from, to - from)};
            std::optional<std::span<const ShapeCache::Glyph>> glyphs = shapes.find(key);
            if (!glyphs) {
                hb_buffer_clear_contents(buffer);
                hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(shapeText.data()),
                                    static_cast<int>(n), static_cast<unsigned>(begin), static_cast<int>(end - begin));
                // Set before the guess, which fills in only properties still unset, so
                // right-to-left scripts are laid out left to right too.
                hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
                hb_buffer_guess_segment_properties(buffer);
                // The face's HarfBuzz font serves all sizes, so the scale is set before each
                // shaping. With this scale positions come out in 1/64 pixel, hence the divisions
                // by 64 below.
                hb_font_set_scale(choice.face->hbFont, size26, size26);
                hb_shape(choice.face->hbFont, buffer, format.kerning ? nullptr : &noKerning, format.kerning ? 0 : 1);
                unsigned count = 0;
                const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
                const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
                m_runGlyphs.clear();
                // Clusters are stored relative to the run's start, so a cached run can be used at
                // any position; `begin` is added back when the glyphs are read.
                for (unsigned g = 0; g < count; ++g)
                    m_runGlyphs.push_back(
                        {infos[g].codepoint,
                         static_cast<std::uint32_t>(std::max<std::size_t>(infos[g].cluster, begin) - begin),
                         positions[g].x_advance, positions[g].x_offset, positions[g].y_offset});
                shapes.insert(key, m_runGlyphs);
                glyphs = std::span<const ShapeCache::Glyph>(m_runGlyphs);
            }
            // Emboldening and letter spacing are added after the cache lookup, so they need not be
            // in the key. They count once per glyph, so a ligature gets them once.
            const double extra = (choice.synthBold ? GlyphCache::emboldenExtra(size26) : 0.0) + spacing;
            for (const ShapeCache::Glyph& glyph : *glyphs) {
                const std::size_t cluster = std::min<std::size_t>(begin + glyph.cluster, n - 1);
                const double advance = glyph.xAdvance / 64.0 + extra;
                // Summed because several glyphs can share a cluster, as a base letter and its
                // separate accent do.
                m_advance[cluster] += advance;
                m_shaped.push_back({choice.face, glyph.glyph, cluster, s, advance, glyph.xOffset / 64.0,
                                    glyph.yOffset / 64.0, choice.synthBold, choice.synthOblique, size26});
            }
        };

        std::size_t segment = span.begin;
        FontChoice current = primary;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            const char32_t c = text.text[i];
            // Line feeds are never shaped, and no run crosses one; their advance stays 0 and their
            // face null.
            if (c == U'\n') {
                flush(segment, i, current);
                segment = i + 1;
                continue;
            }
            FontChoice choice = primary;
            if (isMark(c) && i > segment)
                choice = current; // marks stay with their base character
            else if (!isSpace(c) && c >= 0x20 && !primary.face->hasGlyph(c))
                choice = fonts.fallback(c, primary, format.bold, format.italic);
            else if (isSpace(c) && i > segment && current.face->hasGlyph(c))
                choice = current; // a space between two CJK words stays in their run
            // A run has one face and one pair of synthetic styles, so a change in any of them ends
            // it. At the start of a segment the flush gets an empty range and does nothing.
            if (choice.face != current.face || choice.synthBold != current.synthBold ||
                choice.synthOblique != current.synthOblique) {
                flush(segment, i, current);
                segment = i;
                current = choice;
            }
            m_faceOf[i] = choice.face;
        }
        flush(segment, span.end, current);
    }
    // Spans are in order and each is shaped left to right, so the glyphs are in text order already.
}

void TextLayout::breakLines(const StyledText& text, const LayoutBox& box)
{
    const std::u32string& t = text.text;
    const std::size_t n = t.size();
    const double avail = roomOf(box);
    auto push = [&](std::size_t begin, std::size_t end) {
        LineMetrics line;
        line.begin = begin;
        line.end = end;
        m_lines.push_back(line);
    };
    std::size_t lineStart = 0;
    while (true) {
        double width = 0;
        std::size_t lastBreak = std::string::npos;
        std::size_t i = lineStart;
        for (; i < n && t[i] != U'\n'; ++i) {
            // Noted before the overflow test, so a character that overflows can itself be the
            // place to break.
            if (i > lineStart && canBreakBefore(t, i))
                lastBreak = i;
            // A character that overflows moves to a new line: from the last break opportunity, or, inside a word
            // too long for a line of its own, from itself. Every line keeps at least one character.
            if (!isSpace(t[i]) && i > lineStart)
                m_fitWidth = std::max(m_fitWidth, width + m_advance[i]);
            // With room 50 and 10 px characters, "ab cdefghi" overflows at e and breaks before c;
            // c and d carry over 20. At h there is no break left in the word, so h starts the next
            // line: "ab ", "cdefg", "hi". It loops because the carried part plus this character
            // may still be too wide. Spaces are exempt and may hang past the edge.
            while (!isSpace(t[i]) && i > lineStart && width + m_advance[i] > avail) {
                m_wrapped = true;
                const std::size_t breakAt = lastBreak != std::string::npos ? lastBreak : i;
                push(lineStart, breakAt);
                lineStart = breakAt;
                lastBreak = std::string::npos;
                width = 0;
                for (std::size_t k = breakAt; k < i; ++k)
                    width += m_advance[k];
            }
            width += m_advance[i];
        }
        push(lineStart, i);
        if (i >= n)
            break;
        // The line feed belongs to neither line, which lets place() recognise a paragraph's start
        // by looking at the character before it.
        lineStart = i + 1;
        if (lineStart == n) {
            push(n, n); // the empty line after a final line feed
            break;
        }
    }
}

void TextLayout::measureLines(FontLibrary& fonts, const StyledText& text)
{
    const std::u32string& t = text.text;
    double y = LayoutBox::kGutter;
    for (LineMetrics& line : m_lines) {
        double ascent = 0, descent = 0, leading = -kMaxSpacing;
        bool any = false;
        FontFace* lastFace = nullptr;
        int lastSize = -1;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const TextFormat& format = text.formatAt(i);
            FontFace* face = m_faceOf[i];
            const int size26 = size26Of(format);
            leading = std::max(leading, bounded(format.leading, -kMaxSpacing, kMaxSpacing));
            any = true;
            // Skips repeated font lookups within a stretch of one face and size; the leading is
            // read before this, as it can change without them.
            if (!face || (face == lastFace && size26 == lastSize))
                continue;
            lastFace = face, lastSize = size26;
            ascent = std::max(ascent, face->ascent(size26));
            descent = std::max(descent, face->descent(size26));
        }
        if (!any || ascent + descent <= 0) {
            // An empty line is as tall as its font: the format of the line feed that made it.
            const TextFormat& format = text.formatAt(std::min(line.begin, t.size() - 1));
            // The clamp above matters for the empty last line, which begins at the text's end: in
            // "a\n" it begins at 2 and takes the format of the line feed at 1.
            const FontChoice choice = fonts.choose(format.font, format.bold, format.italic);
            if (choice.face) {
                ascent = choice.face->ascent(size26Of(format));
                descent = choice.face->descent(size26Of(format));
            }
            leading = std::max(leading, bounded(format.leading, -kMaxSpacing, kMaxSpacing));
        }
        std::size_t trimmed = line.end;
        while (trimmed > line.begin && isSpace(t[trimmed - 1]))
            --trimmed;
        double width = 0;
        for (std::size_t i = line.begin; i < trimmed; ++i)
            width += m_advance[i];
        // Negative letter spacing can bring the sum below zero.
        line.width = std::max(0.0, width);
        line.ascent = std::ceil(ascent);
        line.descent = std::ceil(descent);
        line.leading = leading;
        line.height = line.ascent + line.descent + leading;
        line.y = y;
        // Two lines of 15 px with leading 4 advance y from 2 to 40, and the text height becomes 40
        // - 2 - 4 = 34.
        y += line.height;
        m_textWidth = std::max(m_textWidth, line.width);
    }
    // The last line's leading adds no height to the text.
    m_textHeight = std::max(0.0, y - LayoutBox::kGutter - m_lines.back().leading);
}

void TextLayout::place(const StyledText& text, const LayoutBox& box)
{
    const std::u32string& t = text.text;
    const double avail = unbounded(box.width) ? m_textWidth : box.width - 2 * LayoutBox::kGutter;
    const double vOffset = verticalOffset(box);
    std::size_t paragraphStart = 0;
    std::size_t g = 0;
    for (LineMetrics& line : m_lines) {
        // Lines made by wrapping keep the paragraph start of the line before, and with it the
        // alignment.
        if (line.begin == 0 || t[line.begin - 1] == U'\n')
            paragraphStart = std::min(line.begin, t.size() - 1);
        const TextAlign align = text.formatAt(paragraphStart).align;
        m_placedByWidth = m_placedByWidth || align == TextAlign::Center || align == TextAlign::Right;
        double offset = 0;
        if (align == TextAlign::Center)
            offset = (avail - line.width) / 2;
        else if (align == TextAlign::Right)
            offset = avail - line.width;
        line.x = LayoutBox::kGutter + std::round(offset);
        line.y += vOffset;
        const double baseline = line.y + line.ascent;

        while (g < m_shaped.size() && m_shaped[g].cluster < line.begin)
            ++g;
        std::size_t trimmed = line.end;
        while (trimmed > line.begin && isSpace(t[trimmed - 1]))
            --trimmed;
        double pen = line.x;
        UnderlineRect* open = nullptr;
        for (; g < m_shaped.size() && m_shaped[g].cluster < line.end; ++g) {
            const Shaped& s = m_shaped[g];
            const TextFormat& format = text.spans[s.span].format;
            // Asks the original text, so tabs, like spaces, move the pen without emitting a glyph.
            const bool visible = !isSpace(t[s.cluster]);
            // HarfBuzz offsets point up while the box's y grows downwards, so the vertical one is
            // subtracted.
            if (visible)
                m_glyphs.push_back({s.face, s.glyph, s.size26, s.synthBold, s.synthOblique, format.color,
                                    pen + s.xOffset, baseline - s.yOffset});
            // Underlines run under spaces between words, not past the last one.
            if (format.underline && s.cluster < trimmed) {
                // At 24 px the underline is 2 thick and starts 2 below the baseline; the minimum
                // of 1 keeps it visible at small sizes.
                const double size = s.size26 / 64.0;
                const double thickness = std::max(1.0, std::round(size / 16));
                const double y = baseline + std::max(1.0, std::round(size / 12));
                // Extends the current rectangle while colour, height and position agree, so one
                // underline can span several runs; the tolerance absorbs rounding in the summed
                // advances.
                if (open && open->color == format.color && open->y == y && open->height == thickness &&
                    std::abs(open->x + open->width - pen) < 0.01) {
                    open->width += s.advance;
                } else {
                    m_underlines.push_back({pen, y, s.advance, thickness, format.color});
                    // Taken anew after each push_back, which may move the elements the old pointer
                    // referred to.
                    open = &m_underlines.back();
                }
            } else {
                open = nullptr;
            }
            pen += s.advance;
        }
    }
}

} // namespace kv::platform
