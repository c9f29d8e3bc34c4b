#pragma once

#include <string_view>

namespace kv::social {

// The news window's atlas, which its rows draw from too.
inline constexpr std::string_view NEWS_UI_RES = "ui/news/news.atf";

} // namespace kv::social
