// The world's elite stages: what a challenge, a sweep, a cooldown purchase and a level-map choice need and
// what they cost and pay, the day's counters, and the state kept per account across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "server/features/EliteFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class EliteFeatureTest : public WorldFeatureFixture {
protected:
    // With create set, the role is made at level 30 with the given stamina and money; otherwise an
    // empty role name enters the existing account and sp and money are ignored. It returns once
    // the elite state has arrived, so messages sent after that state may still be on their way.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create, std::int32_t sp = 1000,
                                            std::int32_t money = 100)
    {
        auto c = client<PlayBattleNotify, EliteActInfoCheckNotify, PlayerCounterCheckNotify, PlayerCountDownCheckNotify,
                        PlayerSpCheckNotify, PlayerMoneyChangeNotify, ActMapInfoCheckNotify, ActMapPassCheckNotify,
                        PlayerBagItemCheckNotify>();
        if (create)
            enter<EliteActInfoCheckNotify>(*c, user, "E" + user, [sp, money](LocalPlayerInfo& info) {
                info.sp = sp;
                info.money = money;
                info.level = 30;
            });
        else
            enter<EliteActInfoCheckNotify>(*c, user, "");
        return c;
    }
    // Sends one request for a fight or, with isClear, a sweep of the given rounds. A refused
    // request is answered with the state too, so callers tell a refusal by what did not change.
    std::shared_ptr<EliteActInfoCheckNotify> elite(WorldTestClient& c, std::uint32_t area, std::uint32_t map,
                                                   bool isClear = false, std::uint32_t rounds = 1)
    {
        auto request = std::make_shared<EliteActSelectRequest>();
        request->eliteAreaIndex = area;
        request->eliteActIndex = map;
        request->isClear = isClear;
        request->clearTime = rounds;
        // This local hides the fixture's state inside the method.
        const auto state = ask<EliteActInfoCheckNotify>(c, request);
        // The counters and the cooldowns follow the state.
        waitFor([&] { return c.count<PlayerCountDownCheckNotify>() >= c.count<EliteActInfoCheckNotify>(); });
        return state;
    }
    // Searches from the newest message back, so a later message that leaves the flag out does not
    // hide an earlier value. A flag that was never sent gives 0, the same as a count of zero.
    std::uint32_t counter(WorldTestClient& c, const std::string& flag)
    {
        // Other features send counters of their own: the latest that names the flag.
        for (auto at = c.received.rbegin(); at != c.received.rend(); ++at)
            if (const auto counters = std::dynamic_pointer_cast<PlayerCounterCheckNotify>(*at))
                for (const auto& item : counters->counterItems)
                    if (item && item->itemFlag == flag)
                        return item->numOfTiming;
        return 0;
    }
    // Reads the world's own record instead of what the client was told. It returns a copy, so a
    // record taken before a request can be compared with one taken after it. The account must
    // already have its role.
    LocalPlayerInfo record(const std::string& user) { return state->roleOf(user, "1")->info; }
};

TEST_F(EliteFeatureTest, EntrySendsTheStateTheCountersAndTheCooldowns)
{
    auto c = player("entry", true);
    const auto info = c->last<EliteActInfoCheckNotify>();
    ASSERT_TRUE(info);
    // The first level map is reached from the start: its stage is the open one.
    EXPECT_EQ(info->openEliteActCode, "e01");
    EXPECT_EQ(info->openEliteAreaIndex, 0u);
    EXPECT_EQ(info->openEliteActIndex, 0u);
    EXPECT_TRUE(info->fetchedEliteActs.empty());
    // Entry returned on the state, so the cooldowns are waited for. The counters are then checked
    // without a wait, which relies on them arriving no later than the cooldowns.
    EXPECT_TRUE(waitFor([&] { return c->count<PlayerCountDownCheckNotify>() >= 1; }));
    EXPECT_GE(c->count<PlayerCounterCheckNotify>(), 1u);
}

