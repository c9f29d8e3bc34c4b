// The hero notification of a hundred heroes: the hero model's update alone (every type summoned, each at a new
// version, so every record replaces the type's earlier one), and the same notification reaching the roster
// while it is shown (the model's update, one row redraw per hero, one regrouping and refill of the list).
// Rows are built from the demo layouts; pictures draw plain (no atlas is loaded).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "heroes/MercenaryNewUI.h"
#include "net/messages/hero/mercenary.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;
using game::MercenaryManager;

constexpr int kHeroes = 100;

using bench::demoFile;

// A hundred hero types with two versions each, rows 0 to 2.
rapidjson::Document heroTable()
{
    std::string rows = "[";
    for (int t = 1; t <= kHeroes; ++t) {
        for (int rank = 1; rank <= 2; ++rank) {
            rows += R"({"id":"h)" + std::to_string(t) + "_" + std::to_string(rank) + R"(","type":)" +
                    std::to_string(t) + R"(,"rank":)" + std::to_string(rank) + R"(,"row":)" + std::to_string(t % 3) +
                    R"(,"name":"英雄)" + std::to_string(t) +
                    R"(","starSetting":{"starGrowthList":[50,80,120],"starGoldCostList":[100,200,300],"maxStar":5}},)";
        }
    }
    rows.back() = ']';
    rapidjson::Document table;
    base::JSONUtil::parse(table, rows);
    return table;
}

net::messages::MercenaryCheckNotify notifyOf(int version, int level)
{
    net::messages::MercenaryCheckNotify notify;
    for (int t = 1; t <= kHeroes; ++t) {
        auto info = std::make_shared<net::messages::MercenaryInfo>();
        info->mercenaryId = "h" + std::to_string(t) + "_" + std::to_string(version);
        info->starNum = t % 4 == 0 ? 0 : 1 + t % 3;
        info->growth = t % 60;
        info->level = static_cast<std::uint32_t>(level + t % 7);
        info->score = 1000 + t;
        notify.mercenaryList.push_back(std::move(info));
    }
    return notify;
}

void BM_HeroModelUpdate100(benchmark::State& state)
{
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    const auto table = heroTable();
    MercenaryManager::initConfig(&table);
    const auto first = notifyOf(1, 1);
    const auto second = notifyOf(2, 1);
    std::uint64_t allocations = 0;
    std::int64_t updates = 0;
    for (auto _ : state) {
        const std::uint64_t before = kv::bench::allocationCount();
        MercenaryManager::applyCheck(updates % 2 == 0 ? second : first);
        allocations += kv::bench::allocationCount() - before;
        ++updates;
    }
    if (MercenaryManager::getMercenaryHasCalledNum() != kHeroes - kHeroes / 4)
        state.SkipWithError("the summoned heroes are miscounted");
    state.counters["us_per_update"] = benchmark::Counter(static_cast<double>(updates) * 1e-6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
    kv::bench::atMost(state, "us_per_update", kv::bench::Kind::Time, 200);
    MercenaryManager::clearConfig();
}
BENCHMARK(BM_HeroModelUpdate100)->Unit(benchmark::kMicrosecond);

void BM_RosterShownUpdate100(benchmark::State& state)
{
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    engine::test::MapFixture fixture;
    bench::loadDemoTexts({"MercenaryNewUIMC", "MercenaryNewBarUIMC", "MercenaryNewGapBarUIMC"});
    // The common atlases give the tab bar and the buttons their skins; the rows draw from their own atlas.
    for (const std::string res : {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/mercenaryUI/mercenaryUI.atf"}) {
        const std::string bytes = demoFile(res);
        kv::test::UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
        kv::test::UiResources::add(res + ".xml", demoFile(res + ".xml"));
    }
    ui::CommonSkins skins;
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    if (!engine::JugglerManager::uiJuggler())
        engine::JugglerManager::initJuggler();
    const auto table = heroTable();
    MercenaryManager::initConfig(&table);
    {
        auto roster = ui::KvUIBase::create<heroes::MercenaryNewUI>(nullptr);
        ui::KvUIManager::regUI(heroes::MercenaryNewUI::REG_UI_NAME, roster);
        roster->onShowUI();
        int level = 1;
        const auto update = [&roster, &level] {
            // Every notification raises the levels, so each one regroups the list.
            ++level;
            const auto notify = notifyOf(1 + level % 2, level);
            MercenaryManager::applyCheck(notify);
            roster->resetMerList(notify);
        };
        update();
        std::uint64_t allocations = 0;
        std::int64_t updates = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++level;
            const auto notify = notifyOf(1 + level % 2, level);
            state.ResumeTiming();
            const std::uint64_t before = kv::bench::allocationCount();
            MercenaryManager::applyCheck(notify);
            roster->resetMerList(notify);
            allocations += kv::bench::allocationCount() - before;
            ++updates;
        }
        if (roster->ownedRows().size() + roster->notOwnedRows().size() != static_cast<std::size_t>(kHeroes))
            state.SkipWithError("the roster lost rows");
        state.counters["us_per_update"] = benchmark::Counter(static_cast<double>(updates) * 1e-6,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocations_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
        kv::bench::atMost(state, "us_per_update", kv::bench::Kind::Time, 20000);
        (void)update;
    }
    bench::closeDemoWindows();
    engine::JugglerManager::clearAll();
    MercenaryManager::clearConfig();
}
BENCHMARK(BM_RosterShownUpdate100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
