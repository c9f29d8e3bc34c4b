#pragma once

#include <cstdint>

namespace kv::fuzz {

// The message digest keys every target and seed uses (test values, not the game's): installed process-wide,
// so the targets that decode keyed messages agree when one process runs them all (the replay tests).
inline constexpr std::int32_t kFuzzKeyedDigestKey = 0x2468;
inline constexpr std::int32_t kFuzzLoginDigestKey = 0x1357;
void installFuzzDigestKeys();

} // namespace kv::fuzz
