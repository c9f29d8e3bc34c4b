// The local world under load, the world on a thread of its own (its own loop, as the program runs it) and the
// clients on this one, all on loopback:
// - 100 players fetch three resource packages from the resource host, log in, create their role, enter and
//   send 100 mixed requests each (sales that succeed and sales refused, client config saves, friend
//   requests), one answered request in flight per player. Reported: the world thread's CPU per request, the
//   99th percentile of the answer time, the store's bytes per player and the resident memory the players left
//   behind once all of them left.
// - One player's change in a store of 1,000 and of 10,000 accounts: the world thread's CPU per change, whose
//   ratio stays near 1 (the commit writes the rows changed, not the world).
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <malloc.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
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
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/social/friend.h"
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
            world::WorldState state(dir, 1000);
            platform::RealLoop loop;
            if (!state.load().empty()) {
                port.set_value(0);
                return;
            }
            if (seed) {
                seed(state);
                state.flush();
                // Every world starts with an empty log, so the checkpoints fall alike in the runs compared.
                state.store().script("PRAGMA wal_checkpoint(TRUNCATE)");
            }
            world::GameServer server(loop, state, config);
            if (!server.start()) {
                port.set_value(0);
                return;
            }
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
    std::thread m_thread;
    platform::RealLoop* m_loop = nullptr;
    world::GameServer* m_server = nullptr;
    std::int32_t m_port = 0;
};

using Clock = std::chrono::steady_clock;

// One protocol-level player: logs in, creates its role, enters, then plays its script of requests.
class Player {
public:
    Player(platform::EventLoop& loop, std::int32_t port, int index, std::vector<net::NetCommandPtr> script)
        : m_client(loop, "127.0.0.1", port)
        , m_index(index)
        , m_script(std::move(script))
    {
        m_client.commandSet()
            .addCommandClasses<WelcomeNotify, LoginAnswer, CreateRoleAnswer, EnterWorldAnswer, PlayerBagItemCheckNotify,
                               PlayerGoldCheckNotify, PlayerReceiveAddFriendRequestNotify>();
        m_client.addEventListener(net::NetEvent::COMMAND,
                                  [this](scene::Event& e) { received(*static_cast<net::NetEvent&>(e).command()); });
        m_client.addEventListener(net::NetEvent::DISCONNECTED, [this](scene::Event&) { m_closed = true; });
        m_client.connect();
    }
    bool entered() const { return m_entered; }
    bool done() const { return m_next >= m_script.size() && !m_waiting; }
    bool closed() const { return m_closed; }
    void play() { sendNext(); }
    const std::vector<double>& answerMs() const { return m_answerMs; }
    void close() { m_client.close(); }

private:
    void received(const net::NetCommand& cmd)
    {
        switch (cmd.code()) {
        case CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY: {
            LoginRequest login;
            login.user = "load" + std::to_string(m_index);
            login.password = base::CryptoUtil::md5Str("pw");
            login.serverId = "1";
            m_client.sendCommand(login);
            break;
        }
        case CommandCodeLogin::ACCOUNT_LOGIN_ANSWER: {
            CreateRoleRequest role;
            role.name = "Load" + std::to_string(m_index);
            m_client.sendCommand(role);
            break;
        }
        case CommandCodeLogin::CREATE_ROLE_ANSWER:
            m_client.sendCommand(EnterWorldRequest());
            break;
        case CommandCodePlayerBag::BAG_ITEM_CHECK_NOTIFY:
            if (!m_entered) {
                m_entered = true;
            } else if (m_waiting) {
                m_waiting = false;
                m_answerMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_sentAt).count());
                sendNext();
            }
            break;
        default:
            break;
        }
    }
    void sendNext()
    {
        // Requests without an answer go out at once; the next answered one is waited for.
        while (m_next < m_script.size() && !m_waiting) {
            const net::NetCommandPtr& request = m_script[m_next++];
            m_waiting = request->code() == CommandCodePlayerBag::PLAYER_SELL_ITEM_REQUEST;
            m_sentAt = Clock::now();
            m_client.sendCommand(*request);
        }
    }

    net::NetClient m_client;
    int m_index;
    std::vector<net::NetCommandPtr> m_script;
    std::size_t m_next = 0;
    bool m_entered = false;
    bool m_waiting = false;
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

// A store of `accounts` accounts, each with a player and its bag, written straight into the tables.
void seed(world::WorldState& state, int accounts)
{
    world::WorldStore& store = state.store();
    for (int i = 0; i < accounts; ++i) {
        const std::string user = "seed" + std::to_string(i);
        const std::string id = std::to_string(900000 + i);
        store.run("INSERT INTO accounts VALUES(?, ?, ?, ?)", {user, "00", "00", std::int64_t{1}});
        store.run("INSERT INTO players VALUES(?, ?, '1', ?, 1, ?, '')",
                  {id, user, "Seed" + std::to_string(i),
                   R"({"playerName":"Seed","accountId":")" + user + R"(","level":1,"gold":500})"});
        store.run("INSERT INTO feature_rows VALUES(?, 'formation', '{\"slots\":[1,2,3]}')", {id});
        for (std::int64_t cell = 0; cell < 9; ++cell)
            store.run("INSERT INTO bag_items VALUES(?, ?, 'item', 'oreIron', 5, 0)", {id, cell});
    }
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

} // namespace
