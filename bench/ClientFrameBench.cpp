// The whole client's frame in the town and in battle, the client on its fixed-step loop as the walks run it
// (headless Mesa) against the world program in a process of its own, so that every figure is the client's
// alone (the world's per-second bookkeeping allocates and holds memory of its own). A new player is made and
// walked into the town; then each iteration is one frame of the client's own loop (input, scene, drawing).
// Reported per steady frame: CPU on the main thread (Mesa's own threads not counted) and of the whole process,
// the share of a core that makes at 60 frames a second, draw calls, frames the device drew, heap allocations
// (target 0) and the resident memory after login. Main thread <= 1 ms and <= 0.3 of a core are time budgets,
// shown beside the count targets. A second benchmark times the frames of the new player's first battle; a
// third plays ten battles in a row and reads resident memory after the first and the tenth. Two more start from
// a returning player's account written into the world's data folder: every screen the town opens, and its
// mailbox of 1,000 mails.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "base/res/ResourceManager.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "bench/ClientFrameSupport.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/CpuClock.h"
#include "bench/support/LiveHeap.h"
#include "bench/support/Targets.h"
#include "engine/basic/KvEng.h"
#include "engine/effect/KvEffect.h"
#include "engine/texture/KvTextureManager.h"
#include "engine/texture/TextureStore.h"
#include "game/scenes/GameMainScene.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "platform/EventLoop.h"
#include "platform/gpu/GlesContext.h"
#include "scene/core/SceneGraph.h"
#include "scene/core/UnchangedFrameSkipper.h"
#include "scene/display/Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/filters/FragmentFilter.h"
#include "scene/text/TextField.h"
#include "scene/textures/ConcreteTexture.h"
#include "server/GameServer.h"
#include "server/PasswordHash.h"
#include "server/WorldState.h"
#include "social/mail/MailUI.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WorldProcess.h"
#include "ui/KvUIManager.h"
#include "ui/WindowSystem.h"
#include "ui/icon/UIIconManager.h"
#include "world/ActMapUI.h"

