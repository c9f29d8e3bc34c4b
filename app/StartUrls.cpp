/*
 * Builds and checks the start chain's addresses by plain string work, with no shared state.
 * resolve() joins a host and a path, safeResUrl() filters a path that came from a download, and
 * randomTag() makes a text that withTag() can append.
 */
#include "app/StartUrls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace kv::app {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // Must come first: std::equal reads as many characters from the text as the prefix has.
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

bool StartUrls::isAbsolute(std::string_view value)
{
    return startsWithNoCase(value, "http://") || startsWithNoCase(value, "https://");
}

std::string StartUrls::resolve(std::string_view host, std::string_view value)
{
    if (isAbsolute(value))
        return std::string(value);
    // A host ending in "//" and a value starting with "/" still meet at one slash.
    while (!host.empty() && host.back() == '/')
        host.remove_suffix(1);
    while (!value.empty() && value.front() == '/')
        value.remove_prefix(1);
    std::string url(host);
    url += '/';
    url += value;
    return url;
}

std::optional<std::string> StartUrls::safeResUrl(std::string_view value)
{
    if (value.empty() || value.find(':') != std::string_view::npos || value.find('@') != std::string_view::npos ||
        value.find('\\') != std::string_view::npos || value.find("//") != std::string_view::npos)
        return std::nullopt;
    // A query or fragment mark is refused along with the control characters.
    for (const char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '?' || c == '#')
            return std::nullopt;
    std::string_view rest = value;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // Whole segments are compared: "a/../b" is refused, "a..b/c" passes.
        if (part == ".." || part == ".")
            return std::nullopt;
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    if (value.back() == '/')
        return std::nullopt;
    return std::string(value);
}

std::string StartUrls::randomTag(double random)
{
    // Written as a negation so that NaN also falls back to 0.
    if (!(random >= 0) || random >= 1)
        random = 0;
    auto n = static_cast<std::uint32_t>(std::floor(random * 2147483647.0));
    if (n == 0)
        return "0";
    std::string tag;
    while (n > 0) {
        // Digits come out lowest first: 71 gives 'z' (35), then '1', reversed to "1z".
        const auto digit = static_cast<char>(n % 36);
        tag.push_back(digit < 10 ? static_cast<char>('0' + digit) : static_cast<char>('a' + digit - 10));
        n /= 36;
    }
    std::reverse(tag.begin(), tag.end());
    return tag;
}

std::string StartUrls::withTag(std::string_view url, std::string_view tag)
{
    std::string out(url);
    out += url.find('?') == std::string_view::npos ? '?' : '&';
    out += tag;
    return out;
}

} // namespace kv::app
