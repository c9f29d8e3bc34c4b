#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Log.h"
#include "platform/gpu/PngWriter.h"
#include "platform/image/BitmapData.h"
#include "platform/image/Image.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/ShapeCache.h"
#include "platform/text/TextEngine.h"
#include "tests/platform/text/FontsInstalled.h"
#include "tests/support/TestSupport.h"

using kv::platform::BitmapData;
using kv::platform::FontLibrary;
using kv::platform::TextEngine;
using kv::platform::TextFilter;
using kv::platform::TextFormat;

namespace {

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive; empty while x1 < x0
    bool empty() const { return x1 < x0; }
    int width() const { return empty() ? 0 : x1 - x0 + 1; }
};

Box inkBox(const BitmapData& bitmap, std::uint32_t minAlpha = 1)
{
    Box box;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if ((bitmap.getPixel32(x, y) >> 24) >= minAlpha) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
            }
    return box;
}

// Texels of the bitmap's kept layout that are not the conversion of its pixel (transparent black past it).
int wrongTexels(const BitmapData& bitmap)
{
    using Layout = BitmapData::TexelLayout;
    int wrong = 0;
    for (std::int32_t y = 0; y <= bitmap.height(); ++y)
        for (std::int32_t x = 0; x < bitmap.texelStride(); ++x) {
            const std::uint32_t rgba = kv::platform::rgbaWord<true>(bitmap.getPixel32(x, y));
            const std::size_t at = std::size_t(y) * bitmap.texelStride() + x;
            wrong += bitmap.texelLayout() == Layout::Rgba4444
                         ? bitmap.texels4444()[at] != kv::platform::packRgba4444(rgba)
                         : bitmap.texels8888()[at] != rgba;
        }
    return wrong;
}

TextFormat format(double size = 20, std::uint32_t color = 0x000000)
{
    TextFormat f;
    f.size = size;
    f.color = color;
    return f;
}

} // namespace

TEST(TextEngine, GlyphCacheServesARedraw)
{
    auto fonts = std::make_shared<FontLibrary>();
    TextEngine engine(fonts);
    engine.setDefaultTextFormat(format());
    engine.setSize(300, 60);
    engine.setText("Hello, 世界! Hello");
    engine.render(300, 60, 0, 0);
    const auto& cache = fonts->glyphs();
    const auto misses = cache.misses();
    // Repeated letters are rasterised once: fewer misses than visible characters.
    EXPECT_GT(misses, 0u);
    EXPECT_LT(misses, 14u);
    EXPECT_EQ(cache.size(), misses);

    const auto hits = cache.hits();
    engine.setText("Hello, 世界! Hello");
    engine.render(300, 60, 0, 0);
    EXPECT_EQ(cache.misses(), misses);
    EXPECT_EQ(cache.hits(), hits + 14); // every visible character, spaces are not drawn

    // Another engine on the same library shares the glyphs; another size or style does not.
    TextEngine other(fonts);
    other.setDefaultTextFormat(format());
    other.setText("Hello");
    other.render(300, 60, 0, 0);
    EXPECT_EQ(cache.misses(), misses);
    other.setHtmlText("<b>H</b>");
    other.render(300, 60, 0, 0);
    EXPECT_EQ(cache.misses(), misses + 1);

    // Past its budget the cache empties at the next draw, never while a draw holds its glyphs.
    fonts->glyphs().setMaxBytes(1);
    engine.render(300, 60, 0, 0);
    EXPECT_EQ(cache.size(), cache.misses() - misses - 1);
}

