// One frame of touch processing with 10 touches over a 2,000-object tree (20 sprites of 99 quads each, a
// touch listener on every sprite). "Moved": the ten fingers move (no hit test, one event, ten chains).
// "BeganEnded": each finger lands and lifts in the frame (two batches, ten hit tests over the tree).
// "Hover": the mouse hovers across quads (hit test, hover-out along the old chain).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchProcessor.h"

using namespace kv::scene;

namespace {

constexpr int kSprites = 20;
constexpr int kQuadsPerSprite = 99;
constexpr int kTouches = 10;

struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 640);
    std::unique_ptr<TouchProcessor> processor;
    int heard = 0;

    Scene()
    {
        for (int s = 0; s < kSprites; ++s) {
            auto sprite = std::make_shared<Sprite>();
            sprite->setX((s % 5) * 192);
            sprite->setY((s / 5) * 160);
            for (int q = 0; q < kQuadsPerSprite; ++q) {
                auto quad = std::make_shared<Quad>(17, 14);
                quad->setX((q % 11) * 17);
                quad->setY((q / 11) * 17);
                sprite->addChild(quad);
            }
            sprite->addEventListener(TouchEvent::TOUCH, [this] { ++heard; });
            stage->addChild(sprite);
        }
        processor = std::make_unique<TouchProcessor>(stage.get());
    }
};

double fingerX(int i, int frame) { return 20 + i * 90 + (frame % 7); }
double fingerY(int i, int frame) { return 20 + i * 55 + (frame % 5); }

enum class Count { Touches, FramesOnly };

// Runs `frame` once an iteration with the frame's number (from 1), then reports the allocations per frame and,
// when counting touches, the kTouches each frame processes.
template <class Frame>
void eachFrame(benchmark::State& state, Count count, Frame frame)
{
    std::int64_t frames = 0;
    const std::uint64_t before = kv::bench::allocationCount();
    for (auto _ : state)
        frame(static_cast<int>(++frames));
    state.counters["allocs/frame"] =
        static_cast<double>(kv::bench::allocationCount() - before) / static_cast<double>(frames);
    if (count == Count::Touches)
        state.SetItemsProcessed(frames * kTouches);
}

void Moved(benchmark::State& state)
{
    Scene scene;
    for (int i = 0; i < kTouches; ++i)
        scene.processor->enqueue(i + 1, "began", fingerX(i, 0), fingerY(i, 0));
    scene.processor->advanceTime(0.016);
    eachFrame(state, Count::Touches, [&scene](int frame) {
        for (int i = 0; i < kTouches; ++i)
            scene.processor->enqueue(i + 1, "moved", fingerX(i, frame), fingerY(i, frame));
        scene.processor->advanceTime(0.016);
    });
}

void BeganEnded(benchmark::State& state)
{
    Scene scene;
    eachFrame(state, Count::Touches, [&scene](int frame) {
        for (int i = 0; i < kTouches; ++i) {
            scene.processor->enqueue(i + 1, "began", fingerX(i, frame), fingerY(i, frame));
            scene.processor->enqueue(i + 1, "ended", fingerX(i, frame), fingerY(i, frame));
        }
        scene.processor->advanceTime(0.5); // no multitaps: taps expire between frames
    });
}

void Hover(benchmark::State& state)
{
    Scene scene;
    eachFrame(state, Count::FramesOnly, [&scene](int frame) {
        scene.processor->enqueue(0, "hover", (frame * 13) % 960, (frame * 7) % 640);
        scene.processor->advanceTime(0.016);
    });
}

} // namespace

BENCHMARK(Moved);
BENCHMARK(BeganEnded);
BENCHMARK(Hover);
BENCHMARK_MAIN();
