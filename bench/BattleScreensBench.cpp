// The hit-gold overlay's cost of one swipe over a floor of 200 coins: every moving finger is tested against
// every coin through the overlay's one stage listener (time and heap allocations per touch event). The swipe
// passes above the coins, so each event tests all 200 and collects none.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/Environment.h"
#include "battle/screens/BattleHitGoldUI.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "engine/core/JugglerManager.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"

namespace {

using namespace kv;

constexpr int kCoins = 200;

void BM_SwipeOverTwoHundredCoins(benchmark::State& state)
{
    engine::JugglerManager::initJuggler();
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    auto stage = std::make_shared<scene::Stage>(1152, 768);
    auto gold = ui::KvUIBase::create<battle::BattleHitGoldUI>();
    stage->addChild(gold);
    gold->onShowUI();
    for (int i = 0; i < kCoins; ++i) {
        auto coin = gold->addCoinThrowFrom({576, 300});
        coin->setX(200 + (i * 700) / kCoins);
        coin->setY(battle::BattleHitGoldUI::COIN_FLOOR_HEIGHT + (i % 50));
    }
    auto touch = std::make_shared<scene::Touch>(0);
    touch->setPhase(scene::TouchPhase::MOVED);
    touch->setTarget(stage.get());
    touch->setGlobalY(300);
    scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
    std::int64_t events = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        touch->setGlobalX(static_cast<double>(200 + events % 700));
        const std::uint64_t before = kv::bench::allocationCount();
        stage->dispatchEvent(event);
        allocations += kv::bench::allocationCount() - before;
        ++events;
    }
    if (gold->coins().size() != kCoins)
        state.SkipWithError("the swipe collected coins it should have passed");
    state.counters["us_per_touch"] = benchmark::Counter(static_cast<double>(events) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_touch"] = static_cast<double>(allocations) / static_cast<double>(events);
    kv::bench::atMost(state, "us_per_touch", kv::bench::Kind::Time, 100);
    gold->onCloseUI();
    ui::KvUIManager::clearAll();
    engine::JugglerManager::clearAll();
}
BENCHMARK(BM_SwipeOverTwoHundredCoins)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
