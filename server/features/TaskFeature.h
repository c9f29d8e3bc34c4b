#pragma once

#include <cstdint>
#include <string_view>

#include "server/WorldFeature.h"

namespace kv::world {

// The player's tasks and achievements in the local world. The world keeps counts of what the tasks count
// (battles won, arena challenges, purchases, praises, days logged in), each twice: over the whole game and for the
// current day, sent to the client as int dynamic variables ("task" + what, "taskDay" + what). A claim is
// checked against the task table (config/taskList.inf) on the world's own counts and records, and paid by
// the world, from the number settings' taskOpenLevel on; achievements (config/successList.inf) likewise. The main tasks
// form a chain in table order; the daily tasks start over each day of the world's clock. State: {"counts": {}, "day":
// {}, "today": n, "done": [ids], "successes": [ids]}.
class TaskFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "task";
    // What the other features report.
    static constexpr std::string_view WINS = "Wins";
    static constexpr std::string_view ARENA = "Arena";
    static constexpr std::string_view PURCHASES = "Buys";
    static constexpr std::string_view PRAISES = "Praises";
    static constexpr std::string_view LOGINS = "Logins";

    // The one call another feature makes when the player did one of the counted things: both counts grow, the
    // client hears the new values, and the task lists are sent again.
    static void count(WorldPlayer& player, std::string_view what, std::int32_t by = 1);

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
};

} // namespace kv::world
