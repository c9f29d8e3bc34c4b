#include "net/DigestSettings.h"

#include <vector>

namespace kv::net {
namespace {

DigestSettings& installed()
{
    // Taken from the process's settings file at start-up, as the settings themselves.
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

DigestSettings::Fold DigestSettings::parseFold(std::string_view text)
{
    // Each half is a list of terms: a sign followed by a byte index 0..15.
    auto parseSum = [](std::string_view half, std::vector<std::pair<int, int>>& terms) {
        if (half.empty())
            return false;
        std::size_t i = 0;
        while (i < half.size()) {
            const char sign = half[i++];
            if ((sign != '+' && sign != '-') || i >= half.size())
                return false;
            int index = 0;
            std::size_t digits = 0;
            while (i < half.size() && half[i] >= '0' && half[i] <= '9' && digits < 3) {
                index = index * 10 + (half[i++] - '0');
                ++digits;
            }
            if (digits == 0 || index > 15)
                return false;
            terms.emplace_back(sign == '+' ? 1 : -1, index);
        }
        return true;
    };
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return nullptr;
    std::vector<std::pair<int, int>> high;
    std::vector<std::pair<int, int>> low;
    if (!parseSum(text.substr(0, slash), high) || !parseSum(text.substr(slash + 1), low))
        return nullptr;
    return [high, low](const std::array<std::uint8_t, 16>& d) {
        int h = 0;
        int l = 0;
        for (auto [sign, index] : high)
            h += sign * d[static_cast<std::size_t>(index)];
        for (auto [sign, index] : low)
            l += sign * d[static_cast<std::size_t>(index)];
        return static_cast<std::uint16_t>((h & 0xFF) * 256 + (l & 0xFF));
    };
}

bool DigestSettings::fromSettings(const base::Settings& settings, DigestSettings& out, std::string* error)
{
    static constexpr std::string_view kKeyPrefix = "digestKeys.";
    DigestSettings result;
    for (const std::string& name : settings.namesWithPrefix(kKeyPrefix))
        result.keys[name.substr(kKeyPrefix.size())] = settings.getInt(name);
    if (settings.has("digestFold")) {
        result.fold = parseFold(settings.getString("digestFold"));
        if (!result.fold) {
            if (error)
                *error = "the setting digestFold is malformed"; // never echo the value
            return false;
        }
    }
    out = std::move(result);
    return true;
}

const DigestSettings& DigestSettings::current() { return installed(); }

void DigestSettings::install(DigestSettings settings) { installed() = std::move(settings); }

} // namespace kv::net
