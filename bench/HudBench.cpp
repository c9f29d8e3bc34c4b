// The main scene's recurring costs: one frame of the HUD panels with the news ticker scrolling (time and heap
// allocations per frame, over all frames and over those that only scroll), one frame of the town with its fourteen
// buildings while a released drag glides (time and draw calls per frame), and one 500-ms cycle of the novice guide over
// forty guides (time per poll). Panels and town are built from the demo world's layouts; pictures draw plain (no atlas
// is loaded), which keeps the draw calls of the buildings honest (one plain quad each instead of an atlas frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "bench/support/Targets.h"
#include "game/RunContext.h"
#include "game/player/ConditionManager.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/head/HeadUI.h"
#include "hud/prompt/FuncationPromptUI.h"
#include "hud/ticker/RunningTextUI.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"

namespace {

using namespace kv;
using List = hud::MainMapFuncationTypeList;

constexpr platform::TimeMs kFrameMs = 16;

using bench::demoFile;

// The town "x00" of the demo world: fourteen buildings on a 2000-px map, wider than the screen.
std::string townConfig()
{
    std::string entries;
    int x = 100;
    for (const std::string_view code : List::ALL) {
        entries += R"({"effCode":")" + std::string(code) + R"(","x":)" + std::to_string(x) + R"(,"y":560},)";
        x += 130;
    }
    entries.pop_back();
    return R"({"mapName":"town","mapWidth":2000,"mapHeight":768,"bgLayer3":{"scroll":false,"layerWidth":2000,)"
           R"("layerHeight":768,"layerContent":[)" +
           entries + "]}}";
}

struct Scene {
    engine::test::MapFixture fixture;
    Scene()
    {
        for (const char* layout : {"HeadUIMC", "FuncationPromptMC", "RunningTextUIMC"})
            ui::LayoutLibrary::add(layout, demoFile(std::string("ui/layout/") + layout + ".json"));
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    }
    ~Scene()
    {
        game::ConditionManager::clearAll();
        ui::KvUIManager::clearAll();
        ui::LayoutLibrary::clearAll();
    }
    void frame()
    {
        fixture.stage.loop.advance(kFrameMs);
        fixture.stage.stage.enterFrame();
    }
    platform::RecordingGpuContext* gpu() { return fixture.stage.context(); }
};

void BM_HudFrameWithTicker(benchmark::State& state)
{
    Scene scene;
    ui::KvUIManager::regUI(hud::HeadUI::REG_UI_NAME, ui::KvUIBase::create<hud::HeadUI>());
    ui::KvUIManager::regUI(hud::FuncationPromptUI::REG_UI_NAME, ui::KvUIBase::create<hud::FuncationPromptUI>());
    auto ticker = ui::KvUIBase::create<hud::RunningTextUI>();
    ui::KvUIManager::regUI(hud::RunningTextUI::REG_UI_NAME, ticker);
    ui::KvUIManager::showUI(hud::FuncationPromptUI::REG_UI_NAME);
    ui::KvUIManager::showUI(hud::HeadUI::REG_UI_NAME);
    const auto refill = [&ticker] {
        while (ticker->addMessage("欢迎来到本地世界！<font color='#ffb515'>每天 12:00~14:00</font> 可以领取体力",
                                  false)) { }
        ticker->setShowUI(true);
    };
    refill();
    // Long enough for lines to come and go a few times: containers the passes reuse have grown to their size.
    for (int i = 0; i < 2000; ++i) {
        if (ticker->queued() < 2)
            refill();
        scene.frame();
    }
    const double startX = ticker->pointText() ? ticker->pointText()->x() : 0;
    scene.frame();
    if (!ticker->pointText() || ticker->pointText()->x() == startX) {
        state.SkipWithError("the ticker does not scroll");
        return;
    }
    std::int64_t frames = 0;
    std::int64_t draws = 0;
    std::uint64_t allocations = 0;
    // Frames that only scroll the line on show, apart from those that take the next line or let one go (their
    // fields and textures are made and dropped then).
    std::int64_t steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;
    for (auto _ : state) {
        // The queue never runs dry: the ticker scrolls in every measured frame.
        if (ticker->queued() < 2) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
        const std::size_t queued = ticker->queued();
        const ui::KvTextField* shown = ticker->textArr().empty() ? nullptr : ticker->textArr().front().get();
        scene.gpu()->resetCounters();
        const std::uint64_t before = kv::bench::allocationCount();
        scene.frame();
        const std::uint64_t made = kv::bench::allocationCount() - before;
        allocations += made;
        if (shown && ticker->queued() == queued && !ticker->textArr().empty() &&
            ticker->textArr().front().get() == shown) {
            steadyAllocations += made;
            ++steadyFrames;
        }
        draws += scene.gpu()->counters().drawCalls;
        ++frames;
    }
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    kv::bench::atMost(state, "allocations_per_steady_frame", kv::bench::Kind::Count, 0,
                      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames)
                                       : 1);
    state.counters["draw_calls_per_frame"] = static_cast<double>(draws) / static_cast<double>(frames);
    kv::bench::atMost(state, "us_per_frame", kv::bench::Kind::Time, 1000);
}
BENCHMARK(BM_HudFrameWithTicker)->Unit(benchmark::kMicrosecond);

