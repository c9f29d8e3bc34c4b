#include "base/Environment.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace kv::base {
namespace {

// What reset() puts back: the hooks the run installs.
struct Hooks {
    Environment::WallClock wallClock;
    Environment::AppClock appClock;
    Environment::RandomSource random;
    Environment::LanguageLookup language;
    double serverTimeRatio = 0;
};

struct State {
    Hooks hooks;
    // The default random draws, seeded once for the process (a reset keeps them going): a draw has no per-run
    // meaning.
    std::uint64_t counter = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
};

const std::chrono::steady_clock::time_point s_start = std::chrono::steady_clock::now();

State& state()
{
    static State s;
    return s;
}

double systemRandom()
{
    // SplitMix64, whose 64-bit outputs pass the usual statistical batteries, at a fifth of a Mersenne twister's
    // cost (particle births draw a dozen each).
    std::uint64_t z = (state().counter += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits as a fraction: uniform in [0, 1).
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

} // namespace

double Environment::now()
{
    if (state().hooks.wallClock)
        return state().hooks.wallClock();
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::int64_t Environment::getTimer()
{
    if (state().hooks.appClock)
        return state().hooks.appClock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - s_start).count();
}

double Environment::random()
{
    if (state().hooks.random) {
        const double r = state().hooks.random();
        // Keep a faulty source from producing values outside [0, 1) that callers index with.
        return r >= 0 && r < 1 ? r : 0;
    }
    return systemRandom();
}

std::string Environment::getString(std::string_view section, std::string_view key, std::span<const std::string> args)
{
    return state().hooks.language ? state().hooks.language(section, key, args) : std::string();
}

double Environment::serverTimeRatio() { return state().hooks.serverTimeRatio; }

void Environment::setWallClock(WallClock clock) { state().hooks.wallClock = std::move(clock); }
void Environment::setAppClock(AppClock clock) { state().hooks.appClock = std::move(clock); }
void Environment::setRandomSource(RandomSource source) { state().hooks.random = std::move(source); }
void Environment::setLanguageLookup(LanguageLookup lookup) { state().hooks.language = std::move(lookup); }
void Environment::setServerTimeRatio(double ms) { state().hooks.serverTimeRatio = ms; }

void Environment::reset() { state().hooks = Hooks(); }

} // namespace kv::base
