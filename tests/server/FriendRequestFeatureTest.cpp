#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/social/friend.h"
#include "server/features/FriendRequestFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::FriendRequestFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class FriendRequests : public WorldFeatureFixture {
protected:
    void SetUp() override
    {
        WorldFeatureFixture::SetUp();
        startWorld([](world::GameServer::Config& config) { config.reachesPerMinute = 2; });
    }

    std::unique_ptr<WorldTestClient> player(const std::string& user, const std::string& role)
    {
        auto c = client<PlayerReceiveAddFriendRequestNotify, PlayerAddFriendAnswer>();
        enter<EnterWorldAnswer>(*c, user, role);
        return c;
    }
    void ask(WorldTestClient& c, const std::string& id, const std::string& name = {})
    {
        auto request = std::make_shared<PlayerAddFriendRequest>();
        request->targetPlayerId = id;
        request->targetPlayerName = name;
        c.client.sendNetComamnd(request);
    }
    // Waits until the world handled what the client sent before (it answers requests in order).
    void settle(WorldTestClient& c)
    {
        const std::size_t before = c.count<EnterWorldAnswer>();
        c.enterWorld();
        ASSERT_TRUE(waitFor([&] { return c.count<EnterWorldAnswer>() > before; }));
    }
    std::int64_t links(const std::string& from, const std::string& to)
    {
        return state->store()
            .integer("SELECT COUNT(*) FROM friends WHERE player_id = ? AND friend_id = ?", {from, to})
            .value_or(0);
    }
};

TEST_F(FriendRequests, ReachTheOtherPlayerAtOnceOrAtTheNextEntry)
{
    // Dora made her player and left; Carl has one and never came.
    {
        auto dora = player("dora", "Dora");
        dora.reset();
        ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
    }
    ASSERT_EQ(state->login("carl", base::CryptoUtil::md5Str("pw"), true), world::WorldState::Login::Created);
    state->createRole("carl", "1", "Carl", 0);
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");

    ask(*ann, idOf("bob"));
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerReceiveAddFriendRequestNotify>() == 1; }));
    const auto asked = bob->last<PlayerReceiveAddFriendRequestNotify>();
    ASSERT_EQ(asked->sourcePlayerIds.size(), 1u);
    EXPECT_EQ(asked->sourcePlayerIds[0]->playerId, idOf("ann"));
    EXPECT_EQ(asked->sourcePlayerIds[0]->friendName, "Ann");
    EXPECT_TRUE(asked->sourcePlayerIds[0]->isOnline);

    // Refusals change nothing and reach no one: asking twice, asking oneself, an unknown player.
    ask(*ann, idOf("bob"));
    ask(*ann, idOf("ann"));
    ask(*ann, "", "Nobody");
    // By name to one who is away; then past the connection's allowance (two a minute).
    ask(*ann, "", "Dora");
    ask(*ann, idOf("carl"));
    settle(*ann);
    settle(*bob);
    // Bob's second one is his entry's list of what waits for him: still Ann's request alone.
    EXPECT_EQ(bob->count<PlayerReceiveAddFriendRequestNotify>(), 2u);
    EXPECT_EQ(bob->last<PlayerReceiveAddFriendRequestNotify>()->sourcePlayerIds.size(), 1u);
    EXPECT_EQ(links(idOf("bob"), idOf("ann")), 0);
    EXPECT_EQ(links(idOf("ann"), idOf("ann")), 0);
    EXPECT_EQ(links(idOf("ann"), idOf("dora")), 1);
    EXPECT_EQ(links(idOf("ann"), idOf("carl")), 0);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("too many requests reaching other players") != std::string::npos;
    }));
    // Every ask is answered to the asker (its client waits for one), none of them agreed yet.
    ASSERT_EQ(ann->count<PlayerAddFriendAnswer>(), 6u);
    for (const auto& cmd : ann->received)
        if (const auto answer = std::dynamic_pointer_cast<PlayerAddFriendAnswer>(cmd)) {
            EXPECT_FALSE(answer->isAgreed) << answer->targetPlayerId;
        }

    // Dora finds the request waiting when she comes back.
    auto dora = player("dora", "");
    ASSERT_TRUE(waitFor([&] { return dora->count<PlayerReceiveAddFriendRequestNotify>() == 1; }));
    ASSERT_EQ(dora->last<PlayerReceiveAddFriendRequestNotify>()->sourcePlayerIds.size(), 1u);
    EXPECT_EQ(dora->last<PlayerReceiveAddFriendRequestNotify>()->sourcePlayerIds[0]->playerId, idOf("ann"));

    // Bob agrees: Ann hears it at once and both are linked.
    auto agree = std::make_shared<PlayerProcessAddFriendRequestReply>();
    agree->sourcePlayerId = idOf("ann");
    agree->isAgreed = true;
    bob->client.sendNetComamnd(agree);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerAddFriendAnswer>() == 7; }));
    EXPECT_EQ(ann->last<PlayerAddFriendAnswer>()->targetPlayerId, idOf("bob"));
    EXPECT_TRUE(ann->last<PlayerAddFriendAnswer>()->isAgreed);
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerAddFriendAnswer>() == 1; }));
    EXPECT_TRUE(bob->last<PlayerAddFriendAnswer>()->isAgreed);
    EXPECT_EQ(state->store()
                  .integer("SELECT COUNT(*) FROM friends WHERE state = ? AND ((player_id = ? AND friend_id = ?) OR "
                           "(player_id = ? AND friend_id = ?))",
                           {FriendRequestFeature::FRIENDS, idOf("ann"), idOf("bob"), idOf("bob"), idOf("ann")})
                  .value_or(0),
              2);
    // Dora declines: the request is gone.
    auto decline = std::make_shared<PlayerProcessAddFriendRequestReply>();
    decline->sourcePlayerId = idOf("ann");
    dora->client.sendNetComamnd(decline);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerAddFriendAnswer>() == 8; }));
    EXPECT_FALSE(ann->last<PlayerAddFriendAnswer>()->isAgreed);
    EXPECT_EQ(links(idOf("ann"), idOf("dora")), 0);
}

} // namespace