namespace {

using namespace kv;

using namespace bench::client;

void TownFrame(benchmark::State& state)
{
    std::string reason;
    if (!platform::GlesContext::createHeadless(16, 16, &reason)) {
        state.SkipWithError(("skipped: no GPU context: " + reason).c_str());
        return;
    }
    const double atStart = residentMegabytes();
    World world("bencher");
    test::PlayerWalk walk(false);
    if (!startOn(world, walk, state))
        return;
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
    bench::traceAllocations(true);
    for (auto _ : state) {
        const auto start = Clock::now();
        walk.frames(1);
        spent += Clock::now() - start;
        drawCalls += graph->drawCount();
    }
    bench::traceAllocations(false);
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
    state.counters["resident_MiB_at_start"] = atStart;
    state.counters["resident_MiB_after_login"] = resident;
    state.counters["resident_MiB_now"] = residentMegabytes();
}
BENCHMARK(TownFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

bool battlePlays()
{
    battle::BattleMap* map = battle::BattleManager::currentBattleMap();
    return map && map->battleController()->isPlaying();
}

bool backInTheMainScene(app::ClientApp&)
{
    const auto& scene = game::GameMainScene::inc();
    return !battle::BattleManager::isInBattle() && scene && scene->visible();
}

const std::string kCampaign(world::ActMapUI::REG_UI_NAME);
const std::string kFormation(battle::ContinualSkill::REG_UI_NAME);

// A level-1 player's formation screen opens over the campaign screen; its battle button saves and closes it.
void closeFormation(app::PlayerScript& script)
{
    script.waitForWindow(kFormation)
        .waitFrames(4)
        .tap(kFormation, "btn_bettle")
        .waitUntil("the formation closed",
                   [](app::ClientApp& c) { return !app::PlayerScript::isShown(c, kFormation); });
}

// The role stands on its stage of the campaign screen, no reveal running: GO walks on from there.
bool roleOnItsStage(app::ClientApp&)
{
    const auto screen =
        std::dynamic_pointer_cast<world::ActMapUI>(ui::KvUIManager::getRegedUIInstance(world::ActMapUI::REG_UI_NAME));
    return screen && screen->playerRole() && !screen->isCreatePath() && !screen->flow().lockGo();
}

// The frames of a battle while it plays: CPU on the main thread, the process's, draw calls and allocations.
struct BattleFrames {
    double mainThreadMs = 0;
    double processMs = 0;
    double drawCalls = 0;
    double allocations = 0;
    std::int64_t playing = 0;
};

template <class Loop>
BattleFrames measureFrames(test::PlayerWalk& walk, Loop&& loop)
{
    scene::SceneGraph* graph = walk.client().sceneGraph();
    using Clock = bench::CpuClock;
    Clock::duration spent{};
    std::int64_t drawCalls = 0;
    BattleFrames out;
    std::int64_t frames = 0;
    const double processBefore = processMilliseconds();
    const std::uint64_t allocationsBefore = bench::allocationCount();
    bench::traceAllocations(true);
    loop([&] {
        const auto start = Clock::now();
        walk.frames(1);
        spent += Clock::now() - start;
        drawCalls += graph->drawCount();
        out.playing += battlePlays() ? 1 : 0;
        ++frames;
    });
    bench::traceAllocations(false);
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    out.allocations = static_cast<double>(bench::allocationCount() - allocationsBefore) / n;
    out.processMs = (processMilliseconds() - processBefore) / n;
    out.mainThreadMs = std::chrono::duration<double, std::milli>(spent).count() / n;
    out.drawCalls = static_cast<double>(drawCalls) / n;
    return out;
}

// The new player's first battle, from the guide's camp through the campaign screen to the result and back:
// each iteration is one frame of the battle while it plays. Reported as for the town, with resident memory
// after login, during the battle and back on the campaign screen after it.
void FirstBattleFrame(benchmark::State& state)
{
    std::string reason;
    if (!platform::GlesContext::createHeadless(16, 16, &reason)) {
        state.SkipWithError(("skipped: no GPU context: " + reason).c_str());
        return;
    }
    World world("fighter");
    test::PlayerWalk walk(false);
    if (!startOn(world, walk, state))
        return;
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
        .waitForWindow(kCampaign);
    closeFormation(*script);
    script->waitUntil("the role on its stage", roleOnItsStage)
        .waitFrames(test::PlayerWalk::kFps * 2)
        .tap(kCampaign, "goButton")
        .waitUntil("the battle plays", [](app::ClientApp&) { return battlePlays(); })
        .waitFrames(15);
    if (!walk.play(*script)) {
        state.SkipWithError(("the walk into the battle failed: " + walk.why()).c_str());
        return;
    }
    const BattleFrames frames = measureFrames(walk, [&state](auto&& frame) {
        for (auto _ : state)
            frame();
    });
    const double duringBattle = residentMegabytes();
    bench::atMost(state, "main_thread_ms", bench::Kind::Time, 1.0, frames.mainThreadMs);
    bench::atMost(state, "allocs/frame", bench::Kind::Count, 0, frames.allocations);
    state.counters["process_ms"] = frames.processMs;
    state.counters["draw_calls"] = frames.drawCalls;
    state.counters["frames_playing"] = static_cast<double>(frames.playing);
    state.counters["resident_MiB_after_login"] = afterLogin;
    state.counters["resident_MiB_in_battle"] = duringBattle;
    // To the result and back onto the campaign screen.
    auto back = walk.script();
    back->setTimeoutFrames(6000);
    back->waitForWindow("battleWinLoseUI").waitFrames(30);
    back->setTimeoutFrames(app::PlayerScript::kDefaultTimeoutFrames);
    back->tap("battleWinLoseUI", "commonOKButton").waitForWindow(kCampaign).waitFrames(test::PlayerWalk::kFps * 2);
    if (walk.play(*back))
        state.counters["resident_MiB_after_the_battle"] = residentMegabytes();
    else
        state.SetLabel("did not get back from the battle: " + walk.why());
}
BENCHMARK(FirstBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(150);

// The runs of this program that TenBattles starts: a player's first start that stores the driver's programs
// in a folder, and the returning player's ten battles that link them from there and write their figures.
constexpr const char* kStoreProgramsTo = "KV_BENCH_STORE_PROGRAMS";
constexpr const char* kProgramsFrom = "KV_BENCH_PROGRAMS_FROM";
constexpr const char* kFiguresTo = "KV_BENCH_FIGURES_TO";

// This program run again on the benchmarks `filter` names with `environment` set, its standard error in `log`;
// its exit status.
int runAgain(const std::string& filter, const std::vector<std::pair<const char*, std::string>>& environment,
             const std::filesystem::path& log)
{
    for (const auto& [name, value] : environment)
        ::setenv(name, value.c_str(), 1);
    test::WorldProcess again("/proc/self/exe", {"--benchmark_filter=" + filter, "--benchmark_repetitions=1"}, log);
    for (const auto& [name, value] : environment)
        ::unsetenv(name);
    again.readAll(false);
    return again.wait();
}

// The counters as lines of "value name" (names hold spaces), or "error reason" for a run that failed.
void writeFigures(const benchmark::State& state, const std::filesystem::path& to, const std::string& error)
{
    std::ofstream out(to);
    if (!error.empty()) {
        out << "error " << error << "\n";
        return;
    }
    for (const auto& [name, counter] : state.counters)
        out << counter.value << ' ' << name << "\n";
}

bool readFigures(benchmark::State& state, const std::filesystem::path& from, std::string& error)
{
    std::ifstream in(from);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos)
            continue;
        if (line.compare(0, space, "error") == 0) {
            error = line.substr(space + 1);
            return false;
        }
        state.counters[line.substr(space + 1)] = std::strtod(line.c_str(), nullptr);
        any = true;
    }
    if (!any)
        error = "the ten battles' run wrote no figures";
    return any;
}

// Lines of the accounts a run printed, passed on to this run's standard error.
void passOnAccounts(const std::filesystem::path& log)
{
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("[memory]") || line.starts_with("[live heap]") || line.starts_with("[alloc"))
            std::fprintf(stderr, "%s\n", line.c_str());
}

