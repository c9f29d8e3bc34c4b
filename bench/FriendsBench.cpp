// The friends screen on the recording backend (our CPU work only), with the demo's layouts and language pack:
// - Page switch: with 100 friends and 100 nearby players known, one switch to the nearby page and back to the
//   friends page, the pooled rows re-targeted: microseconds and allocations per round trip.
// - Page switch at 10 and 500: the same round trip with 10 and with 500 of each, timed in one loop; the cost at
//   500 against the cost at 10 is checked flat (rows are made only for the players in view).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoContent.h"
#include "bench/support/Targets.h"
#include "game/RunContext.h"
#include "game/friend/FriendModel.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "social/friends/FriendNewInfoUI.h"
#include "social/friends/FriendNewUI.h"
#include "social/friends/FriendsEnvironment.h"
#include "ui/KvUIBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

struct QuietEnvironment : social::FriendsEnvironment {
    std::int64_t nowMs() const override { return 0; }
    void send(net::NetCommandPtr) override { }
    void startBattle(net::NetCommandPtr) override { }
    std::unique_ptr<social::FriendBoard> makeBoard() override { return nullptr; }
    void attachTopBar() override { }
};

// The friends screen over `count` friends and as many nearby players, both pages listed once.
struct FriendsScreen {
    explicit FriendsScreen(int count)
    {
        net::messages::PlayerFriendCheckNotify known;
        net::messages::PlayerGetNearByPlayerAnswer near;
        for (int i = 0; i < count; ++i) {
            auto record = std::make_shared<net::messages::FriendInfo>();
            record->playerId = "f" + std::to_string(i);
            record->friendName = "好友" + std::to_string(i);
            record->currHeadIndex = -1;
            record->canPraiseFri = record->canRobFriSp = i % 2 == 0;
            known.friends.push_back(record);
            auto other = std::make_shared<net::messages::NearByInfo>();
            other->playerId = "n" + std::to_string(i);
            other->friendName = "路人" + std::to_string(i);
            other->currHeadIndex = -1;
            near.roleList.push_back(other);
        }
        friends.onFriendCheck(known);
        friends.onGetNearByAnswer(near);
        info = ui::KvUIBase::create<social::FriendNewInfoUI>(friends, environment);
        window = ui::KvUIBase::create<social::FriendNewUI>(friends, environment, info);
        window->clickPageButton(1);
        window->onGetNearByAnswer(near);
        window->clickPageButton(1);
    }
    // To the nearby page and back.
    void roundTrip()
    {
        window->clickPageButton(0);
        window->clickPageButton(1);
    }

    game::FriendModel friends{[] { return std::string("me"); }};
    QuietEnvironment environment;
    std::shared_ptr<social::FriendNewInfoUI> info;
    std::shared_ptr<social::FriendNewUI> window;
};

void BM_PageSwitchWithHundredFriends(benchmark::State& state)
{
    bench::DemoScreenBackend backend({"friendNewUIMC", "friendNewBarMC", "friendNewInfoUIMC"});
    kv::game::RunContext runContext;
    FriendsScreen screen(100);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        screen.roundTrip();
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(screen.window->barArray().size());
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(screen.window->barArray().size());
}
BENCHMARK(BM_PageSwitchWithHundredFriends)->Unit(benchmark::kMicrosecond);

void BM_PageSwitchAtTenAndFiveHundred(benchmark::State& state)
{
    bench::DemoScreenBackend backend({"friendNewUIMC", "friendNewBarMC", "friendNewInfoUIMC"});
    kv::game::RunContext runContext;
    FriendsScreen ten(10);
    FriendsScreen fiveHundred(500);
    double tenNs = 0;
    double fiveHundredNs = 0;
    for (auto _ : state) {
        // In turns, so both sizes see the same neighbours' load.
        auto start = std::chrono::steady_clock::now();
        ten.roundTrip();
        auto end = std::chrono::steady_clock::now();
        tenNs += std::chrono::duration<double, std::nano>(end - start).count();
        start = std::chrono::steady_clock::now();
        fiveHundred.roundTrip();
        end = std::chrono::steady_clock::now();
        fiveHundredNs += std::chrono::duration<double, std::nano>(end - start).count();
    }
    const double runs = static_cast<double>(state.iterations());
    // A round trip is two switches.
    state.counters["us per switch at 10"] = tenNs / runs / 2 / 1000;
    state.counters["us per switch at 500"] = fiveHundredNs / runs / 2 / 1000;
    state.counters["rows at 500"] = static_cast<double>(fiveHundred.window->barArray().size());
    bench::atMost(state, "us per switch at 500", bench::Kind::Time, 1000);
    bench::atMost(state, "switch 500 / 10", bench::Kind::Ratio, 2, fiveHundredNs / std::max(1.0, tenNs));
}
BENCHMARK(BM_PageSwitchAtTenAndFiveHundred)->Unit(benchmark::kMicrosecond);

} // namespace
