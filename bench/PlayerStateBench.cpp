/*
 * Measures the time and heap allocations of applying network messages to the player's state and of
 * refreshing countdowns. The message benchmarks fill one message and pass it to decodeAndApply,
 * which serialises it once and then, in every iteration, decodes a new object and runs the
 * handler. The countdown benchmark sends no message: it moves a clock by hand and calls the
 * manager directly. The handlers are static calls, so each benchmark first creates a RunContext
 * and the game objects as locals and keeps them in scope for the whole loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Environment.h"
#include "bench/support/AllocationCounter.h"
#include "game/RunContext.h"
#include "game/player/CountDownManager.h"
#include "game/player/CountDowns.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/ByteArrayEx.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/dynamicVars.h"
#include "net/messages/records/player.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"

namespace {

using namespace kv;
using namespace kv::net::messages;

// Decodes the message from its bytes into a new instance and hands it to the handler, as the client does.
template <class Message, class Apply>
void decodeAndApply(benchmark::State& state, const Message& sent, Apply apply)
{
    // Serialised once outside the loop, so encoding is not part of the measured time.
    const net::ByteArrayEx bytes = sent.toBytes();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // A copy for each iteration leaves the source buffer unread, and the rewind makes decoding
        // start at the first byte wherever toBytes left the position.
        net::ByteArrayEx body = bytes;
        body.setPosition(0);
        // The count is read after the buffer copy, so the copy adds to the time but not to the
        // allocations. Creating the message, decoding it and running the handler are all counted.
        const std::uint64_t before = bench::allocationCount();
        auto cmd = std::make_shared<Message>();
        cmd->fromBytes(body);
        apply(cmd);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(cmd);
    }
    // An average worked out by hand: 5000 allocations over 1000 iterations show as 5.
    state.counters["allocs_per_msg"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes.length());
}

void BM_EnterWorldRecord(benchmark::State& state)
{
    // Declared before the player, so it is destroyed after it.
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    EnterWorldAnswer answer;
    answer.playerInfo = std::make_shared<LocalPlayerInfo>();
    answer.playerInfo->playerId = "100001";
    answer.playerInfo->playerName = "勇者一号";
    answer.playerInfo->accountId = "demo";
    answer.playerInfo->level = 30;
    answer.playerInfo->gold = 123456;
    answer.playerInfo->headRes = "head/1";
    answer.clientConfig = R"({"music":1})";
    decodeAndApply(state, answer, [](const auto& cmd) { game::LocalPlayerManager::onPlayerEnterWorld(*cmd); });
    // Runs while the player and the run context still exist, since both are destroyed only when
    // the function returns.
    game::LocalPlayerManager::clearLocalPlayerInfo();
}
BENCHMARK(BM_EnterWorldRecord);

void BM_CounterList300(benchmark::State& state)
{
    kv::game::RunContext runContext;
    game::LocalPlayer player;
    PlayerCounterCheckNotify notify;
    notify.isCheckAll = true;
    // Each flag is distinct and carries its own index as the value: "$counter7" has numOfDay 7.
    for (int i = 0; i < 300; ++i) {
        auto item = std::make_shared<PeriodCounterItemInfo>();
        item->itemFlag = "$counter" + std::to_string(i);
        item->numOfDay = static_cast<std::uint32_t>(i);
        notify.counterItems.push_back(item);
    }
    decodeAndApply(state, notify, [](const auto& cmd) { game::LocalPlayerManager::onCounterCheck(*cmd); });
}
BENCHMARK(BM_CounterList300);

void BM_DynamicVars1000(benchmark::State& state)
{
    kv::game::RunContext runContext;
    game::DynamicVarStore vars;
    PlayerDynamicVarCheckNotify notify;
    notify.playerVars = std::make_shared<DynamicVars>();
    for (int i = 0; i < 1000; ++i)
        notify.playerVars->intVars.set("$var" + std::to_string(i), i);
    // playerVars is a pointer and is checked before the copy. Later iterations copy the same 1000
    // names again, so the first one alone meets them as new.
    decodeAndApply(state, notify, [](const auto& cmd) {
        if (cmd->playerVars)
            game::DynamicVarManager::playerVar().copyFrom(*cmd->playerVars);
    });
}
BENCHMARK(BM_DynamicVars1000);

// 200 countdowns bound to text fields on a stage, refreshed once a second; frames in between only ask the
// pacing limiter.
void BM_Countdowns200(benchmark::State& state)
{
    std::int64_t now = 0;
    // The clock reads now by reference, so moving time forward is just adding to the variable. The
    // lambda must not be called once this function has returned, which is why the environment is
    // reset at the end.
    base::Environment::setAppClock([&now] { return now; });
    kv::game::RunContext runContext;
    game::CountDowns countDowns;
    game::CountDownManager::runCD();
    auto stage = std::make_shared<scene::Stage>(100, 100);
    for (int i = 0; i < 200; ++i) {
        auto txt = std::make_shared<scene::TextField>(100, 20);
        stage->addChild(txt);
        const std::string code = "$cd" + std::to_string(i);
        game::CountDownManager::setItemCD(code, 100000000);
        game::CountDownManager::initCDField(code, txt, true);
    }
    std::uint64_t refreshAllocations = 0;
    std::uint64_t frameAllocations = 0;
    // Each iteration makes two calls, 16 and then 1000 after the previous one: the clock reads 16
    // and 1016 in the first iteration, 1032 and 2032 in the second. Allocations are summed
    // separately for the two calls, while the reported time covers both together.
    for (auto _ : state) {
        now += 16; // a frame without a refresh
        std::uint64_t before = bench::allocationCount();
        game::CountDownManager::runCD();
        frameAllocations += bench::allocationCount() - before;
        now += 1000;
        before = bench::allocationCount();
        game::CountDownManager::runCD();
        refreshAllocations += bench::allocationCount() - before;
    }
    state.counters["allocs_per_refresh"] =
        benchmark::Counter(static_cast<double>(refreshAllocations) / state.iterations());
    state.counters["allocs_per_idle_frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations) / state.iterations());
    base::Environment::reset();
}
BENCHMARK(BM_Countdowns200);

} // namespace

BENCHMARK_MAIN();
