/*
 * Checks that a player's random draws form a stream of their own that the store keeps. A small
 * feature draws on a stamina fetch and returns the number as gold, or draws and throws on a match
 * stamina buy. The fixture starts the world with that feature, and the test compares the numbers
 * clients receive with the draw count in the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "net/messages/login/player.h"
#include "server/WorldFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;

namespace {

// Draws on each stamina fetch and answers with the draw as gold; draws and then fails on a match stamina buy.
class DrawingFeature : public world::WorldFeature {
public:
    std::string_view name() const override { return "drawing"; }
    std::vector<net::CommandClass> requests() const override
    {
        return {net::CommandClass::of<PlayerFetchSpRequest>(), net::CommandClass::of<PlayerBuyMatchSpRequest>()};
    }
    void handle(world::WorldPlayer& player, const net::NetCommand& request) override
    {
        // Drawn before the code is looked at, so the failing buy has already advanced the stream
        // when it throws.
        const std::uint64_t drawn = player.draw("lottery", 1000000);
        if (request.code() != CommandCodePlayer::PLAYER_FETCH_SP_REQUEST)
            throw std::runtime_error("the buy fails after its draw");
        PlayerGoldCheckNotify answer;
        answer.gold = static_cast<std::int32_t>(drawn);
        player.send(answer);
    }
};

class WorldRandom : public WorldFeatureFixture {
protected:
    void SetUp() override
    {
        WorldFeatureFixture::SetUp();
        restart();
    }
    void restart()
    {
        startWorld([](world::GameServer::Config& config) {
            config.features = [] {
                // Filled with push_back because an initializer list would have to copy its
                // unique_ptr elements.
                std::vector<std::unique_ptr<world::WorldFeature>> features;
                features.push_back(std::make_unique<DrawingFeature>());
                return features;
            };
        });
    }
    std::int32_t draw(world::test::WorldTestClient& c)
    {
        return ask<PlayerGoldCheckNotify>(c, std::make_shared<PlayerFetchSpRequest>())->gold;
    }
    std::int64_t drawn(const std::string& user)
    {
        // A player without a row has not drawn yet and counts as 0.
        return state->store()
            .integer("SELECT drawn FROM random_streams WHERE player_id = ?", {state->roleOf(user, "1")->info.playerId})
            .value_or(0);
    }
};

// The world's draws are the player's own stream, kept in the store: a failed request gives its draw back, and
// neither a reconnection nor a restart starts the stream again.
TEST_F(WorldRandom, DrawsAreThePlayersOwnAndSurviveReconnectionsAndFailures)
{
    auto ann = client();
    enter<EnterWorldAnswer>(*ann, "ann", "Ann");
    auto ben = client();
    enter<EnterWorldAnswer>(*ben, "ben", "Ben");
    std::vector<std::int32_t> anns{draw(*ann), draw(*ann), draw(*ann)};
    std::vector<std::int32_t> bens{draw(*ben), draw(*ben), draw(*ben)};
    EXPECT_NE(anns, bens);
    EXPECT_EQ(drawn("ann"), 3);

    ann->client.sendNetComamnd(std::make_shared<PlayerBuyMatchSpRequest>());
    anns.push_back(draw(*ann));
    // Three draws, one undone and one more make 4; a kept failed draw would make it 5.
    EXPECT_EQ(drawn("ann"), 4) << "the failed request's draw was given back";

    ann.reset();
    ben.reset();
    restart();
    auto again = client();
    enter<EnterWorldAnswer>(*again, "ann", "");
    const std::int32_t next = draw(*again);
    EXPECT_EQ(drawn("ann"), 5);
    // A stream begun anew would repeat its first number, which anns holds.
    EXPECT_EQ(std::count(anns.begin(), anns.end(), next), 0) << "the stream went on";
}

} // namespace
