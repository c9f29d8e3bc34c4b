#pragma once

#include <string_view>

namespace kv::world {

// The hero challenge atlas: its window, floors and bonus pop-up draw from it.
inline constexpr std::string_view HERO_CHALLENGE_UI_RES = "ui/heroChallengeUI/HeroChallenge.atf";

} // namespace kv::world
