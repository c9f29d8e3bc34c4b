/*
 * Times two pieces of per-player work on tables built as JSON text: the periodic achievement check
 * and a full task synchronisation. Both first clear the static condition registry, register the
 * variable conditions and then load a table whose conditions name those variables. The variables
 * are given values that settle which conditions hold, so the work is the same on each run. The
 * registry is cleared again at the end, so neither benchmark leaves its conditions to the other.
 */
#include <benchmark/benchmark.h>

#include <string>

#include <rapidjson/document.h>

#include "events/EventServices.h"
#include "events/task/SuccessManager.h"
#include "events/task/TaskManager.h"
#include "events/task/TaskState.h"
#include "game/RunContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/DynamicVars.h"
#include "net/messages/mail/success.h"
#include "net/messages/mail/task.h"
#include "platform/EventLoop.h"

namespace {

using namespace kv;
using namespace kv::net::messages;

// One tick of the achievement check over `rows` achievements in cover groups of five levels, none done, each
// condition over a variable the player has not reached (the usual case: nothing is asked).
void BM_AchievementCheck(benchmark::State& state)
{
    const auto rows = static_cast<std::int32_t>(state.range(0));
    events::EventServices services;
    kv::game::RunContext runContext;
    game::DynamicVarStore vars;
    game::ConditionManager::clearAll();
    game::DynamicVarManager::regConditions();
    std::string table = "[";
    // Integer division forms the groups: id 7 is level 2 of group 1. Each condition asks for at
    // least id wins, so with wins at 0 even the first, which needs 1, is not met.
    for (std::int32_t id = 1; id <= rows; ++id) {
        table += (id > 1 ? "," : "") + std::string(R"({"successId": )") + std::to_string(id) +
                 R"(, "kind": "IconShow", "coverFlag": )" + std::to_string(id / 5) + R"(, "coverLevel": )" +
                 std::to_string(id % 5) + R"(, "condition": {"playerIntGE": {"wins": )" + std::to_string(id) + "}}}";
    }
    table += "]";
    rapidjson::Document doc;
    doc.Parse(table.c_str());
    game::DynamicVarManager::playerVar().addIntVar("wins", 0);
    // The loop is never advanced here, so the only ticks are the direct calls in the timed loop.
    platform::ManualLoop loop;
    events::SuccessManager manager;
    manager.initConfig(doc);
    std::int64_t asked = 0;
    manager.start(loop, [&asked](const net::NetCommandPtr&) { ++asked; });
    PlayerSuccessInfoNotify info;
    // An empty recorder stands for a player with no achievement done, which leaves all rows to be
    // checked.
    info.successRecorder = std::make_shared<SuccessRecorder>();
    manager.onPlayerSuccessInfoCheck(info);
    for (auto _ : state)
        manager.checkCompleteSuccess();
    // A rate turned over gives time per iteration, and each iteration is one tick.
    state.counters["us_per_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    benchmark::DoNotOptimize(asked);
    game::ConditionManager::clearAll();
}
BENCHMARK(BM_AchievementCheck)->Arg(500)->Unit(benchmark::kMicrosecond);

// A synchronisation of 200 tasks (150 daily, 50 main) of which 50 main tasks are current and tracked, with
// every list rebuilt (no window: the rebuilds cost nothing here).
void BM_TaskSync(benchmark::State& state)
{
    kv::game::RunContext runContext;
    game::DynamicVarStore vars;
    game::ConditionManager::clearAll();
    game::DynamicVarManager::regConditions();
    std::string table = "[";
    // Ids 1 to 50 are of kind 1, the rest of kind 0. Conditions share seven variables: id 10 asks
    // for v3 to be at least 3, id 8 asks the same of v1.
    for (std::int32_t id = 1; id <= 200; ++id) {
        const bool main = id <= 50;
        table += (id > 1 ? "," : "") + std::string(R"({"taskId": )") + std::to_string(id) + R"(, "kind": )" +
                 (main ? "1" : "0") + R"(, "condition": {"playerIntGE": {"v)" + std::to_string(id % 7) +
                 R"(": 3}}, "receiveCondition": {"finishedTaskIds": []}})";
    }
    table += "]";
    rapidjson::Document doc;
    doc.Parse(table.c_str());
    events::TaskManager::initConfig(doc);
    // Each variable holds its own number, so conditions on v3 to v6 are met and those on v0 to v2
    // are not.
    for (std::int32_t v = 0; v < 7; ++v)
        game::DynamicVarManager::playerVar().addIntVar("v" + std::to_string(v), v);
    events::TaskState tasks;
    PlayerTaskSyncNotify sync;
    // Ids 1 to 50 are under way and 150 to 200 done; 51 to 149 are in neither list.
    for (std::uint32_t id = 1; id <= 50; ++id)
        sync.doingTasks.push_back(id);
    for (std::uint32_t id = 150; id <= 200; ++id)
        sync.doneTasks.push_back(id);
    for (auto _ : state) {
        // The same message is applied each time, so from the second pass on it brings nothing new.
        tasks.onTaskSyncNotify(sync);
        benchmark::DoNotOptimize(tasks.needTaskArr().data());
    }
    game::ConditionManager::clearAll();
}
BENCHMARK(BM_TaskSync)->Unit(benchmark::kMicrosecond);

} // namespace
