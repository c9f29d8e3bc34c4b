// The whole client's frame in the town: the local world in-process and the client on its fixed-step loop, as
// the walks run them (headless Mesa). A new player is made and walked into the town; then each iteration is
// one frame of the client's own loop (input, scene, drawing). Reported per steady frame: CPU on the main thread
// (Mesa's own threads not counted) and of the whole process, the share of a core that makes at 60 frames a
// second, draw calls, frames the device drew, heap allocations (target 0) and the resident memory after login.
// Main thread <= 1 ms and <= 0.3 of a core are time budgets, shown beside the ratio targets. A second benchmark
// times the frames of the new player's first battle and reads resident memory before, in and after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "app/ClientApp.h"
#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/CpuClock.h"
#include "bench/support/Targets.h"
#include "game/scenes/GameMainScene.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "platform/gpu/GlesContext.h"
#include "scene/core/SceneGraph.h"
#include "scene/core/UnchangedFrameSkipper.h"
#include "tests/app/PlayerWalk.h"

namespace {

using namespace kv;

// The whole process's CPU time (Mesa's threads included), ms.
double processMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Resident memory of the process, MiB.
double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void TownFrame(benchmark::State& state)
{
    std::string reason;
    if (!platform::GlesContext::createHeadless(16, 16, &reason)) {
        state.SkipWithError(("skipped: no GPU context: " + reason).c_str());
        return;
    }
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "bencher", "Bencher");
    script->waitSettled(app::PlayerState::World);
    script->waitForWindow("headUI");
    script->waitFrames(test::PlayerWalk::kFps * 4);
    if (!walk.play(*script)) {
        state.SkipWithError(("the walk into the town failed: " + walk.why()).c_str());
        return;
    }
    const double resident = residentMegabytes();
    scene::SceneGraph* graph = walk.client().sceneGraph();
    const scene::UnchangedFrameSkipper* skipper = graph->frameSkipper();
    // Past the town's own settling (guide, tickers): frames from here on are steady.
    walk.frames(test::PlayerWalk::kFps * 2);

    using Clock = bench::CpuClock;
    Clock::duration spent{};
    std::int64_t drawCalls = 0;
    const std::int64_t drawnBefore = skipper ? skipper->framesDrawn() : 0;
    const double processBefore = processMilliseconds();
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        const auto start = Clock::now();
        walk.frames(1);
        spent += Clock::now() - start;
        drawCalls += graph->drawCount();
    }
    const auto frames = static_cast<double>(state.iterations());
    const double allocations = static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
    const double processMs = (processMilliseconds() - processBefore) / frames;
    const double mainThreadMs = std::chrono::duration<double, std::milli>(spent).count() / frames;
    bench::atMost(state, "main_thread_ms", bench::Kind::Time, 1.0, mainThreadMs);
    bench::atMost(state, "allocs/frame", bench::Kind::Count, 0, allocations);
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["device_frames/frame"] =
        skipper ? static_cast<double>(skipper->framesDrawn() - drawnBefore) / frames : 1.0;
    state.counters["process_ms"] = processMs;
    // The share of a core the town takes at 60 frames a second (target <= 0.3).
    bench::atMost(state, "cores_at_60fps", bench::Kind::Time, 0.3, processMs * 60 / 1000);
    state.counters["resident_MiB_after_login"] = resident;
    state.counters["resident_MiB_now"] = residentMegabytes();
}
BENCHMARK(TownFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

bool battlePlays()
{
    battle::BattleMap* map = battle::BattleManager::currentBattleMap();
    return map && map->battleController()->isPlaying();
}

bool inTown(app::ClientApp& client)
{
    const auto& scene = game::GameMainScene::inc();
    return !battle::BattleManager::isInBattle() && scene && scene->visible() &&
           app::PlayerScript::isShown(client, "headUI") && app::MainUIManager::mainMap() &&
           app::MainUIManager::mainMap()->stage();
}

// The new player's first battle, from the guide's camp to the result and back into the town: each iteration is
// one frame of the battle while it plays. Reported as for the town, with resident memory after login, during
// the battle and back in the town after it.
void FirstBattleFrame(benchmark::State& state)
{
    std::string reason;
    if (!platform::GlesContext::createHeadless(16, 16, &reason)) {
        state.SkipWithError(("skipped: no GPU context: " + reason).c_str());
        return;
    }
    const std::string formation(battle::ContinualSkill::REG_UI_NAME);
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "fighter", "Fighter");
    script->waitSettled(app::PlayerState::World)
        .waitUntil("the guide to the campaign camp",
                   [](app::ClientApp&) { return hud::NoviceGuideManager::shownGuide("g0001"); })
        .waitFrames(test::PlayerWalk::kFps);
    double afterLogin = 0;
    script->step("resident memory after login", [&afterLogin](app::ClientApp&, std::string&) {
        afterLogin = residentMegabytes();
        return app::PlayerScript::Status::Done;
    });
    script->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::GO))
        .waitForWindow(formation)
        .waitFrames(test::PlayerWalk::kFps)
        .tap(formation, "btn_bettle")
        .waitUntil("the battle plays", [](app::ClientApp&) { return battlePlays(); })
        .waitFrames(15);
    if (!walk.play(*script)) {
        state.SkipWithError(("the walk into the battle failed: " + walk.why()).c_str());
        return;
    }
    scene::SceneGraph* graph = walk.client().sceneGraph();
    using Clock = bench::CpuClock;
    Clock::duration spent{};
    std::int64_t drawCalls = 0;
    std::int64_t playing = 0;
    const double processBefore = processMilliseconds();
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        const auto start = Clock::now();
        walk.frames(1);
        spent += Clock::now() - start;
        drawCalls += graph->drawCount();
        playing += battlePlays() ? 1 : 0;
    }
    const auto frames = static_cast<double>(state.iterations());
    const double allocations = static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
    const double processMs = (processMilliseconds() - processBefore) / frames;
    const double duringBattle = residentMegabytes();
    bench::atMost(state, "main_thread_ms", bench::Kind::Time, 1.0,
                  std::chrono::duration<double, std::milli>(spent).count() / frames);
    bench::atMost(state, "allocs/frame", bench::Kind::Count, 0, allocations);
    state.counters["process_ms"] = processMs;
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["frames_playing"] = static_cast<double>(playing);
    state.counters["resident_MiB_after_login"] = afterLogin;
    state.counters["resident_MiB_in_battle"] = duringBattle;
    // To the result and back into the town.
    auto back = walk.script();
    back->setTimeoutFrames(6000);
    back->waitForWindow("battleWinLoseUI").waitFrames(30);
    back->setTimeoutFrames(app::PlayerScript::kDefaultTimeoutFrames);
    back->tap("battleWinLoseUI", "commonOKButton")
        .waitUntil("back in the town", inTown)
        .waitFrames(test::PlayerWalk::kFps * 2);
    if (walk.play(*back))
        state.counters["resident_MiB_after_the_battle"] = residentMegabytes();
    else
        state.SetLabel("did not get back to the town: " + walk.why());
}
BENCHMARK(FirstBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(150);

} // namespace
