// One steady frame of the campaign screen's stage path: a revealed level map of 15 stages, every piece with its
// looping effect (a frame of the atlas standing in for each) and the role on its piece (time, draw calls and
// heap allocations per frame beyond what an empty frame of the headless stage allocates).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "game/RunContext.h"
#include "game/map/ActMapManager.h"
#include "net/messages/map/actMap.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "tests/engine/MapTestSupport.h"
#include "world/ActMapStagePath.h"

namespace {

using namespace kv;

constexpr platform::TimeMs kFrameMs = 16;

// Writes the config as text, one level map with stages b0 to b14 in a zigzag. Stage 3, for
// example, gets type 3, x = 80 + 3 * 70 = 290 and, being odd, y = 420. The last stage lies at x =
// 1060, inside the map's width of 1152.
std::string table()
{
    std::string acts;
    for (int i = 0; i < 15; ++i)
        acts += std::string(i ? "," : "") + R"({"actMapCode":"b)" + std::to_string(i) + R"(","actType":)" +
                std::to_string(i % 6) + R"(,"mapPieceX":)" + std::to_string(80 + i * 70) + R"(,"mapPieceY":)" +
                std::to_string(i % 2 ? 420 : 560) + "}";
    return R"({"worldMap":[{"areaCode":"A","areaName":"A","levelMapList":[{"levelMapCode":"L","groundType":1,)"
           R"("mapWidth":1152,"mapHeight":768,"actMapList":[)" +
           acts + "]}]}]}";
}

void BM_CampaignPathFrame(benchmark::State& state)
{
    // The frames, the loop and the draw counters used below all belong to this fixture's stage.
    engine::test::MapFixture fixture;
    rapidjson::Document config;
    config.Parse(table().c_str());
    kv::game::RunContext runContext;
    game::CampaignModel model({}, 7);
    model.initConfig(&config);
    net::messages::ActMapInfoCheckNotify at;
    // b14 is the last of the fifteen stages. With the player there the path has a piece for each
    // stage, which the check on pieces() below insists on.
    at.playerAtActMapCode = "b14";
    model.onActMapInfo(at);

    std::vector<std::uint8_t> pixels(128 * 128 * 4, 200);
    auto atlas = scene::ConcreteTexture::fromPixels(128, 128, pixels);
    // The three regions do not overlap and lie in one 128 by 128 atlas, so tiles, dots and effects
    // differ in their frame but share the base texture.
    const scene::Rectangle tile{0, 0, 60, 32}, dot{64, 0, 10, 10}, glow{0, 64, 40, 40};
    auto tileFrame = scene::Texture::fromTexture(atlas, &tile);
    auto dotFrame = scene::Texture::fromTexture(atlas, &dot);
    auto glowFrame = scene::Texture::fromTexture(atlas, &glow);
    scene::Juggler juggler;
    world::PieceArt art;
    // Names ending in "_path" get the small dot and other names the tile. The lambdas capture the
    // frames by reference, so the frames have to outlive the calls the map makes to them.
    art.frame = [&](std::string_view name) -> std::shared_ptr<scene::Texture> {
        return name.ends_with("_path") ? dotFrame : tileFrame;
    };
    // The effect is attached to its container before it is returned. The parameter "at" hides the
    // notice of the same name above.
    art.effect = [&](std::string_view, std::int32_t, scene::DisplayObjectContainer* at) {
        auto effect = std::make_shared<scene::Image>(glowFrame);
        at->addChild(effect);
        return std::static_pointer_cast<scene::DisplayObject>(effect);
    };
    art.empty = [&] { return dotFrame; };
    // This is the juggler the timed loop advances, so whatever the path puts on it moves on with
    // each measured frame.
    art.juggler = &juggler;
    auto map = std::make_shared<world::ActMapPieceMap>(model, art, 1152, 768, world::ActMapPieceMap::Screen{});
    map->showPieceMap("L", "b14");
    auto role = std::make_shared<scene::Image>(glowFrame);
    // The role takes the position of the last piece, the one of b14 where the player stands.
    role->setX(map->pieces().back()->x());
    role->setY(map->pieces().back()->y());
    map->roleLayer()->addChild(role);
    engine::KvRootScene* root = engine::KvEng::instance().rootScene();
    if (!root) {
        state.SkipWithError("no root scene to draw on");
        return;
    }
    // What an empty frame of the headless stage allocates itself, left out of the path's count.
    std::uint64_t emptyFrames = 0;
    {
        // This has to run before the map joins the root scene, or the path's own allocations would
        // be taken for the stage's and subtracted from the result.
        const std::uint64_t before = kv::bench::allocationCount();
        for (int i = 0; i < 100; ++i)
            fixture.stage.stage.enterFrame();
        emptyFrames = kv::bench::allocationCount() - before;
    }
    root->addChild(map);
    if (map->pieces().size() != 15) {
        state.SkipWithError("the level map is not revealed whole");
        return;
    }
    // Ten frames pass uncounted, so that one-time work of the first drawings stays out of the
    // steady figure.
    for (int i = 0; i < 10; ++i) {
        fixture.stage.loop.advance(kFrameMs);
        fixture.stage.stage.enterFrame();
    }
    std::int64_t frames = 0, draws = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The counters restart on each pass, so the value read after the frame is that frame's
        // draw calls alone and can be summed.
        fixture.stage.context()->resetCounters();
        const std::uint64_t before = kv::bench::allocationCount();
        // The juggler takes seconds, so 16 ms is passed as 0.016.
        juggler.advanceTime(kFrameMs / 1000.0);
        fixture.stage.stage.enterFrame();
        allocations += kv::bench::allocationCount() - before;
        draws += fixture.stage.context()->counters().drawCalls;
        ++frames;
    }
    // The inverted rate is elapsed seconds divided by millions of frames, which is microseconds
    // per frame: 1,000 frames in 0.05 s give 0.05 / 0.001 = 50.
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The empty stage's average over its 100 frames is taken off: 5 allocations per frame with 300
    // counted over the empty frames leave 5 - 3 = 2 for the path.
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames) - static_cast<double>(emptyFrames) / 100.0;
    state.counters["draw_calls_per_frame"] = static_cast<double>(draws) / static_cast<double>(frames);
    // The target is zero: a steady frame of the path may add no allocation to those of the empty
    // stage.
    kv::bench::atMost(state, "allocations_per_frame", kv::bench::Kind::Count, 0);
}
BENCHMARK(BM_CampaignPathFrame)->Unit(benchmark::kMicrosecond);

} // namespace