// A cache emptied and filled again many times over, in storage it kept, draws every text as a new cache does:
// small glyphs sharing its blocks and glyphs too big for a block alike.
TEST(TextEngine, AGlyphCacheRefilledDrawsAsANewOne)
{
    struct Case {
        const char* text;
        double size;
        const char* html = nullptr;
    };
    const Case cases[] = {
        {"Hello, 世界! Hello", 20},
        {"AVATAR Wave 0123456789", 13},
        {"世W", 460},
        {nullptr, 30, "<b>Bold</b> <i>slanted</i> 技能"},
    };
    auto worn = std::make_shared<FontLibrary>();
    worn->glyphs().setMaxBytes(48u << 10);
    TextEngine engine(worn);
    engine.setSize(1000, 600);
    bool large = false;
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text ? c.text : c.html);
            engine.setDefaultTextFormat(format(c.size));
            c.text ? engine.setText(c.text) : engine.setHtmlText(c.html);
            const auto drawn = engine.render(1000, 600, 0, 0);
            TextEngine fresh(std::make_shared<FontLibrary>());
            fresh.setDefaultTextFormat(format(c.size));
            fresh.setSize(1000, 600);
            c.text ? fresh.setText(c.text) : fresh.setHtmlText(c.html);
            ASSERT_FALSE(inkBox(*drawn).empty());
            EXPECT_TRUE(drawn->pixels() == fresh.render(1000, 600, 0, 0)->pixels());
            for (const auto& g : engine.layout().glyphs())
                large |= worn->glyphs().get(*g.face, g.size26, g.glyph, g.synthBold, g.synthOblique).coverage.size() >
                         kv::platform::GlyphCache::kCoverageBlock;
        }
    EXPECT_TRUE(large);
    EXPECT_LT(worn->glyphs().size(), worn->glyphs().misses() / 2) << "emptied";
}

// Glyph, pen position and baseline of each glyph the engine lays out.
std::vector<std::tuple<std::uint32_t, double, double>> placed(TextEngine& engine)
{
    std::vector<std::tuple<std::uint32_t, double, double>> result;
    for (const auto& glyph : engine.layout().glyphs())
        result.emplace_back(glyph.glyph, glyph.x, glyph.baseline);
    return result;
}

TEST(TextEngine, ALabelSetAgainIsLaidOutFromItsShapedRuns)
{
    auto fonts = std::make_shared<FontLibrary>();
    auto& shapes = fonts->shapes();
    TextEngine engine(fonts);
    engine.setDefaultTextFormat(format());
    engine.setSize(400, 60);
    engine.setText("AVATAR Wave: To Ta");
    const auto shaped = placed(engine);
    ASSERT_FALSE(shaped.empty());
    EXPECT_EQ(shapes.hits(), 0u);

    engine.setText("Level 7");
    placed(engine);
    engine.setText("AVATAR Wave: To Ta");
    EXPECT_EQ(placed(engine), shaped);
    EXPECT_EQ(shapes.hits(), 1u);

    // Kerning is part of what a run is known by: the kerned pairs move.
    TextFormat unkerned = format();
    unkerned.kerning = false;
    engine.setDefaultTextFormat(unkerned);
    engine.setText("AVATAR Wave: To Ta");
    const auto loose = placed(engine);
    EXPECT_EQ(shapes.hits(), 1u);
    EXPECT_NE(loose, shaped);

    // So are the characters around a run, which shaping may read: the same bold word before other text is a
    // run of its own.
    const std::size_t runs = shapes.size();
    engine.setDefaultTextFormat(format());
    engine.setHtmlText("<b>Wa</b>ve");
    placed(engine);
    engine.setHtmlText("<b>Wa</b>ll");
    placed(engine);
    EXPECT_EQ(shapes.size(), runs + 4);
    EXPECT_EQ(shapes.hits(), 1u);
}

// Lines, glyphs and underlines of the engine's layout, and its measurements, for comparing two layouts whole.
std::string layoutOf(TextEngine& engine)
{
    std::string out;
    const auto add = [&](double v) { out += std::to_string(v) + ' '; };
    const auto& laid = engine.layout();
    add(laid.textWidth()), add(laid.textHeight());
    for (const auto& line : laid.lines())
        add(line.x), add(line.y), add(line.width), add(double(line.begin)), add(double(line.end)), out += '|';
    for (const auto& glyph : laid.glyphs())
        add(glyph.glyph), add(glyph.x), add(glyph.baseline);
    for (const auto& u : laid.underlines())
        add(u.x), add(u.y), add(u.width);
    return out;
}

