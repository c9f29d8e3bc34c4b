/*
 * Checks two things on the player's main screen: the announcements that scroll by at intervals,
 * and the stamina a player may fetch at certain hours. The first test moves the loop's clock and
 * counts messages. The other two set the world's time with at(), start the world and compare the
 * client's stamina notifies with the stamina the world holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/DateUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/social/playerMsg.h"
#include "server/features/HudFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;

namespace {

// Has the same name as the feature it tests, so the tests reach that one as world::HudFeature or
// through an alias.
class HudFeature : public WorldFeatureFixture {
protected:
    // The second of the day `day` days after the fixture's time whose local time of day reads `hhmm`.
    static std::int64_t at(const std::string& hhmm, std::int64_t day = 0)
    {
        // Cuts the fixture's time down to midnight UTC and adds whole days: day 1 begins 86400
        // seconds later.
        const std::int64_t start = kServerTime - kServerTime % 86400 + day * 86400;
        // Tries every minute of the day and compares its formatted text, so the result fits
        // whichever time zone DateUtil uses. The factor 1000 below turns seconds into the
        // milliseconds it expects.
        for (std::int64_t t = start; t < start + 86400; t += 60) {
            if (base::DateUtil::getFormatTime(static_cast<double>(t) * 1000, base::DateUtil::FORMAT_hhmm) == hhmm)
                return t;
        }
        ADD_FAILURE() << "no " << hhmm;
        return start;
    }
};

// The world's scrolling announcements: at world entry, then again every minute while the player stays.
TEST_F(HudFeature, AnnouncementsComeRoundOnTheWorldsClock)
{
    using Announcer = world::HudFeature;
    auto player = client<PlayerReceiveMsgNotify>();
    enter<EnterWorldAnswer>(*player, "herald", "herald");
    ASSERT_TRUE(loop.runUntil([&] { return player->count<PlayerReceiveMsgNotify>() >= 2; }));
    // The size of a round is measured, not written down, so the later checks work with however
    // many announcements the content has.
    const std::size_t perRound = player->count<PlayerReceiveMsgNotify>();
    for (const auto& cmd : player->received) {
        if (const auto notify = std::dynamic_pointer_cast<PlayerReceiveMsgNotify>(cmd)) {
            EXPECT_EQ(notify->scope, Announcer::SCROLL_SYSTEM);
        }
    }

    // Stops one second short of the interval to show that nothing comes early; the next second
    // must then bring exactly one more round.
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
    // The time is set before the world starts, so that entry and fetch both fall in the first
    // window.
    now = at("12:30");
    startWorld();
    auto player = client<PlayerFetchSpAnswer>();
    enter<PlayerSpCheckNotify>(*player, "stamina", "Stamina", [](LocalPlayerInfo& info) {
        info.sp = 100;
        info.maxSP = 150;
    });
    EXPECT_EQ(player->last<PlayerSpCheckNotify>()->sp, 100u);
    const auto answer = ask<PlayerFetchSpAnswer>(*player, std::make_shared<PlayerFetchSpRequest>());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->fetchedSp, static_cast<std::uint32_t>(Announcer::FETCHED_SP));
    // The first notify came at entry, the second reports the fetch.
    ASSERT_TRUE(waitFor([&] { return player->count<PlayerSpCheckNotify>() == 2; }));
    const auto check = player->last<PlayerSpCheckNotify>();
    EXPECT_EQ(check->sp, 100u + Announcer::FETCHED_SP);
    EXPECT_EQ(check->maxSP, 150u);
    const world::WorldState::Player* held = state->roleOf("stamina", player->client.serverId());
    ASSERT_TRUE(held);
    // The client's figure must equal the world's, so the bar cannot drift from what is held.
    EXPECT_EQ(static_cast<std::int32_t>(check->sp), held->info.sp);
}

// The stamina fetch follows the number settings' windows (12:00~14:00 and 18:00~20:00 in the demo), once in
// each of a day; a fetch outside them, or again in the same one, changes nothing.
TEST_F(HudFeature, StaminaIsFetchedOnceInEachWindowOfADay)
{
    struct Step {
        const char* what;
        std::int64_t time;
        bool fetched;
    };
    // Each window is entered and then tried again. 20:00 is fetched, so the second window includes
    // its end, and going back to 18:30 is refused because that window is already used. 12:10 a day
    // later succeeds again, so the limit holds per day.
    const Step steps[] = {
        {"before the first window", at("11:59"), false},
        {"in it", at("12:00"), true},
        {"again in it", at("13:59"), false},
        {"between the windows", at("15:00"), false},
        {"in the second", at("20:00"), true},
        {"again in the second", at("18:30"), false},
        {"the next day's first", at("12:10", 1), true},
    };
    now = steps[0].time;
    startWorld();
    auto player = client<PlayerFetchSpAnswer>();
    enter<PlayerSpCheckNotify>(*player, "fetcher", "Fetcher", [](LocalPlayerInfo& info) { info.sp = 10; });
    // Running total the world should hold: 10 at first, raised by FETCHED_SP at each of the three
    // steps that succeed.
    std::int32_t sp = 10;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        now = step.time;
        const std::size_t answers = player->count<PlayerFetchSpAnswer>();
        const std::size_t checks = player->count<PlayerSpCheckNotify>();
        // Sent directly and awaited through the stamina notify, because a refused fetch gets no
        // PlayerFetchSpAnswer to wait for. The notify comes in both cases.
        player->client.sendNetComamnd(std::make_shared<PlayerFetchSpRequest>());
        ASSERT_TRUE(waitFor([&] { return player->count<PlayerSpCheckNotify>() > checks; }));
        sp += step.fetched ? world::HudFeature::FETCHED_SP : 0;
        EXPECT_EQ(player->count<PlayerFetchSpAnswer>(), answers + (step.fetched ? 1 : 0));
        EXPECT_EQ(player->last<PlayerSpCheckNotify>()->sp, static_cast<std::uint32_t>(sp));
        EXPECT_EQ(state->roleOf("fetcher", player->client.serverId())->info.sp, sp);
    }
}

} // namespace
