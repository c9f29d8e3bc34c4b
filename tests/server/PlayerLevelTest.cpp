// The player's level follows the experience battles give: the content's table says what each level needs,
// what is left over carries into the next level, and the client hears the new level before the experience.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "server/features/PlayerLevel.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::demoContent;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class PlayerLevelTest : public WorldFeatureFixture {
protected:
    // Every user that calls fight must be named here, since a fight is started by a game master
    // command. The table test builds the names lv0 to lv4 from the index of its case, so a sixth
    // case needs an lv5 in this list.
    PlayerLevelTest()
        : WorldFeatureFixture({.gameMasters = {"lv0", "lv1", "lv2", "lv3", "lv4", "keeper"}})
    {
    }
    // A player whose record the world changed before the entry.
    std::unique_ptr<WorldTestClient> enter(const std::string& user,
                                           const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        auto c = client<PlayBattleNotify, GM_CommandAnswer, PlayerLevelUpNotify, PlayerExpCheckNotify,
                        PlayerAttributePointCheckNotify>();
        // An account that already has a role on server "1" enters with an empty name, a new one
        // with "Hero" and its user. The second entry of "keeper" after the restart takes the first
        // way.
        WorldFeatureFixture::enter<PlayerAttributePointCheckNotify>(
            *c, user, state->roleOf(user, "1") ? "" : "Hero" + user, record);
        return c;
    }
    // One won campaign fight, every answer of it arrived.
    void fight(WorldTestClient& c)
    {
        // Counted before the command goes out, so the wait ends on this fight's experience message
        // and not on an earlier one.
        const std::size_t before = c.count<PlayerExpCheckNotify>();
        auto line = std::make_shared<GM_CommandRequest>();
        line->cmdLine = "fight";
        c.client.sendNetComamnd(line);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(loop.runUntil([&] { return c.count<PlayerExpCheckNotify>() == before + 1; }));
        ASSERT_TRUE(c.last<PlayBattleNotify>()->battleWin);
    }
    // Where in the received messages the last one of the class is.
    template <class T>
    std::ptrdiff_t lastAt(const WorldTestClient& c)
    {
        // Searches from the newest message back and turns the reverse position into a forward
        // index: with five messages and a match on the newest, the distance is 5 and the result 4.
        for (auto it = c.received.rbegin(); it != c.received.rend(); ++it)
            if (std::dynamic_pointer_cast<T>(*it))
                return std::distance(it, c.received.rend()) - 1;
        // As -1 is below every index, a missing message would pass for an early one in a "comes
        // before" check; callers assert the count first.
        return -1;
    }
};

TEST(PlayerLevels, TheDemoTableSaysWhatEachLevelNeedsUpToTheLast)
{
    const world::PlayerLevels levels(demoContent());
    EXPECT_EQ(levels.maxLevel(), 60);
    EXPECT_EQ(levels.need(1), 100);
    EXPECT_EQ(levels.need(5), 2500);
    // The demo table follows 100 x level x level, here 348100.
    EXPECT_EQ(levels.need(59), 100 * 59 * 59);
    // Zero means that there is no next level, not that it is free; a level outside the table and
    // an empty table give the same.
    EXPECT_EQ(levels.need(60), 0) << "the last level goes no further";
    EXPECT_EQ(levels.need(0), 0);
    EXPECT_EQ(world::PlayerLevels({}).need(1), 0) << "no table, no levels";
}

TEST_F(PlayerLevelTest, AFightsExperienceRaisesTheLevelAndTheRestCarriesOver)
{
    struct Case {
        const char* what;
        std::uint32_t level;
        std::int32_t exp;
        std::uint32_t newLevel;
        // Experience is counted within the level, not in total: 480 + 30 = 510, less 100 for level
        // 1 and 400 for level 2, leaves 10 at level 3.
        std::int32_t expLeft;
    };
    // The demo fight pays 30; level 1 needs 100, level 2 400, level 60 is the last.
    const Case cases[] = {
        {"short of the next level", 1, 0, 1, 30},
        {"just reaching it", 1, 70, 2, 0},
        {"past it", 1, 90, 2, 20},
        {"two levels at once", 1, 480, 3, 10},
        {"the last level", 60, 1000000, 60, 1000030},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own account, so no record or message carries over from the case
        // before.
        const std::string user = "lv" + std::to_string(n++);
        auto client = enter(user, [&c](LocalPlayerInfo& info) {
            info.level = c.level;
            info.exp = c.exp;
        });
        fight(*client);
        EXPECT_EQ(record(user).level, c.newLevel);
        EXPECT_EQ(record(user).exp, c.expLeft);
        EXPECT_EQ(client->last<PlayerExpCheckNotify>()->exp, c.expLeft);
        if (c.newLevel == c.level) {
            EXPECT_EQ(client->count<PlayerLevelUpNotify>(), 0u);
            continue;
        }
        // A rise of two levels is still told once, with the level finally reached.
        ASSERT_EQ(client->count<PlayerLevelUpNotify>(), 1u);
        EXPECT_EQ(client->last<PlayerLevelUpNotify>()->newLevel, c.newLevel);
        EXPECT_LT(lastAt<PlayerLevelUpNotify>(*client), lastAt<PlayerExpCheckNotify>(*client))
            << "the new level comes before the experience shown against it";
        // The new level's free attribute points follow within a second.
        loop.advance(1000);
        // The first of the two came with the entry, which waits for it.
        ASSERT_TRUE(loop.runUntil([&] { return client->count<PlayerAttributePointCheckNotify>() == 2; }));
        // Five points a level with none spent: 15 at level 3.
        EXPECT_EQ(client->last<PlayerAttributePointCheckNotify>()->freePoint, c.newLevel * 5);
    }
}

TEST_F(PlayerLevelTest, TheLevelIsKeptAcrossARestart)
{
    {
        // 95 + 30 = 125 passes the 100 of level 1 and leaves 25. The block ends the client before
        // the world is started again.
        auto client = enter("keeper", [](LocalPlayerInfo& info) { info.exp = 95; });
        fight(*client);
        ASSERT_EQ(record("keeper").level, 2u);
    }
    startWorld();
    // Read before the player enters, so the values come from what was kept and not from the entry.
    EXPECT_EQ(record("keeper").level, 2u);
    EXPECT_EQ(record("keeper").exp, 25);
    auto again = enter("keeper");
    EXPECT_EQ(again->last<EnterWorldAnswer>()->playerInfo->level, 2u);
}

} // namespace
