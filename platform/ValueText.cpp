/*
 * Turns numbers into text with std::to_chars, which ignores the locale, and fills numbered
 * placeholders in a format string.
 */
#include "platform/ValueText.h"

#include <charconv>
#include <cmath>

namespace kv::platform {

std::string toText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Whole numbers take the integer form, as the shortest form may use an exponent: 100000.0
    // gives "100000", not "1e+05". The bound keeps the cast within 64 bits.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return toText(static_cast<std::int64_t>(value));
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string toText(std::int64_t value)
{
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string formatStringList(std::string_view format, std::span<const std::string> args)
{
    std::string text(format);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string placeholder(1, '{');
        placeholder += std::to_string(i);
        placeholder += '}';
        std::string::size_type at = 0;
        while ((at = text.find(placeholder, at)) != std::string::npos) {
            text.replace(at, placeholder.size(), args[i]);
            // Without this step an argument holding its own placeholder, such as "{0}" for
            // argument 0, would be replaced forever.
            at += args[i].size(); // inserted literally: never re-scanned
        }
    }
    return text;
}

} // namespace kv::platform
