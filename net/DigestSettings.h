#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Settings.h"

namespace kv::net {

// The server-fixed parts of the message digest: the fold of the 16 MD5 bytes into 16 bits and the key of
// each keyed message class (by class name, e.g. "LoginRequest"). They are not part of the code: the app
// installs the values of its settings file at start-up; tests install development values. Never log them.
struct DigestSettings {
    using Fold = std::function<std::uint16_t(const std::array<std::uint8_t, 16>& md5)>;

    std::unordered_map<std::string, std::int32_t> keys;
    // Empty: developmentFold.
    Fold fold;

    // The key of a message class, 0 (no digest) when the settings have none.
    std::int32_t keyFor(std::string_view className) const;
    std::uint16_t applyFold(const std::array<std::uint8_t, 16>& md5) const;

    // The development fold, for tests and the local world only; a real server fixes its own:
    //   high byte = (d[2] + d[7] - d[9] + d[12]) & 0xFF, low byte = (d[1] - d[6] + d[11] + d[14]) & 0xFF.
    static std::uint16_t developmentFold(const std::array<std::uint8_t, 16>& md5);

    // The values of a settings file: "digestKeys.<Class>" numbers and "digestFold", the fold as two sums of
    // signed MD5 byte indices, high byte then low byte ("+2+7-9+12/+1-6+11+14" is the development fold).
    // Without "digestFold" the development fold applies. A malformed fold is an error (text in *error, false).
    static bool fromSettings(const base::Settings& settings, DigestSettings& out, std::string* error = nullptr);
    // A fold text as above; nullptr when it is malformed.
    static Fold parseFold(std::string_view text);

    static const DigestSettings& current();
    static void install(DigestSettings settings);
};

} // namespace kv::net
