// The world map screen over the demo layout: the frames of a page animation (the background strips, the five
// area pictures moving, the title fading) and the rebuild of the shown area that every elite state push makes
// (pictures disposed and made again, the elite rows made again), with the textures made and freed per rebuild.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/Environment.h"
#include "engine/texture/KvTextureManager.h"
#include "game/RunContext.h"
#include "game/map/ActMapManager.h"
#include "net/messages/map/actMap.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "world/EliteSurroundings.h"
#include "world/VoskWorldMapUI.h"

namespace {

using namespace kv;

// Simulated time per frame, about 62 frames a second; a frame steps by exactly this however long
// it really took.
constexpr std::int64_t kFrameMs = 16;

// The source tree: KV_SOURCE_DIR, or the working folder.
std::filesystem::path sourceDir()
{
    // With the variable unset, the benchmark has to be started from the root of the source tree,
    // as the layout paths used below are relative to it.
    const char* dir = std::getenv("KV_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// Stands in for everything around the screen: requests are dropped, counts are zero and object
// lookups give null, so the time measured is the screen's own work.
struct Quiet : world::EliteSurroundings {
    void sweepMode(bool, bool) override { }
    void openVipIntroduction() override { }
    void openStamina() override { }
    void attachTopBar(std::string_view) override { }
    std::shared_ptr<scene::DisplayObject> makeMonster(const std::string&) override { return nullptr; }
    std::int32_t bagItemCount(std::string_view) override { return 0; }
    void handToFormation(std::shared_ptr<net::NetCommand>) override { }
    void send(std::shared_ptr<net::NetCommand>) override { }
    engine::KvTextureManager* mapTextures() override { return nullptr; }
};

// Builds six areas of six maps, numbered through as a * 6 + m: a = 1 with m = 2 gives L8 and E8
// inside wm02. The comma goes before an entry unless it is the first, which keeps the text valid
// JSON.
std::string table()
{
    std::string areas;
    for (int a = 0; a < 6; ++a) {
        std::string maps;
        for (int m = 0; m < 6; ++m)
            maps += std::string(m ? "," : "") + R"({"levelMapCode":"L)" + std::to_string(a * 6 + m) +
                    R"(","eliteAct":{"eliteActCode":"E)" + std::to_string(a * 6 + m) + R"("},"actMapList":[]})";
        areas += std::string(a ? "," : "") + R"({"areaCode":"wm0)" + std::to_string(a + 1) + R"(","areaName":"A",)" +
                 R"("levelMapList":[)" + maps + "]}";
    }
    return R"({"worldMap":[)" + areas + "]}";
}

// Holds the screen and what it leans on. Members are built top down and destroyed bottom up, so
// the fixture comes first and the map, which is handed the model, quiet and the juggler, comes
// last.
struct Screen {
    Screen()
    {
        // The clock reads this object's own now, so a Screen must stay at its address while the
        // clock is installed.
        base::Environment::setAppClock([this] { return now; });
        std::ifstream in(sourceDir() / "demo/world/content/ui/layout/VoskWorldMapUIMC.json");
        ui::LayoutLibrary::add("VoskWorldMapUIMC", std::string(std::istreambuf_iterator<char>(in), {}));
        std::ifstream bar(sourceDir() / "demo/world/content/ui/layout/EliteBarUIMC.json");
        ui::LayoutLibrary::add("EliteBarUIMC", std::string(std::istreambuf_iterator<char>(bar), {}));
        config.Parse(table().c_str());
        model.initConfig(&config);
        // Elite progress reaches the last area: E30 is 5 * 6 + 0, the first map of the area with
        // index 5, in line with openEliteAreaIndex.
        net::messages::EliteActInfoCheckNotify state;
        state.openEliteAreaIndex = 5;
        state.openEliteActCode = "E30";
        state.atEliteActCode = "E0";
        model.onEliteActInfo(state);
        map = ui::KvUIBase::create<world::VoskWorldMapUI>(model, nullptr, quiet, &juggler);
    }
    ~Screen()
    {
        // The map goes while the clock still works; the clock is then taken back because its
        // lambda points into this object.
        map.reset();
        base::Environment::setAppClock({});
    }
    void frame()
    {
        // Time moves first, so whatever reads the clock during this frame gets the new value; the
        // juggler takes seconds, here 0.016.
        now += kFrameMs;
        juggler.advanceTime(kFrameMs / 1000.0);
        map->onUpData();
    }
    engine::test::MapFixture fixture;
    scene::Juggler juggler;
    std::int64_t now = 100000;
    rapidjson::Document config;
    kv::game::RunContext runContext;
    game::CampaignModel model{{}, 7};
    Quiet quiet;
    std::shared_ptr<world::VoskWorldMapUI> map;
};

void BM_WorldMapPageFrames(benchmark::State& state)
{
    Screen s;
    s.map->setArea("wm03");
    std::int64_t frames = 0;
    bool forward = true;
    for (auto _ : state) {
        // No page turn is running. Untimed, 70 frames (1120 ms of simulated time) pass and the
        // next turn is started, so the timed frames are those of a turn and not of a resting
        // screen.
        if (s.map->state() == 0 && !s.map->isMoveed()) {
            state.PauseTiming();
            for (int i = 0; i < 70; ++i)
                s.frame();
            // Alternating the direction swings between neighbouring areas, so a long run doesn't
            // walk off the end of the six.
            forward ? s.map->dealLeft(nullptr) : s.map->dealRight(nullptr);
            forward = !forward;
            state.ResumeTiming();
        }
        s.frame();
        ++frames;
    }
    // Rate and invert together give seconds / (frames * 1e-6), which is microseconds per frame:
    // 1000 frames in 0.05 s give 50.
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldMapPageFrames)->Unit(benchmark::kMicrosecond);

void BM_WorldMapRebuildOnStatePush(benchmark::State& state)
{
    Screen s;
    // One rebuild before the loop keeps first-time work out of the measurement.
    s.map->onEliteActNotify();
    std::int64_t rebuilds = 0;
    for (auto _ : state) {
        s.map->onEliteActNotify();
        ++rebuilds;
    }
    state.counters["us_per_rebuild"] = benchmark::Counter(static_cast<double>(rebuilds) * 1e-6,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bars"] = static_cast<double>(s.map->bars().size());
}
BENCHMARK(BM_WorldMapRebuildOnStatePush)->Unit(benchmark::kMicrosecond);

} // namespace
