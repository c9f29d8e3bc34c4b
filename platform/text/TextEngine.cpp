#include "platform/text/TextEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/Log.h"
#include "platform/image/BitmapData.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/HtmlParser.h"
#include "platform/text/TextFilterRenderer.h"

namespace kv::platform {
namespace {

// Filters chained past this reach add nothing visible and would only grow the layer.
constexpr int kMaxPad = 256;

// value / alpha for value < 2^18 and alpha 1..255 by a multiply: a division per channel was most of the cost of
// laying a label's ink onto its bitmap. floor(2^32 / alpha) + 1 is exact there, since the product's excess,
// below value / 2^32, never reaches the gap of 1 / alpha to the next integer.
constexpr auto kAlphaReciprocals = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t alpha = 1; alpha < table.size(); ++alpha)
        table[alpha] = (std::uint64_t{1} << 32) / alpha + 1;
    return table;
}();

std::uint32_t divideByAlpha(std::uint32_t value, std::uint32_t alpha)
{
    return static_cast<std::uint32_t>((value * kAlphaReciprocals[alpha]) >> 32);
}

// The four bytes of a word in the four 16-bit lanes of a 64-bit one, and back.
std::uint64_t spreadBytes(std::uint32_t word)
{
    std::uint64_t x = word;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    return (x | x << 8) & 0x00FF00FF00FF00FFull;
}

std::uint32_t gatherBytes(std::uint64_t lanes)
{
    lanes = (lanes | lanes >> 8) & 0x0000FFFF0000FFFFull;
    return static_cast<std::uint32_t>(lanes | lanes >> 16);
}

// (ink·c + p·(255 − c) + 127) / 255 for the four channels of the layer pixel `word` at once, without a branch
// on the coverage: no lane passes 255² + 128, and no coverage (c = 0) leaves p as it is. `ramp` is the ink's
// entry for c.
std::uint32_t blendInk(std::uint64_t ramp, std::uint32_t c, std::uint32_t word)
{
    std::uint64_t t = ramp + spreadBytes(word) * (255 - c);
    t = ((t + ((t >> 8) & 0x00FF00FF00FF00FFull)) >> 8) & 0x00FF00FF00FF00FFull;
    return gatherBytes(t);
}

// A premultiplied layer pixel (R, G, B, A from the lowest byte) over transparent black, as the target's straight
// ARGB: the colour divided by its alpha, without a branch on it: no alpha gives 0 (its reciprocal is 0), and 255
// the colour as it is.
std::uint32_t straightOverClear(std::uint32_t word)
{
    const std::uint32_t la = word >> 24;
    const std::uint64_t reciprocal = kAlphaReciprocals[la];
    const std::uint32_t half = la / 2;
    const auto channel = [&](std::uint32_t v) {
        return std::min<std::uint32_t>(255, static_cast<std::uint32_t>(((v * 255u + half) * reciprocal) >> 32));
    };
    return la << 24 | channel(word & 0xFF) << 16 | channel(word >> 8 & 0xFF) << 8 | channel(word >> 16 & 0xFF);
}

// The premultiplied layer pixel that straightOverClear() turned into `argb`: a channel v <= a came out as
// floor((255·v + a/2) / a), which steps by more than one, so v is the least with 255·v + a/2 >= s·a.
std::uint32_t premultipliedOf(std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24, half = a / 2;
    const auto channel = [&](std::uint32_t s) {
        const std::uint32_t x = s * a;
        return x <= half ? 0 : (x - half + 254) / 255;
    };
    return a << 24 | channel(argb & 0xFF) << 16 | channel(argb >> 8 & 0xFF) << 8 | channel(argb >> 16 & 0xFF);
}

double boxSide(double value)
{
    if (std::isnan(value) || value < 0)
        return 0;
    return std::min(value, LayoutBox::kUnbounded);
}

std::int32_t bitmapSide(double value, std::int32_t maxSide, bool& clipped)
{
    const std::int32_t limit = std::max(1, maxSide);
    if (!(value >= 1)) // NaN too
        return 1;
    if (value > limit) {
        clipped = true;
        return limit;
    }
    return static_cast<std::int32_t>(value);
}

