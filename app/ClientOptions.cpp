/*
 * Turns the command line into a ClientOptions value and checks, in separate calls, that what it
 * names can be used. Parsing judges the form of each value, not whether a folder or file exists,
 * and stops at the first argument it cannot take. checkDirectories then asks the file system, and
 * checkSettings looks at settings already loaded. Success is an empty message throughout, so
 * callers test for emptiness.
 */
#include "app/ClientOptions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ClientHelpText.h"
#include "app/PlayerState.h"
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
    // stat follows symbolic links, so a link that leads to a folder passes.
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
    // mkstemp writes the final name over the X characters in place, so probe must be writable, and
    // the unlink below then finds the right file. It creates a new file and never opens an
    // existing one.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return "--storage-dir " + options.storageDir + ": cannot be written: " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string checkSettings(const base::Settings& settings)
{
    // A missing setting passes; only one that is present and does not parse is refused.
    if (settings.has("configKey") && !base::CryptoUtil::parseDesKey(settings.getString("configKey")))
        return "the setting \"configKey\" must be 16 hexadecimal digits (a DES key)";
    return {};
}

std::string clientUsage()
{
    // The lines up to the first empty one.
    const std::string_view help = kClientHelpText;
    // find gives the first newline of the pair, and + 1 keeps it: "a\n\nb" gives 1, so two
    // characters, "a\n". The help text must contain an empty line, since npos + 1 wraps to 0 and
    // leaves nothing.
    return std::string(help.substr(0, help.find("\n\n") + 1));
}

std::string clientHelp() { return std::string(kClientHelpText); }

// Callers must look at error before options: after a failure, options still holds what was read up
// to that point. "--help" does not end the parse, so a bad argument after it still sets error. A
// repeated option takes its last value.
ParseResult parseClientOptions(const std::vector<std::string_view>& args)
{
    ParseResult result;
    ClientOptions& o = result.options;
    base::CommandLine line(args);
    while (line.next()) {
        const std::string_view name = line.name();
        // When this fails the branches return without a message of their own, so result.error has
        // to come from line.value.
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
            // The field is optional, so 0 frames stays distinct from no limit given.
            o.frames = n;
        } else if (name == "--fixed-fps") {
            std::int32_t n = 0;
            if (!value(v))
                return result;
            // The number becomes a divisor (1/N s per frame), so 0 cannot pass: 50 means steps of
            // 20 ms, and the limit of 1000 means 1 ms.
            if (!base::parseWholeNumber(v, n) || n <= 0 || n > 1000) {
                result.error = "--fixed-fps needs a whole number from 1 to 1000, not: " + std::string(v);
                return result;
            }
            o.fixedFps = n;
        } else if (name == "--screenshot") {
            if (!value(v))
                return result;
            // v only views the argument; the assignment copies it, so the options can outlive
            // args.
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
            // An empty name would look the same as the option not being given.
            if (v.empty() || v.find_first_of("\r\n") != std::string_view::npos) {
                result.error = "--auto-login needs an account name";
                return result;
            }
            o.autoLoginUser = v;
        } else if (name == "--until") {
            if (!value(v))
                return result;
            // Only the name is checked here; the text is stored, not the state found.
            if (!stateNamed(v)) {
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
            // The last colon splits, so a host may hold colons itself: "a:b:80" has the port 80.
            const auto colon = v.rfind(':');
            std::uint16_t port = 0;
            // A colon at 0 means an empty host, as in ":80". The port is parsed only to check it;
            // the whole text is stored.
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
