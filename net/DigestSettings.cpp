#include "net/DigestSettings.h"

namespace kv::net {
namespace {

DigestSettings& installed()
{
    static DigestSettings settings;
    return settings;
}

} // namespace

std::int32_t DigestSettings::keyFor(std::string_view className) const
{
    const auto it = keys.find(std::string(className));
    return it == keys.end() ? 0 : it->second;
}

std::uint16_t DigestSettings::applyFold(const std::array<std::uint8_t, 16>& md5) const
{
    return fold ? fold(md5) : developmentFold(md5);
}

std::uint16_t DigestSettings::developmentFold(const std::array<std::uint8_t, 16>& d)
{
    const int high = (d[2] + d[7] - d[9] + d[12]) & 0xFF;
    const int low = (d[1] - d[6] + d[11] + d[14]) & 0xFF;
    return static_cast<std::uint16_t>(high * 256 + low);
}

const DigestSettings& DigestSettings::current() { return installed(); }

void DigestSettings::install(DigestSettings settings) { installed() = std::move(settings); }

} // namespace kv::net
