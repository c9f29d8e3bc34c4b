// Arbitrary bytes sent by one client to the local world's game server over loopback, as a hostile peer would:
// the frame stream, digests, requests before a login, logins, character creation and world entry. Each input
// meets a server as new over an empty world and ends with the peer closing its side; the session must then be
// gone and the server still accept the next client.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzDigest.h"
#include "fuzz/entries/FuzzEntries.h"
#include "fuzz/entries/FuzzWorld.h"
#include "platform/Log.h"
#include "platform/tcp/TcpSocket.h"

namespace {

// Runs the loop until done() holds or realTimeoutMs pass, never waiting: the server reacts in posted work and
// loopback data is there at once, so a wait would be most of an input's time.
void runUntil(kv::platform::ManualLoop& loop, const std::function<bool()>& done, int realTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        loop.poll();
}

} // namespace

kv::fuzz::FuzzWorld::FuzzWorld()
{
    platform::setLogLevel(platform::LogLevel::Off);
    installFuzzDigestKeys();
    if (!state.loadInMemory().empty())
        std::abort();
    world::GameServer::Config config;
    config.clockSeconds = [] { return std::int64_t{1700000000}; };
    server = std::make_unique<world::GameServer>(loop, state, config);
    if (!server->start())
        std::abort();
}

void kv::fuzz::FuzzWorld::play(std::span<const std::uint8_t> data)
{
    installFuzzDigestKeys();
    platform::TcpSocket peer(loop);
    bool sent = false;
    peer.onConnect = [&] {
        peer.write(std::vector<std::uint8_t>(data.begin(), data.end()));
        peer.closeAfterWrites();
        sent = true;
    };
    peer.onError = [&](const std::string&) { sent = true; };
    peer.connect("127.0.0.1", server->port());
    // Real sockets: the bound is in real milliseconds, and a world that stops answering shows as a timeout.
    const auto ended = [&] { return sent && server->acceptedCount() > 0 && server->sessionCount() == 0; };
    runUntil(loop, ended, 3000);
    fuzzCheck(server->sessionCount() == 0, "every session of a closed peer ends");
    loop.poll();
}

void kv::fuzz::FuzzWorld::reset()
{
    state.clearAll();
    server->renew();
    loop.poll();
}

void kv::fuzz::fuzzWorldSession(std::span<const std::uint8_t> data)
{
    static FuzzWorld world;
    world.play(data);
    world.reset();
}
