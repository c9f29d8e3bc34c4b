#pragma once

#include <string_view>

namespace kv::items {

// The draw-box window's atlas, which its panels draw from too.
inline constexpr std::string_view GEM_BOX_UI_RES = "ui/gemBox/gemBoxUI.atf";
// The gem effect, over the premium panel's artwork and over the goods a draw brings.
inline constexpr std::string_view GEM_BOX_EFFECT_CODE = "C_GemEffectCode";

} // namespace kv::items
