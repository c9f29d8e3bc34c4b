/*
 * Turns the world program's arguments into a WorldOptions and holds the texts that explain them.
 * parse() starts from the defaults of the struct, overwrites what the arguments name and stops at
 * the first one it cannot use, leaving the reason in the result's error. A caller looks at that
 * error before it uses the options, since those read before the bad argument are already filled
 * in.
 */
#include "server/WorldOptions.h"

#include "base/CommandLine.h"
#include "base/TextScan.h"

namespace kv::world {

// The short form, also the head of help(), so an option added here shows up in both texts.
std::string WorldOptions::usage()
{
    return "usage: world [--help] [--content DIR] [--data DIR] [--settings FILE] [--bind ADDRESS]\n"
           "             [--http-port N] [--game-port N] [--no-new-accounts]\n"
           "             [--gm ACCOUNT=CREDENTIAL]... [--gm-credential PASSWORD] [--log-level LEVEL]\n";
}

// The defaults quoted below are plain text; the values that apply are the member initialisers of
// WorldOptions. Changing one means changing the other.
std::string WorldOptions::help()
{
    return usage() +
           "\n"
           "The local world: a resource host (HTTP) and a game server (the client's protocol) for the demo and\n"
           "tests. On start it prints three lines, \"http=HOST:PORT\", \"game=HOST:PORT\" and \"data=FILE\",\n"
           "then serves until interrupted. Its store service signs payment reports with the payKey of\n"
           "store.json beside the content ({\"payKey\": \"...\"}, never a file the client reads), or else with a\n"
           "key drawn for the run.\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --content DIR        the folder the resource host serves (default: demo/world/content)\n"
           "  --data DIR           where the accounts and players are kept, in world.sqlite (default: "
           "build/world-data)\n"
           "  --settings FILE      the settings file the client reads: digest keys and fold\n"
           "                       (default: demo/settings.json)\n"
           "  --bind ADDRESS       the address both servers listen on (default: 127.0.0.1)\n"
           "  --http-port N        the resource host's port (default 0: a free one)\n"
           "  --game-port N        the game server's port (default 0: a free one)\n"
           "  --no-new-accounts    refuse unknown accounts instead of creating them on their first login\n"
           "  --gm ACCOUNT=CREDENTIAL\n"
           "                       the account is a game master, logged in with that credential only (again\n"
           "                       for more); nobody else's GM lines are answered, in any build, but those of\n"
           "                       the accounts gmAccounts.json beside the content lists\n"
           "  --gm-credential PASSWORD\n"
           "                       print the credential of a game master with that password, and exit\n"
           "  --log-level LEVEL    debug, info, warning, error or off (default: info)\n";
}

// An option given twice keeps its last value, except --gm, which adds an entry each time.
WorldOptions::Parsed WorldOptions::parse(const std::vector<std::string_view>& args)
{
    Parsed result;
    // An alias into the result: whatever is set through it is returned with each early return too.
    WorldOptions& o = result.options;
    base::CommandLine line(args);
    while (line.next()) {
        const std::string_view name = line.name();
        std::string_view v;
        // Reads the current option's value into `v`; on failure the reason goes to the result's
        // error and the callers just return.
        auto value = [&] { return line.value(v, result.error); };
        auto port = [&](std::int32_t& out) {
            if (!value())
                return false;
            // Read as a 16-bit number to match the range in the message, then widened to the
            // option's 32-bit field. `out` keeps its default when the reading fails.
            std::uint16_t n = 0;
            if (!base::parseWholeNumber(v, n)) {
                result.error = std::string(name) + " needs a port number 0..65535, not: " + std::string(v);
                return false;
            }
            out = n;
            return true;
        };
        auto text = [&](std::string& out) {
            if (!value())
                return false;
            // An option such as --data followed by an empty argument is refused here, so it cannot
            // blank out a default.
            if (v.empty()) {
                result.error = std::string(name) + " needs a value";
                return false;
            }
            // Copies the characters, so the options do not depend on the arguments' memory
            // afterwards.
            out = v;
            return true;
        };
        if (name == "--help" || name == "-h") {
            // Parsing goes on after the flag, so a later unknown option still gives an error.
            o.showHelp = true;
        } else if (name == "--no-new-accounts") {
            o.createAccounts = false;
        } else if (name == "--gm") {
            // This `line` hides the command line within the branch; text() still reads from the
            // outer one, which it captured.
            std::string line;
            if (!text(line))
                return result;
            const std::size_t split = line.find('=');
            // Split at the first '=': "ann=a=b" gives account "ann" and credential "a=b", so a
            // credential may contain '='. "ann", "=x" and "ann=" are refused.
            if (split == std::string::npos || split == 0 || split + 1 == line.size()) {
                result.error = "--gm needs ACCOUNT=CREDENTIAL (world --gm-credential PASSWORD prints one)";
                return result;
            }
            o.gameMasters.emplace_back(line.substr(0, split), line.substr(split + 1));
        } else if (name == "--gm-credential") {
            if (!text(o.credentialFor))
                return result;
        } else if (name == "--content") {
            if (!text(o.content))
                return result;
        } else if (name == "--data") {
            if (!text(o.data))
                return result;
        } else if (name == "--settings") {
            if (!text(o.settings))
                return result;
        } else if (name == "--bind") {
            if (!text(o.bind))
                return result;
        } else if (name == "--http-port") {
            if (!port(o.httpPort))
                return result;
        } else if (name == "--game-port") {
            if (!port(o.gamePort))
                return result;
        } else if (name == "--log-level") {
            // Uses value() and not text(): an empty level is left to parseLogLevel() to judge.
            if (!value())
                return result;
            if (!platform::parseLogLevel(v, o.logLevel)) {
                result.error = "unknown log level: " + std::string(v);
                return result;
            }
        } else {
            result.error = "unknown option: " + std::string(line.argument());
            return result;
        }
    }
    return result;
}

} // namespace kv::world
