/*
 * Exercises the world's announcements and stamina fetch through a connected test client, checking
 * what the client receives against the world's own constants and records. The fixture starts with
 * a fixed clock, so periods pass through loop.advance while polling delivers the notices. Each
 * test subscribes the client first, enters the world and then compares later notices with those of
 * the entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/login/player.h"
#include "net/messages/social/playerMsg.h"
#include "tests/world/WorldFeatureFixture.h"
#include "tools/world/features/HudFeature.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;

namespace {

class HudFeature : public WorldFeatureFixture {
protected:
    HudFeature()
        : WorldFeatureFixture({.fixedClock = true})
    {
    }
};

// The world's scrolling announcements: at world entry, then again every minute while the player stays.
TEST_F(HudFeature, AnnouncementsComeRoundOnTheWorldsClock)
{
    using Announcer = world::HudFeature;
    auto player = client<PlayerReceiveMsgNotify>();
    enter<EnterWorldAnswer>(*player, "herald", "herald");
    ASSERT_TRUE(loop.runUntil([&] { return player->count<PlayerReceiveMsgNotify>() >= 2; }));
    // The size of a round is measured at entry, not assumed, and later totals are its multiples:
    // with 2 notices a round, the next totals are 4 and 6.
    const std::size_t perRound = player->count<PlayerReceiveMsgNotify>();
    for (const auto& cmd : player->received) {
        if (const auto notify = std::dynamic_pointer_cast<PlayerReceiveMsgNotify>(cmd)) {
            EXPECT_EQ(notify->scope, Announcer::SCROLL_SYSTEM);
        }
    }

    // This stops one second short of the period, so a round sent early would change the count. The
    // 1000 ms that follow complete it.
    loop.advance((Announcer::ANNOUNCE_EVERY_S - 1) * 1000);
    loop.poll();
    EXPECT_EQ(player->count<PlayerReceiveMsgNotify>(), perRound);
    loop.advance(1000);
    ASSERT_TRUE(loop.runUntil([&] { return player->count<PlayerReceiveMsgNotify>() == 2 * perRound; }));
    loop.advance(Announcer::ANNOUNCE_EVERY_S * 1000);
    ASSERT_TRUE(loop.runUntil([&] { return player->count<PlayerReceiveMsgNotify>() == 3 * perRound; }));
}

// The fetched stamina reaches the bar: the answer says what was fetched, a stamina notice what the world holds.
TEST_F(HudFeature, AFetchTellsTheStaminaTheWorldNowHolds)
{
    using Announcer = world::HudFeature;
    auto player = client<PlayerFetchSpAnswer>();
    enter<PlayerSpCheckNotify>(*player, "stamina", "Stamina", [](LocalPlayerInfo& info) {
        info.sp = 100;
        info.maxSP = 150;
    });
    EXPECT_EQ(player->last<PlayerSpCheckNotify>()->sp, 100u);
    const auto answer = ask<PlayerFetchSpAnswer>(*player, std::make_shared<PlayerFetchSpRequest>());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->fetchedSp, static_cast<std::uint32_t>(Announcer::FETCHED_SP));
    // The entry notice is the first, so the wait is for a second one; otherwise last could still
    // return the entry's 100.
    ASSERT_TRUE(waitFor([&] { return player->count<PlayerSpCheckNotify>() == 2; }));
    const auto check = player->last<PlayerSpCheckNotify>();
    EXPECT_EQ(check->sp, 100u + Announcer::FETCHED_SP);
    EXPECT_EQ(check->maxSP, 150u);
    // The stored record is compared too, since a right notice alone would not prove that the fetch
    // was kept.
    const world::WorldState::Player* held = state->roleOf("stamina", player->client.serverId());
    ASSERT_TRUE(held);
    EXPECT_EQ(static_cast<std::int32_t>(check->sp), held->info.sp);
}

} // namespace