// A box changed after the text was measured (an auto-sized field takes its measured width) lays the text out as
// a box set before it does, whether the change keeps the layout, moves lines or breaks them anew; the shaping
// is kept in every case.
TEST(TextEngine, ABoxChangedAfterMeasuringLaysOutAsASetOne)
{
    constexpr double kFree = kv::platform::LayoutBox::kUnbounded;
    using kv::platform::TextVAlign;
    struct Case {
        const char* html;
        double width, height; // set before the text
        double toWidth, toHeight; // set after measuring; 0 for the measured width + 5
        bool wrap;
        TextVAlign valign;
        double letterSpacing = 0; // negative: the pen extent can pass the line's width
    };
    const Case cases[] = {
        {"Level 42: Hero Blade", kFree, 32, 0, 32, true, TextVAlign::Top},
        {"<u>Lv 7</u> - Shield of Ice", kFree, kFree, 0, 40, true, TextVAlign::Top},
        {"<p align=\"center\">Centred</p>", kFree, 32, 0, 32, true, TextVAlign::Top},
        {"<p align=\"right\">Right</p>", 300, 32, 120, 32, true, TextVAlign::Top},
        {"Wraps when narrow enough", kFree, 80, 60, 80, true, TextVAlign::Top},
        {"Wraps when narrow enough", 60, 80, 400, 80, true, TextVAlign::Top},
        {"No wrap here at all", kFree, 80, 40, 80, false, TextVAlign::Top},
        {"Bottom", 200, 40, 200, 90, true, TextVAlign::Bottom},
        {"Middle<br>two", 200, 80, 0, 120, true, TextVAlign::Center},
        {"tight AVAW", kFree, 32, 0, 32, true, TextVAlign::Top, -3},
        {"tight AVAW", kFree, 32, 40, 32, true, TextVAlign::Top, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        TextFormat f = format(16);
        f.letterSpacing = c.letterSpacing;
        auto fonts = std::make_shared<FontLibrary>();
        TextEngine changed(fonts);
        changed.setDefaultTextFormat(f);
        changed.setSize(c.width, c.height);
        changed.setWordWrap(c.wrap);
        changed.setVerticalAlign(c.valign);
        changed.setHtmlText(c.html);
        const double measured = changed.textWidth();
        ASSERT_GT(measured, 0);
        const double toWidth = c.toWidth > 0 ? c.toWidth : std::ceil(measured + 5);
        const auto shapedHits = fonts->shapes().hits();
        const auto shapedRuns = fonts->shapes().size();
        changed.setSize(toWidth, c.toHeight);
        const std::string after = layoutOf(changed);
        EXPECT_EQ(fonts->shapes().hits(), shapedHits);
        EXPECT_EQ(fonts->shapes().size(), shapedRuns);

        TextEngine fresh(std::make_shared<FontLibrary>());
        fresh.setDefaultTextFormat(f);
        fresh.setSize(toWidth, c.toHeight);
        fresh.setWordWrap(c.wrap);
        fresh.setVerticalAlign(c.valign);
        fresh.setHtmlText(c.html);
        EXPECT_EQ(after, layoutOf(fresh));
        const auto a = changed.render(toWidth, 128, 0, 0, 512);
        const auto b = fresh.render(toWidth, 128, 0, 0, 512);
        ASSERT_EQ(a->width(), b->width());
        int differing = 0;
        for (int y = 0; y < a->height(); ++y)
            for (int x = 0; x < a->width(); ++x)
                differing += a->getPixel32(x, y) != b->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(TextEngine, TextPixelsLandInsideTheMeasuredBox)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format(20));
    engine.setSize(240, 100);
    for (const char* text : {"Hello world", "Quick jumps 世界, gypsy", "<b>Bold</b> <i>italic</i> <u>under</u>"}) {
        SCOPED_TRACE(text);
        engine.setHtmlText(text);
        const auto bitmap = engine.render(240, 100, 0, 0);
        const Box ink = inkBox(*bitmap);
        ASSERT_FALSE(ink.empty());
        const auto line = engine.lineMetrics(0);
        // One pixel of slack for anti-aliased edges and overhanging italics.
        EXPECT_GE(ink.x0, line.x - 1);
        EXPECT_LE(ink.x1, line.x + engine.textWidth() + 1);
        EXPECT_GE(ink.y0, 2);
        EXPECT_LE(ink.y1, 2 + engine.textHeight());
        // ... and fill most of it: the text is really there.
        EXPECT_GT(ink.width(), engine.textWidth() * 0.85);
    }
}

TEST(TextEngine, FontColorSpansAreDrawnInTheirColour)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format(24, 0x0000FF));
    engine.setSize(300, 60);
    engine.setHtmlText("<font color='#FF0000'>IIII</font>IIII");
    const auto bitmap = engine.render(300, 60, 0, 0);
    const double split = engine.lineMetrics(0).x + engine.textWidth() / 2;
    int red = 0, blue = 0;
    for (int y = 0; y < bitmap->height(); ++y)
        for (int x = 0; x < bitmap->width(); ++x) {
            const std::uint32_t p = bitmap->getPixel32(x, y);
            if ((p >> 24) < 250)
                continue; // solid ink only
            const std::uint32_t rgb = p & 0xFFFFFF;
            if (x < split) {
                EXPECT_EQ(rgb, 0xFF0000u) << x << "," << y;
                ++red;
            } else {
                EXPECT_EQ(rgb, 0x0000FFu) << x << "," << y;
                ++blue;
            }
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
}

