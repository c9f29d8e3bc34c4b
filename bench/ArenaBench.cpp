// The arena screen on the recording backend (our CPU work only), with the demo's layouts and language pack:
// - Opponent list: one list notification of 20 opponents and a top three, the rows rebuilt and the pedestals
//   filled: microseconds and allocations per notification.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoContent.h"
#include "game/RunContext.h"
#include "game/arena/ArenaManager.h"
#include "net/messages/map/arena.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "ui/KvUIBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "world/arena/ArenaEnvironment.h"
#include "world/arena/ArenaUI.h"

namespace {

using namespace kv;

// Measures what one opponent list costs the arena window once the window already exists. The
// benchmark builds a host on a recording GPU context, loads the texts, creates ArenaUI over a
// model and an environment that ignores its requests, and fills one notification. It sends that
// same notification repeatedly, reading the allocation counter on both sides of the call. The host
// must be current and the texts loaded before the window is created.
void loadTexts() { kv::bench::loadDemoTexts({"ArenaUIMC", "ArenaPlayerBarMC", "RemotePlayerBoothUIMC"}); }

// Satisfies the environment ArenaUI needs with empty overrides, so nothing the window sends or
// opens through it adds work to the measurement.
struct QuietEnvironment : world::ArenaEnvironment {
    void send(net::NetCommandPtr) override { }
    void startBattle(net::NetCommandPtr) override { }
    void attachTopBar() override { }
    void openPointsShop() override { }
    void showArenaMarker(bool) override { }
};

// Makes a new record per call, with values derived from the rank: rank 3 gives id p3 and score
// 3000.
std::shared_ptr<net::messages::RemotePlayerInfo> opponent(std::int32_t rank)
{
    auto info = std::make_shared<net::messages::RemotePlayerInfo>();
    info->playerId = "p" + std::to_string(rank);
    info->name = "对手" + std::to_string(rank);
    info->arenaRank = rank;
    info->level = 20;
    info->isRobot = true;
    info->currHeadIndex = -1;
    info->totalScore = 1000 * rank;
    return info;
}

void BM_ArenaListOfTwentyAndThreePedestals(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    loadTexts();
    kv::game::RunContext runContext;
    game::ArenaManager model;
    QuietEnvironment environment;
    auto window = ui::KvUIBase::create<world::ArenaUI>(model, environment);
    net::messages::PlayerArenaListNotify list;
    for (std::int32_t rank = 1; rank <= 20; ++rank)
        list.challengeList.push_back(opponent(rank));
    // These are separate objects that repeat ids p1 to p3 from the challenge list.
    for (std::int32_t rank = 1; rank <= 3; ++rank)
        list.topList.push_back(opponent(rank));
    // One call before the loop keeps first-fill costs out of the figures; measured calls replace
    // rows that already exist.
    window->onArenaList(list);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        window->onArenaList(list);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(window->rows().size());
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(window->rows().size());
}
BENCHMARK(BM_ArenaListOfTwentyAndThreePedestals)->Unit(benchmark::kMicrosecond);

} // namespace
