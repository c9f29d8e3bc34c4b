#pragma once

#include "net/NetCommand.h"

namespace kv::world {

// What the arena's windows need of other features, implemented where the run is wired.
class ArenaEnvironment {
public:
    virtual ~ArenaEnvironment() = default;
    // Sends a request to the game server.
    virtual void send(net::NetCommandPtr request) = 0;
    // Hands the challenge to the formation screen and shows it; the screen sends it when the battle starts.
    virtual void startBattle(net::NetCommandPtr request) = 0;
    // The common top bar over the arena.
    virtual void attachTopBar() = 0;
    // The points shop, with the arena shown again when it closes.
    virtual void openPointsShop() = 0;
    // The town's arena building and the campaign map's prompt: on while challenges are left.
    virtual void showArenaMarker(bool on) = 0;
};

} // namespace kv::world
