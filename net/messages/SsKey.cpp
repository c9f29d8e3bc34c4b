#include "net/messages/SsKey.h"

#include <random>

#include "base/Numbers.h"

namespace kv::net::messages {
namespace {

double defaultSource()
{
    // Seeded once for the process: a draw has no per-run meaning.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

SsKey::Source& installed()
{
    static SsKey::Source source;
    return source;
}

} // namespace

std::int32_t SsKey::draw()
{
    const double r = installed() ? installed()() : defaultSource();
    const std::int32_t value = base::toInt32(r * RANGE);
    // A source that strays outside [0, 1) must still give a value the field can carry.
    return value < 0 || value >= RANGE ? 0 : value;
}

void SsKey::setSource(Source source) { installed() = std::move(source); }

} // namespace kv::net::messages
