#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kv::fuzz {

// The DES key the encoded-configuration target and its seeds use: a test value, not the game's key.
inline constexpr std::array<std::uint8_t, 8> kTestConfigKey = {0x13, 0x57, 0x9B, 0xDF, 0x02, 0x46, 0x8A, 0xCE};
inline constexpr std::string_view kTestConfigKeyHex = "13579BDF02468ACE";

} // namespace kv::fuzz