// The battles of one client, in this process; the reason it stopped, empty when it played them all.
std::string playBattles(benchmark::State& state, int battles, const char* programsFrom, const char* storeProgramsTo)
{
    std::string reason;
    if (!platform::GlesContext::createHeadless(16, 16, &reason))
        return "no GPU context: " + reason;
    const double atStart = residentMegabytes();
    World world("fighter");
    test::PlayerWalk walk(false);
    if (programsFrom)
        std::filesystem::copy(programsFrom, walk.storage() / "program-cache", std::filesystem::copy_options::recursive);
    if (!world.started())
        return "the world program did not start";
    walk.useWorldAt(world.url());
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "fighter", "Fighter");
    script->waitSettled(app::PlayerState::World).waitFrames(test::PlayerWalk::kFps * 4);
    if (!walk.play(*script))
        return "the walk into the town failed: " + walk.why();
    const double afterLogin = residentMegabytes();
    double afterFirst = 0;
    BattleFrames total;
    int played = 0;
    for (int i = 0; i < battles; ++i) {
        auto fight = walk.script();
        test::PlayerWalk::gmLine(*fight, "fight");
        fight->waitUntil("the battle plays", [](app::ClientApp&) { return battlePlays(); });
        if (!walk.play(*fight))
            return "battle " + std::to_string(i + 1) + " did not start: " + walk.why();
        const BattleFrames frames = measureFrames(walk, [](auto&& frame) {
            for (int n = 0; n < 20000 && battlePlays(); ++n)
                frame();
        });
        total.mainThreadMs += frames.mainThreadMs / battles;
        total.allocations += frames.allocations / battles;
        auto back = walk.script();
        back->setTimeoutFrames(6000);
        back->waitForWindow("battleWinLoseUI").waitFrames(30);
        back->setTimeoutFrames(app::PlayerScript::kDefaultTimeoutFrames);
        back->tap("battleWinLoseUI", "commonOKButton")
            .waitUntil("back in the main scene", backInTheMainScene)
            .waitFrames(test::PlayerWalk::kFps * 2);
        if (!walk.play(*back))
            return "battle " + std::to_string(i + 1) + " did not end in the town: " + walk.why();
        ++played;
        if (i == 0)
            afterFirst = residentMegabytes();
    }
    const double afterLast = residentMegabytes();
    const auto* context = dynamic_cast<const platform::GlesContext*>(walk.client().sceneGraph()->deviceContext());
    if (storeProgramsTo) {
        std::filesystem::copy(walk.storage() / "program-cache", storeProgramsTo,
                              std::filesystem::copy_options::recursive);
        return {};
    }
    const MemoryParts parts = memoryParts(walk.client());
    printMemoryAccount(walk.client());
    bench::printLiveHeap("after ten battles");
    if (context) {
        state.counters["programs_compiled"] = context->programsCompiled();
        state.counters["programs_linked_from_storage"] = context->programsLoadedFromCache();
    }
    state.counters["battles"] = played;
    state.counters["resident_MiB_at_start"] = atStart;
    state.counters["resident_MiB_after_login"] = afterLogin;
    state.counters["files_MiB_after_10"] = parts.files;
    state.counters["heap_MiB_after_10"] = parts.heap;
    state.counters["texture_MiB_after_10"] = parts.textures;
    state.counters["engine_texture_MiB_after_10"] = parts.engineTextures;
    state.counters["textures_after_10"] = parts.textureCount;
    state.counters["resident_MiB_after_1"] = afterFirst;
    bench::atMost(state, "resident_MiB_after_10", bench::Kind::Count, 145, afterLast);
    // Growth from the first battle to the tenth, a battle; a little room for the allocator's own slack.
    bench::atMost(state, "growth_MiB/battle", bench::Kind::Count, 1, (afterLast - afterFirst) / (battles - 1));
    bench::atMost(state, "main_thread_ms", bench::Kind::Time, 1.0, total.mainThreadMs);
    bench::atMost(state, "allocs/frame", bench::Kind::Count, 0, total.allocations);
    return {};
}

