// What the world sends for the result screens and the bonus cards: a won fight raises the heroes that fought
// (their new records sent with the battle, kept across restarts) and earns one bonus draw, which a view lists
// and a pick spends.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/shop/GM.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class BattleResultFeatureTest : public WorldFeatureFixture {
protected:
    BattleResultFeatureTest()
        : WorldFeatureFixture({.gameMasters = {"cara"}})
    {
    }
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        // These are the messages the test reads or counts; a new expectation on another type needs
        // that type added here.
        auto c = client<PlayBattleNotify, GM_CommandAnswer, MercenaryCheckNotify, BattleBonusTimesCheckNotify,
                        ViewBattleBonusAnw, GetBattleBonusAnw>();
        // Entry names both notifies because the test takes its starting values from them. They
        // count as the first of their kind, so those that follow the fight are number 2.
        enter<BattleBonusTimesCheckNotify, MercenaryCheckNotify>(*c, user, create ? "Brave" + user : "");
        return c;
    }
    // Maps hero id to level and experience. Being a plain map, two snapshots can be compared with
    // ==, which the check after the restart uses.
    static std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> heroes(const MercenaryCheckNotify& notify)
    {
        std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> out;
        // The owned heroes: the roster lists the unsummoned ones too.
        for (const auto& info : notify.mercenaryList)
            if (info->starNum > 0)
                out[info->mercenaryId] = {info->level, info->exp};
        return out;
    }
};

TEST_F(BattleResultFeatureTest, AWonFightRaisesTheHeroesThatFoughtAndEarnsADrawThatAPickSpends)
{
    // Kept outside the block to be compared with the roster of the restarted world.
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> after;
    {
        auto c = player("cara", true);
        EXPECT_EQ(c->last<BattleBonusTimesCheckNotify>()->times, 0u);
        const auto before = heroes(*c->last<MercenaryCheckNotify>());
        auto fight = std::make_shared<GM_CommandRequest>();
        fight->cmdLine = "fight";
        c->client.sendNetComamnd(fight);
        // Waits for the draw count and then reads the battle and the roster with no further wait,
        // so both have to arrive before it.
        ASSERT_TRUE(waitFor([&] { return c->count<BattleBonusTimesCheckNotify>() == 2; }));
        const auto battle = c->last<PlayBattleNotify>();
        ASSERT_TRUE(battle->battleWin);
        EXPECT_EQ(battle->battleType, 12u) << "a campaign stage: the battle result screen";
        EXPECT_EQ(c->last<BattleBonusTimesCheckNotify>()->times, 1u);
        ASSERT_EQ(c->count<MercenaryCheckNotify>(), 2u) << "the heroes' new records follow the battle";
        after = heroes(*c->last<MercenaryCheckNotify>());
        std::size_t fought = 0;
        // The player is in the team too but has no hero record, so members of other role types are
        // passed over.
        for (const auto& member : battle->leftTeam->teamMember) {
            if (member->roleType != 1)
                continue;
            ++fought;
            SCOPED_TRACE(member->roleId);
            // Fatal, since operator[] below would insert an empty record for a missing hero and
            // blur the failure.
            ASSERT_TRUE(after.contains(member->roleId));
            // 50 experience passes level 1; the demo fight pays 30.
            EXPECT_EQ(after[member->roleId].first, before.at(member->roleId).first);
            // A hero at level 1 with 0 experience goes from {1, 0} to {1, 30}. Plain addition
            // holds only while the gain stays short of the next level.
            EXPECT_EQ(after[member->roleId].second,
                      before.at(member->roleId).second + static_cast<std::uint32_t>(battle->exp));
        }
        // Without this a team with no heroes would pass the loop unchecked.
        EXPECT_GT(fought, 0u);
        // The reverse check: a hero whose record changed must have been in the team. at() throws
        // for an id absent before the fight, so a hero gained by it would fail as well.
        for (const auto& [id, levelExp] : after) {
            if (levelExp != before.at(id)) {
                // The init capture gives the lambda its own copy of the structured binding, which
                // not every compiler lets a default capture take.
                EXPECT_TRUE(std::any_of(battle->leftTeam->teamMember.begin(), battle->leftTeam->teamMember.end(),
                                        [&, id = id](const auto& m) { return m->roleId == id; }))
                    << id << " did not fight";
            }
        }

        c->client.sendNetComamnd(std::make_shared<ViewBattleBonusReq>());
        ASSERT_TRUE(waitFor([&] { return c->count<ViewBattleBonusAnw>() == 1; }));
        // Kept to show that viewing draws nothing: the pick must answer with these same three
        // items.
        const auto offered = c->last<ViewBattleBonusAnw>()->items;
        EXPECT_EQ(offered.size(), 3u);
        c->client.sendNetComamnd(std::make_shared<GetBattleBonusReq>());
        ASSERT_TRUE(waitFor([&] { return c->count<GetBattleBonusAnw>() == 1; }));
        const auto prize = c->last<GetBattleBonusAnw>();
        EXPECT_EQ(prize->items, offered);
        // The pick returns the whole offer again, and the index says which item was won, so it has
        // to lie inside the list.
        EXPECT_LT(prize->itemIndex, prize->items.size());
        // The third count follows entry and the fight, and it takes the draws from 1 back to 0.
        ASSERT_TRUE(waitFor([&] { return c->count<BattleBonusTimesCheckNotify>() == 3; }));
        EXPECT_EQ(c->last<BattleBonusTimesCheckNotify>()->times, 0u);
        // No draw left: an answer with nothing on offer, and the count stays.
        c->client.sendNetComamnd(std::make_shared<GetBattleBonusReq>());
        ASSERT_TRUE(waitFor([&] { return c->count<GetBattleBonusAnw>() == 2; }));
        EXPECT_TRUE(c->last<GetBattleBonusAnw>()->items.empty());
    }
    startWorld();
    auto again = player("cara", false);
    // Also shows that the refused second pick did not push the count below zero or bring a draw
    // back.
    EXPECT_EQ(again->last<BattleBonusTimesCheckNotify>()->times, 0u) << "the spent draw stays spent";
    EXPECT_EQ(heroes(*again->last<MercenaryCheckNotify>()), after) << "the heroes keep their experience";
}

} // namespace
