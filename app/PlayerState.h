#pragma once

#include <optional>
#include <string_view>

namespace kv::app {

// The scenes a player can tell apart on the screen, in the order of the login road.
enum class PlayerState { Logo, Login, ServerList, CreateRole, World };

// The state of a command-line name ("logo", "login", "server-list", "create-role", "world"), or none.
std::optional<PlayerState> stateNamed(std::string_view name);
std::string_view nameOf(PlayerState state);

} // namespace kv::app
