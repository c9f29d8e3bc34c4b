#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "base/BaseServices.h"
#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/Signals.h"
#include "server/GameServer.h"
#include "server/PasswordHash.h"
#include "server/ResourceHost.h"
#include "server/StoreService.h"
#include "server/WorldOptions.h"
#include "server/WorldState.h"

namespace {

// How long the world may take to stop after SIGTERM or SIGINT.
constexpr int kStopSeconds = 5;

} // namespace

int main(int argc, char** argv)
{
    using namespace kv;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const world::WorldOptions::Parsed parsed = world::WorldOptions::parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "world: %s\n%s", parsed.error.c_str(), world::WorldOptions::usage().c_str());
        return 2;
    }
    const world::WorldOptions& options = parsed.options;
    if (options.showHelp) {
        std::fputs(world::WorldOptions::help().c_str(), stdout);
        return 0;
    }
    platform::setLogLevel(options.logLevel);
    // The world's own base run: the forbidden words its chat loads.
    base::BaseServices baseRun;
    if (!options.credentialFor.empty()) {
        // The client sends the MD5 digest of the typed password: the credential is of that.
        std::printf("%s\n", world::PasswordHash::credential(base::CryptoUtil::md5Str(options.credentialFor)).c_str());
        return 0;
    }

    // The digest keys and fold are the client's: the same settings file, never values of the code.
    if (const std::string error = base::Settings::load(options.settings); !error.empty()) {
        platform::logError("world: " + error);
        return 1;
    }
    net::DigestSettings digest;
    std::string digestError;
    if (!net::DigestSettings::fromSettings(base::Settings::current(), digest, &digestError)) {
        platform::logError("world: " + digestError);
        return 1;
    }
    net::DigestSettings::install(std::move(digest));

    std::error_code ec;
    std::filesystem::create_directories(options.data, ec);
    world::WorldState state(std::filesystem::absolute(options.data, ec));
    if (const std::string error = state.load(); !error.empty()) {
        // Never start over a state that could not be read: the next save would lose it.
        platform::logError("world: " + error + " (" + state.file().string() + ")");
        return 1;
    }
    if (!state.imported().empty())
        platform::logInfo("world: " + state.imported());

    platform::RealLoop loop;
    world::GameServer::Config gameConfig;
    gameConfig.host = options.bind;
    gameConfig.port = options.gamePort;
    gameConfig.createAccounts = options.createAccounts;
    gameConfig.content = options.content;
    for (const auto& [account, credential] : options.gameMasters)
        gameConfig.gameMasters.push_back({account, credential});
    world::GameServer game(loop, state, gameConfig);
    game.onLog = [](const std::string& line) { platform::logInfo("world: " + line); };
    if (!game.start()) {
        platform::logError("world: game server: " + game.error());
        return 1;
    }

    world::ResourceHost::Config hostConfig;
    hostConfig.host = options.bind;
    hostConfig.port = options.httpPort;
    hostConfig.content = options.content;
    hostConfig.gameHost = options.bind == "0.0.0.0" || options.bind == "::" ? "127.0.0.1" : options.bind;
    hostConfig.gamePort = game.port();
    // Orders and payment reports arrive on the host's threads; the world checks and credits them on its loop.
    hostConfig.payNotice = world::storeReceiver(loop, [&game] { return &game; });
    hostConfig.storeKey = game.config().storeKey;
    world::ResourceHost host(hostConfig);
    // Requests are served on the host's threads; the log is written on the loop's.
    host.onLog = [&loop](const std::string& line) { loop.post([line] { platform::logInfo("world: " + line); }); };
    if (!host.start()) {
        platform::logError("world: resource host: " + host.error());
        return 1;
    }

    std::printf("http=%s:%d\ngame=%s:%d\ndata=%s\n", hostConfig.gameHost.c_str(), host.port(),
                hostConfig.gameHost.c_str(), game.port(), state.file().string().c_str());
    std::fflush(stdout);

    platform::TerminationSignals signals(loop, [&](int) { loop.stop(); });
    loop.run();
    // Whatever would hold the stop up, the world ends within a few seconds of the signal: every answered
    // change is committed already, so ending at once loses none of them.
    std::mutex stopping;
    std::condition_variable stopped;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(stopping);
        if (!stopped.wait_for(lock, std::chrono::seconds(kStopSeconds), [&done] { return done; })) {
            std::fputs("world: the stop took too long; ending now\n", stderr);
            std::_Exit(1);
        }
    });
    host.stop();
    game.stop();
    {
        const std::lock_guard lock(stopping);
        done = true;
    }
    stopped.notify_all();
    watchdog.join();
    platform::logInfo("world: stopped");
    return 0;
}
