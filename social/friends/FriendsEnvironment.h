#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/NetCommand.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class DisplayObject;
}

namespace kv::social {

// Another player's formation board as the info pop-up shows it.
class FriendBoard {
public:
    using Sites = std::map<std::int32_t, std::int32_t>;
    virtual ~FriendBoard() = default;
    virtual std::shared_ptr<scene::DisplayObject> display() = 0;
    // Shows the heroes (site to hero type) with their ranks; `touched` gets the hero type and site.
    virtual void setMatrix(const Sites& matrix, const Sites& ranks,
                           std::function<void(std::int32_t type, std::int32_t site)> touched, std::int32_t level) = 0;
    // The anchor of a site, in the board's coordinates; nothing for a site the board does not have.
    virtual std::optional<scene::Point> site(std::int32_t site) const = 0;
};

// What the friend windows need of other features, implemented where the run is wired.
class FriendsEnvironment {
public:
    virtual ~FriendsEnvironment() = default;
    // The game loop's clock, in milliseconds.
    virtual std::int64_t nowMs() const = 0;
    // Sends a request to the game server.
    virtual void send(net::NetCommandPtr request) = 0;
    // Hands a battle request (a raid or a spar) to the formation screen and shows it; the screen sends it.
    virtual void startBattle(net::NetCommandPtr request) = 0;
    virtual std::unique_ptr<FriendBoard> makeBoard() = 0;
    // The atlases the board draws from: kept in use while a friend window shows one, or their pictures go.
    virtual std::vector<std::string> boardTextures() const { return {}; }
    // The common top bar over the friends screen.
    virtual void attachTopBar() = 0;
};

} // namespace kv::social
