#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::game {

// The checks character creation makes on a typed role name before it asks the server.
class RoleName {
public:
    static constexpr std::int32_t MIN_LENGTH = 2;
    static constexpr std::int32_t MAX_LENGTH = 10;

    // What to tell the player, as the language pack's section and key; an empty key means "send it".
    struct Verdict {
        std::string section;
        std::string key;
        bool ok() const { return key.empty(); }
    };

    // True when every UTF-16 unit is a CJK ideograph (U+4E00..U+9FA0, weight 2) or an ASCII letter or digit
    // (weight 1); `length` gets the summed weight of the allowed units.
    static bool checkName(std::string_view name, std::int32_t& length);
    // The first check that fails, in the order the player is told: filtered words, the prompt text itself,
    // disallowed characters, too short, too long, no sex chosen.
    static Verdict check(std::string_view name, std::string_view promptText, std::int32_t sex);
};

} // namespace kv::game
