#pragma once

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

// Small scanning helpers shared by the parsers of base/ and the programs' option readers.
namespace kv::base {

// The pieces between separators, empty pieces included; views into the text.
inline std::vector<std::string_view> splitView(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(separator, at)) != std::string_view::npos; at = found + 1)
        pieces.push_back(text.substr(at, found - at));
    pieces.push_back(text.substr(at));
    return pieces;
}

// A decimal whole number that fills the whole text and fits in T; no sign for unsigned T, no spaces.
template <class T>
bool parseWholeNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The value of a hexadecimal digit, or -1.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace kv::base