TEST(TextEngine, FiltersSpreadTheInk)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format(20, 0xFFFFFF));
    engine.setSize(200, 80);
    engine.setText("Glow");
    const auto plainBitmap = engine.render(200, 80, 20, 20);
    const Box plain = inkBox(*plainBitmap);

    engine.setFilters({TextFilter::glow(0x00FF00, 1, 8, 8, 2)});
    const auto glowBitmap = engine.render(200, 80, 20, 20);
    const Box glow = inkBox(*glowBitmap);
    EXPECT_LE(glow.x0, plain.x0 - 3);
    EXPECT_GE(glow.x1, plain.x1 + 3);
    EXPECT_LE(glow.y0, plain.y0 - 3);
    EXPECT_GE(glow.y1, plain.y1 + 3);
    // Just outside the ink the glow's colour shows; the ink keeps its own.
    const std::uint32_t halo = glowBitmap->getPixel32(plain.x0 - 2, (plain.y0 + plain.y1) / 2);
    EXPECT_GT(halo >> 24, 0u);
    EXPECT_EQ(halo & 0xFFFFFF, 0x00FF00u);

    // A shadow to the right with no blur moves the ink's right edge by its distance.
    engine.setFilters({TextFilter::dropShadow(4, 0, 0x000000, 1, 0, 0, 1)});
    const Box shadow = inkBox(*engine.render(200, 80, 20, 20));
    EXPECT_EQ(shadow.x1, plain.x1 + 4);
    EXPECT_EQ(shadow.x0, plain.x0);
    EXPECT_EQ(shadow.y1, plain.y1);

    // Knocked out: the glow alone, no ink.
    TextFilter knockout = TextFilter::glow(0x00FF00, 1, 8, 8, 2);
    knockout.knockout = true;
    engine.setFilters({knockout});
    const auto knocked = engine.render(200, 80, 20, 20);
    for (int y = plain.y0; y <= plain.y1; ++y) {
        for (int x = plain.x0; x <= plain.x1; ++x) {
            if ((plainBitmap->getPixel32(x, y) >> 24) == 255) {
                ASSERT_EQ(knocked->getPixel32(x, y) >> 24, 0u) << x << "," << y;
            }
        }
    }

    // A blur spreads the ink itself.
    engine.setFilters({TextFilter::blur(6, 6)});
    const Box blurred = inkBox(*engine.render(200, 80, 20, 20));
    EXPECT_LT(blurred.x0, plain.x0);
    EXPECT_GT(blurred.y1, plain.y1);
}