// Ten battles in a row asked of the world with the GM line, each to its result and back into the town, as a
// player who keeps fighting: resident memory after the first and the tenth (target <= 145 MiB, no growth from
// battle to battle: each battle's textures go with its screens). Every frame of every battle counts towards
// the allocations and the main thread's time. The client runs in a process of its own, so that no earlier
// benchmark's client is in its memory, and as a returning player's: it links the driver's programs from what
// a first start (another process, one battle) stored, as every start but a player's first does (the driver
// then never builds its shader compiler, 6 MiB); FirstBattleFrame's figures are those of a first start.
void TenBattles(benchmark::State& state)
{
    if (const char* to = std::getenv(kStoreProgramsTo)) {
        for (auto _ : state)
            if (const std::string error = playBattles(state, 1, nullptr, to); !error.empty())
                state.SkipWithError(error.c_str());
        return;
    }
    if (const char* figures = std::getenv(kFiguresTo)) {
        std::string error;
        for (auto _ : state)
            error = playBattles(state, 10, std::getenv(kProgramsFrom), nullptr);
        writeFigures(state, figures, error);
        return;
    }
    test::TempDir dir;
    const std::filesystem::path programs = dir.path() / "program-cache";
    const std::filesystem::path figures = dir.path() / "figures.txt";
    std::filesystem::create_directories(programs);
    std::error_code error;
    const int stored = runAgain("^TenBattles", {{kStoreProgramsTo, programs.string()}}, dir.path() / "first-start.log");
    if (stored != 0 || std::filesystem::is_empty(programs, error) || error) {
        state.SkipWithError(("the first start stored no programs (exit " + std::to_string(stored) + ")").c_str());
        return;
    }
    for (auto _ : state)
        runAgain("^TenBattles", {{kProgramsFrom, programs.string()}, {kFiguresTo, figures.string()}},
                 dir.path() / "battles.log");
    passOnAccounts(dir.path() / "battles.log");
    std::string reason;
    if (!readFigures(state, figures, reason))
        state.SkipWithError(reason.c_str());
}
BENCHMARK(TenBattles)->Unit(benchmark::kMillisecond)->Iterations(1);

