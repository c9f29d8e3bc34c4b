#pragma once

#include <cstdint>

namespace kv::base {

// The four forms of a resource descriptor (see Urd).
class UrdType {
public:
    static constexpr std::int32_t NONE = 0;
    static constexpr std::int32_t RES_ALONE = 1;
    static constexpr std::int32_t RES_IN_LIB = 2;
    static constexpr std::int32_t RES_IN_DIR = 3;
    static constexpr std::int32_t URL = 4;
};

} // namespace kv::base
