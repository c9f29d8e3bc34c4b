#include "platform/tcp/IpAddress.h"

#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace kv::platform {
namespace {

bool parses(int family, std::string_view text)
{
    // The longest IPv6 text (with an embedded IPv4 address) is 45 characters; a NUL would end it early.
    if (text.empty() || text.size() > 45 || text.find('\0') != std::string_view::npos)
        return false;
    const std::string copy(text);
    in6_addr address{};
    return ::inet_pton(family, copy.c_str(), &address) == 1;
}

} // namespace

bool IpAddress::isIpv4(std::string_view text) { return parses(AF_INET, text); }

bool IpAddress::isIpv6(std::string_view text) { return parses(AF_INET6, text); }

} // namespace kv::platform
