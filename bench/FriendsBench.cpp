// The friends screen on the recording backend (our CPU work only), with the demo's layouts and language pack:
// - Page switch: with 100 friends and 100 nearby players known, one switch to the nearby page and back to the
//   friends page, the pooled rows re-targeted: microseconds and allocations per round trip.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoContent.h"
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

void loadTexts() { kv::bench::loadDemoTexts({"friendNewUIMC", "friendNewBarMC", "friendNewInfoUIMC"}); }

struct QuietEnvironment : social::FriendsEnvironment {
    std::int64_t nowMs() const override { return 0; }
    void send(net::NetCommandPtr) override { }
    void startBattle(net::NetCommandPtr) override { }
    std::unique_ptr<social::FriendBoard> makeBoard() override { return nullptr; }
    void attachTopBar() override { }
};

void BM_PageSwitchWithHundredFriends(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    loadTexts();
    kv::game::RunContext runContext;
    game::FriendModel friends([] { return std::string("me"); });
    net::messages::PlayerFriendCheckNotify known;
    net::messages::PlayerGetNearByPlayerAnswer near;
    for (int i = 0; i < 100; ++i) {
        auto info = std::make_shared<net::messages::FriendInfo>();
        info->playerId = "f" + std::to_string(i);
        info->friendName = "好友" + std::to_string(i);
        info->currHeadIndex = -1;
        info->canPraiseFri = info->canRobFriSp = i % 2 == 0;
        known.friends.push_back(info);
        auto other = std::make_shared<net::messages::NearByInfo>();
        other->playerId = "n" + std::to_string(i);
        other->friendName = "路人" + std::to_string(i);
        other->currHeadIndex = -1;
        near.roleList.push_back(other);
    }
    friends.onFriendCheck(known);
    friends.onGetNearByAnswer(near);
    QuietEnvironment environment;
    auto info = ui::KvUIBase::create<social::FriendNewInfoUI>(friends, environment);
    auto window = ui::KvUIBase::create<social::FriendNewUI>(friends, environment, info);
    window->clickPageButton(1);
    window->onGetNearByAnswer(near);
    window->clickPageButton(1);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        window->clickPageButton(0);
        window->clickPageButton(1);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(window->barArray().size());
    }
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(window->barArray().size());
}
BENCHMARK(BM_PageSwitchWithHundredFriends)->Unit(benchmark::kMicrosecond);

} // namespace
