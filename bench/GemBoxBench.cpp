// The draw-box window's frame while both panels count down to their free draws (the status refresh at most
// every 500 ms, the countdown text only when its second changes), and a frame when nothing changes, which
// must allocate nothing. Time and heap allocations per frame; the window is built from the demo world's
// layouts and language pack; pictures draw plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/DemoWindows.h"
#include "bench/support/MeasureEach.h"
#include "game/RunContext.h"
#include "game/item/GemManager.h"
#include "items/gembox/GemBoxUI.h"
#include "items/gembox/GemUI.h"
#include "items/gembox/GoldUI.h"
#include "net/messages/bag/gem.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace {

using namespace kv;

using bench::demoFile;

struct Env : items::GemBoxSurroundings {
    bool checkEmptyBagCount(std::int32_t) override { return true; }
    bool checkPlayerGold(std::int32_t) override { return true; }
    bool checkPlayerMoney(std::int32_t) override { return true; }
    void send(const net::NetCommandPtr&) override { }
};

void countingDown(benchmark::State& state, std::int64_t msPerFrame)
{
    engine::test::MapFixture fixture;
    bench::loadDemoTexts({"GemBoxUIMC", "GoldBoxUI", "GemBoxUI"});
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    std::int64_t clock = 0;
    // Reset below, before the clock goes.
    base::Environment::setAppClock([&clock] { return clock; });
    {
        Env env;
        kv::game::RunContext runContext;
        game::GemManager gems;
        rapidjson::Document table;
        base::JSONUtil::parse(table, demoFile("config/gemConfig.inf"));
        gems.initConfig(&table);
        auto window = ui::KvUIBase::create<items::GemBoxUI>(items::GemBoxContext{gems, env, nullptr});
        net::messages::BuyGemAnswer answer;
        answer.usedFreeTimes = 1;
        answer.nextFreeTime = 100000;
        answer.nextGemFreeTime = 100000;
        gems.onBuyGemAnswer(answer);
        window->goldPoint()->onBuyGemAnswer(answer);
        window->gemPoint()->onBuyGemAnswer(answer);
        // Past the first refresh: the frames measured are the steady ones.
        for (int i = 0; i < 120; ++i) {
            clock += 16;
            window->onEnterFrame();
        }
        kv::bench::measureEach(state, "frame", [&] {
            clock += msPerFrame;
            window->onEnterFrame();
        });
    }
    base::Environment::reset();
    bench::closeDemoWindows();
}

// Frames at 60 a second: most are throttled, one in about 31 rebuilds both countdowns.
void BM_BoxFrameCountingDown(benchmark::State& state) { countingDown(state, 16); }
BENCHMARK(BM_BoxFrameCountingDown)->Unit(benchmark::kMicrosecond);

// The clock stands still: nothing changes and nothing is allocated.
void BM_BoxFrameUnchanged(benchmark::State& state) { countingDown(state, 0); }
BENCHMARK(BM_BoxFrameUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