void BM_TownFrameGliding(benchmark::State& state)
{
    Scene scene;
    scene.fixture.addMapConfig("x00", townConfig());
    auto town = hud::MainMap::create("x00", std::make_pair(1024.0, 768.0));
    engine::KvEng::instance().sceneGraph()->stage()->addChildAt(town, 0);
    for (int i = 0; i < 10; ++i)
        scene.frame();
    std::int64_t frames = 0;
    std::int64_t draws = 0;
    double direction = -30;
    for (auto _ : state) {
        // A release after a 30-px drag starts every glide; it runs until its speed falls below 1.
        if (town->slideXSpeed() == 0) {
            direction = town->tempPivotX() > 500 ? 30 : -30;
            town->pressMap();
            town->dragMap(direction, 0);
            town->releaseMap();
        }
        scene.gpu()->resetCounters();
        scene.frame();
        draws += scene.gpu()->counters().drawCalls;
        ++frames;
    }
    town->removeFromParent();
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Each building is its picture, its plate and its name.
    kv::bench::atMost(state, "draw_calls_per_frame", kv::bench::Kind::Count, 3 * 14,
                      static_cast<double>(draws) / static_cast<double>(frames));
    kv::bench::atMost(state, "us_per_frame", kv::bench::Kind::Time, 1000);
}
BENCHMARK(BM_TownFrameGliding)->Unit(benchmark::kMicrosecond);

// Forty guides: fourteen on the town's buildings, twenty-six on two open windows; every other one's condition
// holds, so a poll re-places twenty shown guides and checks twenty that stay away.
void BM_GuidePollFortyGuides(benchmark::State& state)
{
    // The run whose named conditions the guides ask.
    kv::game::RunContext tablesRun;
    Scene scene;
    scene.fixture.addMapConfig("x00", townConfig());
    auto town = hud::MainMap::create("x00", std::make_pair(1024.0, 768.0));
    engine::KvEng::instance().sceneGraph()->stage()->addChildAt(town, 0);
    struct TownGuide : hud::NoviceGuideEnvironment {
        hud::MainMap* town = nullptr;
        hud::MainMap* mainMap() override { return town; }
    } surroundings;
    surroundings.town = town.get();
    hud::NoviceGuide guide(surroundings);
    game::ConditionManager::regConditionFunction("flag", [](const std::string&, const base::JsonValue& value) {
        return game::ConditionResult(value.IsInt() && value.GetInt() % 2 == 0);
    });
    class Window : public ui::KvUIBase {
    public:
        Window() { addChild(std::make_shared<scene::Quad>(200, 200)); }
    };
    for (const char* name : {"guideA", "guideB"}) {
        ui::KvUIManager::regUI(name, std::make_shared<Window>());
        ui::KvUIManager::showUI(name);
    }
    std::string table = "[";
    for (int i = 0; i < 40; ++i) {
        const bool onTown = i < 14;
        const std::string at = onTown ? "mainMap" : (i % 2 ? "guideA" : "guideB");
        const std::string target = onTown ? std::string(List::ALL[static_cast<std::size_t>(i)]) : "nothing";
        table += R"({"guideId":"g)" + std::to_string(i) + R"(","atUI":")" + at + R"(","condition":{"flag":)" +
                 std::to_string(i) + R"(},"guideTarget":")" + target + R"(","guideText":"点这里"},)";
    }
    table.back() = ']';
    rapidjson::Document doc;
    doc.Parse(table.c_str());
    guide.initConfig(&doc);
    guide.checkAllUINoviceGuide();
    std::int64_t polls = 0;
    for (auto _ : state) {
        guide.checkAllUINoviceGuide();
        ++polls;
    }
    town->removeFromParent();
    state.counters["us_per_poll"] = benchmark::Counter(static_cast<double>(polls) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    kv::bench::atMost(state, "us_per_poll", kv::bench::Kind::Time, 500);
}
BENCHMARK(BM_GuidePollFortyGuides)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
