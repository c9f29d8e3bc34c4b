#include "app/ClientOptions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/PlayerScript.h"
#include "base/CommandLine.h"
#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "base/TextScan.h"
#include "platform/http/HttpClient.h"

namespace kv::app {
namespace {

// Empty when `dir` is a folder, else why not.
std::string folderProblem(std::string_view option, const std::string& dir)
{
    struct stat info { };
    if (::stat(dir.c_str(), &info) != 0)
        return std::string(option) + " " + dir + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return std::string(option) + " " + dir + ": not a directory";
    return {};
}

} // namespace

std::string checkDirectories(const ClientOptions& options)
{
    if (std::string problem = folderProblem("--app-dir", options.appDir); !problem.empty())
        return problem;
    if (options.storageDir.empty())
        return {};
    if (std::string problem = folderProblem("--storage-dir", options.storageDir); !problem.empty())
        return problem;
    // Permission bits do not tell (a privileged user passes them; a read-only mount does not): try a file.
    std::string probe = (std::filesystem::path(options.storageDir) / ".write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return "--storage-dir " + options.storageDir + ": cannot be written: " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string checkSettings(const base::Settings& settings)
{
    if (settings.has("configKey") && !base::CryptoUtil::parseDesKey(settings.getString("configKey")))
        return "the setting \"configKey\" must be 16 hexadecimal digits (a DES key)";
    return {};
}

std::string clientUsage()
{
    return "usage: client [--help] [--version] [--log-level LEVEL] [--headless] [--frames N] [--fixed-fps N]\n"
           "              [--no-vsync] [--mute] [--screenshot FILE] [--app-dir DIR] [--storage-dir DIR]\n"
           "              [--server HOST:PORT] [--settings FILE] [--resource-url URL] [--auto-login USER]\n"
           "              [--until STATE]\n";
}

std::string clientHelp()
{
    return clientUsage() +
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --version            print the client's version and exit\n"
           "  --log-level LEVEL    debug, info, warning, error or off (default: info)\n"
           "  --headless           render offscreen even where a display exists\n"
           "  --frames N           quit after N frames\n"
           "  --fixed-fps N        advance time by exactly 1/N s per frame, so two runs render the same frames;\n"
           "                       frames follow one another without waiting (a window with vsync still\n"
           "                       shows them at the display's rate)\n"
           "  --no-vsync           present window frames at once, without waiting for the display\n"
           "  --mute               open no sound device (headless runs never do)\n"
           "  --screenshot FILE    write the last frame as a PNG file\n"
           "  --app-dir DIR        the read-only application directory (default: .)\n"
           "  --storage-dir DIR    the writable storage directory (default: a folder under the user's home)\n"
           "  --server HOST:PORT   the game server to connect to\n"
           "  --settings FILE      the settings file with keys and server-fixed values\n"
           "                       (default: settings.json in the application directory)\n"
           "  --auto-login USER    play the login as a player would: type USER and the password (from\n"
           "                       KV_AUTO_LOGIN_PASSWORD) into the login scene, press start, draw a random\n"
           "                       role name and create the role when asked, and enter the world\n"
           "  --until STATE        run until the scene STATE is shown and settled, write the screenshot and quit:\n"
           "                       logo, login, server-list (the whole list opened), create-role or world (these\n"
           "                       two log in with --auto-login); exit code 1 when it is not reached\n"
           "  --resource-url URL   where to ask for the resource host, in place of config.inf's resourceUrl\n"
           "                       (an http or https URL; the shell appends the version query values)\n";
}

ParseResult parseClientOptions(const std::vector<std::string_view>& args)
{
    ParseResult result;
    ClientOptions& o = result.options;
    base::CommandLine line(args);
    while (line.next()) {
        const std::string_view name = line.name();
        auto value = [&](std::string_view& out) { return line.value(out, result.error); };
        std::string_view v;
        if (name == "--help" || name == "-h") {
            o.showHelp = true;
        } else if (name == "--version") {
            o.showVersion = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--no-vsync") {
            o.vsync = false;
        } else if (name == "--mute") {
            o.mute = true;
        } else if (name == "--log-level") {
            if (!value(v))
                return result;
            if (!platform::parseLogLevel(v, o.logLevel)) {
                result.error = "unknown log level: " + std::string(v);
                return result;
            }
        } else if (name == "--frames") {
            std::int64_t n = 0;
            if (!value(v))
                return result;
            if (!base::parseWholeNumber(v, n) || n < 0) {
                result.error = "--frames needs a whole number >= 0, not: " + std::string(v);
                return result;
            }
            o.frames = n;
        } else if (name == "--fixed-fps") {
            std::int32_t n = 0;
            if (!value(v))
                return result;
            if (!base::parseWholeNumber(v, n) || n <= 0 || n > 1000) {
                result.error = "--fixed-fps needs a whole number from 1 to 1000, not: " + std::string(v);
                return result;
            }
            o.fixedFps = n;
        } else if (name == "--screenshot") {
            if (!value(v))
                return result;
            o.screenshot = v;
        } else if (name == "--app-dir") {
            if (!value(v))
                return result;
            o.appDir = v;
        } else if (name == "--storage-dir") {
            if (!value(v))
                return result;
            o.storageDir = v;
        } else if (name == "--auto-login") {
            if (!value(v))
                return result;
            if (v.empty() || v.find_first_of("\r\n") != std::string_view::npos) {
                result.error = "--auto-login needs an account name";
                return result;
            }
            o.autoLoginUser = v;
        } else if (name == "--until") {
            if (!value(v))
                return result;
            if (!PlayerScript::stateNamed(v)) {
                result.error = "--until needs logo, login, server-list, create-role or world, not: " + std::string(v);
                return result;
            }
            o.until = v;
        } else if (name == "--settings") {
            if (!value(v))
                return result;
            o.settingsFile = v;
        } else if (name == "--resource-url") {
            if (!value(v))
                return result;
            if (!platform::HttpClient::isAllowedUrl(v) || v.find_first_of(" \t\r\n") != std::string_view::npos) {
                result.error = "--resource-url needs an http or https URL, not: " + std::string(v);
                return result;
            }
            o.resourceUrl = v;
        } else if (name == "--server") {
            if (!value(v))
                return result;
            const auto colon = v.rfind(':');
            std::uint16_t port = 0;
            if (colon == std::string_view::npos || colon == 0 || !base::parseWholeNumber(v.substr(colon + 1), port) ||
                port == 0) {
                result.error = "--server needs HOST:PORT, not: " + std::string(v);
                return result;
            }
            o.server = v;
        } else {
            result.error = "unknown option: " + std::string(line.argument());
            return result;
        }
    }
    return result;
}

} // namespace kv::app
