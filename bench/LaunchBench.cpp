// The lottery's recurring costs: one frame of three reels of 20 icons each spinning at top speed (time and heap
// allocations per frame), and the events window's 500-ms timer while it is closed, checking 10 activities of 30
// rows each for a claimable row (none is, so every row's conditions are tested; time per check). Windows are
// built from the demo world's layouts; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoWindows.h"
#include "engine/core/JugglerManager.h"
#include "events/lottery/LotteryAwardWheel.h"
#include "events/openserver/OpenServerManager.h"
#include "events/openserver/OpenServerUI.h"
#include "game/RunContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/openServer.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

using bench::demoFile;

// Each iteration is one frame: it moves a hand-driven clock and steps three wheels by the same
// span, so the motion does not depend on how fast the benchmark runs.
void BM_LotteryFrame(benchmark::State& state)
{
    engine::test::MapFixture fixture;
    // Declared before the wheels because their clock lambdas hold a reference to it; it must
    // outlive them.
    std::int64_t clock = 0;
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i)
        items.push_back("item" + std::to_string(i));
    std::vector<std::shared_ptr<events::LotteryAwardWheel>> wheels;
    for (int i = 0; i < 3; ++i) {
        auto wheel = std::make_shared<events::LotteryAwardWheel>([&clock] { return clock; });
        // Every wheel gets the same 20 names, while the start calls pick a different one for each:
        // item0, item5 and item10.
        wheel->setAwardItems(items);
        // A hold far longer than the run: the reels stay at top speed.
        wheel->startScroll(1000 + 300 * i, 1 << 30, items[static_cast<std::size_t>(5 * i)]);
        wheels.push_back(wheel);
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The count is read on both sides of the wheel updates, so allocations made while building
        // the wheels stay out of the per-frame figure.
        const std::uint64_t before = kv::bench::allocationCount();
        // 16 here and 0.016 below are the same step in milliseconds and seconds; change them
        // together, or the wheels' clock and their frame time drift apart.
        clock += 16;
        for (const auto& wheel : wheels)
            wheel->advanceTime(0.016);
        allocations += kv::bench::allocationCount() - before;
        ++frames;
    }
    // The inverted rate gives measured seconds / (frames * 1e-6), which is microseconds per frame:
    // 1,000 frames in 0.002 s give 2.
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Multiplying the first wheel's count relies on all wheels having been given the same items.
    state.counters["icons"] = static_cast<double>(wheels[0]->iconCount() * wheels.size());
}
BENCHMARK(BM_LotteryFrame)->Unit(benchmark::kMicrosecond);

// Holds the dot as a plain flag, so the window reads back whatever was last set and no real
// interface is needed.
class Host : public events::OpenServerHost {
public:
    void setActivityDot(bool visible) override { dot = visible; }
    bool activityDotVisible() const override { return dot; }
    bool dot = false;
};

// Registers a condition, enters a player, feeds the window its activities through a notification,
// then times the check by calling it directly; the manual loop is never advanced here.
void BM_EventsDotCheck(benchmark::State& state)
{
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    engine::test::MapFixture fixture;
    bench::openDemoWindows({"OpenServerUIMC", "OpenServerItemMC", "OpenServerListBarMC", "FirstChargeUIMC"});
    // Succeeds only for a JSON true. IsBool comes first because GetBool may be called only on a
    // boolean. The rows below pass false, so this condition fails for each of them.
    game::ConditionManager::regConditionFunction("open", [](const std::string&, const base::JsonValue& v) {
        return game::ConditionResult(v.IsBool() && v.GetBool(), "");
    });
    net::messages::EnterWorldAnswer answer;
    answer.playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
    answer.playerInfo->level = 10;
    game::LocalPlayerManager::onPlayerEnterWorld(answer);
    // Ten activities of thirty rows whose conditions do not hold yet, running for decades.
    std::string list;
    // Activity codes run from 100 to 109, so they are distinct. The comma goes before every entry
    // but the first, which keeps the array valid JSON.
    for (int a = 0; a < 10; ++a) {
        std::string rows;
        for (int r = 0; r < 30; ++r)
            rows += std::string(r ? "," : "") +
                    R"({"title":"row","condition":{"open":false,"playerLevelGE":1},"finishedCondition":{"open":false},)"
                    R"("onFinished":{"receiveItems":{"potionRed":1}}})";
        list += std::string(a ? "," : "") + R"({"activityCode":")" + std::to_string(100 + a) +
                R"(","iconRes":"ui/openServer/openServer.atf#icon_level","ActivityTitle":"T",)"
                R"("dateLimit":"2000-01-01 00:00:00~2099-01-01 00:00:00","actList":[)" +
                rows + "]}";
    }
    // The configuration is an empty object, and the activities arrive by the notification instead.
    // It is declared before the model that receives its address, so it is destroyed after it.
    rapidjson::Document config;
    config.SetObject();
    events::OpenServerManager model;
    model.initConfig(&config);
    Host host;
    {
        // The loop is created before the window that is given it, and so outlives it.
        platform::ManualLoop loop;
        auto window = ui::KvUIBase::create<events::OpenServerUI>(model, host, loop);
        net::messages::ActivityContentCheckNotify notify;
        notify.content = R"({"activityList":[)" + list + "]}";
        window->onActCheckVersionNotify(notify);
        window->initItem();
        // With fewer tabs the time per check would cover less work than the reported 300 rows.
        if (window->tabs().size() != 10) {
            state.SkipWithError("the activities are not listed");
            return;
        }
        std::int64_t checks = 0;
        for (auto _ : state) {
            window->onCheckNoviceGuide();
            ++checks;
        }
        state.counters["us_per_check"] = benchmark::Counter(static_cast<double>(checks) * 1e-6,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        // Ten activities times thirty rows, written out by hand: it must follow the bounds of the
        // two building loops.
        state.counters["rows"] = 300;
        window.reset();
    }
    // The player and the conditions were set through static calls, so they outlast this function's
    // locals unless cleared. This happens after the window is gone.
    game::LocalPlayerManager::clearLocalPlayerInfo();
    game::ConditionManager::clearAll();
    bench::closeDemoWindows();
}
BENCHMARK(BM_EventsDotCheck)->Unit(benchmark::kMicrosecond);

} // namespace
