// Text fields on the recording backend without a device (our CPU work only):
// - bitmap-font layout + fillQuadBatch of 100 and 1,000 glyphs in the mini font (target <= 100 ns per glyph);
// - re-rendering a 20-character system-font TextField: engine layout and drawing, texture creation and
//   upload (target <= 150 us);
// - the texture bytes one rendered label costs on the GPU.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/Targets.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/text/BitmapFont.h"
#include "scene/text/TextField.h"
#include "scene/textures/Texture.h"

namespace {

using namespace kv::scene;

struct Scene {
    Scene()
        : context(nullptr, 800, 600)
        , host(&context)
    {
        host.makeCurrent();
    }
    kv::platform::RecordingGpuContext context;
    RenderHost host;
};

void BitmapFontFill(benchmark::State& state)
{
    Scene scene;
    BitmapFont font;
    const auto glyphs = static_cast<std::size_t>(state.range(0));
    std::string text;
    const std::string words = "Quick brown foxes jump over lazy dogs; ";
    while (text.size() < glyphs * 5 / 4)
        text += words;
    QuadBatch batch;
    font.fillQuadBatch(batch, 400, 4000, text, -1, 0xFFFFFF, "left", "top", false);
    text.resize(text.size() * glyphs / static_cast<std::size_t>(batch.numQuads()));
    batch.reset();
    font.fillQuadBatch(batch, 400, 4000, text, -1, 0xFFFFFF, "left", "top", false);
    const auto drawn = static_cast<double>(batch.numQuads());
    for (auto _ : state) {
        batch.reset();
        font.fillQuadBatch(batch, 400, 4000, text, -1, 0xFFFFFF, "left", "top", false);
        benchmark::DoNotOptimize(batch.numQuads());
    }
    state.counters["glyphs"] = drawn;
    state.counters["ns_per_glyph"] = kv::bench::nanosecondsPer(drawn * static_cast<double>(state.iterations()));
    kv::bench::atMost(state, "ns_per_glyph", kv::bench::Kind::Time, 100);
}
BENCHMARK(BitmapFontFill)->Arg(100)->Arg(1000);

void SystemFontRerender(benchmark::State& state)
{
    Scene scene;
    auto field = std::make_shared<TextField>(200, 24, "Level 42 hero & sword", "DejaVu Sans", 14, 0xFFFFFF);
    const std::string labels[2] = {"Level 42 hero & sword", "Level 43 hero & sword"}; // 21 characters
    field->redraw();
    std::size_t i = 0;
    for (auto _ : state) {
        field->setText(labels[++i % 2]);
        field->redraw();
        benchmark::DoNotOptimize(field->image());
    }
    const auto& texture = field->image()->texture();
    const double bytesPerPixel = texture->format() == "bgraPacked4444" ? 2 : 4;
    state.counters["texture_bytes"] = texture->nativeWidth() * texture->nativeHeight() * bytesPerPixel;
    kv::bench::atMost(state, "cpu_time", kv::bench::Kind::Time, 150);
}
BENCHMARK(SystemFontRerender)->Unit(benchmark::kMicrosecond);

} // namespace
