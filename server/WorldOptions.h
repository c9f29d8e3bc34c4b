#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace kv::world {

// The world program's command line.
struct WorldOptions {
    bool showHelp = false;
    platform::LogLevel logLevel = platform::LogLevel::Info;
    std::string content = "demo/world/content";
    std::string data = "build/world-data";
    std::string settings = "demo/settings.json";
    std::string bind = "127.0.0.1";
    std::int32_t httpPort = 0; // 0: a free port
    std::int32_t gamePort = 0;
    bool createAccounts = true;
    // Game masters (account, credential) besides those of gmAccounts.json beside the content.
    std::vector<std::pair<std::string, std::string>> gameMasters;
    // A password to print the game-master credential of, instead of starting.
    std::string credentialFor;

    struct Parsed;
    static Parsed parse(const std::vector<std::string_view>& args);
    static std::string usage();
    static std::string help();
};

struct WorldOptions::Parsed {
    WorldOptions options;
    std::string error; // empty when the command line was understood
};

} // namespace kv::world
