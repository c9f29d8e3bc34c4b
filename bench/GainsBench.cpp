// The new-hero reveal's frame while its light field drifts (the UI juggler's advance over the spots' tweens,
// between reveals and during one), and one gain notification of thirty items routed by the gained-items
// pop-up and the single-item tip (the walk over the items and the queueing; the row's first card pops in).
// Windows are built from the demo layouts; pictures draw plain (no atlas is loaded).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "heroes/MercenaryAddUI.h"
#include "items/ItemAddNewUI.h"
#include "items/ItemAddTipUI.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

using bench::demoFile;

// Measures two gain windows: the frame cost of the hero reveal and the cost of routing one
// notification of thirty items. Both benchmarks open the demo windows, fill a shared table from a
// small inline JSON text, warm or drive the windows in an inner block and report time and
// allocations. The order of teardown matters: the block ends first and drops the local window
// references, then this function closes the windows and clears the jugglers, and the caller clears
// its table last, while the document behind it still exists.
void unload()
{
    bench::closeDemoWindows();
    engine::JugglerManager::clearAll();
}

void BM_RevealFrameWithLightField(benchmark::State& state)
{
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    engine::test::MapFixture fixture;
    bench::openDemoWindows({"MercenaryAddUIMC", "MercenaryImageMC", "MercenaryModelMC"});
    ui::CommonSkins skins;
    rapidjson::Document heroes;
    base::JSONUtil::parse(heroes, R"([{"id": "h1", "type": 1, "rank": 3, "name": "One"}])");
    game::MercenaryManager::initConfig(&heroes);
    {
        // The fixed seed repeats the same sequence of numbers in each run. The lambda holds the
        // generator through a shared pointer, so copies of the lambda draw from one sequence and
        // keep it alive.
        auto random = std::make_shared<std::mt19937>(5);
        auto reveal = ui::KvUIBase::create<heroes::MercenaryAddUI>(
            [random] { return std::uniform_real_distribution<double>(0, 1)(*random); });
        ui::KvUIManager::regUI(heroes::MercenaryAddUI::REG_UI_NAME, reveal);
        ui::KvUIManager::showUI(heroes::MercenaryAddUI::REG_UI_NAME, true);
        // The field is built when the window first reaches a stage; the bench has none, so it is asked for.
        reveal->dispatchEventWith(scene::Event::ADDED_TO_STAGE);
        // Started once, not per iteration: the measured frames simply run on from here, so 600 of
        // them cover 10 s of juggler time.
        reveal->starShowMercenary(std::string("h1"));
        scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
        // Runs 120 frames of 1/60 s, 2 s in all, outside the measurement, so the costs of starting
        // up are not counted.
        for (int i = 0; i < 120; ++i)
            juggler->advanceTime(1.0 / 60);
        std::uint64_t allocations = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            // Read around the advance alone, so the loop's own bookkeeping stays out of the count.
            const std::uint64_t before = kv::bench::allocationCount();
            juggler->advanceTime(1.0 / 60);
            allocations += kv::bench::allocationCount() - before;
            ++frames;
        }
        // An empty field would make the frames look cheap, so a run with fewer than 8 children is
        // reported as an error instead of a good time.
        if (reveal->bgEffect()->numChildren() < 8)
            state.SkipWithError("the light field was not built");
        state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        // Passes a name and a limit but no value, so the name must stay the same as that of the
        // counter set above.
        kv::bench::atMost(state, "us_per_frame", kv::bench::Kind::Time, 200);
    }
    unload();
    game::MercenaryManager::clearConfig();
}
BENCHMARK(BM_RevealFrameWithLightField)->Unit(benchmark::kMicrosecond);

void BM_Route776Of30Items(benchmark::State& state)
{
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    engine::test::MapFixture fixture;
    bench::openDemoWindows({"ItemAddNewUIMC", "AddItemInfoUIMC", "ItemAddedTipUIMC"});
    ui::CommonSkins skins;
    rapidjson::Document items;
    base::JSONUtil::parse(items, R"([{"code": "p1", "type": 1, "name": "Potion"},
                                     {"code": "p2", "type": 2, "name": "Ore"}])");
    game::GameItemManager::addItemConfig(&items);
    net::messages::PlayerItemAddedNotify notify;
    notify.fromType = 21;
    // Odd indexes take p1 and even ones p2, giving 15 entries of each code, alternating, with a
    // count of 1.
    for (int i = 0; i < 30; ++i) {
        auto item = std::make_shared<net::messages::GameItemInfo>();
        item->itemCode = i % 2 ? "p1" : "p2";
        item->itemCount = 1;
        notify.itemsAdded.push_back(std::move(item));
    }
    {
        auto pop = ui::KvUIBase::create<items::ItemAddNewUI>(nullptr, nullptr);
        ui::KvUIManager::regUI(items::ItemAddNewUI::REG_UI_NAME, pop);
        auto tip = ui::KvUIBase::create<items::ItemAddTipUI>(nullptr);
        ui::KvUIManager::regUI(items::ItemAddTipUI::REG_UI_NAME, tip);
        std::uint64_t allocations = 0;
        std::int64_t routed = 0;
        for (auto _ : state) {
            // Taken anew in each iteration, because the clean-up below may allocate too and must
            // not be counted. Both windows' handlers fall into the same sample, so the figure is
            // their sum.
            const std::uint64_t before = kv::bench::allocationCount();
            pop->onItemAddedNotify(notify);
            tip->onItemAddedNotify(notify);
            allocations += kv::bench::allocationCount() - before;
            ++routed;
            state.PauseTiming();
            // One of the thirty entries is already out of the queue, shown as the first card, so
            // 29 must be waiting. Any other number means the iteration did not do the intended
            // work.
            if (pop->queued() != 29)
                state.SkipWithError("the gain was not queued whole");
            ui::KvUIManager::closeUI(items::ItemAddNewUI::REG_UI_NAME);
            // Each pass shows the next waiting items and closes the window again until the queue
            // is empty. Without this the next notification would add to the leftovers and the
            // check for 29 would fail.
            while (pop->queued() > 0)
                pop->showNextItemsInfo(), ui::KvUIManager::closeUI(items::ItemAddNewUI::REG_UI_NAME);
            state.ResumeTiming();
        }
        // 1000 notifications in 0.2 s give 0.001 / 0.2 = 0.005, inverted 200 µs each; the paused
        // clean-up is not part of that time.
        state.counters["us_per_notification"] = benchmark::Counter(
            static_cast<double>(routed) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocations_per_notification"] = static_cast<double>(allocations) / static_cast<double>(routed);
        kv::bench::atMost(state, "us_per_notification", kv::bench::Kind::Time, 2000);
    }
    unload();
    game::GameItemManager::clearAll();
}
BENCHMARK(BM_Route776Of30Items)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main, which runs the benchmarks registered in this program, so no other source linked
// into it may define main as well.
BENCHMARK_MAIN();
