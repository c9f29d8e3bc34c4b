#pragma once

#include "tools/world/WorldFeature.h"

namespace kv::world {

// Friend requests between players: a request reaches the other player at once when in the world and waits in
// the friend table for the next entry otherwise; the answer links both or drops the request.
class FriendRequestFeature : public WorldFeature {
public:
    // The states of a row of the friend table.
    static constexpr std::int64_t ASKED = 0;
    static constexpr std::int64_t FRIENDS = 1;

    std::string_view name() const override { return "friendRequests"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;

private:
    void ask(WorldPlayer& player, const net::NetCommand& request);
    void reply(WorldPlayer& player, const net::NetCommand& request);
};

} // namespace kv::world
