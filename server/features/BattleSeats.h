#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "server/features/BattleResolver.h"

namespace kv::world {

// The seats of the battle map, counted per row (0 to 2) on each side. The client puts a role at seat `seat` of
// row `row` and takes the row's last seat for a seat past it, so two roles given more seats than a row has
// would stand on one spot: the world seats every role on a seat of its own.
struct BattleSeats {
    using Rows = std::array<std::int32_t, 3>;
    Rows left{1, 1, 1};
    Rows right{1, 1, 1};

    // The demo battle map's ("mapConfig/m00.inf": every battle of the demo is fought on it); one seat per row
    // when the content has no readable map.
    static BattleSeats of(const std::filesystem::path& content);
    // Gives each fighter, in order, a free seat of its own row, else of the nearest row with one free (the
    // fighter's row changes then). Fighters past the side's seats keep their row and share its last seat.
    static void seat(std::vector<BattleFighter>& side, const Rows& rows);
};

} // namespace kv::world
