#pragma once

#include <cstdint>

namespace kv::shell {

// The operating-system codes of config.inf's osType, as servers receive them.
struct ShellOSEnum {
    static constexpr std::int32_t WINDOWS = 0;
    static constexpr std::int32_t IOS = 1;
    static constexpr std::int32_t ANDROID = 2;
};

} // namespace kv::shell
