#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace kv::base {
class Settings;
}

namespace kv::app {

// The client's command line.
struct ClientOptions {
    bool showHelp = false;
    bool showVersion = false;
    platform::LogLevel logLevel = platform::LogLevel::Info;
    bool headless = false;
    std::optional<std::int64_t> frames; // quit after this many frames
    std::optional<std::int32_t> fixedFps; // advance exactly 1/N s per frame
    bool vsync = true; // a window presents at the display's refresh
    bool mute = false; // no sound device: what would play is only recorded (always so headless)
    std::string screenshot; // write the last frame here as PNG
    std::string appDir = ".";
    std::string storageDir;
    std::string server; // HOST:PORT
    std::string settingsFile; // empty: <app-dir>/settings.json
    std::string resourceUrl; // empty: config.inf's resourceUrl
    std::string autoLoginUser; // log in, create a role and enter the world without input
    std::string until; // a scene (logo, login, server-list, create-role, world): run until it settles, then quit
};

struct ParseResult {
    ClientOptions options;
    std::string error; // empty when the command line was understood
};

ParseResult parseClientOptions(const std::vector<std::string_view>& args);

// Empty when the folders named on the command line can be used: the application directory exists, and the
// storage directory, when one is given, exists and takes new files. Else one line saying what is wrong.
std::string checkDirectories(const ClientOptions& options);
// Empty when the loaded settings hold nothing the client cannot start with (a "configKey" that is not a DES
// key), else one line naming the setting (never its value).
std::string checkSettings(const base::Settings& settings);

std::string clientUsage();
std::string clientHelp();

} // namespace kv::app
