// 1,000, 5,000 and 15,000 moving images of one atlas drawn on the recording backend (no device): the CPU side of
// a frame. Counters: "ns/image" (CPU time per image per frame), "draws/frame" and "allocs/frame", which must
// stay 0 after warm-up.
//
// SceneAgainstHandBuilt draws the same scene through the scene graph and through a vertex loop written by hand
// for it (bench/SceneRenderScene.h), frame about frame in one run on the thread's CPU clock; "ratio" is scene
// graph time over hand-built time, printed beside "target".
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/SceneRenderScene.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/CpuClock.h"
#include "bench/support/Targets.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"

namespace {

void RenderMovingImages(benchmark::State& state)
{
    kv::platform::RecordingGpuContext context(nullptr, 1152, 768);
    kv::scene::RenderHost host(&context);
    host.makeCurrent();
    kv::bench::MovingImages scene(static_cast<int>(state.range(0)), 1152, 768);
    kv::scene::RenderSupport support;
    for (int i = 0; i < 3; ++i)
        scene.frame(support);
    context.resetCounters();
    const auto allocationsBefore = kv::bench::allocationCount();
    for (auto _ : state)
        scene.frame(support);
    const auto allocations = kv::bench::allocationCount() - allocationsBefore;
    const double frames = static_cast<double>(state.iterations());
    const double images = static_cast<double>(scene.imageCount());
    state.counters["ns/image"] = kv::bench::nanosecondsPer(frames * images);
    state.counters["draws/frame"] = static_cast<double>(context.counters().drawCalls) / frames;
    kv::bench::atMost(state, "allocs/frame", kv::bench::Kind::Count, 0, static_cast<double>(allocations) / frames);
    if (allocations != 0)
        state.SkipWithError("a frame allocated on the heap after warm-up");
}
BENCHMARK(RenderMovingImages)->Arg(1000)->Arg(5000)->Arg(15000)->Unit(benchmark::kMicrosecond);

constexpr double kTargetRatio = 1.0;

void SceneAgainstHandBuilt(benchmark::State& state)
{
    using Clock = kv::bench::CpuClock;
    kv::platform::RecordingGpuContext context(nullptr, 1152, 768);
    kv::scene::RenderHost host(&context);
    host.makeCurrent();
    kv::bench::MovingImages scene(static_cast<int>(state.range(0)), 1152, 768);
    kv::scene::RenderSupport support;
    kv::bench::HandBuiltLoop handBuilt(scene, context);
    for (int i = 0; i < 3; ++i) {
        scene.frame(support);
        handBuilt.frame();
    }
    Clock::duration sceneTime{};
    Clock::duration handBuiltTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.frame(support);
        const auto middle = Clock::now();
        handBuilt.frame();
        const auto end = Clock::now();
        sceneTime += middle - start;
        handBuiltTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double perImage = static_cast<double>(state.iterations()) * static_cast<double>(scene.imageCount());
    const double sceneNs = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(sceneTime).count());
    const double handNs =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(handBuiltTime).count());
    state.counters["scene ns/image"] = sceneNs / perImage;
    state.counters["hand ns/image"] = handNs / perImage;
    kv::bench::atMost(state, "ratio", kv::bench::Kind::Ratio, kTargetRatio, handNs > 0 ? sceneNs / handNs : 0);
}
BENCHMARK(SceneAgainstHandBuilt)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
