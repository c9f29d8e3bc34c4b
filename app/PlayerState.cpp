/*
 * Both lookups scan the same table, one by text and one by state, so the name read for a state and
 * the name printed for it cannot drift apart.
 */
#include "app/PlayerState.h"

#include <array>
#include <utility>

namespace kv::app {

namespace {

// The row count is fixed by hand: one larger than the rows would leave an empty text paired with
// Logo.
constexpr std::array<std::pair<PlayerState, std::string_view>, 5> kStateNames{{
    {PlayerState::Logo, "logo"},
    {PlayerState::Login, "login"},
    {PlayerState::ServerList, "server-list"},
    {PlayerState::CreateRole, "create-role"},
    {PlayerState::World, "world"},
}};

} // namespace

std::optional<PlayerState> stateNamed(std::string_view name)
{
    for (const auto& [state, text] : kStateNames)
        if (text == name)
            return state;
    return std::nullopt;
}

std::string_view nameOf(PlayerState state)
{
    for (const auto& [value, text] : kStateNames)
        if (value == state)
            return text;
    return {};
}

} // namespace kv::app
