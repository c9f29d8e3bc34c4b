// Depth maintenance on a map's role layer: 200 map objects whose root y changes every frame, each move
// re-sorting the mover into place. Target: at most 300 ns per move.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/Targets.h"
#include "engine/map/KvMapLayer.h"
#include "engine/map/KvMapObject.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"

namespace {

using kv::engine::KvMapLayer;
using kv::engine::KvMapObject;

constexpr int kCreatures = 200;

struct Layer {
    // First in, last out: the map objects' textures go before the context.
    kv::platform::RecordingGpuContext context{nullptr, 1152, 768};
    kv::scene::RenderHost host{&context};

    Layer()
    {
        // Map objects make their textures as they are built: they need a context, a recording one will do.
        host.makeCurrent();
        for (int i = 0; i < kCreatures; ++i) {
            auto object = std::make_shared<KvMapObject>("m");
            object->setRootPY(10.0 + (i * 7919) % 1000);
            layer->addGameRole(*object);
            objects.push_back(object);
        }
    }
    ~Layer() { layer->removeChildren(); }
    std::shared_ptr<KvMapLayer> layer = std::make_shared<KvMapLayer>(nullptr);
    std::vector<std::shared_ptr<KvMapObject>> objects;
};

// Walking: every creature steps a few units up or down the map each frame.
void BM_DepthWalk(benchmark::State& state)
{
    Layer fixture;
    std::uint32_t seed = 12345;
    std::int64_t moves = 0;
    for (auto _ : state) {
        for (const auto& object : fixture.objects) {
            seed = seed * 1664525u + 1013904223u;
            const double step = static_cast<double>(seed >> 28) - 7.5; // -7.5 .. 7.5
            double y = object->rootPY() + step;
            if (y < 0 || y > 1000)
                y = object->rootPY() - step;
            object->setRootPY(y);
        }
        moves += kCreatures;
    }
    state.counters["ns_per_move"] = kv::bench::nanosecondsPer(static_cast<double>(moves));
    kv::bench::atMost(state, "ns_per_move", kv::bench::Kind::Time, 300);
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_DepthWalk)->Unit(benchmark::kMicrosecond);

// Worst case: every creature jumps to a random place on the map each frame.
void BM_DepthJump(benchmark::State& state)
{
    Layer fixture;
    std::uint32_t seed = 777;
    std::int64_t moves = 0;
    for (auto _ : state) {
        for (const auto& object : fixture.objects) {
            seed = seed * 1664525u + 1013904223u;
            object->setRootPY(static_cast<double>(seed % 1000));
        }
        moves += kCreatures;
    }
    state.counters["ns_per_move"] = kv::bench::nanosecondsPer(static_cast<double>(moves));
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_DepthJump)->Unit(benchmark::kMicrosecond);

} // namespace