// put(col) for the columns [from, to) of a glyph's coverage row, four at a time, skipping four without coverage
// at once: the blank margins of a glyph's box.
template <class Put>
inline void forCoverageColumns(const std::uint8_t* coverage, int from, int to, Put&& put)
{
    int col = from;
    for (; col + 4 <= to; col += 4) {
        std::uint32_t four;
        std::memcpy(&four, coverage + col, 4);
        if (four == 0)
            continue;
        for (int k = 0; k < 4; ++k)
            put(col + k);
    }
    for (; col < to; ++col)
        put(col);
}

} // namespace

TextEngine::TextEngine(std::shared_ptr<FontLibrary> fonts)
    : m_fonts(fonts ? std::move(fonts) : FontLibrary::shared())
{
}

TextEngine::~TextEngine() = default;

void TextEngine::setText(std::string_view utf8)
{
    m_text.assignPlain(utf8, m_defaultFormat, kMaxChars);
    invalidate();
}

void TextEngine::setStyledText(StyledText text)
{
    if (text.text.size() > kMaxChars) {
        text.text.resize(kMaxChars);
        while (!text.spans.empty() && text.spans.back().begin >= kMaxChars)
            text.spans.pop_back();
        if (!text.spans.empty())
            text.spans.back().end = std::min(text.spans.back().end, kMaxChars);
    }
    m_text = std::move(text);
    invalidate();
}

int TextEngine::lineIndexOfChar(std::size_t index)
{
    const auto& lines = layout().lines();
    if (index >= m_text.text.size())
        return -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (index >= lines[i].begin && (last || index < lines[i + 1].begin))
            return static_cast<int>(i);
    }
    return -1;
}

bool TextEngine::charBoundaries(std::size_t index, CharBounds& bounds)
{
    const int line = lineIndexOfChar(index);
    if (line < 0)
        return false;
    const LineMetrics& metrics = m_layout.lines()[static_cast<std::size_t>(line)];
    double x = metrics.x;
    for (std::size_t i = metrics.begin; i < index; ++i)
        x += m_layout.advanceAt(i);
    bounds = {x, metrics.y, m_layout.advanceAt(index), metrics.height};
    return true;
}

void TextEngine::setHtmlText(std::string_view html)
{
    m_text = HtmlParser::parse(html, m_defaultFormat, kMaxChars);
    invalidate();
}

void TextEngine::setTextFormat(const TextFormat& format, std::uint32_t fields)
{
    m_defaultFormat.assign(format, fields);
    StyledText restyled;
    for (const StyledText::Span& span : m_text.spans) {
        TextFormat f = span.format;
        f.assign(format, fields);
        restyled.append(std::u32string_view(m_text.text).substr(span.begin, span.end - span.begin), f);
    }
    m_text = std::move(restyled);
    invalidate();
}

void TextEngine::setSize(double width, double height)
{
    setWidth(width);
    setHeight(height);
}

void TextEngine::setWidth(double width)
{
    LayoutBox box = m_box;
    box.width = boxSide(width);
    setBox(box);
}

void TextEngine::setHeight(double height)
{
    LayoutBox box = m_box;
    box.height = boxSide(height);
    setBox(box);
}

void TextEngine::setWordWrap(bool wrap)
{
    LayoutBox box = m_box;
    box.wordWrap = wrap;
    setBox(box);
}

void TextEngine::setVerticalAlign(TextVAlign align)
{
    LayoutBox box = m_box;
    box.verticalAlign = align;
    setBox(box);
}

void TextEngine::setBox(const LayoutBox& box)
{
    // A layout the new box would not change is kept, and a changed one keeps its shaping.
    if (!m_dirty && !m_reflow && !m_layout.sameIn(m_box, box))
        m_reflow = true;
    m_box = box;
}

const TextLayout& TextEngine::layout()
{
    if (m_dirty)
        m_layout.run(*m_fonts, m_text, m_box);
    else if (m_reflow)
        m_layout.reflow(*m_fonts, m_text, m_box);
    m_dirty = m_reflow = false;
    return m_layout;
}

double TextEngine::textWidth() { return layout().textWidth(); }
double TextEngine::textHeight() { return layout().textHeight(); }
int TextEngine::numLines() { return static_cast<int>(layout().lines().size()); }

