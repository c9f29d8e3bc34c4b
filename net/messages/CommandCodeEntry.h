#pragma once

#include <cstdint>
#include <string_view>

namespace kv::net::messages {

// One constant of a command-code class, for code that lists them (checks, debug views).
struct CommandCodeEntry {
    std::string_view name;
    std::int32_t value = 0;
};

} // namespace kv::net::messages
