// A 256 × 256 sprite with a glow drawn on the recording backend (no device): the CPU cost of one filtered
// object per frame, running the passes every frame ("uncached") and drawing the filled cache ("cached").
// Counters: "ns/object", "passes/frame" (filter passes), "draws/frame" (GPU draw calls), "targets/frame"
// (render-target switches) and "allocs/frame" (heap allocations after warm-up).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/DrawFrame.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/filters/BlurFilter.h"

namespace {

void GlowedSprite(benchmark::State& state)
{
    const bool cached = state.range(0) != 0;
    kv::platform::RecordingGpuContext context(nullptr, 1152, 768);
    kv::scene::RenderHost host(&context);
    host.makeCurrent();
    auto stage = std::make_shared<kv::scene::Stage>(1152, 768);
    auto sprite = std::make_shared<kv::scene::Sprite>();
    sprite->addChild(std::make_shared<kv::scene::Quad>(256, 256, 0x3060C0));
    sprite->setX(300);
    sprite->setY(200);
    auto glow = kv::scene::BlurFilter::createGlow();
    sprite->setFilter(glow);
    stage->addChild(sprite);
    if (cached)
        glow->cache();

    kv::scene::RenderSupport support;
    auto frame = [&] { kv::bench::drawFrame(support, *stage, kv::bench::Clear::No); };
    for (int i = 0; i < 3; ++i)
        frame();
    context.resetCounters();
    std::int64_t passes = 0;
    const auto allocationsBefore = kv::bench::allocationCount();
    for (auto _ : state) {
        const auto targetsBefore = context.counters().renderTargetChanges;
        frame();
        // The passes switch render targets; a frame drawn from the cache does not.
        if (context.counters().renderTargetChanges != targetsBefore)
            passes += glow->numPasses();
    }
    const auto allocations = kv::bench::allocationCount() - allocationsBefore;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns/object"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["passes/frame"] = static_cast<double>(passes) / frames;
    state.counters["draws/frame"] = static_cast<double>(context.counters().drawCalls) / frames;
    state.counters["targets/frame"] = static_cast<double>(context.counters().renderTargetChanges) / frames;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(GlowedSprite)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
