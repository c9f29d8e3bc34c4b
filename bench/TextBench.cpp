// Microseconds to draw system-font text into a bitmap: a 20-character label again with its glyphs cached
// (target <= 150 us), and a 200 × 100 field of distinct CJK characters with an empty glyph cache
// (target <= 3 ms), shaped anew. Fonts are opened before timing: that happens once per process.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/Targets.h"
#include "platform/image/BitmapData.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/ShapeCache.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextEngine.h"

namespace {

using kv::platform::FontLibrary;
using kv::platform::TextEngine;
using kv::platform::TextFormat;

void report(benchmark::State& state, double targetMicroseconds)
{
    kv::bench::atMost(state, "cpu_time", kv::bench::Kind::Time, targetMicroseconds);
}

void LabelRedrawWarm(benchmark::State& state)
{
    auto fonts = std::make_shared<FontLibrary>();
    TextEngine engine(fonts);
    TextFormat format;
    format.size = 14;
    format.color = 0xFFFFFF;
    format.align = kv::platform::TextAlign::Center;
    engine.setDefaultTextFormat(format);
    engine.setSize(200, 24);
    const std::string label = "Level 42 勇者之剑 & hero"; // 20 characters
    engine.setText(label);
    engine.render(200, 24, 0, 0); // warms the glyph cache
    for (auto _ : state) {
        engine.setText(label);
        auto bitmap = engine.render(200, 24, 0, 0);
        benchmark::DoNotOptimize(bitmap->pixels().data());
    }
    report(state, 150);
}
BENCHMARK(LabelRedrawWarm)->Unit(benchmark::kMicrosecond);

void CjkFieldCold(benchmark::State& state)
{
    auto fonts = std::make_shared<FontLibrary>();
    TextEngine engine(fonts);
    TextFormat format;
    format.size = 12;
    engine.setDefaultTextFormat(format);
    engine.setSize(200, 100);
    // Distinct ideographs, more than the box shows: every visible glyph is rasterised from scratch.
    std::u32string text;
    for (char32_t c = 0x4E00; text.size() < 140; c += 7)
        text.push_back(c);
    const std::string utf8 = kv::platform::encodeUtf8(text);
    engine.setText(utf8);
    engine.render(200, 100, 0, 0); // opens the fonts
    for (auto _ : state) {
        fonts->glyphs().clear();
        fonts->shapes().clear();
        engine.setText(utf8);
        auto bitmap = engine.render(200, 100, 0, 0);
        benchmark::DoNotOptimize(bitmap->pixels().data());
    }
    report(state, 3000);
}
BENCHMARK(CjkFieldCold)->Unit(benchmark::kMicrosecond);

} // namespace