LineMetrics TextEngine::lineMetrics(int index)
{
    const auto& lines = layout().lines();
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return {};
    return lines[static_cast<std::size_t>(index)];
}

void TextEngine::draw(BitmapData& target, double tx, double ty) { drawOver(target, tx, ty, false); }

void TextEngine::drawOver(BitmapData& target, double tx, double ty, bool targetClear, BitmapData::TexelLayout texels)
{
    if (!std::isfinite(tx) || !std::isfinite(ty) || target.width() <= 0 || target.height() <= 0)
        return;
    tx = std::clamp(tx, -1e7, 1e7);
    ty = std::clamp(ty, -1e7, 1e7);
    // Trim before taking glyph references: nothing is evicted while they are held.
    GlyphCache& cache = m_fonts->glyphs();
    cache.trim();
    const TextLayout& laid = layout();

    std::vector<Ink>& inks = m_inks;
    inks.clear();
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    auto extend = [&](long ax, long ay, long bx, long by) {
        if (!any)
            x0 = ax, y0 = ay, x1 = bx, y1 = by, any = true;
        else
            x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
    };
    int padX = 0, padY = 0;
    for (const TextFilter& f : m_filters) {
        padX = std::min(kMaxPad, padX + f.reachX());
        padY = std::min(kMaxPad, padY + f.reachY());
    }
    for (const PlacedGlyph& g : laid.glyphs()) {
        // Glyphs that cannot reach the target are never rasterised (a long text in a small bitmap). A glyph's
        // ink lies well within two em above its baseline, one below, one left of its pen and three right.
        const double em = g.size26 / 64.0;
        const double gx = tx + g.x, gy = ty + g.baseline;
        if (gx + 3 * em < -padX || gx - em > target.width() + padX || gy + em < -padY ||
            gy - 2 * em > target.height() + padY)
            continue;
        const GlyphBitmap& bitmap = cache.get(*g.face, g.size26, g.glyph, g.synthBold, g.synthOblique);
        if (bitmap.width <= 0 || bitmap.height <= 0)
            continue;
        const int x = static_cast<int>(std::lround(tx + g.x)) + bitmap.left;
        const int y = static_cast<int>(std::lround(ty + g.baseline)) - bitmap.top;
        inks.push_back({&bitmap, x, y, g.color});
        extend(x, y, long(x) + bitmap.width, long(y) + bitmap.height);
    }
    for (const UnderlineRect& u : laid.underlines()) {
        const long ux = std::lround(tx + u.x), uy = std::lround(ty + u.y);
        extend(ux, uy, ux + std::lround(u.width), uy + std::lround(u.height));
    }
    if (!any)
        return;
    if (targetClear && target.transparent() && m_filters.empty() && laid.underlines().empty()) {
        drawOnClear(target, x0, y0, x1, y1, texels);
        return;
    }
    // The layer holds the ink and the reach of its filters, but never more than the target and that reach.
    const long lx0 = std::max(x0 - padX, long(-padX));
    const long ly0 = std::max(y0 - padY, long(-padY));
    const long lx1 = std::min(x1 + padX, long(target.width()) + padX);
    const long ly1 = std::min(y1 + padY, long(target.height()) + padY);
    if (lx1 <= lx0 || ly1 <= ly0)
        return;
    const int lw = static_cast<int>(lx1 - lx0);
    const int lh = static_cast<int>(ly1 - ly0);
    // Resized then cleared in one memset: assign() fills byte by byte what it keeps and what it adds.
    const std::size_t layerBytes = std::size_t(lw) * std::size_t(lh) * 4;
    m_layer.resize(layerBytes);
    std::memset(m_layer.data(), 0, layerBytes);

    for (const Ink& ink : inks) {
        const GlyphBitmap& b = *ink.bitmap;
        const InkTable& table = inkTable(ink.color);
        const long ox = ink.x - lx0, oy = ink.y - ly0;
        const int rowFrom = static_cast<int>(std::max(0L, -oy)),
                  rowTo = static_cast<int>(std::min<long>(b.height, lh - oy));
        const int colFrom = static_cast<int>(std::max(0L, -ox)),
                  colTo = static_cast<int>(std::min<long>(b.width, lw - ox));
        for (int row = rowFrom; row < rowTo; ++row) {
            const std::uint8_t* src = b.coverage.data() + std::size_t(row) * b.width;
            // Clipped first: a glyph starting left of the layer has a negative offset, and a pointer formed
            // before the layer's start is undefined even when nothing is written through it.
            std::uint8_t* dst = m_layer.data() + (std::size_t(oy + row) * lw + std::size_t(ox + colFrom)) * 4;
            const auto put = [&](int col) {
                const std::uint32_t c = src[col];
                std::uint8_t* p = dst + (col - colFrom) * 4;
                std::uint32_t word;
                std::memcpy(&word, p, 4);
                // Most ink lands on a bare layer, where the blend is the table's.
                word = word == 0 ? table.onClear[c] : blendInk(table.ramp[c], c, word);
                std::memcpy(p, &word, 4);
            };
            forCoverageColumns(src, colFrom, colTo, put);
        }
    }
    for (const UnderlineRect& u : laid.underlines()) {
        const long ux = std::lround(tx + u.x) - lx0, uy = std::lround(ty + u.y) - ly0;
        const long uw = std::lround(u.width), uh = std::lround(u.height);
        for (long y = std::max(0L, uy); y < std::min<long>(lh, uy + uh); ++y)
            for (long x = std::max(0L, ux); x < std::min<long>(lw, ux + uw); ++x) {
                std::uint8_t* p = m_layer.data() + (std::size_t(y) * lw + std::size_t(x)) * 4;
                p[0] = (u.color >> 16) & 0xFF, p[1] = (u.color >> 8) & 0xFF, p[2] = u.color & 0xFF, p[3] = 255;
            }
    }

    for (const TextFilter& f : m_filters)
        TextFilterRenderer::apply(m_layer, lw, lh, f);

    // Source-over onto the target, which keeps straight alpha.
    const bool transparent = target.transparent();
    const InkTable& straight = straightTable();
    const auto over = [&](const std::uint8_t* p, std::uint32_t d) -> std::uint32_t {
        const std::uint32_t la = p[3];
        if (transparent && d == 0) {
            // Over transparent black the blend below is the layer's colour divided by its alpha. A pixel one
            // glyph of the last ink inked takes it from the table.
            std::uint32_t word;
            std::memcpy(&word, p, 4);
            return word == straight.onClear[la] ? straight.straight[la] : straightOverClear(word);
        }
        if (la == 0)
            return d;
        const std::uint32_t da = transparent ? d >> 24 : 255;
        const std::uint32_t keep = da * (255 - la); // / 255² below
        const std::uint32_t outA = la + (keep + 127) / 255;
        std::uint32_t out = (transparent ? std::min<std::uint32_t>(outA, 255) : 255) << 24;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t dc = (d >> (16 - 8 * c)) & 0xFF;
            const std::uint32_t premul = p[c] * 255 + dc * keep / 255; // scaled by 255
            out |= std::min<std::uint32_t>(255, divideByAlpha(premul + outA / 2, outA)) << (16 - 8 * c);
        }
        return out;
    };
    const long xFrom = std::max(0L, lx0), xTo = std::min<long>(target.width(), lx1);
    if (transparent && targetClear) {
        // A freshly cleared target takes each inked layer pixel over transparent black: nothing to read back.
        for (long y = std::max(0L, ly0); y < std::min<long>(target.height(), ly1); ++y) {
            const std::uint8_t* row = m_layer.data() + std::size_t(y - ly0) * lw * 4;
            std::uint32_t* targetRow = target.row(static_cast<std::int32_t>(y));
            const auto put = [&](long x) {
                std::uint32_t word;
                std::memcpy(&word, row + std::size_t(x - lx0) * 4, 4);
                const std::uint32_t la = word >> 24;
                if (la != 0)
                    targetRow[x] = word == straight.onClear[la] ? straight.straight[la] : straightOverClear(word);
            };
            // Four layer pixels without ink at once: the gaps between and around glyphs.
            long x = xFrom;
            for (; x + 4 <= xTo; x += 4) {
                std::uint64_t four[2];
                std::memcpy(four, row + std::size_t(x - lx0) * 4, sizeof four);
                if (((four[0] | four[1]) & 0xFF000000FF000000ull) == 0)
                    continue;
                for (int k = 0; k < 4; ++k)
                    put(x + k);
            }
            for (; x < xTo; ++x)
                put(x);
        }
        return;
    }
    for (long y = std::max(0L, ly0); y < std::min<long>(target.height(), ly1); ++y) {
        const std::uint8_t* row = m_layer.data() + std::size_t(y - ly0) * lw * 4;
        std::uint32_t* targetRow = target.row(static_cast<std::int32_t>(y));
        // Four layer pixels without ink leave the target as it is: the gaps between and around glyphs pass four
        // at a time.
        for (long x = xFrom; x < xTo; x += 4) {
            const long end = std::min(x + 4, xTo);
            if (end - x == 4) {
                std::uint64_t four[2];
                std::memcpy(four, row + std::size_t(x - lx0) * 4, sizeof four);
                if (((four[0] | four[1]) & 0xFF000000FF000000ull) == 0)
                    continue;
            }
            for (long at = x; at < end; ++at)
                targetRow[at] = over(row + std::size_t(at - lx0) * 4, targetRow[at]);
        }
    }
}

