// The kit's scrolling and typing on the recording backend without a device (our CPU work only):
// - a scroll container of 1,000 rows (100 x 40, ten in view) moved every frame, then drawn: CPU per frame and
//   draw calls, with the layout hiding rows outside the view (they cost nothing to draw) and without (every
//   row goes through the batcher and the clipping alone hides it);
// - lists of 10, 1,000 and 10,000 rows (five in view) scrolled a step and drawn each frame: a frame must cost the same
//   whatever the length, since only the rows in view are touched. The longest and the shortest list are
//   stepped in turn in one loop on the thread's CPU clock (target: 10,000 rows / 10 rows <= 1.5);
// - 10,000 characters typed into a text input, one committed text each: the editing model alone, and with a
//   layout pass (text, caret) after every character as a frame per keystroke would do.
#include <benchmark/benchmark.h>

#include "bench/support/CpuClock.h"
#include "bench/support/RecordedStage.h"
#include "bench/support/Targets.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/ScrollContainer.h"
#include "kit/TextInput.h"
#include "kit/VerticalLayout.h"
#include "platform/EventLoop.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/stage/NativeStage.h"
#include "scene/display/Quad.h"

namespace {

using namespace kv;

constexpr int kRows = 1000;
constexpr int kWidth = 1152;
constexpr int kHeight = 768;
constexpr int kCharacters = 10000;

struct Scene : bench::RecordedStage {
    Scene()
        : RecordedStage(kWidth, kHeight)
    {
    }
};

void ScrollEveryFrame(benchmark::State& state)
{
    Scene scene;
    auto container = std::make_shared<kit::ScrollContainer>();
    auto layout = std::make_shared<kit::VerticalLayout>();
    layout->setManageVisibility(state.range(0) != 0);
    container->setLayout(layout);
    container->setSize(100, 400);
    for (int i = 0; i < kRows; ++i)
        container->addContent(std::make_shared<scene::Quad>(100, 40, i % 2 ? 0x336699u : 0x6699CCu));
    scene.stage->addChild(container);
    scene.frame();
    const double range = container->maxVerticalScrollPosition();
    double position = 0;
    int drawCalls = 0;
    for (auto _ : state)
        drawCalls = scene.scrollStep(*container, position, range);
    int drawn = 0;
    for (int i = 0; i < container->numContents(); ++i)
        drawn += container->getContentAt(i)->visible() ? 1 : 0;
    state.counters["draw_calls"] = drawCalls;
    state.counters["rows_drawn"] = drawn;
    state.counters["layouts"] = container->layoutCount();
    state.SetLabel(state.range(0) ? "rows outside the view hidden" : "every row batched, clipping hides them");
}
BENCHMARK(ScrollEveryFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A list of `rows` rows (100 x 40, five in view) on a stage of its own, scrolled in steps over its first
// 200 points, so every length sees the same rows come and go.
struct ScrolledList {
    explicit ScrolledList(int rows)
    {
        auto layout = std::make_shared<kit::VerticalLayout>();
        layout->setManageVisibility(true);
        container->setLayout(layout);
        container->setSize(100, 200);
        for (int i = 0; i < rows; ++i)
            container->addContent(std::make_shared<scene::Quad>(100, 40, i % 2 ? 0x336699u : 0x6699CCu));
        scene.stage->addChild(container);
        scene.frame();
    }

    int step() { return scene.scrollStep(*container, position, 200); }

    int rowsDrawn() const
    {
        int drawn = 0;
        for (int i = 0; i < container->numContents(); ++i)
            drawn += container->getContentAt(i)->visible() ? 1 : 0;
        return drawn;
    }

    Scene scene;
    std::shared_ptr<kit::ScrollContainer> container = std::make_shared<kit::ScrollContainer>();
    double position = 0;
};

void ScrollFrameByLength(benchmark::State& state)
{
    ScrolledList list(static_cast<int>(state.range(0)));
    int drawCalls = 0;
    for (auto _ : state)
        drawCalls = list.step();
    state.counters["draw_calls"] = drawCalls;
    state.counters["rows_drawn"] = list.rowsDrawn();
    state.counters["layouts"] = list.container->layoutCount();
}
BENCHMARK(ScrollFrameByLength)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ScrollFrameLongVsShort(benchmark::State& state)
{
    ScrolledList shortList(10);
    ScrolledList longList(10000);
    using Clock = bench::CpuClock;
    Clock::duration shortTime{};
    Clock::duration longTime{};
    for (auto _ : state) {
        // The scenes are current in turn: each frame draws into its own recording context.
        shortList.scene.host.makeCurrent();
        auto start = Clock::now();
        benchmark::DoNotOptimize(shortList.step());
        shortTime += Clock::now() - start;
        longList.scene.host.makeCurrent();
        start = Clock::now();
        benchmark::DoNotOptimize(longList.step());
        longTime += Clock::now() - start;
    }
    const double ratio =
        static_cast<double>(longTime.count()) / static_cast<double>(std::max<Clock::rep>(1, shortTime.count()));
    bench::atMost(state, "long_vs_short", bench::Kind::Ratio, 1.5, ratio);
    state.counters["us_short"] =
        static_cast<double>(shortTime.count()) * 1e-3 / static_cast<double>(state.iterations());
    state.counters["us_long"] = static_cast<double>(longTime.count()) * 1e-3 / static_cast<double>(state.iterations());
    state.SetLabel("10,000 rows against 10, stepped in turn");
}
BENCHMARK(ScrollFrameLongVsShort)->Unit(benchmark::kMicrosecond);

platform::NativeSurface::Answer recording(const std::string&, const std::string&)
{
    platform::NativeSurface::Answer answer;
    answer.context = std::make_unique<platform::RecordingGpuContext>();
    return answer;
}

void TypeCharacters(benchmark::State& state)
{
    const bool layoutEach = state.range(0) != 0;
    Scene scene;
    platform::ManualLoop loop;
    platform::NativeStage native(loop, kWidth, kHeight, 0, recording);
    const std::vector<std::string> keys{"a", "b", "\u4f60", " ", "z", "\u597d"};
    for (auto _ : state) {
        state.PauseTiming();
        auto input = std::make_shared<kit::TextInput>();
        input->setNativeStage(&native);
        input->setSize(300, 40);
        scene.stage->addChild(input);
        input->setFocus(true);
        input->validate();
        state.ResumeTiming();
        for (int i = 0; i < kCharacters; ++i) {
            native.textInput(keys[static_cast<std::size_t>(i) % keys.size()]);
            if (layoutEach)
                input->validate();
        }
        state.PauseTiming();
        scene.stage->removeChild(input.get(), true);
        input.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_character"] = benchmark::Counter(
        kCharacters * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(layoutEach ? "a layout pass per character" : "the editing model alone");
}
BENCHMARK(TypeCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
