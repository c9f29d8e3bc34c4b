// The campaign screen's walkers: one paced pass over ten walkers on a four-stage level map (each walks when its
// wait ends, the finished ones are replaced by robots), and the rebuild of all ten after a new friend list
// (time and heap allocations per pass and per rebuild).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/Environment.h"
#include "bench/support/AllocationCounter.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/remotePlayer.h"
#include "scene/animation/Juggler.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/KvUIBase.h"
#include "world/ActMapUI.h"

namespace {

using namespace kv;

constexpr const char* kTable = R"({"friendsSetting":{"openShow":true,"showNum":10,"roleMoveTime":1,
  "roleMoveMin":1000,"roleMoveMax":1000,"moveTimes":[{"distance":1,"moveTime":0,"maxTime":0}]},
  "robotRandomleader":["h1"],
  "worldMap":[{"areaCode":"A","areaName":"A","levelMapList":[
  {"levelMapCode":"L0","groundType":1,"mapWidth":1152,"mapHeight":768,"actMapList":[
    {"actMapCode":"p0","actType":1,"mapPieceX":100,"mapPieceY":500},
    {"actMapCode":"p1","actType":1,"mapPieceX":300,"mapPieceY":500},
    {"actMapCode":"p2","actType":1,"mapPieceX":500,"mapPieceY":500},
    {"actMapCode":"p3","actType":1,"mapPieceX":700,"mapPieceY":500}]}]}]})";

struct Around : world::ActMapSurroundings {
    std::string leaderMerId() override { return "h1"; }
};

struct Screen {
    Screen()
    {
        table.Parse(kTable);
        model.initConfig(&table);
        heroes.Parse(R"([{"id":"h1","type":1,"name":"One","modelId":"x"}])");
        game::MercenaryManager::initConfig(&heroes);
        settings.Parse(R"({"defaultLeaderMerId":"h1"})");
        game::NumberSetting::init(&settings);
        base::Environment::setAppClock([this] { return clock; });
        net::messages::ActMapInfoCheckNotify at;
        at.playerAtActMapCode = "p1";
        model.onActMapInfo(at);
        for (int i = 0; i < 10; ++i) {
            auto info = std::make_shared<net::messages::RemotePlayerInfo>();
            info->playerId = "f" + std::to_string(i);
            info->name = info->playerId;
            info->openActMapIndex = static_cast<std::uint32_t>(i % 2);
            friends.friends.push_back(info);
        }
        model.onActMapFriends(friends);
        screen = ui::KvUIBase::create<world::ActMapUI>(model, around, nullptr,
                                                       world::StagePassClocks{&juggler, &juggler, nullptr});
        screen->onShowUI();
        screen->onFriendsNotify();
        screen->refreshMapFriends();
    }
    ~Screen()
    {
        screen.reset();
        game::MercenaryManager::clearConfig();
        game::NumberSetting::clearAll();
        base::Environment::reset();
    }

    engine::test::MapFixture fixture;
    rapidjson::Document table, heroes, settings;
    game::CampaignModel model{{}, 7};
    Around around;
    scene::Juggler juggler;
    net::messages::ActMapFriendsNotify friends;
    std::shared_ptr<world::ActMapUI> screen;
    std::int64_t clock = 0;
};

void BM_CampaignWalkersPass(benchmark::State& state)
{
    Screen s;
    if (s.screen->friendRoles().size() != 10) {
        state.SkipWithError("the ten walkers were not built");
        return;
    }
    std::int64_t passes = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        s.clock += 1000;
        const std::uint64_t before = kv::bench::allocationCount();
        s.screen->advanceTime(0);
        allocations += kv::bench::allocationCount() - before;
        ++passes;
        state.PauseTiming();
        s.juggler.advanceTime(1.0);
        state.ResumeTiming();
    }
    state.counters["allocations_per_pass"] = static_cast<double>(allocations) / static_cast<double>(passes);
}
BENCHMARK(BM_CampaignWalkersPass)->Unit(benchmark::kMicrosecond);

void BM_CampaignFriendsRebuild(benchmark::State& state)
{
    Screen s;
    std::int64_t rebuilds = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = kv::bench::allocationCount();
        s.model.onActMapFriends(s.friends);
        s.screen->onFriendsNotify();
        s.screen->refreshMapFriends();
        allocations += kv::bench::allocationCount() - before;
        ++rebuilds;
    }
    state.counters["allocations_per_rebuild"] = static_cast<double>(allocations) / static_cast<double>(rebuilds);
}
BENCHMARK(BM_CampaignFriendsRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
