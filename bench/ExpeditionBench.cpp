// The expedition tower: one frame in the middle of a scroll step (three segments, four background pictures,
// the walking role and two to four target figures over the demo layouts and atlas): time and draw calls per
// frame.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "bench/support/DemoTexts.h"
#include "engine/basic/KvEng.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/expedition.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "world/expedition/ExpeditionEnvironment.h"
#include "world/expedition/ExpeditionManager.h"
#include "world/expedition/ExpeditionUI.h"

namespace {

using namespace kv;

// Builds a complete expedition screen on a test stage, sets it scrolling and measures single
// frames of that scroll. Tower loads the tables, layouts, textures and player into shared
// managers, feeds the model its notifications and then shows the screen; its destructor undoes
// this, so the next run starts afresh. The benchmark drives the screen through the tower's own
// juggler and the fixture's stage, and restarts the scroll with the timer paused. This constant is
// the time step of one measured frame.
constexpr platform::TimeMs kFrameMs = 16;

using bench::demoFile;

// Answers the screen's requests without a server or a battle: sends are dropped, and startBattle
// reports success without starting anything.
struct Quiet : world::ExpeditionEnvironment {
    void send(net::NetCommandPtr) override { }
    bool startBattle(net::NetCommandPtr, const std::map<std::int32_t, double>&) override { return true; }
    void endExpeditionMode() override { }
    std::string leaderMerId() override { return "m01"; }
    std::string usedSoulEquipCode() override { return {}; }
    std::string defaultLeaderMerId() override { return "m01"; }
    void openExpeditionShop() override { }
    void showRules(const std::string&, const std::string&) override { }
    void setTownRedPoint(bool) override { }
};

// Member order matters. runContext comes first, so it exists before the constructor body fills the
// shared tables and is destroyed after the destructor body has cleared them. The fixture, model
// and juggler are also ready before that body uses them.
struct Tower {
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    explicit Tower(std::int32_t figures)
    {
        // The parsed documents are members, not locals, so the pointers given to the two
        // initConfig calls stay valid as long as the tower does.
        heroes.Parse(demoFile("config/mercenaryConfig.inf").c_str());
        game::MercenaryManager::initConfig(&heroes);
        table.Parse(demoFile("config/expeditionConfig.inf").c_str());
        model.initConfig(&table);
        layer = std::make_shared<scene::Sprite>();
        engine::KvEng::instance().sceneGraph()->stage()->addChild(layer);
        ui::KvUIManager::initUI(layer);
        for (const char* layout : {"ExpeditionUIMC", "ExpeditionBarMC"})
            ui::LayoutLibrary::add(layout, demoFile(std::string("ui/layout/") + layout + ".json"));
        // Each name is converted to std::string so that ".xml" can be appended: every atlas is
        // registered as raw bytes under its own name and as text under the name with the suffix.
        for (const std::string res :
             {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/expeditionUI/expedition.atf"}) {
            const std::string bytes = demoFile(res);
            kv::test::UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
            kv::test::UiResources::add(res + ".xml", demoFile(res + ".xml"));
        }
        auto pack = std::make_shared<rapidjson::Document>();
        base::JSONUtil::parse(*pack, demoFile("config/idc.json"));
        ui::DiversityManager::init(pack);
        net::messages::EnterWorldAnswer answer;
        answer.playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        answer.playerInfo->playerName = "Ann";
        answer.playerInfo->level = 30;
        game::LocalPlayerManager::onPlayerEnterWorld(answer);
        // Past floor 1's box, at its stair: the figures of floors 2 to `figures` + 1 stand on the tower.
        net::messages::TargetPlayerInfoCheckNotify targets;
        // With `figures` = 2 this fills floors 2 and 3, with 4 it fills floors 2 to 5; the map key
        // is the floor number as text.
        for (std::int32_t floor = 2; floor <= figures + 1; ++floor) {
            auto info = std::make_shared<net::messages::TargetPlayerInfo>();
            info->name = "T" + std::to_string(floor);
            info->leaderId = "m02";
            targets.targetPlayerInfos.set(std::to_string(floor), info);
        }
        model.onTargetInfoCheckNotify(targets);
        net::messages::ExpeditionCheckNotify progress;
        progress.passMaxIndex = 1;
        progress.awardMaxIndex = 0;
        model.onExpeCheckNotify(progress);
        // Created after both notifications, so the screen starts from a model that already knows
        // the figures and the progress.
        screen = ui::KvUIBase::create<world::ExpeditionUI>(model, quiet, &juggler);
        ui::KvUIManager::regUI(world::ExpeditionUI::REG_UI_NAME, screen);
        ui::KvUIManager::showUI(world::ExpeditionUI::REG_UI_NAME);
    }
    ~Tower()
    {
        // The children leave the layer before the screen and layer references are dropped, and the
        // shared state is reset last. Members are destroyed only after this body, so the hero
        // table is cleared while `heroes` still exists.
        layer->removeChildren();
        screen.reset();
        layer.reset();
        kv::test::UiClean::reset();
        game::MercenaryManager::clearConfig();
        game::LocalPlayerManager::clearLocalPlayerInfo();
        ui::DiversityManager::clearAll();
    }

    engine::test::MapFixture fixture;
    rapidjson::Document heroes, table;
    world::ExpeditionManager model;
    Quiet quiet;
    scene::Juggler juggler;
    std::shared_ptr<scene::Sprite> layer;
    std::shared_ptr<world::ExpeditionUI> screen;
};

void BM_ExpeditionScrollFrame(benchmark::State& state)
{
    Tower tower(static_cast<std::int32_t>(state.range(0)));
    // Without the role the frames would be cheaper and the figures misleading, so the run ends
    // with an error before the loop.
    if (!tower.screen->role()) {
        state.SkipWithError("no role on the tower");
        return;
    }
    std::int64_t frames = 0, draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A step from the box's stair starts the scroll; the frames measured are inside it.
        if (frames % 40 == 0) {
            // Runs at frames 0, 40, 80 and so on. 1.2 s of juggler time pass between the two
            // steps; the 40 frames that follow cover 40 × 16 ms = 0.64 s before the next restart.
            tower.screen->continuaBack();
            tower.screen->step();
            tower.juggler.advanceTime(1.2);
            tower.screen->step();
        }
        // Reset after any restart, so the count read below belongs to this frame alone.
        tower.fixture.stage.context()->resetCounters();
        state.ResumeTiming();
        // The juggler takes seconds, so 16 ms becomes 0.016. It advances before enterFrame, so the
        // stage's frame sees the new positions.
        tower.juggler.advanceTime(kFrameMs / 1000.0);
        tower.fixture.stage.stage.enterFrame();
        draws += tower.fixture.stage.context()->counters().drawCalls;
        ++frames;
    }
    // A rate divides by the measured time and kInvert turns the result over: 1000 frames in 0.5 s
    // give 0.001 / 0.5 = 0.002, inverted 500 µs per frame.
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draw_calls_per_frame"] = static_cast<double>(draws) / static_cast<double>(frames);
}
BENCHMARK(BM_ExpeditionScrollFrame)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
