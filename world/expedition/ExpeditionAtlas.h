#pragma once

#include <string_view>

namespace kv::world {

// The expedition atlas: its window, rows, pop-ups and hero heads draw from it.
inline constexpr std::string_view EXPEDITION_UI_RES = "ui/expeditionUI/expedition.atf";

} // namespace kv::world
