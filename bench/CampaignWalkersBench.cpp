// The campaign screen's walkers: one paced pass over ten walkers on a four-stage level map (each walks when its
// wait ends, the finished ones are replaced by robots), and the rebuild of all ten after a new friend list
// (time and heap allocations per pass and per rebuild).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/DemoTexts.h"
#include "engine/basic/KvEng.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "world/ActMapUI.h"

namespace {

using namespace kv;

// roleMoveMin and roleMoveMax are equal, and both match the 1000 by which the pass benchmark moves
// the clock. showNum matches the ten friends Screen makes, and "h1" is the one hero Screen
// configures.
constexpr const char* kTable = R"({"friendsSetting":{"openShow":true,"showNum":10,"roleMoveTime":1,
  "roleMoveMin":1000,"roleMoveMax":1000,"moveTimes":[{"distance":1,"moveTime":0,"maxTime":0}]},
  "robotRandomleader":["h1"],
  "worldMap":[{"areaCode":"A","areaName":"A","levelMapList":[
  {"levelMapCode":"L0","groundType":1,"mapWidth":1152,"mapHeight":768,"actMapList":[
    {"actMapCode":"p0","actType":1,"mapPieceX":100,"mapPieceY":500},
    {"actMapCode":"p1","actType":1,"mapPieceX":300,"mapPieceY":500},
    {"actMapCode":"p2","actType":1,"mapPieceX":500,"mapPieceY":500},
    {"actMapCode":"p3","actType":1,"mapPieceX":700,"mapPieceY":500}]}]}]})";

using bench::demoFile;

// Names the same hero as the table and the number settings, so each source of a leader points at a
// configured one.
struct Around : world::ActMapSurroundings {
    std::string leaderMerId() override { return "h1"; }
};

// Builds the shown campaign screen with its ten walkers, and takes it down again. Much of the
// set-up goes into static managers, and Google Benchmark may call a benchmark function several
// times while it settles the iteration count, so the destructor has to clear what the constructor
// registered before the next Screen is made.
struct Screen {
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    Screen()
    {
        // The constructor's body runs after the members declared further down are built, so the
        // documents and the model are ready here. The documents are members because the managers
        // are given their addresses.
        table.Parse(kTable);
        model.initConfig(&table);
        heroes.Parse(R"([{"id":"h1","type":1,"name":"One","modelId":"x"}])");
        game::MercenaryManager::initConfig(&heroes);
        settings.Parse(R"({"defaultLeaderMerId":"h1"})");
        game::NumberSetting::init(&settings);
        // The clock function captures this Screen, so it must not stay installed after the Screen
        // is gone; the destructor's Environment::reset() goes with it.
        base::Environment::setAppClock([this] { return clock; });
        net::messages::ActMapInfoCheckNotify at;
        at.playerAtActMapCode = "p1";
        model.onActMapInfo(at);
        for (int i = 0; i < 10; ++i) {
            auto info = std::make_shared<net::messages::RemotePlayerInfo>();
            info->playerId = "f" + std::to_string(i);
            info->name = info->playerId;
            // The open index alternates between 0 and 1, so f0, f2 and so on get 0 and the other
            // five friends get 1.
            info->openActMapIndex = static_cast<std::uint32_t>(i % 2);
            friends.friends.push_back(info);
        }
        model.onActMapFriends(friends);
        // The walkers wait for the player's role, which the shown screen builds over its layout.
        layer = std::make_shared<scene::Sprite>();
        engine::KvEng::instance().sceneGraph()->stage()->addChild(layer);
        // The UI root, layouts, atlases, language pack and player are put in place before the
        // screen is created and shown.
        ui::KvUIManager::initUI(layer);
        ui::LayoutLibrary::add("ActMapUIMC", demoFile("ui/layout/ActMapUIMC.json"));
        for (const std::string res : {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/actMap/actMap.atf"}) {
            const std::string bytes = demoFile(res);
            // Each atlas is registered twice, its bytes under its own name and its description
            // under that name with ".xml" added.
            kv::test::UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
            kv::test::UiResources::add(res + ".xml", demoFile(res + ".xml"));
        }
        auto pack = std::make_shared<rapidjson::Document>();
        base::JSONUtil::parse(*pack, demoFile("config/idc.json"));
        ui::DiversityManager::init(pack);
        net::messages::EnterWorldAnswer answer;
        answer.playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        answer.playerInfo->level = 3;
        game::LocalPlayerManager::onPlayerEnterWorld(answer);
        screen = ui::KvUIBase::create<world::ActMapUI>(model, around, nullptr,
                                                       world::StagePassClocks{&juggler, &juggler, nullptr});
        ui::KvUIManager::regUI(world::ActMapUI::REG_UI_NAME, screen);
        ui::KvUIManager::showUI(world::ActMapUI::REG_UI_NAME);
        // The model was given the friends before the screen existed, so the screen is told of them
        // by hand. The rebuild benchmark repeats this same pair of calls.
        screen->onFriendsNotify();
        screen->refreshMapFriends();
    }
    ~Screen()
    {
        // The layer holds the shown screen: it goes before the juggler the screen's tweens are on.
        layer->removeChildren();
        screen.reset();
        layer.reset();
        // The static state is cleared only after the screen and its layer are released, while the
        // members it was filled from still exist.
        kv::test::UiClean::reset();
        game::MercenaryManager::clearConfig();
        game::NumberSetting::clearAll();
        game::LocalPlayerManager::clearLocalPlayerInfo();
        ui::DiversityManager::clearAll();
        base::Environment::reset();
    }

    engine::test::MapFixture fixture;
    rapidjson::Document table, heroes, settings;
    game::CampaignModel model{{}, 7};
    Around around;
    // Members are destroyed in reverse order, so the juggler, the surroundings and the model,
    // which the screen was given by reference or pointer, are declared before it and outlive it.
    scene::Juggler juggler;
    net::messages::ActMapFriendsNotify friends;
    std::shared_ptr<scene::Sprite> layer;
    std::shared_ptr<world::ActMapUI> screen;
    std::int64_t clock = 0;
};

void BM_CampaignWalkersPass(benchmark::State& state)
{
    Screen s;
    // A pass over fewer walkers would look cheaper than it is, so the run stops here unless all
    // ten were built.
    if (s.screen->friendRoles().size() != 10) {
        state.SkipWithError("the ten walkers were not built");
        return;
    }
    std::int64_t passes = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The app clock moves a full roleMoveMax before each pass, while the call itself is given
        // an elapsed time of 0; without this step the clock would stand still at its starting
        // value.
        s.clock += 1000;
        const std::uint64_t before = kv::bench::allocationCount();
        s.screen->advanceTime(0);
        allocations += kv::bench::allocationCount() - before;
        ++passes;
        state.PauseTiming();
        // The walks are moved on by a second with the timer stopped and after the allocations were
        // read, so the cost of the tweens is in neither figure, yet the walkers have moved by the
        // next pass.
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
        // The model takes the list first, then the screen is notified and refreshed, so the screen
        // works from the new list. The list is the same on each pass and the clock stays still, so
        // what is measured is the rebuild and not any walking.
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