// Without filters the layer's pixels go to the target as they are, so each ink is laid straight onto it: one
// pass over the glyphs, not three over their whole box (clearing the layer, inking it, converting it). Where a
// glyph overlaps ink already there, the layer's pixel is had back from the target's, exactly.
void TextEngine::drawOnClear(BitmapData& target, long x0, long y0, long x1, long y1, BitmapData::TexelLayout texels)
{
    const long cx0 = std::max(x0, 0L), cy0 = std::max(y0, 0L);
    const long cx1 = std::min<long>(x1, target.width()), cy1 = std::min<long>(y1, target.height());
    if (cx1 <= cx0 || cy1 <= cy0)
        return;
    std::uint32_t* pixels = target.pixelsWithin({static_cast<std::int32_t>(cx0), static_cast<std::int32_t>(cy0),
                                                 static_cast<std::int32_t>(cx1), static_cast<std::int32_t>(cy1)});
    const std::size_t stride = static_cast<std::size_t>(target.width());
    const std::size_t texelStride = static_cast<std::size_t>(target.texelStride());
    // The texels are written beside the pixels (Texel void for none).
    const auto lay = [&]<class Texel>(Texel* texelPlane) {
        for (const Ink& ink : m_inks) {
            const GlyphBitmap& b = *ink.bitmap;
            inkTable(ink.color);
            const InkTable& table = straightTable();
            const int rowFrom = static_cast<int>(std::max(0L, cy0 - ink.y)),
                      rowTo = static_cast<int>(std::min<long>(b.height, cy1 - ink.y));
            const int colFrom = static_cast<int>(std::max(0L, cx0 - ink.x)),
                      colTo = static_cast<int>(std::min<long>(b.width, cx1 - ink.x));
            for (int row = rowFrom; row < rowTo; ++row) {
                const std::uint8_t* src = b.coverage.data() + std::size_t(row) * b.width;
                const std::size_t y = static_cast<std::size_t>(ink.y + row);
                const std::size_t x = static_cast<std::size_t>(ink.x + colFrom);
                // Clipped first, as in drawOver().
                std::uint32_t* out = pixels + y * stride + x;
                Texel* texelOut = nullptr;
                if constexpr (!std::is_void_v<Texel>)
                    texelOut = texelPlane + y * texelStride + x;
                const auto put = [&](int col) {
                    const std::uint32_t c = src[col];
                    if (c == 0)
                        return;
                    const std::size_t at = std::size_t(col - colFrom);
                    std::uint32_t& d = out[at];
                    if (d == 0) {
                        // Inked pixels keep alpha >= 1: a target pixel still 0 has no ink under it yet.
                        d = table.straight[c];
                        if constexpr (std::is_same_v<Texel, std::uint16_t>)
                            texelOut[at] = table.texel4444[c];
                        else if constexpr (std::is_same_v<Texel, std::uint32_t>)
                            texelOut[at] = table.texel8888[c];
                    } else {
                        d = straightOverClear(blendInk(table.ramp[c], c, premultipliedOf(d)));
                        if constexpr (std::is_same_v<Texel, std::uint16_t>)
                            texelOut[at] = packRgba4444(rgbaWord<true>(d));
                        else if constexpr (std::is_same_v<Texel, std::uint32_t>)
                            texelOut[at] = rgbaWord<true>(d);
                    }
                };
                forCoverageColumns(src, colFrom, colTo, put);
            }
        }
    };
    switch (texels) {
    case BitmapData::TexelLayout::None:
        lay(static_cast<void*>(nullptr));
        break;
    case BitmapData::TexelLayout::Rgba8888:
        lay(target.startTexels8888());
        break;
    case BitmapData::TexelLayout::Rgba4444:
        lay(target.startTexels4444());
        break;
    }
    target.keepTexels(texels);
}

