#pragma once

#include <string_view>

namespace kv::social {

// The ranking window's atlas, which its rows draw from too.
inline constexpr std::string_view RANK_UI_RES = "ui/rankUI/rankUI.atf";

} // namespace kv::social
