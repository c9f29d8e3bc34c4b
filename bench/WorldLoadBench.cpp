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
// - 500 clients at once playing a mix that includes arena lists: the 50th and 99th percentile of the answer
//   time and the memory the world holds for them.
// Passwords are derived with the rounds the world program uses.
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

constexpr int kPlayers = 100;
constexpr int kRequests = 100;

bool installDigest()
{
    if (!base::Settings::load(fs::path(KV_SOURCE_DIR) / "demo" / "settings.json").empty())
        return false;
    net::DigestSettings digest;
    net::DigestSettings::fromSettings(base::Settings::current(), digest);
    net::DigestSettings::install(std::move(digest));
    return true;
}

double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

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

using Clock = std::chrono::steady_clock;

// The answer a request of the scripts waits for (0: none, the next request goes out at once).
std::int32_t answerOf(std::int32_t request)
{
    switch (request) {
    case CommandCodePlayerBag::PLAYER_SELL_ITEM_REQUEST:
        return CommandCodePlayerBag::BAG_ITEM_CHECK_NOTIFY;
    case PlayerArenaRefreshListRequest::kCode:
        return PlayerArenaListNotify::kCode;
    case RankingListViewRequest::kCode:
        return RankingListViewAnswer::kCode;
    case PlayerGetNearByPlayerRequest::kCode:
        return PlayerGetNearByPlayerAnswer::kCode;
    case RefreshRobFragmentListRequest::kCode:
        return RobFragmentListCheckNotify::kCode;
    default:
        return 0;
    }
}

// One protocol-level player: logs in, creates its role (unless its account has one), enters, then plays its
// script of requests, one answered request in flight.
class Player {
public:
    Player(platform::EventLoop& loop, std::int32_t port, int index, std::vector<net::NetCommandPtr> script)
        : Player(loop, port, "load" + std::to_string(index), "Load" + std::to_string(index), std::move(script))
    {
    }
    Player(platform::EventLoop& loop, std::int32_t port, std::string user, std::string role,
           std::vector<net::NetCommandPtr> script)
        : m_client(loop, "127.0.0.1", port)
        , m_user(std::move(user))
        , m_role(std::move(role))
        , m_script(std::move(script))
    {
        m_client.commandSet()
            .addCommandClasses<WelcomeNotify, LoginAnswer, CreateRoleAnswer, EnterWorldAnswer, PlayerBagItemCheckNotify,
                               PlayerGoldCheckNotify, PlayerReceiveAddFriendRequestNotify, PlayerArenaListNotify,
                               RankingListViewAnswer, PlayerGetNearByPlayerAnswer, RobFragmentListCheckNotify>();
        m_client.addEventListener(net::NetEvent::COMMAND,
                                  [this](scene::Event& e) { received(*static_cast<net::NetEvent&>(e).command()); });
        m_client.addEventListener(net::NetEvent::DISCONNECTED, [this](scene::Event&) { m_closed = true; });
        m_client.connect();
    }
    bool entered() const { return m_entered; }
    bool done() const { return m_next >= m_script.size() && !m_waiting && !m_thinking; }
    // A player who thinks this long after each answer before its next request, as players do; pace() sends it
    // when the time came.
    void thinkFor(std::chrono::milliseconds think) { m_think = think; }
    void pace()
    {
        if (m_thinking && Clock::now() >= m_nextAt) {
            m_thinking = false;
            sendNext();
        }
    }
    bool closed() const { return m_closed; }
    void play() { sendNext(); }
    // Plays one more request.
    void ask(net::NetCommandPtr request)
    {
        m_script.push_back(std::move(request));
        sendNext();
    }
    const std::vector<double>& answerMs() const { return m_answerMs; }
    void close() { m_client.close(); }
    // Called when the login is answered, before the role and the entry are asked for.
    std::function<void()> onLoggedIn;

private:
    void received(const net::NetCommand& cmd)
    {
        switch (cmd.code()) {
        case CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY: {
            LoginRequest login;
            login.user = m_user;
            login.password = base::CryptoUtil::md5Str("pw");
            login.serverId = "1";
            m_client.sendCommand(login);
            return;
        }
        case CommandCodeLogin::ACCOUNT_LOGIN_ANSWER: {
            if (onLoggedIn)
                onLoggedIn();
            if (static_cast<const LoginAnswer&>(cmd).hasRole) {
                m_client.sendCommand(EnterWorldRequest());
                return;
            }
            CreateRoleRequest role;
            role.name = m_role;
            m_client.sendCommand(role);
            return;
        }
        case CommandCodeLogin::CREATE_ROLE_ANSWER:
            m_client.sendCommand(EnterWorldRequest());
            return;
        default:
            break;
        }
        // The entry's bag is the sign it arrived; every later one answers a sale.
        if (cmd.code() == CommandCodePlayerBag::BAG_ITEM_CHECK_NOTIFY && !m_entered) {
            m_entered = true;
            return;
        }
        if (m_waiting && cmd.code() == m_waitFor) {
            m_waiting = false;
            m_answerMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_sentAt).count());
            if (m_think.count() > 0) {
                m_thinking = true;
                m_nextAt = Clock::now() + m_think;
                return;
            }
            sendNext();
        }
    }
    void sendNext()
    {
        // Requests without an answer go out at once; the next answered one is waited for.
        while (m_next < m_script.size() && !m_waiting) {
            const net::NetCommandPtr& request = m_script[m_next++];
            m_waitFor = answerOf(request->code());
            m_waiting = m_waitFor != 0;
            m_sentAt = Clock::now();
            m_client.sendCommand(*request);
        }
    }

    net::NetClient m_client;
    std::string m_user;
    std::string m_role;
    std::vector<net::NetCommandPtr> m_script;
    std::size_t m_next = 0;
    bool m_entered = false;
    bool m_waiting = false;
    std::int32_t m_waitFor = 0;
    std::chrono::milliseconds m_think{0};
    bool m_thinking = false;
    Clock::time_point m_nextAt;
    bool m_closed = false;
    Clock::time_point m_sentAt;
    std::vector<double> m_answerMs;
};