TEST(TextEngine, InnerGlowStaysInsideTheInk)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format(40, 0xFFFFFF));
    engine.setSize(200, 80);
    engine.setText("H");
    const auto plain = engine.render(200, 80, 10, 10);
    TextFilter inner = TextFilter::glow(0xFF0000, 1, 6, 6, 2);
    inner.inner = true;
    engine.setFilters({inner});
    const auto glowed = engine.render(200, 80, 10, 10);
    int tinted = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t before = plain->getPixel32(x, y), after = glowed->getPixel32(x, y);
            ASSERT_EQ(after >> 24, before >> 24) << x << "," << y; // the shape is the ink's
            if ((after >> 24) == 255 && (after & 0xFFFF) < 0xF0F0)
                ++tinted; // red crept in from the edge
        }
    }
    EXPECT_GT(tinted, 20);
}

TEST(TextEngine, TextFormatReappliesToTheWholeText)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format(12, 0x000000));
    engine.setHtmlText("<font color='#FF0000'>red</font> <b>bold</b>");
    TextFormat bigger = format(30, 0x00FF00);
    engine.setTextFormat(bigger, TextFormat::Size);
    for (const auto& span : engine.styledText().spans)
        EXPECT_EQ(span.format.size, 30);
    EXPECT_EQ(engine.styledText().formatAt(0).color, 0xFF0000u); // only the size changed
    EXPECT_TRUE(engine.styledText().formatAt(4).bold);

    engine.setTextFormat(bigger);
    ASSERT_EQ(engine.styledText().spans.size(), 1u); // one format now: the spans merge
    EXPECT_EQ(engine.styledText().spans[0].format, bigger);
    EXPECT_EQ(engine.defaultTextFormat(), bigger);
    EXPECT_EQ(engine.text(), "red bold");
}

TEST(TextEngine, OutsizedBitmapsAreClipped)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format());
    engine.setText("clip");
    kv::platform::LogCapture log;
    const auto wide = engine.render(1e12, 40, 0, 0, 256);
    EXPECT_EQ(wide->width(), 256);
    EXPECT_EQ(wide->height(), 40);
    EXPECT_TRUE(log.contains("clipped"));
    const auto odd = engine.render(std::nan(""), -3, 0, 0, 256);
    EXPECT_EQ(odd->width(), 1);
    EXPECT_EQ(odd->height(), 1);
    // Only glyphs that can reach the bitmap are rasterised, however long the text.
    auto fonts = std::make_shared<FontLibrary>();
    TextEngine cjk(fonts);
    cjk.setDefaultTextFormat(format(12));
    cjk.setSize(60, 1e6);
    std::u32string text;
    for (char32_t c = 0x4E00; text.size() < 3000; ++c)
        text.push_back(c);
    cjk.setText(kv::platform::encodeUtf8(text));
    cjk.render(60, 30, 0, 0);
    EXPECT_GT(fonts->glyphs().misses(), 0u);
    EXPECT_LT(fonts->glyphs().misses(), 30u);

    // A huge filter chain and a far-off translation neither allocate past the target nor draw.
    std::vector<TextFilter> many(50, TextFilter::glow(0xFF0000, 1, 1e9, 1e9, 1e9, 99));
    engine.setFilters(many);
    const auto far = engine.render(64, 64, 1e300, -1e300, 256);
    EXPECT_TRUE(inkBox(*far).empty());
}

// Centred text wider than its box starts left of the layer it is drawn into: it is clipped, never addressed
// before the layer's start (the sanitizer build stops on such a pointer).
TEST(TextEngine, GlyphsLeftOfTheLayerAreClipped)
{
    TextEngine engine;
    engine.setDefaultTextFormat(format(40));
    engine.setHtmlText("<p align=\"center\">Hello</p>");
    engine.setSize(1, 60);
    const auto bitmap = engine.render(1, 60, 0, 0, 256);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 1);
    const auto shifted = engine.render(8, 60, -20, 0, 256);
    ASSERT_NE(shifted, nullptr);
}

