#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// What the utilities need from the running application, each replaceable so that tests are deterministic and
// so that higher layers can plug in what they own:
// - the device's wall clock (milliseconds since 1970-01-01 UTC),
// - the application clock (milliseconds since start; install the event loop's now()),
// - the uniform random source (doubles in [0, 1)),
// - the language-pack lookup (installed by the language pack once it is loaded),
// - the server-clock offset (device clock minus server clock, set from the server's time notifications).
// The time zone is TimeZone's business.
namespace kv::base {

class Environment {
public:
    using WallClock = std::function<double()>;
    using AppClock = std::function<std::int64_t()>;
    using RandomSource = std::function<double()>;
    // (section, key, arguments) -> the text with "_%i_" replaced by argument i; empty when missing.
    using LanguageLookup =
        std::function<std::string(std::string_view section, std::string_view key, std::span<const std::string> args)>;

    Environment() = delete;

    static double now();
    static std::int64_t getTimer();
    static double random();
    static std::string getString(std::string_view section, std::string_view key,
                                 std::span<const std::string> args = {});
    // Device clock minus server clock, in milliseconds.
    static double serverTimeRatio();
    // The server's current time: now() - serverTimeRatio().
    static double serverTime() { return now() - serverTimeRatio(); }

    static void setWallClock(WallClock clock);
    static void setAppClock(AppClock clock);
    static void setRandomSource(RandomSource source);
    static void setLanguageLookup(LanguageLookup lookup);
    static void setServerTimeRatio(double ms);

    // Back to the system clocks, a seeded random engine, no language pack and no offset.
    static void reset();
};

} // namespace kv::base
