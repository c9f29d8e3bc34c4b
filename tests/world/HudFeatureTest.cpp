#include <gtest/gtest.h>

#include <memory>
#include <string>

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
    const std::size_t perRound = player->count<PlayerReceiveMsgNotify>();
    for (const auto& cmd : player->received) {
        if (const auto notify = std::dynamic_pointer_cast<PlayerReceiveMsgNotify>(cmd)) {
            EXPECT_EQ(notify->scope, Announcer::SCROLL_SYSTEM);
        }
    }

    loop.advance((Announcer::ANNOUNCE_EVERY_S - 1) * 1000);
    loop.poll();
    EXPECT_EQ(player->count<PlayerReceiveMsgNotify>(), perRound);
    loop.advance(1000);
    ASSERT_TRUE(loop.runUntil([&] { return player->count<PlayerReceiveMsgNotify>() == 2 * perRound; }));
    loop.advance(Announcer::ANNOUNCE_EVERY_S * 1000);
    ASSERT_TRUE(loop.runUntil([&] { return player->count<PlayerReceiveMsgNotify>() == 3 * perRound; }));
}

} // namespace
