#pragma once

#include <cstdint>
#include <string_view>

namespace kv::world {

// The character-name rules the client checks before it sends a name, checked again by the server:
// CJK ideographs U+4E00..U+9FA0 weigh 2, ASCII letters and digits 1, anything else is refused; the weights
// sum to 2..10; no forbidden word (base::WordFilter).
class RoleName {
public:
    // The creation result codes the client knows.
    enum Result : std::uint32_t {
        SUCCESS = 0,
        NULL_NAME = 1,
        INVALID_NAME = 2,
        NULL_SEX = 3,
        HAS_ROLE = 4,
        ACCOUNT_HAS_ROLE = 5,
    };

    static constexpr std::int32_t kMinWeight = 2;
    static constexpr std::int32_t kMaxWeight = 10;

    // The weighted length, or -1 when a character is not allowed (or the text is not UTF-8).
    static std::int32_t weight(std::string_view name);
    // SUCCESS, NULL_NAME or INVALID_NAME.
    static Result check(std::string_view name);
};

} // namespace kv::world
