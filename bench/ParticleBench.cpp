// Emitters holding 8,192 living particles, advanced one 60 Hz frame per iteration: ageing, the births that
// replace the dead, and the vertex writing (with and without rotating quads). "ns/particle" is the CPU time per
// living particle per frame (target <= 25 ns); "allocs/frame" must stay 0 after warm-up. FourSystems also
// draws the four on the recording backend (one draw call each).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/particles/EmitterParticleSystem.h"
#include "scene/textures/Texture.h"

using namespace kv::scene;

namespace {

constexpr double kTargetNs = 25.0;
constexpr double kFrame = 1.0 / 60.0;

std::string fountain(bool rotating)
{
    const std::string rotation = rotating ? "<rotationStart value=\"0\"/><rotationStartVariance value=\"180\"/>"
                                            "<rotationEnd value=\"360\"/><rotationEndVariance value=\"90\"/>"
                                          : "<rotationStart value=\"0\"/><rotationStartVariance value=\"0\"/>"
                                            "<rotationEnd value=\"0\"/><rotationEndVariance value=\"0\"/>";
    return "<particleEmitterConfig><sourcePositionVariance x=\"20\" y=\"5\"/><gravity x=\"0\" y=\"80\"/>"
           "<emitterType value=\"0\"/><maxParticles value=\"8192\"/><particleLifeSpan value=\"2\"/>"
           "<particleLifespanVariance value=\"0.5\"/><startParticleSize value=\"16\"/>"
           "<startParticleSizeVariance value=\"4\"/><finishParticleSize value=\"4\"/>"
           "<FinishParticleSizeVariance value=\"1\"/><angle value=\"270\"/><angleVariance value=\"25\"/>" +
           rotation +
           "<speed value=\"120\"/><speedVariance value=\"30\"/><radialAcceleration value=\"5\"/>"
           "<radialAccelVariance value=\"1\"/><tangentialAcceleration value=\"3\"/>"
           "<tangentialAccelVariance value=\"1\"/><maxRadius value=\"0\"/><maxRadiusVariance value=\"0\"/>"
           "<minRadius value=\"0\"/><rotatePerSecond value=\"0\"/><rotatePerSecondVariance value=\"0\"/>"
           "<startColor red=\"1\" green=\"0.7\" blue=\"0.2\" alpha=\"1\"/>"
           "<startColorVariance red=\"0\" green=\"0.1\" blue=\"0.1\" alpha=\"0\"/>"
           "<finishColor red=\"1\" green=\"0\" blue=\"0\" alpha=\"0\"/>"
           "<finishColorVariance red=\"0\" green=\"0\" blue=\"0\" alpha=\"0\"/>"
           "<blendFuncSource value=\"770\"/><blendFuncDestination value=\"1\"/></particleEmitterConfig>";
}

struct Bench {
    kv::platform::RecordingGpuContext context{nullptr, 1152, 768};
    RenderHost host{&context};
    std::vector<std::shared_ptr<EmitterParticleSystem>> systems;

    Bench(int count, bool rotating)
    {
        host.makeCurrent();
        auto texture = Texture::empty(16, 16, true, false);
        for (int i = 0; i < count; ++i) {
            auto system = EmitterParticleSystem::create(fountain(rotating), texture);
            system->setEmitterX(200.0 + 200.0 * i);
            system->setEmitterY(600);
            // Full from the start, then long enough for births and deaths to settle into their steady rate.
            system->populate(ParticleSystem::MAX_CAPACITY);
            system->start();
            systems.push_back(system);
        }
        for (int i = 0; i < 180; ++i)
            advance();
    }
    void advance()
    {
        for (auto& system : systems)
            system->advanceTime(kFrame);
    }
    double living() const
    {
        double total = 0;
        for (const auto& system : systems)
            total += system->numParticles();
        return total;
    }
};

void report(benchmark::State& state, std::uint64_t allocations, double particlesPerFrame)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns/particle"] = kv::bench::nanosecondsPer(frames * particlesPerFrame);
    kv::bench::atMost(state, "ns/particle", kv::bench::Kind::Time, kTargetNs);
    state.counters["particles"] = particlesPerFrame;
    kv::bench::atMost(state, "allocs/frame", kv::bench::Kind::Count, 0, static_cast<double>(allocations) / frames);
    if (allocations != 0)
        state.SkipWithError("a frame allocated on the heap after warm-up");
}

// One emitter: arg 0 upright quads, arg 1 rotating quads.
void EmitterFrame(benchmark::State& state)
{
    Bench bench(1, state.range(0) != 0);
    const double living = bench.living();
    const auto allocationsBefore = kv::bench::allocationCount();
    for (auto _ : state)
        bench.advance();
    report(state, kv::bench::allocationCount() - allocationsBefore, living);
}
BENCHMARK(EmitterFrame)->ArgName("rotating")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Four emitters advanced and drawn every frame.
void FourSystems(benchmark::State& state)
{
    Bench bench(4, state.range(0) != 0);
    RenderSupport support;
    support.setOrthographicProjection(0, 0, 1152, 768);
    auto frame = [&] {
        bench.advance();
        for (auto& system : bench.systems)
            system->render(support, 1.0);
        support.finishQuadBatch();
        support.nextFrame();
    };
    frame();
    const double living = bench.living();
    bench.context.resetCounters();
    const auto allocationsBefore = kv::bench::allocationCount();
    for (auto _ : state)
        frame();
    report(state, kv::bench::allocationCount() - allocationsBefore, living);
    state.counters["draws/frame"] =
        static_cast<double>(bench.context.counters().drawCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(FourSystems)->ArgName("rotating")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