// A returning player's account written into the world's data folder before the world starts: a role of `level`
// (past every building's opening level and the novice guide), set up by the world's features as one the player
// made is, and `mails` mails waiting in its mailbox.
std::function<void(const std::filesystem::path&)> returningPlayer(std::string user, std::int32_t level,
                                                                  std::int32_t mails)
{
    return [user = std::move(user), level, mails](const std::filesystem::path& data) {
        std::filesystem::create_directories(data);
        world::WorldState state(data, 64);
        if (const std::string error = state.load(); !error.empty())
            std::fprintf(stderr, "the seeded world did not load: %s\n", error.c_str());
        platform::ManualLoop loop;
        world::GameServer::Config config;
        config.content = test::sourceDir() / "demo" / "world" / "content";
        world::GameServer game(loop, state, config);
        state.login(user, base::CryptoUtil::md5Str(user + "-password"), true);
        const std::string id = state.createRole(user, "1", user, 0).info.playerId;
        game.roleCreated(id);
        state.updateRecord(id, [level](net::messages::LocalPlayerInfo& info) { info.level = level; });
        const auto now = static_cast<std::int64_t>(std::time(nullptr));
        for (std::int32_t i = 0; i < mails; ++i)
            state.store().run(
                "INSERT INTO mailbox(player_id, type, from_id, from_name, title, content, show_item, "
                "items, gold, money, exp, integral, sent_at, expire_at) "
                "VALUES(?, 1, '', '', ?, ?, '', '{}', 0, 0, 0, 0, ?, ?)",
                {id, "邮件 " + std::to_string(i), std::string("请及时领取。"), now - i, now + 30 * 24 * 3600});
        state.flush();
    };
}

// The windows on the stage, bottom first.
std::vector<std::string> shownWindows()
{
    std::vector<std::pair<std::int32_t, std::string>> shown;
    if (ui::WindowSystem* windows = ui::WindowSystem::current())
        for (const auto& [name, window] : windows->builtWindows())
            if (window->stage() && window->parent())
                shown.emplace_back(window->parent()->getChildIndex(window.get()), name);
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> names;
    for (auto& entry : shown)
        names.push_back(std::move(entry.second));
    return names;
}

// The windows shown now that were not in `before`, top first.
std::vector<std::string> openedSince(const std::vector<std::string>& before)
{
    std::vector<std::string> opened;
    for (const std::string& name : shownWindows())
        if (std::find(before.begin(), before.end(), name) == before.end())
            opened.insert(opened.begin(), name);
    return opened;
}

// The player's way out of a window: the name of its shown close button, empty when it has none.
std::string closeButtonOf(const std::string& window)
{
    ui::WindowSystem* windows = ui::WindowSystem::current();
    const ui::KvUIManager::WindowPtr built = windows ? windows->getRegedUIInstance(window) : nullptr;
    const scene::DisplayObject* button = built ? built->closeButton() : nullptr;
    return button ? button->name() : std::string();
}

// Steady frames of whatever is on the screen, after `settle` frames: allocations and the main thread's CPU.
BattleFrames steadyFrames(test::PlayerWalk& walk, std::int32_t settle, std::int32_t frames)
{
    walk.frames(settle);
    return measureFrames(walk, [frames](auto&& frame) {
        for (std::int32_t n = 0; n < frames; ++n)
            frame();
    });
}

// The GPU textures live now, by their handles.
std::map<std::uint32_t, std::size_t> liveTextures(app::ClientApp& client)
{
    std::map<std::uint32_t, std::size_t> live;
    scene::SceneGraph* graph = client.sceneGraph();
    if (auto* gles = graph ? dynamic_cast<platform::GlesContext*>(graph->deviceContext()) : nullptr)
        for (const platform::GlesContext::TextureInfo& texture : gles->liveTextures())
            live[texture.handle.id] = texture.bytes;
    return live;
}

