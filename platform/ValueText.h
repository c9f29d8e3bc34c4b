#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The text form of values as the game shows them, and "{0}"-style formatting. Every layer writes numbers into
// texts (logs, settings, JSON reads, event descriptions), so this sits in the lowest one.
namespace kv::platform {

// Integers without a fraction, other numbers in their shortest round-trip form, NaN and Infinity by name,
// booleans as true/false, "null" for a null pointer.
std::string toText(double value);
std::string toText(std::int64_t value);
inline std::string toText(int value) { return toText(static_cast<std::int64_t>(value)); }
inline std::string toText(unsigned value) { return toText(static_cast<std::int64_t>(value)); }
inline std::string toText(bool value) { return value ? "true" : "false"; }
inline std::string toText(std::string_view value) { return std::string(value); }
inline std::string toText(const std::string& value) { return value; }
inline std::string toText(const char* value) { return value ? std::string(value) : std::string("null"); }

// Replaces "{i}" by the text of argument i, argument after argument on the result of the previous one.
// Placeholders without an argument stay as they are; inserted texts are never scanned again.
std::string formatStringList(std::string_view format, std::span<const std::string> args);

template <class... Args>
std::string formatString(std::string_view format, const Args&... args)
{
    const std::string texts[] = {std::string(), toText(args)...};
    return formatStringList(format, std::span<const std::string>(texts + 1, sizeof...(Args)));
}

} // namespace kv::platform
