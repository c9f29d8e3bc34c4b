#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Secrets and server-fixed values: named texts and numbers read from a JSON settings file at start-up, so that
// no key lives in the code. The file is one JSON object; comments are allowed. A nested object is flattened
// into dotted names ({"digestKeys": {"LoginRequest": 1}} gives "digestKeys.LoginRequest"). Values are never
// logged or shown: error texts name the setting, never its value.
//
// Names in use:
//   "configKey"        the DES key of encoded configuration files: 16 hexadecimal digits, two per byte (8 bytes)
//   "digestKeys.<Msg>" the per-message digest keys of the network layer (numbers)
//   "digestFold"       the network layer's digest fold (format: net/DigestSettings.h)
//   "net.answerTimeoutMs" how long the game server may stay silent while an answer is owed (net/NetClient.h)
namespace kv::base {

class Settings {
public:
    using Entry = std::variant<std::string, double>;

    // A settings file is a few kilobytes; anything past this is a mistake, not settings.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // Reads the file and makes it current. Returns an empty text on success, else an error text in one line
    // (the current settings are then left as they were). Only regular files up to kMaxFileBytes are read.
    static std::string load(const std::filesystem::path& path);
    // Parses a settings text into out; returns an empty text on success, else an error text.
    static std::string parse(std::string_view text, Settings& out);

    // The settings in effect: empty until load() or setCurrent().
    static const Settings& current();
    static void setCurrent(Settings settings);

    bool has(std::string_view name) const { return m_values.find(name) != m_values.end(); }
    // A text setting as is, a number setting in its shortest text; defValue when absent.
    std::string getString(std::string_view name, std::string_view defValue = "") const;
    // A number setting, or a text setting that reads wholly as a number; defValue otherwise.
    double getNumber(std::string_view name, double defValue = 0) const;
    std::int32_t getInt(std::string_view name, std::int32_t defValue = 0) const;

    void set(std::string_view name, Entry value) { m_values.insert_or_assign(std::string(name), std::move(value)); }
    std::size_t size() const { return m_values.size(); }
    // The names that start with the prefix, in sorted order ("digestKeys." gives every digest key's name).
    std::vector<std::string> namesWithPrefix(std::string_view prefix) const;

private:
    std::map<std::string, Entry, std::less<>> m_values;
};

} // namespace kv::base
