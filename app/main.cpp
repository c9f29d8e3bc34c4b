/*
 * Starts the client: reads the options, checks directories and settings, then runs the app on one
 * of two loops. With fixedFps a manual loop is stepped frame by frame until the client reports its
 * end; otherwise a real-time loop runs until it is stopped. In both, the callback given to start()
 * supplies the exit code.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClientApp.h"
#include "app/ClientOptions.h"
#include "app/FixedRunChance.h"
#include "app/FixedStepRunner.h"
#include "base/Environment.h"
#include "base/Settings.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/Signals.h"

int main(int argc, char** argv)
{
    using namespace kv;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseClientOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "client: %s\n%s", parsed.error.c_str(), app::clientUsage().c_str());
        // Exit code 2 stands for a bad command line or directory, 1 for settings that fail to load
        // or to pass their check.
        return 2;
    }
    const app::ClientOptions& options = parsed.options;
    if (options.showHelp) {
        std::fputs(app::clientHelp().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("client %s\n", app::clientVersion());
        return 0;
    }
    platform::setLogLevel(options.logLevel);
    if (const std::string problem = app::checkDirectories(options); !problem.empty()) {
        std::fprintf(stderr, "client: %s\n", problem.c_str());
        return 2;
    }

    if (!app::loadSettings(options))
        return 1;
    if (const std::string problem = app::checkSettings(base::Settings::current()); !problem.empty()) {
        std::fprintf(stderr, "client: %s\n", problem.c_str());
        return 1;
    }
    int exitCode = 0;
    if (options.fixedFps) {
        // Game time is frame time: the clock moves a frame at a time and chance repeats from run to run.
        platform::ManualLoop loop;
        base::Environment::setAppClock([&loop] { return loop.now(); });
        // Seeded before ClientApp is made, so that chance drawn during its construction repeats
        // too.
        app::seedFixedRunChance(options.autoLoginUser);
        app::ClientApp client(loop, options);
        client.setDrivenFrames(true);
        // Pacing needs real time, since the app clock here moves only with the frames.
        client.setPaceClock([] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        });
        bool done = false;
        // A signal only asks the client to quit; the loop goes on until the start callback sets
        // done. Declared after client, so it is destroyed before the client its handler uses.
        platform::TerminationSignals signals(loop, [&](int) { client.quit(0); });
        client.start([&](int code) {
            exitCode = code;
            done = true;
        });
        app::FixedStepRunner runner(loop, client, *options.fixedFps);
        // If the client ends within start(), no frame is run.
        while (!done)
            runner.step();
        return exitCode;
    }
    platform::RealLoop loop;
    base::Environment::setAppClock([&loop] { return loop.now(); });
    app::ClientApp client(loop, options);
    platform::TerminationSignals signals(loop, [&](int) { client.quit(0); });
    client.start([&](int code) {
        exitCode = code;
        // Makes loop.run() return, after which the exit code is read.
        loop.stop();
    });
    loop.run();
    return exitCode;
}
