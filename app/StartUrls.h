#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::app {

// URL rules of the start chain.
class StartUrls {
public:
    StartUrls() = delete;

    // "http://" or "https://", in any case.
    static bool isAbsolute(std::string_view value);
    // An absolute value as it is; any other joined to the host with exactly one "/" between them.
    static std::string resolve(std::string_view host, std::string_view value);
    // A resUrl taken from a downloaded document: a relative path only (no scheme, "@", "\", "..", "//" or
    // control characters). The leading "/" is kept; nullopt when refused.
    static std::optional<std::string> safeResUrl(std::string_view value);
    // The cache-defeating tag: floor(random * 2147483647) in base 36, lower case.
    static std::string randomTag(double random);
    // url + "?" + tag, or "&" + tag when the URL already has a query.
    static std::string withTag(std::string_view url, std::string_view tag);
};

} // namespace kv::app
