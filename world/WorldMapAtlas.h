#pragma once

#include <string_view>

namespace kv::world {

// The world map's atlas: the map, its stage rows and area pictures and the elite stage pop-up draw from it.
inline constexpr std::string_view WORLD_MAP_UI_RES = "ui/worldMap/worldMap.atf";

} // namespace kv::world
