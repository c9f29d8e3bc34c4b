// The local world on loopback: 1,000 resource requests to the resource host (one keep-alive client, a mix of
// generated documents and files), and 10,000 world-entry requests to the game server from 10 logged-in
// clients, each answered with the player record and three notifications. The clients run on the same
// thread as the game server, so the protocol figure includes their decoding. Reports requests/s.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "bench/support/ScratchDir.h"
#include "net/DigestSettings.h"
#include "net/NetClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/EventLoop.h"
#include "server/GameServer.h"
#include "server/PasswordHash.h"
#include "server/ResourceHost.h"
#include "server/WorldState.h"

using namespace kv;
using kv::bench::ScratchDir;
namespace fs = std::filesystem;

namespace {

// Everything up to the client's creation is setup outside the timed loop, so only the round trips
// are measured. Each iteration sends the whole batch of requests one after another, and a failed
// request ends the benchmark instead of counting towards the rate.
void BM_ResourceRequests(benchmark::State& state)
{
    ScratchDir dir("kv-world-bench-");
    fs::create_directories(dir.path / "res");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the host is asked for it.
    std::ofstream(dir.path / "res" / "notice.txt") << std::string(200, 'n');
    std::ofstream(dir.path / "res" / "table.bin", std::ios::binary) << std::string(16 * 1024, 't');
    world::ResourceHost::Config config;
    config.content = dir.path;
    // No game server runs in this benchmark and the client connects to the host's own port alone,
    // so nothing listens on the port given here.
    config.gamePort = 1;
    world::ResourceHost host(config);
    if (!host.start()) {
        state.SkipWithError(host.error().c_str());
        return;
    }
    // Made after the start because it needs the port the host reports.
    httplib::Client client("127.0.0.1", host.port());
    client.set_keep_alive(true);
    const std::string paths[] = {"/res/data3?tag", "/res/notice.txt", "/res/table.bin",
                                 "/res/resourceUrl?version=1.1.2&platform=p1&osType=1"};
    constexpr int kRequests = 1000;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            // The paths take turns: request 5 asks for paths[1], and 1,000 requests ask for each
            // of the four 250 times.
            const auto reply = client.Get(paths[i % 4]);
            // A reply without a response tests false, so the status is read only when there is
            // one.
            if (!reply || reply->status != 200) {
                state.SkipWithError("a request failed");
                return;
            }
            benchmark::DoNotOptimize(reply->body.data());
        }
    }
    // The rate divides by the elapsed time: 3 iterations are 3,000 requests, and over 1.5 s that
    // shows as 2,000 requests/s.
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRequests, benchmark::Counter::kIsRate);
}
// Real time, because this thread spends part of each request blocked on the host, which its CPU
// time would leave out.
BENCHMARK(BM_ResourceRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProtocolRequests(benchmark::State& state)
{
    using namespace net::messages;
    // The load returns a text that is empty on success. It comes first because the digest settings
    // below are read from the loaded settings.
    if (!base::Settings::load(fs::path(KV_SOURCE_DIR) / "demo" / "settings.json").empty()) {
        state.SkipWithError("no settings file");
        return;
    }
    net::DigestSettings digest;
    net::DigestSettings::fromSettings(base::Settings::current(), digest);
    net::DigestSettings::install(std::move(digest));

    ScratchDir dir("kv-world-bench-");
    // The server and all the clients share this loop, so nothing moves between them unless this
    // thread runs it.
    platform::ManualLoop loop;
    // The second argument is the number of password rounds. It weighs on the logins, which finish
    // before the timed loop.
    world::WorldState worldState(dir.path, 1000);
    world::GameServer server(loop, worldState, world::GameServer::Config{});
    if (!server.start()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    constexpr int kClients = 10;
    constexpr int kRequests = 10000;
    std::vector<std::unique_ptr<net::NetClient>> clients;
    int answers = 0;
    int logins = 0;
    for (int i = 0; i < kClients; ++i) {
        auto client = std::make_unique<net::NetClient>(loop, "127.0.0.1", server.port());
        client->commandSet()
            .addCommandClasses<WelcomeNotify, LoginAnswer, CreateRoleAnswer, EnterWorldAnswer, ServerTimeNotify,
                               PlayerSpCheckNotify, PlayerVipCheckNotify>();
        net::NetClient* raw = client.get();
        // Login is a chain driven by answers: the welcome triggers the login request, its answer
        // the role request, and that answer counts the client as ready. The index is captured by
        // value because the loop variable changes, the counters by reference because all clients
        // add to the same two.
        client->addEventListener(net::NetEvent::COMMAND, [raw, i, &answers, &logins](scene::Event& e) {
            const net::NetCommandPtr& cmd = static_cast<net::NetEvent&>(e).command();
            if (cmd->code() == CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY) {
                LoginRequest login;
                login.user = "bench" + std::to_string(i);
                login.password = base::CryptoUtil::md5Str("pw");
                login.serverId = "1";
                raw->sendCommand(login);
            } else if (cmd->code() == CommandCodeLogin::ACCOUNT_LOGIN_ANSWER) {
                CreateRoleRequest role;
                role.name = "Bench" + std::to_string(i);
                raw->sendCommand(role);
            } else if (cmd->code() == CommandCodeLogin::CREATE_ROLE_ANSWER) {
                ++logins;
            } else if (cmd->code() == CommandCodePlayer::PLAYER_ENTER_WORLD_ANW) {
                // The notifications that come with an entry match no branch, so each request adds
                // one to the count, not four.
                ++answers;
            }
        });
        // Connects only once the listener is in place, since the chain starts with the server's
        // welcome.
        client->connect();
        clients.push_back(std::move(client));
    }
    if (!loop.runUntil([&] { return logins == kClients; }, 30000)) {
        state.SkipWithError("the clients did not log in");
        return;
    }
    const EnterWorldRequest request;
    for (auto _ : state) {
        // Reset for each iteration, because the wait below tests for equality with one batch.
        answers = 0;
        // The whole batch is sent without waiting for answers, in turn over the clients: request
        // 37 goes to client 7, and each client sends 1,000.
        for (int i = 0; i < kRequests; ++i)
            clients[static_cast<std::size_t>(i % kClients)]->sendCommand(request);
        if (!loop.runUntil([&] { return answers == kRequests; }, 60000)) {
            state.SkipWithError("answers missing");
            return;
        }
    }
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kRequests, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProtocolRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
