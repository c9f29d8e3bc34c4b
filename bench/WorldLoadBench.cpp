// The local world under load, the world on a thread of its own (its own loop, as the program runs it) and the
// clients on this one, all on loopback:
// - 100 players fetch three resource packages from the resource host, log in, create their role, enter and
//   send 100 mixed requests each (sales that succeed and sales refused, client config saves, friend
//   requests), one answered request in flight per player. Reported: the world thread's CPU per request, the
//   99th percentile of the answer time, the store's bytes per player and the resident memory the players left
//   behind once all of them left.
// - One player's change in a store of 1,000 and of 10,000 accounts: the world thread's CPU per change, whose
//   ratio stays near 1 (the commit writes the rows changed, not the world).
// - The answers that look at other players (the world entry, the arena list, the rob candidates, the nearby
//   players, the first rankings after a start) in a store of 1,000 and of 10,000 accounts: the world thread's
//   CPU for each, whose ratio stays near 1 (each reads the rows it shows, on an index).
// Passwords are derived with the rounds the world program uses. The 500 clients at once are WorldCrowdBench.cpp's.
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "bench/WorldLoadPlayers.h"
#include "bench/support/ScratchDir.h"
#include "bench/support/Targets.h"
#include "net/DigestSettings.h"
#include "net/NetClient.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/rank.h"
#include "net/messages/map/arena.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "platform/EventLoop.h"
#include "server/GameServer.h"
#include "server/PasswordHash.h"
#include "server/ResourceHost.h"
#include "server/WorldState.h"

using namespace kv;
using kv::bench::ScratchDir;
using namespace kv::net::messages;
namespace fs = std::filesystem;

