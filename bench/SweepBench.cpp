// The sweep results' count-ups: ten pass rows counting their gold and experience on the UI juggler's 10 ms
// ticks (one advance of the juggler per tick, every row's two timers firing). Rows are made again, outside
// the timing, before their gold has reached its end. Rows are built from the demo layout; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "items/sweep/ClearItembar.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

using bench::demoFile;

constexpr int kRows = 10;
// Gold reaches its end in twenty ticks; the rows are made again before that.
constexpr int kTicksPerRound = 15;

std::vector<std::shared_ptr<items::ClearItembar>> makeRows(scene::Juggler* juggler)
{
    std::vector<std::shared_ptr<items::ClearItembar>> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(items::ClearItembar::create(i + 1, {}, 100000, 100000, 1, juggler));
    return rows;
}

void BM_SweepCountUpTickOverTenRows(benchmark::State& state)
{
    engine::test::MapFixture fixture;
    bench::openDemoWindows({items::ClearItembar::LAYOUT.data()});
    ui::CommonSkins skins;
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    {
        auto rows = makeRows(juggler);
        std::uint64_t allocations = 0;
        std::int64_t ticks = 0;
        for (auto _ : state) {
            const std::uint64_t before = kv::bench::allocationCount();
            juggler->advanceTime(items::ClearItembar::DELAY);
            allocations += kv::bench::allocationCount() - before;
            if (++ticks % kTicksPerRound == 0) {
                state.PauseTiming();
                if (!rows.front()->counting())
                    state.SkipWithError("the rows stopped counting");
                for (const auto& row : rows)
                    row->destroy();
                rows = makeRows(juggler);
                state.ResumeTiming();
            }
        }
        for (const auto& row : rows)
            row->destroy();
        state.counters["us_per_tick"] = benchmark::Counter(static_cast<double>(ticks) * 1e-6,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocations_per_tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
    }
    bench::closeDemoWindows();
    engine::JugglerManager::clearAll();
}
BENCHMARK(BM_SweepCountUpTickOverTenRows)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