net::NetCommandPtr sale(std::uint32_t cell)
{
    auto request = std::make_shared<PlayerSellItemRequest>();
    request->itemIndex = cell;
    request->itemNum = 1;
    return request;
}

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

world::GameServer::Config loadConfig();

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

world::GameServer::Config loadConfig()
{
    world::GameServer::Config config;
    config.maxConnectionsPerAddress = 2 * kPlayers;
    // The hundred connect at once from loopback, before any has logged in.
    config.maxPendingPerAddress = 2 * kPlayers;
    config.newAccountsPerMinute = 2 * kPlayers;
    config.loginTimeoutMs = 120000;
    return config;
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

world::GameServer::Config queryConfig()
{
    world::GameServer::Config config = loadConfig();
    config.content = fs::path(KV_SOURCE_DIR) / "demo" / "world" / "content";
    // The rob list and the nearby search spend the connection's reach allowance: the benchmark asks often.
    config.reachesPerMinute = 1 << 20;
    return config;
}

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

// The world in a process of its own, so that what it holds is its memory alone: forked before any thread is
// made, it tells its port through a pipe and runs until it is killed.
class ForkedWorld {
public:
    ForkedWorld(const fs::path& dir, world::GameServer::Config config)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            std::int32_t port = 0;
            {
                world::WorldState state(dir, world::PasswordHash::kDefaultIterations);
                platform::RealLoop loop;
                if (state.load().empty()) {
                    world::GameServer server(loop, state, config);
                    if (server.start())
                        port = server.port();
                    (void)!::write(fds[1], &port, sizeof port);
                    if (port)
                        loop.run();
                }
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        if (m_pid > 0 && ::read(fds[0], &m_port, sizeof m_port) != static_cast<ssize_t>(sizeof m_port))
            m_port = 0;
        ::close(fds[0]);
    }
    ~ForkedWorld()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ForkedWorld(const ForkedWorld&) = delete;
    ForkedWorld& operator=(const ForkedWorld&) = delete;
    std::int32_t port() const { return m_port; }
    // The world process's resident memory now, or at its peak ("VmHWM").
    double residentMB(const char* field = "VmRSS") const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0)
                return std::strtod(line.c_str() + std::strlen(field) + 1, nullptr) / 1024.0;
        return 0;
    }

private:
    pid_t m_pid = -1;
    std::int32_t m_port = 0;
};

constexpr int kConcurrentClients = 500;
constexpr int kMixRequests = 20;
// The answer time a player may wait at most, as a game server's are judged (shown, not checked: absolute times
// move with the machine's load), and the world's memory with them all in it.
constexpr double kMixP99Ms = 100;
constexpr double kWorldResidentMB = 256;

