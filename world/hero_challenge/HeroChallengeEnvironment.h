#pragma once

#include <string_view>

#include "net/NetCommand.h"

namespace kv::world {

// What the hero challenge's model and windows need of other features, implemented where the run is wired.
class HeroChallengeEnvironment {
public:
    virtual ~HeroChallengeEnvironment() = default;
    // Sends a request to the game server.
    virtual void send(net::NetCommandPtr request) = 0;
    // Hands the floor's fight to the formation screen and shows it; false when there is no such screen.
    virtual bool startBattle(net::NetCommandPtr request) = 0;
    // The common top bar over the named window.
    virtual void attachTopBar(std::string_view windowName) = 0;
};

} // namespace kv::world
