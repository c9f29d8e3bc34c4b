// 500 clients at once playing a mix that includes arena lists, on loopback against a world in a process of its
// own: the 50th and 99th percentile of the answer time and the memory the world holds for them. Passwords are
// derived with the rounds the world program uses.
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

namespace {

using namespace kv::bench::world_load;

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
