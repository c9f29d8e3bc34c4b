// The same moving images drawn on Mesa's software GPU (headless EGL), back buffer 1152×768: CPU time per image
// per frame including the driver, and draw calls. Skipped when no EGL display can be made.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/SceneRenderScene.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"

namespace {

void RenderMovingImagesOnMesa(benchmark::State& state)
{
    std::string reason;
    auto gles = kv::platform::GlesContext::createHeadless(1152, 768, &reason);
    if (!gles) {
        state.SkipWithError(("skipped: no GPU context: " + reason).c_str());
        return;
    }
    kv::platform::RecordingGpuContext context(std::move(gles));
    {
        kv::scene::RenderHost host(&context);
        host.makeCurrent();
        kv::bench::MovingImages scene(static_cast<int>(state.range(0)), 1152, 768);
        kv::scene::RenderSupport support;
        for (int i = 0; i < 3; ++i) {
            scene.frame(support);
            context.present();
        }
        context.resetCounters();
        for (auto _ : state) {
            scene.frame(support);
            context.present();
            // The frame is done only when the driver has drawn it.
            benchmark::DoNotOptimize(context.readBackBuffer().rgba.data());
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["ns/image"] = benchmark::Counter(frames * static_cast<double>(scene.imageCount()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["draws/frame"] = static_cast<double>(context.counters().drawCalls) / frames;
    }
}
BENCHMARK(RenderMovingImagesOnMesa)->Arg(1000)->Arg(5000)->Arg(15000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