// A player's mix: arena lists, sales, the level ranking, nearby searches and config saves.
std::vector<net::NetCommandPtr> mix(int index)
{
    std::vector<net::NetCommandPtr> requests;
    for (int i = 0; i < kMixRequests; ++i) {
        switch ((i + index) % 5) {
        case 0:
        case 3:
            requests.push_back(std::make_shared<PlayerArenaRefreshListRequest>());
            break;
        case 1:
            requests.push_back(sale(3));
            break;
        case 2: {
            auto ranking = std::make_shared<RankingListViewRequest>();
            ranking->rankingListType = 0;
            requests.push_back(ranking);
            auto save = std::make_shared<WorldClientSaveConfigRequest>();
            save->config = "{\"step\":" + std::to_string(i) + "}";
            requests.push_back(save);
            break;
        }
        default:
            requests.push_back(std::make_shared<PlayerGetNearByPlayerRequest>());
            break;
        }
    }
    return requests;
}

void BM_FiveHundredClients(benchmark::State& state)
{
    if (!installDigest()) {
        state.SkipWithError("no settings file");
        return;
    }
    double p50 = 0;
    double p90 = 0;
    double p99 = 0;
    double resident = 0;
    double peak = 0;
    double enterSeconds = 0;
    for (auto _ : state) {
        ScratchDir dir("kv-world-clients-");
        world::GameServer::Config config = queryConfig();
        config.maxConnections = 2 * kConcurrentClients;
        config.maxConnectionsPerAddress = 2 * kConcurrentClients;
        config.maxPendingPerAddress = 2 * kConcurrentClients;
        config.newAccountsPerMinute = 2 * kConcurrentClients;
        config.loginTimeoutMs = 600000;
        ForkedWorld world(dir.path, config);
        if (!world.port()) {
            state.SkipWithError("the world did not start");
            return;
        }
        platform::ManualLoop loop;
        std::vector<std::unique_ptr<Player>> players;
        const auto began = Clock::now();
        const auto all = [&players](bool (Player::*test)() const) {
            return std::all_of(players.begin(), players.end(), [test](const auto& p) { return ((*p).*test)(); });
        };
        // They come in waves of 50: each login derives its password on the world's one thread, and a client
        // left waiting behind hundreds of them gives up.
        constexpr int kWave = 50;
        for (int i = 0; i < kConcurrentClients; ++i) {
            players.push_back(std::make_unique<Player>(loop, world.port(), i, mix(i)));
            // From half a second to a second between an answer and the next request: the world hears about
            // 650 requests a second.
            players.back()->thinkFor(std::chrono::milliseconds(500 + (i * 37) % 500));
            if ((i + 1) % kWave != 0 && i + 1 != kConcurrentClients)
                continue;
            if (!loop.runUntil(
                    [&] {
                        return all(&Player::entered) ||
                               std::any_of(players.begin(), players.end(), [](const auto& p) { return p->closed(); });
                    },
                    120000) ||
                !all(&Player::entered)) {
                state.SkipWithError("the players did not enter");
                return;
            }
        }
        enterSeconds = std::chrono::duration<double>(Clock::now() - began).count();
        for (auto& player : players)
            player->play();
        // In slices: a moment when every player thinks has no I/O to wake the loop for the next request.
        const auto deadline = Clock::now() + std::chrono::minutes(5);
        const auto played = [&] {
            for (auto& player : players)
                player->pace();
            return all(&Player::done);
        };
        while (!loop.runUntil(played, 5) && Clock::now() < deadline) { }
        if (!played()) {
            state.SkipWithError("answers missing");
            return;
        }
        std::vector<double> answers;
        for (const auto& player : players)
            answers.insert(answers.end(), player->answerMs().begin(), player->answerMs().end());
        std::sort(answers.begin(), answers.end());
        p50 = answers.empty() ? 0 : answers[answers.size() / 2];
        p99 = answers.empty() ? 0 : answers[answers.size() * 99 / 100];
        p90 = answers.empty() ? 0 : answers[answers.size() * 90 / 100];
        resident = world.residentMB();
        peak = world.residentMB("VmHWM");
    }
    state.counters["p50 answer ms"] = p50;
    state.counters["p90 answer ms"] = p90;
    bench::atMost(state, "p99 answer ms", bench::Kind::Time, kMixP99Ms, p99);
    bench::atMost(state, "world resident MB", bench::Kind::Count, kWorldResidentMB, resident);
    state.counters["world peak MB"] = peak;
    // Each login derives the password with the world's real rounds, one after another on its loop.
    state.counters["all entered s"] = enterSeconds;
}
BENCHMARK(BM_FiveHundredClients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
