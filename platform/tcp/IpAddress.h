#pragma once

#include <string_view>

namespace kv::platform {

// Address texts as the machine's own parser reads them (inet_pton): exactly the forms a connect will take,
// so a text that only looks like an address ("127.0.0.1:22", "1:2:3") is caught where it is read, not at the
// name lookup.
class IpAddress {
public:
    IpAddress() = delete;
    static bool isIpv4(std::string_view text);
    static bool isIpv6(std::string_view text);
};

} // namespace kv::platform
