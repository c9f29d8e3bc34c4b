// The hero challenge and the ranking window on the recording backend (our CPU work only), with the demo's layouts
// and language pack:
// - Floor bars: the tower screen of 100 floors built: microseconds and allocations per screen.
// - Progress report: one report of 100 finished floors with their stars on that screen.
// - Ranking rows: one answer of 100 rows drawn into the list.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoContent.h"
#include "game/RunContext.h"
#include "game/player/NumberSetting.h"
#include "net/messages/mail/rank.h"
#include "net/messages/map/heroChallenge.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "social/rank/RankUI.h"
#include "ui/KvUIBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "world/hero_challenge/HeroChallengeEnvironment.h"
#include "world/hero_challenge/HeroChallengeManager.h"
#include "world/hero_challenge/HeroChallengeUI.h"

namespace {

using namespace kv;

// Sets both the floors in the config and those in the report, so the report names no floor beyond
// the configured ones.
constexpr int kFloors = 100;

void loadTexts() { kv::bench::loadDemoTexts({"HeroChallengeUIMC", "HeroFloorBarUIMC", "rankUIMC", "rankBarMC"}); }

// One object serves both windows. Commands are dropped and a battle start is reported as accepted,
// so the benchmarks need no server.
struct QuietEnvironment : world::HeroChallengeEnvironment, social::RankEnvironment {
    void send(net::NetCommandPtr) override { }
    bool startBattle(net::NetCommandPtr) override { return true; }
    void attachTopBar(std::string_view) override { }
};

// Gives the model kFloors empty floor objects. The text is joined as "[{},{},{}" and closed by the
// "]}" below. The document is local, so it is valid for initConfig only during the call.
void configure(world::HeroChallengeManager& model)
{
    std::string floors = "[";
    for (int i = 0; i < kFloors; ++i)
        floors += i ? ",{}" : "{}";
    rapidjson::Document cfg;
    const std::string text = R"({"clearHpPercent": [30, 60], "floors": )" + floors + "]}";
    cfg.Parse(text.c_str());
    model.initConfig(&cfg);
}

// The recording backend made current, with the windows' texts loaded.
struct Backend {
    // The context and the host are members, built before this body runs. The context is declared
    // first because the host is given its address, and so it is also destroyed last.
    Backend()
    {
        host.makeCurrent();
        loadTexts();
    }
    platform::RecordingGpuContext context{nullptr, 1152, 768};
    scene::RenderHost host{&context};
};

// The tower's model of kFloors floors, on the backend.
struct Tower : Backend {
    // The backend base is built first, then the environment, then the model that points at it, and
    // only then does this body load the floors.
    Tower() { configure(model); }
    QuietEnvironment environment;
    world::HeroChallengeManager model{&environment};
};

void BM_TowerOfHundredFloorsBuilt(benchmark::State& state)
{
    Tower tower;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The window dies at the end of each pass, after the counter was read: its destruction is
        // part of the time but not of the allocations.
        const std::uint64_t before = bench::allocationCount();
        auto window = ui::KvUIBase::create<world::HeroChallengeUI>(tower.model, tower.environment);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(window->floorDataList().size());
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TowerOfHundredFloorsBuilt)->Unit(benchmark::kMicrosecond);

void BM_ReportOfHundredFinishedFloors(benchmark::State& state)
{
    Tower tower;
    // The window is built once, outside the loop, so the figures cover the report alone.
    auto window = ui::KvUIBase::create<world::HeroChallengeUI>(tower.model, tower.environment);
    net::messages::HeroChallengeNotify report;
    report.currentChallenge = kFloors;
    // Floors count from 1 to 100. Each is listed as finished and gets 2 stars under its number as
    // text, such as "37". The remainder by 256 changes nothing in this range.
    for (std::uint32_t f = 1; f <= kFloors; ++f) {
        report.heroFinishedFloors.push_back(f);
        report.heroStars.set(std::to_string(f), 2);
        report.heroSpecialStars.push_back(f % 256);
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        // The model takes the report before the window does, so the window never handles a report
        // the model has not seen. The same report comes on each pass, so after the first the
        // floors are already finished.
        tower.model.onHeroChallengeNotify(report);
        window->onHeroChallengeNotify(report);
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReportOfHundredFinishedFloors)->Unit(benchmark::kMicrosecond);

void BM_HundredRankingRows(benchmark::State& state)
{
    // The run whose tables the benchmark fills.
    kv::game::RunContext tablesRun;
    Backend backend;
    rapidjson::Document numbers;
    // The size limit equals the number of rows in the answer, and it is set before the window is
    // created.
    numbers.Parse(R"({"rankingSetting": {"maxRankingSize": 100}})");
    game::NumberSetting::init(&numbers);
    QuietEnvironment environment;
    auto window = ui::KvUIBase::create<social::RankUI>(environment);
    net::messages::RankingListViewAnswer answer;
    answer.rankingListType = 0;
    for (int i = 0; i < 100; ++i) {
        auto row = std::make_shared<net::messages::RankingInfo>();
        row->objectId = "p" + std::to_string(i);
        row->name = "玩家" + std::to_string(i);
        // Level and value fall together from 100 in the first row to 1 in the last, so the rows
        // arrive already in descending order.
        row->level = 100 - i;
        row->headIndex = -1;
        row->intValue = 100 - i;
        answer.rankingList.push_back(std::move(row));
    }
    // Selects the list of type 0, the type the answer carries. A command sent through the
    // environment goes nowhere, so the loop hands the answer over itself.
    window->sendSelectTyoe(0);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        // The same window takes the answer on each pass, so after the first the rows are drawn
        // into a list that was already filled.
        window->rankingListAnswer(answer);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(window->currentRankBarArr().size());
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Reports how many rows the list really holds, so a run that drew fewer than 100 shows in the
    // output.
    state.counters["rows"] = static_cast<double>(window->currentRankBarArr().size());
    // The settings were given the address of the local document, so they are cleared before it
    // goes out of scope.
    game::NumberSetting::clearAll();
}
BENCHMARK(BM_HundredRankingRows)->Unit(benchmark::kMicrosecond);

} // namespace
