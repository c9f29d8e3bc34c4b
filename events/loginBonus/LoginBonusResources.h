#pragma once

#include <string_view>

namespace kv::events {

// The login bonus window's atlas and language pack section, which its day rows use too.
inline constexpr std::string_view LOGIN_BONUS_UI_RES = "ui/loginBonus/loginBonus.atf";
inline constexpr std::string_view LOGIN_BONUS_TEXTS = "LoginBonusUI";

} // namespace kv::events