const TextEngine::InkTable& TextEngine::inkTable(std::uint32_t color)
{
    color &= 0xFFFFFF;
    for (std::size_t i = 0; i < m_inkTables.size(); ++i)
        if (m_inkTables[i].color == color) {
            m_lastInk = i;
            return m_inkTables[i];
        }
    m_lastInk = m_nextInk;
    m_nextInk = (m_nextInk + 1) % m_inkTables.size();
    InkTable& table = m_inkTables[m_lastInk];
    const std::uint64_t lanes = spreadBytes(color >> 16 | (color & 0xFF00) | (color & 0xFF) << 16 | 0xFF000000u);
    for (std::uint32_t c = 0; c < 256; ++c) {
        table.ramp[c] = lanes * c + 0x0080008000800080ull;
        table.onClear[c] = blendInk(table.ramp[c], c, 0);
    }
    table.color = color;
    table.straightFilled = false;
    return table;
}

const TextEngine::InkTable& TextEngine::straightTable()
{
    InkTable& table = m_inkTables[m_lastInk];
    if (!table.straightFilled) {
        for (std::uint32_t a = 0; a < 256; ++a) {
            table.straight[a] = straightOverClear(table.onClear[a]);
            table.texel8888[a] = rgbaWord<true>(table.straight[a]);
            table.texel4444[a] = packRgba4444(table.texel8888[a]);
        }
        table.straightFilled = true;
    }
    return table;
}

