#pragma once

#include "server/WorldFeature.h"

namespace kv::world {

// Friends between players. Asking (by id or by name) leaves the asker's invitation in the other player's
// mailbox (a repeat changes nothing), and the other player's request notice at once when in the world (or
// at the next entry); asking back, or agreeing, links both, as far as neither is at the most friends the
// settings allow, and tells both their new friend. Either side may end it; both hear it. The nearby search
// answers the players whose levels are closest. Everything stays in the store's friend table.
class FriendRequestFeature : public WorldFeature {
public:
    // The states of a row of the friend table.
    static constexpr std::int64_t ASKED = 0;
    static constexpr std::int64_t FRIENDS = 1;
    // The most players one nearby search lists.
    static constexpr int NEARBY_COUNT = 10;
    // Whether the friend table holds `from`'s row towards `to` in that state.
    static bool hasRow(WorldPlayer& player, const std::string& from, const std::string& to, std::int64_t state);

    std::string_view name() const override { return "friendRequests"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;

private:
    void ask(WorldPlayer& player, const net::NetCommand& request);
    // True when the two are friends after the ask.
    bool invite(WorldPlayer& player, const std::string& target);
    void reply(WorldPlayer& player, const net::NetCommand& request);
    void removeFriend(WorldPlayer& player, const net::NetCommand& request);
    void nearby(WorldPlayer& player);
    // Links both as friends and tells both; false (nothing changed) when either is at the most friends.
    bool link(WorldPlayer& player, const std::string& other);
};

} // namespace kv::world