namespace {

using namespace kv::bench::world_load;

// Targets from the first measurement (RelWithDebInfo on the 15-core development machine under a load average
// near 100: 42 us of the world's CPU a request, p99 53 ms, 2.4 KB a player, 51 MB resident left behind before
// the resource host streamed its files and 4 MB after), with room for the machine's neighbours.
constexpr double kCpuPerRequestUs = 100;
constexpr double kP99AnswerMs = 150;
constexpr double kStoreBytesPerPlayer = 4096;
constexpr double kResidentAfterMB = 16;
constexpr double kChangeCostRatio = 1.2;
// Each answer that looks at other players costs at 10,000 accounts at most this much more than at 1,000.
constexpr double kQueryCostRatio = 1.3;

// The game server on its own thread and loop; `seed` fills the store before it listens.
class ThreadedWorld {
public:
    ThreadedWorld(const fs::path& dir, world::GameServer::Config config,
                  std::function<void(world::WorldState&)> seed = {})
    {
        std::promise<std::int32_t> port;
        auto ready = port.get_future();
        m_thread = std::thread([this, dir, config, seed, &port] {
            world::WorldState state(dir, world::PasswordHash::kDefaultIterations);
            platform::RealLoop loop;
            if (!state.load().empty()) {
                port.set_value(0);
                return;
            }
            // The features' tables exist once the server is made; the seed fills them before it starts.
            world::GameServer server(loop, state, config);
            if (seed) {
                seed(state);
                state.flush();
                // Every world starts with an empty log, so the checkpoints fall alike in the runs compared.
                state.store().script("PRAGMA wal_checkpoint(TRUNCATE)");
            }
            const double startedAt = cpuNow();
            if (!server.start()) {
                port.set_value(0);
                return;
            }
            m_startCpuSeconds = cpuNow() - startedAt;
            m_loop = &loop;
            m_server = &server;
            port.set_value(server.port());
            loop.run();
            server.stop();
            m_loop = nullptr;
        });
        m_port = ready.get();
    }
    ~ThreadedWorld()
    {
        if (m_loop)
            m_loop->post([loop = m_loop] { loop->stop(); });
        m_thread.join();
    }
    std::int32_t port() const { return m_port; }
    // The world thread's CPU for its start (the features' start-up work over the store).
    double startCpuSeconds() const { return m_startCpuSeconds; }
    // CPU seconds of the world's thread so far.
    double cpuSeconds()
    {
        clockid_t clock;
        timespec t{};
        if (pthread_getcpuclockid(m_thread.native_handle(), &clock) != 0 || clock_gettime(clock, &t) != 0)
            return 0;
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    // Sessions still open, asked on the world's thread.
    std::size_t sessions()
    {
        std::promise<std::size_t> count;
        auto answer = count.get_future();
        m_loop->post([this, &count] { count.set_value(m_server->sessionCount()); });
        return answer.get();
    }

private:
    static double cpuNow()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double m_startCpuSeconds = 0;
    std::thread m_thread;
    platform::RealLoop* m_loop = nullptr;
    world::GameServer* m_server = nullptr;
    std::int32_t m_port = 0;
};

// Half of them sales (iron ore and rubies until they run out, then refused), a quarter config saves, a quarter
// friend requests to the next player (the first one stored and delivered, the others refused as asked before).
std::vector<net::NetCommandPtr> script(int index)
{
    std::vector<net::NetCommandPtr> requests;
    for (int i = 0; i < kRequests; ++i) {
        switch (i % 4) {
        case 0:
            requests.push_back(sale(3));
            break;
        case 1: {
            auto save = std::make_shared<WorldClientSaveConfigRequest>();
            save->config = "{\"step\":" + std::to_string(i) + "}";
            requests.push_back(save);
            break;
        }
        case 2:
            requests.push_back(sale(4));
            break;
        default: {
            auto ask = std::make_shared<PlayerAddFriendRequest>();
            ask->targetPlayerName = "Load" + std::to_string((index + 1) % kPlayers);
            requests.push_back(ask);
            break;
        }
        }
    }
    return requests;
}

std::uint64_t storeBytes(const fs::path& dir)
{
    std::uint64_t bytes = 0;
    std::error_code ec;
    for (const char* suffix : {"", "-wal"})
        if (const auto size = fs::file_size(dir / (std::string(world::WorldState::kFileName) + suffix), ec); !ec)
            bytes += size;
    return bytes;
}

// The store of a world no player has reached: its schema's pages (a page or more a table and an index) are the
// same for one player or a thousand, so the per-player figure leaves them out.
std::uint64_t emptyStoreBytes()
{
    ScratchDir dir("kv-world-empty-");
    {
        ThreadedWorld world(dir.path, loadConfig());
    }
    return storeBytes(dir.path);
}

void BM_HundredPlayers(benchmark::State& state)
{
    if (!installDigest()) {
        state.SkipWithError("no settings file");
        return;
    }
    const fs::path content = fs::path(KV_SOURCE_DIR) / "demo" / "world" / "content";
    const char* packages[] = {"/ui/Common/common.atf", "/ui/mainMap/mainMap.atf", "/ui/battle/battle.atf"};
    double cpuPerRequest = 0;
    double p99 = 0;
    double bytesPerPlayer = 0;
    double residentAfter = 0;
    const std::uint64_t schemaBytes = emptyStoreBytes();
    for (auto _ : state) {
        ScratchDir dir("kv-world-load-");
        world::ResourceHost::Config hostConfig;
        hostConfig.content = content;
        hostConfig.gamePort = 1;
        world::ResourceHost host(hostConfig);
        auto world = std::make_unique<ThreadedWorld>(dir.path, loadConfig());
        if (!world->port() || !host.start()) {
            state.SkipWithError("the world did not start");
            return;
        }
        malloc_trim(0);
        const double residentBefore = residentMB();
        platform::ManualLoop loop;
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 0; i < kPlayers; ++i) {
            // A fresh client's first start: the packages from the resource host.
            httplib::Client http("127.0.0.1", host.port());
            for (const char* package : packages) {
                const auto reply = http.Get(package);
                if (!reply || reply->status != 200) {
                    state.SkipWithError("a package was not served");
                    return;
                }
            }
            players.push_back(std::make_unique<Player>(loop, world->port(), i, script(i)));
        }
        auto all = [&players](bool (Player::*test)() const) {
            return std::all_of(players.begin(), players.end(), [test](const auto& p) { return ((*p).*test)(); });
        };
        if (!loop.runUntil([&] { return all(&Player::entered); }, 120000)) {
            state.SkipWithError("the players did not enter");
            return;
        }
        const double cpuBefore = world->cpuSeconds();
        for (auto& player : players)
            player->play();
        if (!loop.runUntil([&] { return all(&Player::done); }, 120000)) {
            state.SkipWithError("answers missing");
            return;
        }
        cpuPerRequest = (world->cpuSeconds() - cpuBefore) * 1e6 / (kPlayers * kRequests);
        std::vector<double> answers;
        for (const auto& player : players)
            answers.insert(answers.end(), player->answerMs().begin(), player->answerMs().end());
        std::sort(answers.begin(), answers.end());
        p99 = answers.empty() ? 0 : answers[answers.size() * 99 / 100];
        for (auto& player : players)
            player->close();
        if (!loop.runUntil([&] { return world->sessions() == 0; }, 60000)) {
            state.SkipWithError("sessions left open");
            return;
        }
        players.clear();
        host.stop();
        malloc_trim(0);
        residentAfter = residentMB() - residentBefore;
        world.reset();
        const std::uint64_t bytes = storeBytes(dir.path);
        bytesPerPlayer = static_cast<double>(bytes > schemaBytes ? bytes - schemaBytes : 0) / kPlayers;
    }
    bench::atMost(state, "world CPU us/request", bench::Kind::Time, kCpuPerRequestUs, cpuPerRequest);
    bench::atMost(state, "p99 answer ms", bench::Kind::Time, kP99AnswerMs, p99);
    state.counters["store schema bytes"] = static_cast<double>(schemaBytes);
    bench::atMost(state, "store bytes/player", bench::Kind::Count, kStoreBytesPerPlayer, bytesPerPlayer);
    bench::atMost(state, "resident MB after", bench::Kind::Count, kResidentAfterMB, residentAfter);
}
BENCHMARK(BM_HundredPlayers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A store of `accounts` accounts, each with a player of a level from 1 to 60, its bag and formation, its place on
// the arena's ladder, its ranked values as the rankings keep them, and a weapon fragment for every fourth one to
// rob: written straight into the tables, as a world that ran a while holds them.
void seed(world::WorldState& state, int accounts)
{
    world::WorldStore& store = state.store();
    for (int i = 0; i < accounts; ++i) {
        const std::string user = "seed" + std::to_string(i);
        const std::string id = std::to_string(900000 + i);
        const std::string name = "Seed" + std::to_string(i);
        const std::int64_t level = 1 + i % 60;
        const std::int64_t gold = 500 + i;
        store.run("INSERT INTO accounts VALUES(?, ?, ?, ?)", {user, "00", "00", std::int64_t{1}});
        store.run("INSERT INTO players VALUES(?, ?, '1', ?, ?, ?, '')",
                  {id, user, name, level,
                   R"({"playerName":")" + name + R"(","accountId":")" + user + R"(","level":)" + std::to_string(level) +
                       R"(,"gold":)" + std::to_string(gold) + "}"});
        store.run("INSERT INTO feature_rows VALUES(?, 'formation', '{\"slots\":[1,2,3]}')", {id});
        for (std::int64_t cell = 0; cell < 9; ++cell)
            store.run("INSERT INTO bag_items VALUES(?, ?, 'item', 'oreIron', 5, 0)", {id, cell});
        store.run("INSERT INTO arena_ladder VALUES(?, ?, 0, ?, ?, -1)", {std::int64_t{i + 1}, id, name, level});
        store.run("INSERT INTO ranking_values VALUES(?, ?, ?, -1, '', ?, ?, 0, 0, 0, 0, 0, 0)",
                  {id, name, level, level, gold});
        if (i % 4 == 0)
            store.run("INSERT INTO weapon_fragments VALUES(?, 'wf1', 1)", {id});
    }
    // What the rankings keep stands for every account: nothing is left to read again.
    store.run("INSERT OR REPLACE INTO meta VALUES('rankingValues', '1')");
    store.run("DELETE FROM ranking_moved");
}

// The account whose player the queries are asked for: a real password, level 30, at the bottom of the ladder.
void seedProber(world::WorldState& state, int accounts)
{
    world::WorldStore& store = state.store();
    const std::string salt = world::PasswordHash::newSalt();
    store.run(
        "INSERT INTO accounts VALUES('prober', ?, ?, ?)",
        {salt,
         world::PasswordHash::derive(base::CryptoUtil::md5Str("pw"), salt, world::PasswordHash::kDefaultIterations),
         std::int64_t{world::PasswordHash::kDefaultIterations}});
    store.run("INSERT INTO players VALUES('800000', 'prober', '1', 'Prober', 30, ?, '')",
              {std::string_view(R"({"playerName":"Prober","accountId":"prober","level":30,"gold":500})")});
    store.run("INSERT INTO arena_ladder VALUES(?, '800000', 0, 'Prober', 30, -1)", {std::int64_t{accounts + 1}});
}

// The world thread's CPU per change of one player (a config save answered by a refused sale, one commit each).
double changeCost(int accounts)
{
    ScratchDir dir("kv-world-load-");
    ThreadedWorld world(dir.path, loadConfig(), [accounts](world::WorldState& state) { seed(state, accounts); });
    if (!world.port())
        return 0;
    constexpr int kChanges = 900;
    std::vector<net::NetCommandPtr> requests;
    for (int i = 0; i < kChanges; ++i) {
        auto save = std::make_shared<WorldClientSaveConfigRequest>();
        save->config = "{\"step\":" + std::to_string(i) + "}";
        requests.push_back(save);
        requests.push_back(sale(39));
    }
    platform::ManualLoop loop;
    Player player(loop, world.port(), 0, std::move(requests));
    if (!loop.runUntil([&] { return player.entered(); }, 60000))
        return 0;
    const double before = world.cpuSeconds();
    player.play();
    if (!loop.runUntil([&] { return player.done(); }, 60000))
        return 0;
    return (world.cpuSeconds() - before) * 1e6 / kChanges;
}

void BM_ChangeCostAgainstAccounts(benchmark::State& state)
{
    if (!installDigest()) {
        state.SkipWithError("no settings file");
        return;
    }
    // Each iteration times the two back to back; the figure compares their medians, which a run one side had
    // luckier than the other (a quiet moment, a warmer core) moves less than it moved the minimums.
    std::vector<double> small, large;
    for (auto _ : state) {
        const double smallRun = changeCost(1000);
        const double largeRun = changeCost(10000);
        if (smallRun <= 0 || largeRun <= 0) {
            state.SkipWithError("the world did not answer");
            return;
        }
        small.push_back(smallRun);
        large.push_back(largeRun);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double smallCost = median(small);
    const double largeCost = median(large);
    state.counters["us/change 1k"] = smallCost;
    state.counters["us/change 10k"] = largeCost;
    // Within 20% either way.
    bench::atMost(state, "ratio", bench::Kind::Ratio, kChangeCostRatio,
                  std::max(largeCost / smallCost, smallCost / largeCost));
}
BENCHMARK(BM_ChangeCostAgainstAccounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

// The world thread's CPU (microseconds) for each answer that looks at other players: each sample, then their
// medians.
struct QueryCosts {
    std::vector<double> entry, arenaList, robCandidates, nearby, firstRankings, startMs;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Starts the world on the seeded folder once: the first entry and the first rankings after the start, further
// entries, then each list asked again and again, added to `costs`. False when the world did not answer.
bool sampleQueries(const fs::path& dir, QueryCosts& costs)
{
    constexpr int kEntries = 3;
    constexpr int kAsks = 15;
    constexpr std::int32_t kRankingKinds[] = {0, 1, 3, 4, 5, 6, 7};
    ThreadedWorld world(dir, queryConfig());
    if (!world.port())
        return false;
    costs.startMs.push_back(world.startCpuSeconds() * 1e3);
    platform::ManualLoop loop;
    for (int entry = 0; entry < kEntries; ++entry) {
        Player prober(loop, world.port(), "prober", "", {});
        double loggedIn = 0;
        prober.onLoggedIn = [&] { loggedIn = world.cpuSeconds(); };
        // The entry is done when a request behind it is answered.
        if (!loop.runUntil([&] { return prober.entered(); }, 60000))
            return false;
        prober.ask(sale(39));
        if (!loop.runUntil([&] { return prober.done(); }, 60000))
            return false;
        costs.entry.push_back((world.cpuSeconds() - loggedIn) * 1e6);
        const auto cost = [&](const std::function<net::NetCommandPtr()>& request) {
            const double before = world.cpuSeconds();
            prober.ask(request());
            if (!loop.runUntil([&] { return prober.done(); }, 60000))
                return -1.0;
            return (world.cpuSeconds() - before) * 1e6;
        };
        if (entry == 0) {
            double first = 0;
            for (const std::int32_t kind : kRankingKinds) {
                const double one = cost([kind] {
                    auto ask = std::make_shared<RankingListViewRequest>();
                    ask->rankingListType = kind;
                    return ask;
                });
                if (one < 0)
                    return false;
                first += one;
            }
            costs.firstRankings.push_back(first);
        }
        for (int i = 0; i < kAsks; ++i) {
            const double a = cost([] { return std::make_shared<PlayerArenaRefreshListRequest>(); });
            const double r = cost([] { return std::make_shared<RefreshRobFragmentListRequest>(); });
            const double n = cost([] { return std::make_shared<PlayerGetNearByPlayerRequest>(); });
            if (a < 0 || r < 0 || n < 0)
                return false;
            costs.arenaList.push_back(a);
            costs.robCandidates.push_back(r);
            costs.nearby.push_back(n);
        }
        prober.close();
        if (!loop.runUntil([&] { return world.sessions() == 0; }, 60000))
            return false;
    }
    return true;
}

void BM_QueriesAgainstAccounts(benchmark::State& state)
{
    if (!installDigest()) {
        state.SkipWithError("no settings file");
        return;
    }
    constexpr int kStarts = 5;
    QueryCosts small, large;
    for (auto _ : state) {
        ScratchDir smallDir("kv-world-queries-");
        ScratchDir largeDir("kv-world-queries-");
        for (const auto& [accounts, dir] : {std::pair{1000, &smallDir}, std::pair{10000, &largeDir}}) {
            ThreadedWorld seeded(dir->path, queryConfig(), [n = accounts](world::WorldState& world) {
                seed(world, n);
                seedProber(world, n);
            });
            if (!seeded.port()) {
                state.SkipWithError("the world did not start");
                return;
            }
        }
        // The two stores take turns, so that a busier moment of the machine falls on both alike.
        for (int run = 0; run < kStarts; ++run) {
            if (!sampleQueries(smallDir.path, small) || !sampleQueries(largeDir.path, large)) {
                state.SkipWithError("the world did not answer");
                return;
            }
        }
    }
    const auto row = [&state, &small, &large](const char* name, std::vector<double> QueryCosts::*field) {
        const double a = median(small.*field);
        const double b = median(large.*field);
        state.counters[std::string(name) + " us 1k"] = a;
        state.counters[std::string(name) + " us 10k"] = b;
        bench::atMost(state, std::string(name) + " ratio", bench::Kind::Ratio, kQueryCostRatio, b / a);
    };
    row("entry", &QueryCosts::entry);
    row("arena list", &QueryCosts::arenaList);
    row("rob candidates", &QueryCosts::robCandidates);
    row("nearby players", &QueryCosts::nearby);
    row("first rankings", &QueryCosts::firstRankings);
    // The start reads each account's kept ranked values (narrow rows): shown, not checked.
    state.counters["start ms 1k"] = median(small.startMs);
    state.counters["start ms 10k"] = median(large.startMs);
}
BENCHMARK(BM_QueriesAgainstAccounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