std::shared_ptr<BitmapData> TextEngine::render(double width, double height, double tx, double ty, std::int32_t maxSide,
                                               BitmapData::TexelLayout texels)
{
    bool clipped = false;
    const std::int32_t w = bitmapSide(width, maxSide, clipped);
    const std::int32_t h = bitmapSide(height, maxSide, clipped);
    if (clipped)
        logWarning("[text] text bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                   " px clipped to " + std::to_string(w) + " x " + std::to_string(h));
    auto bitmap = clearedBitmap(w, h);
    // An outsized bitmap is not kept, nor its texels: they would be allocated at each render.
    if (std::size_t(w) * std::size_t(h) * 4 > kMaxKeptBytes)
        texels = BitmapData::TexelLayout::None;
    drawOver(*bitmap, tx, ty, true, texels);
    return bitmap;
}

std::shared_ptr<BitmapData> TextEngine::clearedBitmap(std::int32_t width, std::int32_t height)
{
    ++m_renders;
    if (std::size_t(width) * std::size_t(height) * 4 > kMaxKeptBytes)
        return std::make_shared<BitmapData>(width, height, true, 0);
    Kept* oldestFree = nullptr;
    Kept* empty = nullptr;
    for (Kept& kept : m_kept) {
        if (!kept.bitmap) {
            empty = empty ? empty : &kept;
            continue;
        }
        // Held elsewhere means in use: only a bitmap nobody else holds is drawn over.
        if (kept.bitmap.use_count() > 1)
            continue;
        if (kept.bitmap->width() == width && kept.bitmap->height() == height) {
            kept.used = m_renders;
            kept.bitmap->fillRect(0, 0, width, height, 0);
            return kept.bitmap;
        }
        if (!oldestFree || kept.used < oldestFree->used)
            oldestFree = &kept;
    }
    if (oldestFree) {
        // A text of a new size (a combo's skill name) is drawn in the storage of a free bitmap.
        oldestFree->used = m_renders;
        oldestFree->bitmap->resetTransparent(width, height);
        return oldestFree->bitmap;
    }
    auto bitmap = std::make_shared<BitmapData>(width, height, true, 0);
    if (empty)
        *empty = {bitmap, m_renders};
    return bitmap;
}

} // namespace kv::platform
