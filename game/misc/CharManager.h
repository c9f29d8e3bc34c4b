#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kv::game {

// Fills the placeholders of configured texts (plot lines, titles) with the player's name and id, server and
// player variables and the level of the equipment worn. Names between the percent signs ignore letter case;
// text between percent signs that names no placeholder, and a placeholder without its closing sign, stay as
// they are.
class CharManager {
public:
    CharManager() = delete;

    // One pass over the input: a value that itself holds placeholder text is written as it is, never expanded.
    static std::string getSwitchString(std::string_view str);
    // The same for text that becomes markup: every value filled in is escaped, the configured text is not.
    static std::string getSwitchMarkup(std::string_view str);

    // The sum of the levels of the items the player wears; installed by the equipment feature (0 until then).
    static std::function<std::int32_t()> allEquipLevel;
};

} // namespace kv::game
