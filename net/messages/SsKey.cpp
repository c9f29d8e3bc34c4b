#include "net/messages/SsKey.h"

#include <random>

#include "base/BaseServices.h"
#include "base/Numbers.h"
#include "platform/Log.h"

namespace kv::net::messages {
namespace {

double defaultSource()
{
    // Seeded once for the process: a draw has no per-run meaning.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

} // namespace

std::int32_t SsKey::draw()
{
    const base::BaseServices* run = base::BaseServices::current();
    const double r = run && run->sessionKeySource() ? run->sessionKeySource()() : defaultSource();
    const std::int32_t value = base::toInt32(r * RANGE);
    // A source that strays outside [0, 1) must still give a value the field can carry.
    return value < 0 || value >= RANGE ? 0 : value;
}

void SsKey::setSource(Source source)
{
    if (base::BaseServices* run = base::BaseServices::current())
        run->setSessionKeySource(std::move(source));
    else
        platform::logWarning("SsKey.setSource: no run to hold the source; ignored");
}

} // namespace kv::net::messages
