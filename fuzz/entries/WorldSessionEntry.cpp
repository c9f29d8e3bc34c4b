// Arbitrary bytes sent by one client to the local world's game server over loopback, as a hostile peer would:
// the frame stream, digests, requests before a login, logins, character creation and world entry. Each input
// meets a fresh world (state in a scratch folder) and ends with the peer closing its side; the session must
// then be gone and the server still accept the next client.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzDigest.h"
#include "fuzz/entries/FuzzEntries.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/tcp/TcpSocket.h"
#include "server/GameServer.h"
#include "server/WorldState.h"

namespace {

// Made once for the fuzzing process (libFuzzer calls the entry millions of times in it): the scratch folder a
// fresh world is written to for each input, and the loop the server and the peer run on.
struct Fixture {
    Fixture()
    {
        kv::platform::setLogLevel(kv::platform::LogLevel::Off);
        // In memory where the system has a memory file system: the world's store syncs each write, and on a disk
        // those waits were most of an input's time.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kv-fuzz-world-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
    }
    ~Fixture()
    {
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
    std::filesystem::path dir;
    kv::platform::ManualLoop loop;
};

// Runs the loop until done() holds or realTimeoutMs pass, waiting for I/O at most a millisecond at a time: the
// server reacts in posted work, which the loop runs only between waits, so a longer wait slice is paid in full
// at each step of a session.
void runUntil(kv::platform::ManualLoop& loop, const std::function<bool()>& done, int realTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    while (!loop.runUntil(done, 1) && std::chrono::steady_clock::now() < deadline) { }
}

} // namespace

void kv::fuzz::fuzzWorldSession(std::span<const std::uint8_t> data)
{
    static Fixture fixture;
    platform::ManualLoop& loop = fixture.loop;
    installFuzzDigestKeys();
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(fixture.dir / (std::string(world::WorldState::kFileName) + suffix), error);
    // Few rounds of the password derivation: the target checks the handling, not the cost.
    world::WorldState state(fixture.dir, 2);
    (void)state.load();
    world::GameServer::Config config;
    config.clockSeconds = [] { return std::int64_t{1700000000}; };
    world::GameServer server(loop, state, config);
    std::size_t opened = 0;
    std::size_t closed = 0;
    server.onLog = [&](const std::string& line) {
        if (line.starts_with("client ") && line.ends_with(" connected"))
            ++opened;
        else if (line.starts_with("client ") && line.find(" closed: ") != std::string::npos)
            ++closed;
    };
    fuzzCheck(server.start(), "the world listens on loopback");

    platform::TcpSocket peer(loop);
    bool sent = false;
    peer.onConnect = [&] {
        peer.write(std::vector<std::uint8_t>(data.begin(), data.end()));
        peer.closeAfterWrites();
        sent = true;
    };
    peer.onError = [&](const std::string&) { sent = true; };
    peer.connect("127.0.0.1", server.port());
    // Real sockets: the bounds are in real milliseconds, and a world that stops answering shows as a timeout.
    runUntil(
        loop, [&] { return sent && opened > 0 && closed == opened && server.sessionCount() == 0; }, 3000);
    fuzzCheck(!sent || opened == 0 || closed == opened, "every session of a closed peer ends");
    server.stop();
    loop.poll();
}