TEST_F(EliteFeatureTest, ChallengeSweepAndCooldownRulesAsATable)
{
    auto c = player("rules", true, 1000, 80);
    const std::string id = state->roleOf("rules", "1")->info.playerId;
    // Puts three tickets in the bag through the store, the stock the sweep rows count on. The
    // one-round sweep uses one and drops one, leaving three. The first ten-round sweep uses those
    // three and pays for seven rounds, 7 x 5 = 35, while its rounds drop ten. The last sweep then
    // pays nothing.
    state->store().run(
        "INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
        {id, std::int64_t{13}, id + "-13", std::string("clearTicket"), std::int64_t{3}, std::int64_t{0}});
    // One request and its outcome. The stamina and money fields are differences made by that row
    // alone, while beatenAfter is the standing state once the row is done, whichever row brought
    // it about.
    struct Case {
        const char* what;
        std::uint32_t area, map;
        bool isClear;
        std::uint32_t rounds;
        bool fought;
        std::int32_t sp; // stamina change
        std::int32_t money; // money change
        bool beatenAfter;
    };
    // The rows share one account and run in order, each starting from what the one before left, so
    // they cannot be reordered freely. The refused sweep must come before the win, and the
    // accepted sweeps after it. Over the table stamina goes from 1000 to 956 (2 + 2 + 20 + 20) and
    // money from 80 to 45.
    const Case cases[] = {
        {"sweep of a stage never beaten", 0, 0, true, 1, false, 0, 0, false},
        {"a stage that is not open", 0, 1, false, 1, false, 0, 0, false},
        {"no stage there", 3, 9, false, 1, false, 0, 0, false},
        {"the open stage", 0, 0, false, 1, true, -2, 0, true},
        {"a sweep of neither one nor ten rounds", 0, 0, true, 3, false, 0, 0, true},
        {"one round with the bag's tickets", 0, 0, true, 1, false, -2, 0, true},
        {"ten rounds: three tickets (one dropped back), seven paid at 5", 0, 0, true, 10, false, -20, -35, true},
        {"ten rounds with the ten tickets the rounds dropped", 0, 0, true, 10, false, -20, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const LocalPlayerInfo before = record("rules");
        const std::size_t battles = c->count<PlayBattleNotify>();
        const auto info = elite(*c, k.area, k.map, k.isClear, k.rounds);
        ASSERT_TRUE(info);
        // Counted as soon as the state is in, so a battle has to be sent ahead of the state that
        // answers its request.
        EXPECT_EQ(c->count<PlayBattleNotify>(), battles + (k.fought ? 1 : 0));
        if (k.fought) {
            EXPECT_EQ(static_cast<std::int32_t>(c->last<PlayBattleNotify>()->battleType),
                      world::EliteFeature::ELITE_BATTLE_TYPE);
            // Fatal, because the sweeps further down need the stage beaten.
            ASSERT_TRUE(c->last<PlayBattleNotify>()->battleWin) << "the demo's first elite is won by a new team";
        }
        const LocalPlayerInfo after = record("rules");
        EXPECT_EQ(after.sp - before.sp, k.sp);
        EXPECT_EQ(after.money - before.money, k.money);
        const bool beaten = std::ranges::find(info->fetchedEliteActs, "e01") != info->fetchedEliteActs.end();
        EXPECT_EQ(beaten, k.beatenAfter);
    }
    EXPECT_EQ(counter(*c, "$eltact0-0"), 1u) << "sweeps take no attempt";
    EXPECT_EQ(counter(*c, "$eltclgtms"), 1u);
}

TEST_F(EliteFeatureTest, TheDaysAttemptsRunOutAndTheStateSurvivesARestart)
{
    {
        auto c = player("days", true);
        // Uses up the day's three attempts on the same stage; each call returns only after its
        // state, so the fights do not overlap.
        for (int i = 0; i < 3; ++i)
            elite(*c, 0, 0);
        EXPECT_EQ(c->count<PlayBattleNotify>(), 3u);
        EXPECT_EQ(counter(*c, "$eltact0-0"), 3u);
        // Taken after the third fight, so the equality below shows that the refused fourth request
        // costs no stamina.
        const std::int32_t sp = record("days").sp;
        elite(*c, 0, 0);
        EXPECT_EQ(c->count<PlayBattleNotify>(), 3u) << "the stage's three attempts are spent";
        EXPECT_EQ(record("days").sp, sp);
    }
    // The first client went out of scope with the block above. The restarted world has to bring
    // the account back from what was stored, as the next entry creates no role.
    startWorld();
    auto again = player("days", false);
    const auto info = again->last<EliteActInfoCheckNotify>();
    ASSERT_TRUE(info);
    // Exactly one entry, though the stage was fought three times: a repeated win must not list it
    // again.
    EXPECT_EQ(info->fetchedEliteActs, std::vector<std::string>{"e01"});
    EXPECT_TRUE(waitFor([&] { return again->count<PlayerCounterCheckNotify>() >= 1; }));
    EXPECT_EQ(counter(*again, "$eltact0-0"), 3u) << "the same day keeps its count";
    // Another account sees none of it.
    auto other = player("other", true);
    EXPECT_TRUE(other->last<EliteActInfoCheckNotify>()->fetchedEliteActs.empty());
}

TEST_F(EliteFeatureTest, ALevelMapChoiceMovesThePlayerOnlyToAnOpenedLevelMap)
{
    auto c = player("select", true);
    auto request = std::make_shared<ActLevelMapSelectRequest>();
    request->areaIndex = 0;
    request->levelMapIndex = 1;
    const auto refused = ask<ActMapInfoCheckNotify>(*c, request);
    // A refusal still brings an answer, so the place in it is what shows that the player did not
    // move.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->playerAtActMapCode, "a0101") << "the second level map is not opened";
    request = std::make_shared<ActLevelMapSelectRequest>();
    // Indexes 0 and 0 are the first level map, where a new player already stands, so the accepted
    // choice names the same stage as the refusal did.
    request->areaIndex = 0;
    request->levelMapIndex = 0;
    const auto moved = ask<ActMapInfoCheckNotify>(*c, request);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->playerAtActMapCode, "a0101");
    // Read without a wait, so this message must have arrived by the time the answer has.
    EXPECT_EQ(c->last<ActMapPassCheckNotify>()->playerAtActMapCode, "a0101");
}

} // namespace
