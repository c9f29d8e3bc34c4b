// The friend news list on the recording backend, with the demo's layout: one frame's expiry check while ten
// battle invitations wait, the application clock a second further each frame so every frame scans them all
// (none has run out, so nothing is sent): microseconds and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/Environment.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/Targets.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "social/friends/FriendManager.h"
#include "social/news/NewsEnvironment.h"
#include "social/news/NewsListUI.h"
#include "ui/KvUIBase.h"
#include "ui/layout/LayoutLibrary.h"

namespace {

using namespace kv;
struct Quiet : social::NewsEnvironment {
    std::uint64_t sent = 0;
    void send(net::NetCommandPtr) override { ++sent; }
};

void BM_NewsExpiryCheckTenInvitations(benchmark::State& state)
{
    platform::RecordingGpuContext context(nullptr, 1152, 768);
    scene::RenderHost host(&context);
    host.makeCurrent();
    ui::LayoutLibrary::add("NewsListUIMC", bench::demoFile("ui/layout/NewsListUIMC.json"));
    std::int64_t now = 0;
    base::Environment::setAppClock([&now] { return now; });
    social::FriendManager friends;
    Quiet env;
    auto window = ui::KvUIBase::create<social::NewsListUI>(friends, env);
    for (int i = 0; i < 10; ++i)
        window->timeInvitation("friend" + std::to_string(i), INT64_C(1) << 40);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        now += social::NewsListUI::CHECK_MS;
        const std::uint64_t before = bench::allocationCount();
        window->checkExpiry();
        allocations += bench::allocationCount() - before;
    }
    benchmark::DoNotOptimize(env.sent);
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    bench::atMost(state, "allocations", bench::Kind::Count, 0);
    bench::atMost(state, "cpu_time", bench::Kind::Time, 20);
    window.reset();
    base::Environment::setAppClock({});
}
BENCHMARK(BM_NewsExpiryCheckTenInvitations)->Unit(benchmark::kMicrosecond);

} // namespace
