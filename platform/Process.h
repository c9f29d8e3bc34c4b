#pragma once

#include <cstdint>

namespace kv::platform {

// Memory the process holds right now (resident set), in bytes; 0 when the system does not tell.
std::uint64_t memoryInUse();

} // namespace kv::platform