// A mixed label against a stored image. Regenerate with KV_REGENERATE_GOLDENS=1 after a deliberate change.
TEST(TextEngine, RenderedBitmapIsTheDrawOntoABlankOne)
{
    // render() writes its fresh bitmap without reading it; draw() blends over whatever the target holds.
    // Unfiltered text without underlines takes a path of its own: glyphs drawn into each other (letters pulled
    // together, in one ink and in several) and glyphs cut by the bitmap's edges come out as the blend does.
    const struct {
        const char* html;
        std::vector<TextFilter> filters;
        double size = 20;
        double letterSpacing = 0;
        double tx = 3, ty = 5;
    } cases[] = {
        {"Level 42: Hero Blade", {}},
        {"<font color='#FF0000'>Wa</font>V<u>AV</u>", {}},
        {"Glow", {TextFilter::glow(0x00FF00, 0.7, 6, 6, 2)}},
        {"<i>Shadow</i>", {TextFilter::dropShadow(3, 45, 0x000000, 0.5, 2, 2)}},
        {"WAVE wavy", {}, 30, -9},
        {"<font color='#FF0000'>Wa</font><font color='#0000FF'>VA</font>W<font color='#00FF80'>y</font>", {}, 30, -8},
        {"<b><i>fiffl Wy</i></b> 勇者", {}, 24, -3},
        {"Cut at every edge of the bitmap", {}, 40, 0, -9, -12},
        {"Hero", {}, 20, 0, 150, 40},
    };
    for (const auto& c : cases) {
        TextEngine engine;
        TextFormat f = format(c.size, 0xFFCC88);
        f.letterSpacing = c.letterSpacing;
        engine.setDefaultTextFormat(f);
        engine.setSize(200, 60);
        engine.setFilters(c.filters);
        engine.setHtmlText(c.html);
        const auto rendered = engine.render(200, 60, c.tx, c.ty);
        BitmapData drawn(200, 60, true, 0);
        engine.draw(drawn, c.tx, c.ty);
        ASSERT_FALSE(inkBox(*rendered).empty()) << c.html;
        EXPECT_EQ(rendered->pixels(), drawn.pixels()) << c.html;
        // The ink bounds every pixel drawn.
        const Box box = inkBox(*rendered);
        const BitmapData::Ink& ink = rendered->ink();
        EXPECT_TRUE(ink.x0 <= box.x0 && ink.y0 <= box.y0 && ink.x1 > box.x1 && ink.y1 > box.y1) << c.html;
    }
}

// A label rendered for an upload keeps its pixels in that layout too, exactly the conversion of each pixel,
// transparent black past the bitmap, also when a shorter text is drawn into the bitmap again. Filtered or
// underlined text is left to the upload to convert.
TEST(TextEngine, KeptTexelsAreThePixelsInTheUploadLayout)
{
    using Layout = BitmapData::TexelLayout;
    const struct {
        const char* html;
        std::vector<TextFilter> filters;
        double letterSpacing = 0;
        double tx = 3, ty = 5;
        bool kept = true;
    } cases[] = {
        {"Level 42: Hero Blade", {}},
        {"<font color='#FF0000'>Wa</font><font color='#0000FF'>VA</font>W<font color='#00FF80'>y</font>", {}, -6},
        {"Cut at every edge", {}, 0, -7, -9},
        {"Under<u>lined</u>", {}, 0, 3, 5, false},
        {"Glow", {TextFilter::glow(0x00FF00, 0.7, 6, 6, 2)}, 0, 3, 5, false},
    };
    for (const Layout layout : {Layout::Rgba4444, Layout::Rgba8888})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.html);
            TextEngine engine;
            TextFormat f = format(22, 0xFFCC88);
            f.letterSpacing = c.letterSpacing;
            engine.setDefaultTextFormat(f);
            engine.setSize(160, 40);
            engine.setFilters(c.filters);
            // The second text is drawn into the bitmap the first left, over its texels.
            for (const char* html : {"<b>MMMMMMMMMMMM</b>", c.html}) {
                engine.setHtmlText(html);
                const auto bitmap = engine.render(160, 40, c.tx, c.ty, 4096, layout);
                if (html != c.html)
                    continue;
                ASSERT_FALSE(inkBox(*bitmap).empty());
                ASSERT_EQ(bitmap->texelLayout(), c.kept ? layout : Layout::None);
                if (!c.kept)
                    continue;
                EXPECT_EQ(wrongTexels(*bitmap), 0);
            }
        }
}

