#include "app/FixedRunChance.h"

#include <memory>
#include <random>

#include "base/Environment.h"

namespace kv::app {

std::uint64_t fixedRunSeed(std::string_view account)
{
    if (account.empty())
        return 1;
    // FNV-1a: the same number for the same account on every machine and build.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : account) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

void seedFixedRunChance(std::string_view account)
{
    auto random = std::make_shared<std::mt19937_64>(fixedRunSeed(account));
    base::Environment::setRandomSource([random] { return std::uniform_real_distribution<double>(0.0, 1.0)(*random); });
}

} // namespace kv::app
