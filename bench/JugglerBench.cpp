// One juggler frame with 10,000 tweens and 1,000 delayed calls, of which a tenth finish and are replaced
// through the pools every frame (and, separately, a tenth removed and re-added by hand).
// "s/animatable" is the frame's time per animatable; "allocs/frame" must stay 0 after warm-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "scene/animation/Juggler.h"

using namespace kv::scene;

namespace {

constexpr int kTweens = 10000;
constexpr int kDelayedCalls = 1000;
constexpr int kFramesPerLife = 10; // so a tenth of them end every frame
constexpr double kFrame = 1.0 / 64.0; // exact in binary: lives end on the frame they should

class Sprite : public EventDispatcher {
public:
    double x = 0.0;
    double alpha = 1.0;
};

void registerSprite()
{
    TweenProperties::registerProperty<Sprite>(
        "x", [](const Sprite& s) { return s.x; }, [](Sprite& s, double v) { s.x = v; });
    TweenProperties::registerProperty<Sprite>(
        "alpha", [](const Sprite& s) { return s.alpha; }, [](Sprite& s, double v) { s.alpha = v; });
}

void report(benchmark::State& state, std::uint64_t allocationsBefore)
{
    const double frames = static_cast<double>(state.iterations());
    kv::bench::atMost(state, "allocs/frame", kv::bench::Kind::Count, 0,
                      static_cast<double>(kv::bench::allocationCount() - allocationsBefore) / frames);
    state.counters["s/animatable"] = benchmark::Counter(
        kTweens + kDelayedCalls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Finished tweens and delayed calls go back to their pools and new ones come from them.
void JugglerFrameWithPooledTurnover(benchmark::State& state)
{
    registerSprite();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < kTweens; ++i)
        sprites.push_back(std::make_shared<Sprite>());
    Juggler juggler;
    int finishedTweens = 0;
    int finishedCalls = 0;
    int* tweenCounter = &finishedTweens;
    int* callCounter = &finishedCalls;
    std::size_t nextSprite = 0;

    auto startTween = [&](double life) {
        juggler.tween(sprites[nextSprite], life,
                      {{"x", 100.0}, {"alpha", 0.0}, {"onComplete", [tweenCounter] { ++*tweenCounter; }}});
        nextSprite = (nextSprite + 1) % sprites.size();
    };
    auto startCall = [&](double delay) { juggler.delayCall([callCounter] { ++*callCounter; }, delay); };
    for (int i = 0; i < kTweens; ++i)
        startTween(kFrame * (i % kFramesPerLife + 1));
    for (int i = 0; i < kDelayedCalls; ++i)
        startCall(kFrame * (i % kFramesPerLife + 1));

    auto frame = [&] {
        finishedTweens = 0;
        finishedCalls = 0;
        juggler.advanceTime(kFrame);
        for (int i = 0; i < finishedTweens; ++i)
            startTween(kFrame * kFramesPerLife);
        for (int i = 0; i < finishedCalls; ++i)
            startCall(kFrame * kFramesPerLife);
    };
    for (int i = 0; i < 3 * kFramesPerLife; ++i) // warm-up: pools, index nodes and list capacity settle
        frame();

    std::int64_t turnover = 0;
    const auto before = kv::bench::allocationCount();
    for (auto _ : state) {
        frame();
        turnover += finishedTweens + finishedCalls;
    }
    report(state, before);
    state.counters["replaced/frame"] =
        benchmark::Counter(static_cast<double>(turnover) / static_cast<double>(state.iterations()));
}
BENCHMARK(JugglerFrameWithPooledTurnover)->Unit(benchmark::kMicrosecond);

// Endless tweens and repeat calls; a tenth are taken out with remove and put back with add every frame.
void JugglerFrameWithRemoveAndAdd(benchmark::State& state)
{
    registerSprite();
    std::vector<std::shared_ptr<Sprite>> sprites;
    Juggler juggler;
    std::vector<std::shared_ptr<IAnimatable>> objects;
    for (int i = 0; i < kTweens; ++i) {
        sprites.push_back(std::make_shared<Sprite>());
        objects.push_back(juggler.tween(sprites.back(), 1.0, {{"x", 100.0}, {"repeatCount", 0}}));
    }
    for (int i = 0; i < kDelayedCalls; ++i)
        objects.push_back(juggler.repeatCall([] {}, 0.25, 0));

    std::size_t cursor = 0;
    const std::size_t perFrame = objects.size() / 10;
    auto frame = [&] {
        juggler.advanceTime(kFrame);
        for (std::size_t i = 0; i < perFrame; ++i) {
            // Spread the churn over the list, so compaction moves most objects.
            const std::size_t pick = (cursor * 7919) % objects.size();
            juggler.remove(objects[pick]);
            juggler.add(objects[pick]);
            ++cursor;
        }
    };
    for (int i = 0; i < 30; ++i)
        frame();

    const auto before = kv::bench::allocationCount();
    for (auto _ : state)
        frame();
    report(state, before);
}
BENCHMARK(JugglerFrameWithRemoveAndAdd)->Unit(benchmark::kMicrosecond);

} // namespace
