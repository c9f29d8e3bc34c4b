/*
 * Sends the requests of the player screens to a world and checks both the answer and what the
 * world keeps for the role. A test first enters a player with a prepared record, then uses the
 * request helpers, which hand back the notification that answers. A refusal has no message of its
 * own: the same notification returns with the old values, so the cases compare values and not
 * error codes. The restart case lets its client go before the world starts again, then enters the
 * same user without touching the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/login/player.h"
#include "server/features/PlayerScreensFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::PlayerScreensFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's side of the player screens: head changes checked against the VIP level, attribute points within
// the free points and the cap, resets paid above level 30, all kept per player across restarts.
class PlayerScreensFeatureTest : public WorldFeatureFixture {
protected:
    // No content: the feature's rules are its own.
    PlayerScreensFeatureTest()
        : WorldFeatureFixture({.content = false})
    {
    }

    // A player with a role, its record changed before it enters the world.
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        auto c = client<PlayerAttributePointCheckNotify, ChangeHeadIconNotify>();
        // A user who already has a role enters with an empty name, as "strong" does after the
        // restart; a new one takes the user as its name.
        enter<PlayerAttributePointCheckNotify>(*c, user, state->roleOf(user, "1") ? "" : user, record);
        return c;
    }

    std::shared_ptr<ChangeHeadIconNotify> changeHead(WorldTestClient& c, std::int32_t index)
    {
        auto request = std::make_shared<ChangeHeadIconRequest>();
        request->headIndex = index;
        return ask<ChangeHeadIconNotify>(c, request);
    }

    std::shared_ptr<PlayerAttributePointCheckNotify> add(WorldTestClient& c, std::uint32_t strength,
                                                         std::uint32_t vitality = 0)
    {
        auto request = std::make_shared<PlayerAttributePointSetReq>();
        // The request carries points to add, not new totals: 1 and then 4 give a strength of 5.
        request->strength = strength;
        request->vitality = vitality;
        return ask<PlayerAttributePointCheckNotify>(c, request);
    }
};

TEST_F(PlayerScreensFeatureTest, HeadChangesAreCheckedAgainstTheVipLevel)
{
    struct Case {
        const char* what;
        std::uint32_t vipLevel;
        std::int32_t asked;
        std::int32_t kept;
    };
    // Head 12 is tried with and without VIP 1 to show that the level decides. Head 16 is refused
    // even with VIP 1, so the range counts as well.
    const Case cases[] = {
        {"a common head", 0, 7, 7},       {"a VIP head without VIP", 0, 12, 3}, {"a VIP head with VIP 1", 1, 12, 12},
        {"past the last head", 1, 16, 3}, {"a negative head", 0, -1, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string user = "head" + std::to_string(n++);
        auto client = player(user, [&c](LocalPlayerInfo& info) {
            info.vipLevel = c.vipLevel;
            // The starting head is none of those asked for, so a kept 3 can only mean a refusal.
            info.currHeadIndex = 3;
        });
        const auto answer = changeHead(*client, c.asked);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->currHeadIndex, c.kept);
        // The record is checked besides the answer, as the two could differ.
        EXPECT_EQ(state->roleOf(user, "1")->info.currHeadIndex, c.kept);
    }
}

TEST_F(PlayerScreensFeatureTest, PointsStayWithinTheFreePointsAndTheCapAndSurviveARestart)
{
    auto c = player("strong", [](LocalPlayerInfo& info) { info.level = 2; });
    // Level 2: ten free points, a cap of 10 + 2 x 2 = 14 per attribute.
    EXPECT_EQ(c->last<PlayerAttributePointCheckNotify>()->freePoint, 10u);
    auto notify = add(*c, 1);
    EXPECT_EQ(notify->strength, 1u);
    EXPECT_EQ(notify->freePoint, 9u);
    // Both attributes draw on the same free points: 9 - 4 - 4 = 1.
    notify = add(*c, 4, 4);
    EXPECT_EQ(notify->strength, 5u);
    EXPECT_EQ(notify->vitality, 4u);
    EXPECT_EQ(notify->freePoint, 1u);
    // The cap would leave room for 14 - 5 = 9 more, but one free point is left, so the smaller
    // limit decides and the request is cut down, not refused.
    notify = add(*c, 50);
    EXPECT_EQ(notify->strength, 6u) << "only the one free point is added";
    EXPECT_EQ(notify->freePoint, 0u);

    c.reset();
    startWorld();
    // No record change is passed here, so the numbers below come from what the world kept.
    auto again = player("strong");
    const auto kept = again->last<PlayerAttributePointCheckNotify>();
    EXPECT_EQ(kept->strength, 6u);
    EXPECT_EQ(kept->vitality, 4u);
    // Free points still take account of those spent: 10 - 6 - 4 = 0.
    EXPECT_EQ(kept->freePoint, 0u);
}

TEST_F(PlayerScreensFeatureTest, ResetsAreFreeUpToLevelThirtyAndPaidAbove)
{
    struct Case {
        const char* what;
        std::uint32_t level;
        std::int32_t gold;
        bool reset;
        std::int32_t goldAfter;
    };
    // Level 30 is the last free one. The two paid cases lie one gold apart, which pins the
    // comparison: the exact cost is enough, and one less changes neither points nor gold.
    const Case cases[] = {
        {"level 25 without gold", 25, 0, true, 0},
        {"level 30 without gold", 30, 0, true, 0},
        {"level 40 with the cost", 40, PlayerScreensFeature::RESET_COST, true, 0},
        {"level 40 short of the cost", 40, PlayerScreensFeature::RESET_COST - 1, false,
         PlayerScreensFeature::RESET_COST - 1},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh account for each case, so points added in one don't count in the next.
        const std::string user = "reset" + std::to_string(n++);
        auto c = player(user, [&k](LocalPlayerInfo& info) {
            info.level = k.level;
            info.gold = k.gold;
        });
        // Points must be spent first; with a strength of 0 a reset and a refusal would look alike.
        add(*c, 3);
        const auto after = ask<PlayerAttributePointCheckNotify>(*c, std::make_shared<PlayerAttributePointResetReq>());
        // A refused reset is answered too, with the three points still in place.
        EXPECT_EQ(after->strength, k.reset ? 0u : 3u);
        EXPECT_EQ(state->roleOf(user, "1")->info.gold, k.goldAfter);
    }
}

} // namespace