// The textures whose handles wait in a texture manager's destroy buffer (bounded, revived by the next request
// for the same name).
std::set<std::uint32_t> bufferedTextures()
{
    std::set<std::uint32_t> buffered;
    engine::KvEng* eng = engine::KvEng::current();
    if (!eng)
        return buffered;
    std::vector<engine::KvTextureManager*> managers{&eng->textures().sharedManager(),
                                                    &engine::KvEffect::effectKvTextureManager()};
    if (ui::WindowSystem* windows = ui::WindowSystem::current()) {
        managers.push_back(&ui::UIIconManager::iconTextureManager());
        managers.push_back(windows->uiEffectTextureManager());
    }
    for (engine::KvTextureManager* manager : managers) {
        const std::deque<std::string> ids = manager->bufferedIds();
        for (const engine::TextureStore::Held& held : eng->textures().heldTextures())
            if (held.gpuTexture && std::find(ids.begin(), ids.end(), held.res) != ids.end())
                buffered.insert(held.gpuTexture);
    }
    return buffered;
}

// The textures live now that were not `before`, that nothing on the stage draws and that no manager's bounded
// destroy buffer keeps for a later request: what closed windows hold. Their count and MiB.
std::pair<double, double> keptSince(app::ClientApp& client, const std::map<std::uint32_t, std::size_t>& before)
{
    const TexturesSeen seen = texturesSeen(client);
    const std::set<std::uint32_t> buffered = bufferedTextures();
    std::pair<double, double> kept;
    for (const auto& [id, bytes] : liveTextures(client)) {
        const auto drawn = seen.find(id);
        if (before.contains(id) || (drawn != seen.end() && drawn->second.onStage) || buffered.contains(id))
            continue;
        kept.first += 1;
        kept.second += static_cast<double>(bytes) / (1024.0 * 1024.0);
        // Which texture it is and who counts uses of it, so a count above zero names what to give back.
        std::string what = drawn != seen.end() ? drawn->second.what + " in " + drawn->second.window : "unreached";
        ui::WindowSystem* windows = ui::WindowSystem::current();
        if (engine::KvEng* eng = engine::KvEng::current())
            for (const engine::TextureStore::Held& held : eng->textures().heldTextures())
                if (held.gpuTexture == id) {
                    const std::int32_t effects = engine::KvEffect::effectKvTextureManager().useCount(held.res);
                    const std::int32_t uiEffects = windows ? windows->uiEffectTextureManager()->useCount(held.res) : 0;
                    what = "engine " + held.res + " (handles " + std::to_string(held.handles) + ", uses by effects " +
                           std::to_string(effects) + ", by ui effects " + std::to_string(uiEffects) + "), " + what;
                }
        std::fprintf(stderr, "[memory] kept by closed screens: %s, %zu bytes\n", what.c_str(), bytes);
    }
    return kept;
}

// The town dragged along, as a player drags it (from one building in view to another), until the building
// stands well inside the screen, clear of the bars at its sides.
void bringIntoView(test::PlayerWalk& walk, std::string_view building)
{
    const std::string town(app::PlayerScript::kTown);
    const double width = walk.client().sceneGraph()->stage()->stageWidth();
    const auto inView = [width](double x) { return x > width * 0.15 && x < width * 0.8; };
    for (int drags = 0; drags < 4; ++drags) {
        const auto at = app::PlayerScript::positionOf(walk.client(), town, building);
        if (!at || inView(at->x))
            return;
        // The leftmost and the rightmost buildings in the middle of the view, clear of the bars.
        std::string left, right;
        double leftX = width, rightX = 0;
        for (const std::string_view other : hud::MainMapFuncationTypeList::ALL)
            if (const auto p = app::PlayerScript::positionOf(walk.client(), town, other);
                p && p->x > width * 0.3 && p->x < width * 0.75) {
                if (p->x < leftX)
                    leftX = p->x, left = other;
                if (p->x > rightX)
                    rightX = p->x, right = other;
            }
        if (left.empty() || left == right)
            return;
        auto drag = walk.script();
        if (at->x >= width * 0.8)
            drag->drag(town, right, left, 12);
        else
            drag->drag(town, left, right, 12);
        drag->waitFrames(test::PlayerWalk::kFps);
        if (!walk.play(*drag))
            return;
    }
}

