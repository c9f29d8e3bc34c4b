#pragma once

#include <string_view>

namespace kv::world {

// The arena window's atlas, which its player rows draw from too.
inline constexpr std::string_view ARENA_UI_RES = "ui/arena/arena.atf";

} // namespace kv::world
