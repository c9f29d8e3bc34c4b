/*
 * Compile-time texts naming the custom events; being string views, they need an explicit
 * conversion to std::string before DataCollecterManager::OnEvent accepts them, and changing a text
 * changes the id that is reported.
 */
#pragma once

#include <string_view>

namespace kv::shell {

// The custom analytics event ids.
struct DataEventType {
    static constexpr std::string_view START_GAME = "startGame";
    static constexpr std::string_view ACT_MAP = "actMap";
    static constexpr std::string_view SHOW_LOGIN = "showLogin";
    static constexpr std::string_view CLICK_LOGIN = "clickLogin";
    static constexpr std::string_view BEGIN_FIRSTWAR = "beginFWar";
    static constexpr std::string_view END_FIRSTWAR = "endFWar";
    static constexpr std::string_view SHOW_REGISTER = "showRegister";
    static constexpr std::string_view CLICK_REGISTER = "clickRegister";
    static constexpr std::string_view ENTER_WORLD = "enterWorld";
};

} // namespace kv::shell
