#pragma once

#include <cstdint>
#include <string_view>

namespace kv::hud {

// What the guide and its class-wide front end both hold guides to: the polling period, the town map's name,
// the text colour, and which names a guide table may give.
struct NoviceGuideRules {
    static constexpr std::int64_t CHECK_MS = 500;
    static constexpr std::string_view MAIN_MAP = "mainMap";
    static constexpr std::uint32_t TEXT_COLOR = 0x4A411E;

    // The macro commands a guide may run (any letter case).
    static bool isAllowedMacro(std::string_view name);
    // A resource name a table may give: relative, inside its root, of plain characters.
    static bool isSafeResourceName(std::string_view name);
};

} // namespace kv::hud
