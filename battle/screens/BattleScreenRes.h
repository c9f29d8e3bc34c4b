#pragma once

#include <string_view>

namespace kv::battle {

// The atlases the battle screens draw from, as the content ships them.
struct BattleScreenRes {
    // The HUD, its HP panels and energy cells.
    static constexpr std::string_view HUD = "ui/battle/battle.atf";
    static constexpr std::string_view LOADING = "ui/battleLoading/battleLoading.atf";
    // Both result screens and the hero rows.
    static constexpr std::string_view WIN_LOSE = "ui/battleResult/battleResult.atf";
    // The bonus screen and its cards.
    static constexpr std::string_view BONUS = "ui/battleBonus/battleBonus.atf";
};

} // namespace kv::battle