constexpr std::int32_t kSteadyFrames = 60;

// The walk of EveryScreen in this process; the reason it stopped, empty when every screen opened and closed.
std::string playEveryScreen(benchmark::State& state)
{
    std::string reason;
    if (!platform::GlesContext::createHeadless(16, 16, &reason))
        return "skipped: no GPU context: " + reason;
    World world("returner", returningPlayer("returner", 40, 0));
    test::PlayerWalk walk(false);
    if (!world.started())
        return "the world program did not start";
    walk.useWorldAt(world.url());
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::enterTown(*script, "returner");
    script->waitFrames(test::PlayerWalk::kFps * 4);
    if (!walk.play(*script))
        return "the walk into the town failed: " + walk.why();
    {
        const BattleFrames town = steadyFrames(walk, test::PlayerWalk::kFps * 2, kSteadyFrames);
        bench::atMost(state, "allocs/frame town", bench::Kind::Count, 0, town.allocations);
        const std::map<std::uint32_t, std::size_t> townTextures = liveTextures(walk.client());
        state.counters["resident_MiB_in_town"] = residentMegabytes();
        std::string failures;
        for (const std::string_view building : hud::MainMapFuncationTypeList::ALL) {
            if (building == hud::MainMapFuncationTypeList::GO)
                continue;
            const std::string name(building.substr(building.rfind('_') + 1));
            bringIntoView(walk, building);
            const std::vector<std::string> before = shownWindows();
            auto open = walk.script();
            open->setTimeoutFrames(test::PlayerWalk::kFps * 10);
            open->tap(std::string(app::PlayerScript::kTown), std::string(building))
                .waitUntil("a screen opened", [&before](app::ClientApp&) { return !openedSince(before).empty(); })
                .waitFrames(test::PlayerWalk::kFps);
            if (!walk.play(*open)) {
                std::string shown;
                for (const std::string& window : shownWindows())
                    shown += " " + window;
                failures += " " + name + " opened nothing (" + walk.why() + "; shown:" + shown + ");";
                continue;
            }
            const BattleFrames frames = steadyFrames(walk, test::PlayerWalk::kFps, kSteadyFrames);
            bench::atMost(state, "allocs/frame " + name, bench::Kind::Count, 0, frames.allocations);
            // Closed top first, each with its own button, back to the town.
            for (int tries = 0; tries < 4 && !openedSince(before).empty(); ++tries) {
                const std::string top = openedSince(before).front();
                const std::string button = closeButtonOf(top);
                if (button.empty())
                    break;
                auto close = walk.script();
                close->setTimeoutFrames(test::PlayerWalk::kFps * 10);
                close->tap(top, button)
                    .waitUntil(top + " closed",
                               [&top](app::ClientApp& c) { return !app::PlayerScript::isShown(c, top); })
                    .waitFrames(test::PlayerWalk::kFps / 2);
                if (!walk.play(*close))
                    break;
            }
            if (const std::vector<std::string> left = openedSince(before); !left.empty())
                failures += " " + name + " left " + left.front() + " open;";
            walk.frames(test::PlayerWalk::kFps);
        }
        // Everything drawn once is loaded; what stays after the closing is what closed windows hold.
        bench::atMost(state, "resident_MiB_after_every_screen", bench::Kind::Count, 170, residentMegabytes());
        walk.frames(test::PlayerWalk::kFps * 2);
        const auto [kept, keptMiB] = keptSince(walk.client(), townTextures);
        state.counters["textures_in_town"] = static_cast<double>(townTextures.size());
        bench::atMost(state, "textures_kept_by_closed_screens", bench::Kind::Count, 0, kept);
        state.counters["texture_MiB_kept_by_closed_screens"] = keptMiB;
        // The campaign map, its role standing on its stage.
        bringIntoView(walk, hud::MainMapFuncationTypeList::GO);
        auto campaign = walk.script();
        campaign->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::GO))
            .waitForWindow(kCampaign)
            .waitUntil("the role on its stage", roleOnItsStage);
        if (!walk.play(*campaign))
            return "the campaign map did not open: " + walk.why() + ";" + failures;
        const BattleFrames map = steadyFrames(walk, test::PlayerWalk::kFps * 2, kSteadyFrames);
        bench::atMost(state, "allocs/frame campaign map", bench::Kind::Count, 0, map.allocations);
        return failures;
    }
}

