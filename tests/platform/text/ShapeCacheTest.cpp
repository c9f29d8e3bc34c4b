#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text/FontLibrary.h"
#include "platform/text/ShapeCache.h"
#include "platform/text/TextEngine.h"
#include "tests/platform/text/FontsInstalled.h"

using kv::platform::ShapeCache;

namespace {

struct ShapedRun {
    std::u32string text;
    std::vector<ShapeCache::Glyph> glyphs;
};

// A run told apart from every other by its number, its text `chars` long and `glyphs` glyphs all saying which.
ShapedRun runOf(std::uint32_t n, std::size_t chars, std::size_t glyphs)
{
    ShapedRun run;
    run.text.assign(chars, U'a');
    for (std::size_t i = 0; i < chars && i < 8; ++i)
        run.text[i] = static_cast<char32_t>(U'0' + ((n >> (4 * i)) & 0xF));
    for (std::size_t g = 0; g < glyphs; ++g)
        run.glyphs.push_back({n, static_cast<std::uint32_t>(g), static_cast<std::int32_t>(n + g), 1, 2});
    return run;
}

ShapeCache::Key keyOf(const ShapedRun& run)
{
    static const int face = 0;
    return {reinterpret_cast<const kv::platform::FontFace*>(&face),
            640,
            true,
            0,
            static_cast<std::uint32_t>(run.text.size()),
            run.text};
}

bool same(std::span<const ShapeCache::Glyph> a, const std::vector<ShapeCache::Glyph>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].glyph != b[i].glyph || a[i].cluster != b[i].cluster || a[i].xAdvance != b[i].xAdvance ||
            a[i].xOffset != b[i].xOffset || a[i].yOffset != b[i].yOffset)
            return false;
    return true;
}

} // namespace

// Past each of its budgets the cache empties and takes runs again into the storage it kept: whatever it finds
// is exactly what was inserted under that key, never an earlier run's text or glyphs, and the run just
// inserted is always there.
TEST(ShapeCache, RunsTakenAfterEmptyingAreFoundAsInserted)
{
    struct Case {
        const char* budget;
        std::size_t chars;
        std::size_t glyphs;
    };
    const Case cases[] = {
        {"entries", 6, 3},
        {"characters", ShapeCache::kMaxKeyLength, 2},
        {"glyphs", 4, 64},
        {"a run of no glyphs", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        ShapeCache cache;
        const std::uint32_t total = ShapeCache::kMaxEntries * 3 + 7;
        std::vector<ShapedRun> runs;
        for (std::uint32_t n = 0; n < total; ++n)
            runs.push_back(runOf(n, c.chars, c.glyphs + n % 3));
        std::size_t emptied = 0;
        for (std::uint32_t n = 0; n < total; ++n) {
            const std::size_t before = cache.size();
            cache.insert(keyOf(runs[n]), runs[n].glyphs);
            emptied += cache.size() <= before ? 1 : 0;
            const auto found = cache.find(keyOf(runs[n]));
            ASSERT_TRUE(found) << n;
            ASSERT_TRUE(same(*found, runs[n].glyphs)) << n;
        }
        EXPECT_GE(emptied, 2u);
        std::size_t kept = 0;
        for (std::uint32_t n = 0; n < total; ++n)
            if (const auto found = cache.find(keyOf(runs[n]))) {
                ++kept;
                EXPECT_TRUE(same(*found, runs[n].glyphs)) << n;
            }
        EXPECT_EQ(kept, cache.size());
        EXPECT_GT(kept, 0u);
    }
}

// A run shaped again under a key the cache holds replaces its glyphs, whatever their number.
TEST(ShapeCache, ARunInsertedAgainReplacesItsGlyphs)
{
    ShapeCache cache;
    const ShapedRun first = runOf(7, 10, 4);
    const ShapedRun other = runOf(8, 10, 2);
    cache.insert(keyOf(first), first.glyphs);
    cache.insert(keyOf(other), other.glyphs);
    for (const std::size_t glyphs : {6u, 1u, 0u}) {
        const ShapedRun again = runOf(9, 10, glyphs);
        cache.insert(keyOf(first), again.glyphs);
        ASSERT_TRUE(cache.find(keyOf(first)));
        EXPECT_TRUE(same(*cache.find(keyOf(first)), again.glyphs));
        EXPECT_TRUE(same(*cache.find(keyOf(other)), other.glyphs));
        EXPECT_EQ(cache.size(), 2u);
    }
}

// A library whose shaped runs were emptied more than once lays a text out as a new library does.
TEST(ShapeCache, ALibraryPastItsBudgetLaysOutAsANewOne)
{
    const auto laidOut = [](kv::platform::TextEngine& engine) {
        std::vector<std::tuple<std::uint32_t, double, double>> out;
        for (const auto& glyph : engine.layout().glyphs())
            out.emplace_back(glyph.glyph, glyph.x, glyph.baseline);
        return out;
    };
    ASSERT_TRUE(kv::test::fontsInstalled());
    kv::platform::TextFormat format;
    format.size = 18;
    auto worn = std::make_shared<kv::platform::FontLibrary>();
    kv::platform::TextEngine engine(worn);
    engine.setDefaultTextFormat(format);
    engine.setSize(600, 60);
    for (std::size_t n = 0; n < ShapeCache::kMaxEntries * 2 + 50; ++n) {
        engine.setText("Damage " + std::to_string(n * 7919) + (n % 2 ? " crit" : ""));
        engine.layout();
    }
    kv::platform::TextEngine fresh(std::make_shared<kv::platform::FontLibrary>());
    fresh.setDefaultTextFormat(format);
    fresh.setSize(600, 60);
    for (const char* text : {"AVATAR Wave: To Ta", "Damage 15838", "Damage 12345 crit"}) {
        SCOPED_TRACE(text);
        engine.setText(text);
        fresh.setText(text);
        const auto got = laidOut(engine);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got, laidOut(fresh));
    }
}