// A text of a size none of the kept bitmaps has is drawn in the storage of a free one: what it holds is what a
// new bitmap would, texels included, also where the texel plane keeps its count in another shape.
TEST(TextEngine, AKeptBitmapTakesATextOfAnotherSizeAsANewOne)
{
    using Layout = BitmapData::TexelLayout;
    const struct {
        double width, height;
        const char* html;
    } sizes[] = {
        // Texel planes of 64 × 18 and 128 × 9: one count, two shapes.
        {60, 17, "<b>Wy</b>"}, {70, 8, "abc"}, {160, 40, "<b>MMMMMMMMMM</b>"},
        {90, 30, "Hero 42"},   {61, 17, "Wy"}, {160, 41, "W"},
    };
    for (const Layout layout : {Layout::Rgba4444, Layout::Rgba8888}) {
        TextEngine engine;
        engine.setDefaultTextFormat(format(14, 0xFFCC88));
        std::vector<std::weak_ptr<BitmapData>> given;
        for (int round = 0; round < 3; ++round)
            for (const auto& size : sizes) {
                SCOPED_TRACE(size.html);
                engine.setSize(size.width, size.height);
                engine.setHtmlText(size.html);
                const auto bitmap = engine.render(size.width, size.height, 2, 1, 4096, layout);
                BitmapData drawn(static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height), true,
                                 0);
                engine.draw(drawn, 2, 1);
                ASSERT_EQ(bitmap->width(), drawn.width());
                ASSERT_EQ(bitmap->height(), drawn.height());
                EXPECT_EQ(bitmap->pixels(), drawn.pixels());
                ASSERT_EQ(bitmap->texelLayout(), layout);
                EXPECT_EQ(wrongTexels(*bitmap), 0);
                const auto same = [&bitmap](const std::weak_ptr<BitmapData>& seen) {
                    return !seen.owner_before(bitmap) && !bitmap.owner_before(seen);
                };
                if (std::none_of(given.begin(), given.end(), same))
                    given.push_back(bitmap);
            }
        // Six sizes taken in turn three times by the few bitmaps the engine keeps.
        EXPECT_LE(given.size(), 4u);
    }
}

TEST(TextEngine, MatchesGoldenImage)
{
    ASSERT_TRUE(kv::test::fontsInstalled());
    TextEngine engine;
    TextFormat f = format(18, 0xFFFFFF);
    f.align = kv::platform::TextAlign::Center;
    engine.setDefaultTextFormat(f);
    engine.setSize(180, 70);
    engine.setFilters({TextFilter::glow(0x202080, 1, 4, 4, 3), TextFilter::dropShadow(2, 45, 0, 0.6, 2, 2)});
    engine.setHtmlText("<b>Level</b> <font color='#FFCC00'>42</font><br><u>勇者</u> &amp; <i>hero</i>");
    const auto bitmap = engine.render(180, 70, 0, 0);

    kv::platform::PixelBuffer actual;
    actual.width = bitmap->width();
    actual.height = bitmap->height();
    bitmap->copyRgba(actual.width, actual.height, actual.rgba);
    const auto path = kv::test::fixturePath("text/label.png");
    if (std::getenv("KV_REGENERATE_GOLDENS")) {
        std::string error;
        ASSERT_TRUE(kv::platform::writePng(path, actual, &error)) << error;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path << "; run with KV_REGENERATE_GOLDENS=1";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto golden = kv::platform::decodeImage(bytes, error);
    ASSERT_TRUE(golden) << error;
    ASSERT_EQ(golden->width, actual.width);
    ASSERT_EQ(golden->height, actual.height);
    int worst = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); ++i) {
        // Colour under a fully transparent pixel carries no information.
        const std::size_t alphaAt = i - i % 4 + 3;
        if (actual.rgba[alphaAt] == 0 && golden->pixels[alphaAt] == 0)
            continue;
        worst = std::max(worst, std::abs(int(actual.rgba[i]) - int(golden->pixels[i])));
    }
    EXPECT_LE(worst, 2);
}