// A returning player (level 40, past the guide) in the town, then every screen the town's buildings open, one
// after another, each closed with its own close button, then the campaign map: heap allocations per steady
// frame on each (target 0 on every one), resident memory after every screen was opened once (target <= 170
// MiB), and the GPU textures left once they are all closed again that the town had not before and nothing on
// the stage draws (what a closed window held is given back). Battle frames are counted by FirstBattleFrame and
// TenBattles. It runs in a process of its own, as TenBattles does, so that no earlier benchmark's client is in
// its memory.
void EveryScreen(benchmark::State& state)
{
    if (const char* figures = std::getenv(kFiguresTo)) {
        std::string error;
        for (auto _ : state)
            error = playEveryScreen(state);
        writeFigures(state, figures, error);
        return;
    }
    test::TempDir dir;
    const std::filesystem::path figures = dir.path() / "figures.txt";
    for (auto _ : state)
        runAgain("^EveryScreen", {{kFiguresTo, figures.string()}}, dir.path() / "screens.log");
    std::string reason;
    if (!readFigures(state, figures, reason))
        state.SkipWithError(reason.c_str());
}
BENCHMARK(EveryScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// A returning player's mailbox of 1,000 mails opened from the town: the heap and the GPU textures it adds once
// drawn (target <= 10 MiB; rows are made and drawn for the mails in view only, so the textures stay a screenful).
void MailboxOfAThousand(benchmark::State& state)
{
    std::string reason;
    if (!platform::GlesContext::createHeadless(16, 16, &reason)) {
        state.SkipWithError(("skipped: no GPU context: " + reason).c_str());
        return;
    }
    World world("mailer", returningPlayer("mailer", 40, 1000));
    test::PlayerWalk walk(false);
    if (!startOn(world, walk, state))
        return;
    auto script = walk.script();
    test::PlayerWalk::enterTown(*script, "mailer");
    script->waitFrames(test::PlayerWalk::kFps * 4);
    if (!walk.play(*script)) {
        state.SkipWithError(("the walk into the town failed: " + walk.why()).c_str());
        return;
    }
    for (auto _ : state) {
        bringIntoView(walk, hud::MainMapFuncationTypeList::MAIL);
        walk.frames(test::PlayerWalk::kFps);
        const MemoryParts before = memoryParts(walk.client());
        const double residentBefore = residentMegabytes();
        auto open = walk.script();
        open->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::MAIL))
            .waitForWindow(social::MailUI::REG_UI_NAME)
            .waitFrames(test::PlayerWalk::kFps * 2);
        if (!walk.play(*open)) {
            state.SkipWithError(("the mailbox did not open: " + walk.why()).c_str());
            return;
        }
        const MemoryParts after = memoryParts(walk.client());
        bench::atMost(state, "MiB_added_by_1000_mails", bench::Kind::Count, 10,
                      (after.heap - before.heap) + (after.textures - before.textures));
        state.counters["resident_MiB_added"] = residentMegabytes() - residentBefore;
        state.counters["textures_added"] = after.textureCount - before.textureCount;
        if (const auto mailbox = std::dynamic_pointer_cast<social::MailUI>(
                ui::KvUIManager::getRegedUIInstance(social::MailUI::REG_UI_NAME))) {
            state.counters["mails_listed"] = static_cast<double>(mailbox->listedMails().size());
            state.counters["rows_made"] = static_cast<double>(mailbox->mailRows().size());
        }
        const BattleFrames frames = steadyFrames(walk, 0, kSteadyFrames);
        bench::atMost(state, "allocs/frame mailbox", bench::Kind::Count, 0, frames.allocations);
    }
}
BENCHMARK(MailboxOfAThousand)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
