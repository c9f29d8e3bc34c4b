// What the player script's files share: the login road's windows and the account a login scene remembers.
#pragma once

#include <string>
#include <string_view>

#include "ui/WindowName.h"

namespace kv::app {

class ClientApp;

// The windows the login road shows, by their registered names.
inline constexpr std::string_view kLoginScene = ui::WindowName::loginScene;
inline constexpr std::string_view kServerList = ui::WindowName::serveceListUI;
inline constexpr std::string_view kCreateRole = ui::WindowName::createRoleUI;

// The account a login scene that remembers one holds in its hidden account field ("" when none).
std::string rememberedAccount(ClientApp& client);

} // namespace kv::app
