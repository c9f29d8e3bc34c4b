// What the world answers on the PvP list: opponents at world entry and on a paid refresh, an attack that costs
// match stamina and comes back as a battle against the opponent, and match stamina bought at the configured
// prices, all kept per account across restarts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/remotePlayer.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// Each test enters a role, takes an opponent from the list sent at entry and follows stamina, gold
// and counters through the messages that come back.
class MatchFeatureTest : public WorldFeatureFixture {
protected:
    // With create set, the role is made under the name "Brave" plus the account name; without it
    // the name is empty and the stored role is entered, as after a restart. Returns once the
    // opponent list is there.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = client<PlayBattleNotify, ListBattlePlayerNotify, PlayerAttributeCheckNotify, PlayerCounterCheckNotify,
                        PlayerExpCheckNotify>();
        enter<ListBattlePlayerNotify>(*c, user, create ? "Brave" + user : "");
        return c;
    }
    // Looks at the newest attribute message alone. The result is -1 when none has come or it lacks
    // this attribute, which cannot be confused with stamina that is used up.
    static std::int32_t matchSp(const WorldTestClient& c)
    {
        const auto attrs = c.last<PlayerAttributeCheckNotify>();
        const std::int32_t* sp = attrs ? attrs->attrMap.find("45") : nullptr;
        return sp ? *sp : -1;
    }
    // Searches from the newest message back to the last one that carries this counter, since other
    // counter lists may have come after it.
    static std::uint32_t buys(const WorldTestClient& c)
    {
        for (auto it = c.received.rbegin(); it != c.received.rend(); ++it)
            if (auto counters = std::dynamic_pointer_cast<PlayerCounterCheckNotify>(*it))
                for (const auto& item : counters->counterItems)
                    if (item->itemFlag == "$buyMatchSp")
                        return item->numOfDay;
        // Not zero, so a test expecting 0 purchases also proves that the counter was sent.
        return 99;
    }
};

TEST_F(MatchFeatureTest, ANewPlayerGetsFourOpponentsAndFullStaminaAndARefreshCostsGold)
{
    auto c = player("mia", true);
    const auto first = c->last<ListBattlePlayerNotify>();
    ASSERT_EQ(first->players.size(), 4U);
    for (const auto& rival : first->players) {
        EXPECT_FALSE(rival->playerId.empty());
        EXPECT_FALSE(rival->name.empty());
        EXPECT_GE(rival->level, 1U);
    }
    EXPECT_EQ(matchSp(*c), 10) << "the demo's maxMatchSp";
    EXPECT_EQ(buys(*c), 0U);
    // The gold at entry is the base for the price check: the refresh must report a change of -10
    // and a total lower by the same 10.
    const std::int32_t gold = c->last<EnterWorldAnswer>()->playerInfo->gold;
    c->client.sendNetComamnd(std::make_shared<ListBattlePlayerReq>());
    ASSERT_TRUE(waitFor([&] { return c->count<ListBattlePlayerNotify>() == 2; }));
    // Comparing the first place is enough to tell a new draw from the old list sent again.
    EXPECT_NE(c->last<ListBattlePlayerNotify>()->players[0]->playerId, first->players[0]->playerId);
    ASSERT_NE(c->last<PlayerGoldCheckNotify>(), nullptr);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, -10);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, gold - 10);
}

TEST_F(MatchFeatureTest, AnAttackIsABattleAgainstTheOpponentThatSpendsStaminaAndPersists)
{
    auto c = player("ned", true);
    const auto rival = c->last<ListBattlePlayerNotify>()->players[1];
    auto attack = std::make_shared<BattleAttackPlayerRequest>();
    attack->playerId = rival->playerId;
    c->client.sendNetComamnd(attack);
    // An attack brings both the battle and a fresh opponent list. Waiting for the two together
    // keeps the later list count exact: one from entry, one from this attack.
    ASSERT_TRUE(waitFor([&] { return c->count<PlayBattleNotify>() == 1 && c->count<ListBattlePlayerNotify>() == 2; }));
    const auto battle = c->last<PlayBattleNotify>();
    EXPECT_EQ(battle->battleType, 0U) << "a normal battle, whose result screen leads back to the list";
    ASSERT_NE(battle->rightTeam, nullptr);
    EXPECT_EQ(battle->rightTeam->teamName, rival->name);
    // The loading screen shows what the list showed: the opponent's level and portrait.
    EXPECT_EQ(battle->rightTeam->level, rival->level);
    EXPECT_EQ(battle->rightTeam->currHeadIndex, rival->currHeadIndex);
    ASSERT_NE(battle->leftTeam, nullptr);
    EXPECT_EQ(battle->leftTeam->currHeadIndex, c->last<EnterWorldAnswer>()->playerInfo->currHeadIndex);
    EXPECT_FALSE(battle->battleInfo.empty());
    // One attack costs one point, from 10 down to 9.
    EXPECT_EQ(matchSp(*c), 9);
    // Someone not on the list is no opponent.
    attack->playerId = "nobody";
    c->client.sendNetComamnd(attack);
    // A refused attack still gets the list sent again, so the third list shows that the request
    // was handled and the battle count can be trusted to be final.
    ASSERT_TRUE(waitFor([&] { return c->count<ListBattlePlayerNotify>() == 3; }));
    EXPECT_EQ(c->count<PlayBattleNotify>(), 1U);

    c.reset();
    startWorld();
    auto again = player("ned", false);
    EXPECT_EQ(matchSp(*again), 9) << "the stamina stays spent across a restart";
    // The battle itself is on the record too: one fought, with the refused attack not counted.
    EXPECT_EQ(again->last<EnterWorldAnswer>()->playerInfo->battleCount, 1);
}

// The player fights a match with the figures the world shows for its role, the list's opponent as a role of
// its level.
TEST_F(MatchFeatureTest, BothSidesFightWithTheFiguresTheWorldShows)
{
    auto c = player("mia", true);
    const std::string id = state->roleOf("mia", "1")->info.playerId;
    // The rank changes after entry, so the battle has to be built from the record as it stands at
    // the attack and not from what was read when the player came in.
    state->updateRecord(id, [](LocalPlayerInfo& info) { info.equipRank = 3; });
    const auto rival = c->last<ListBattlePlayerNotify>()->players[0];
    auto attack = std::make_shared<BattleAttackPlayerRequest>();
    attack->playerId = rival->playerId;
    c->client.sendNetComamnd(attack);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayBattleNotify>() == 1; }));
    const auto battle = c->last<PlayBattleNotify>();
    // Checked first, because the lines below go through both teams and take the right team's first
    // member.
    ASSERT_TRUE(battle->leftTeam && battle->rightTeam && !battle->rightTeam->teamMember.empty());
    EXPECT_EQ(world::test::expectShownLives(*battle->leftTeam, *state->roleOf("mia", "1")), 1u);
    // The opponent's life is worked out from the level shown in the list, so list and battle must
    // agree on it.
    EXPECT_EQ(battle->rightTeam->teamMember.front()->maxHp,
              world::test::robotLife(static_cast<std::int32_t>(rival->level)));
}

TEST_F(MatchFeatureTest, AMatchsExperienceRaisesTheLevelAsEveryOtherGainDoes)
{
    // Sets up its own client because it listens for the level-up message, which player() does not
    // ask for, and because it must edit the record at entry.
    auto c = client<PlayBattleNotify, ListBattlePlayerNotify, PlayerLevelUpNotify, PlayerExpCheckNotify>();
    // Enough experience stored for several levels: the next gain settles it.
    enter<ListBattlePlayerNotify>(*c, "lea", "Bravelea", [](LocalPlayerInfo& info) {
        info.level = 1;
        info.exp = 100000;
    });
    auto attack = std::make_shared<BattleAttackPlayerRequest>();
    attack->playerId = c->last<ListBattlePlayerNotify>()->players[0]->playerId;
    c->client.sendNetComamnd(attack);
    // The experience message is awaited along with the battle, as the level and record checks
    // below need the gain to be settled.
    ASSERT_TRUE(waitFor([&] { return c->count<PlayBattleNotify>() == 1 && c->count<PlayerExpCheckNotify>() == 1; }));
    // A single message covers the whole climb, however many levels the stored experience pays for.
    ASSERT_EQ(c->count<PlayerLevelUpNotify>(), 1U);
    const std::uint32_t level = c->last<PlayerLevelUpNotify>()->newLevel;
    EXPECT_GT(level, 1U);
    EXPECT_EQ(record("lea").level, level);
    EXPECT_LT(record("lea").exp, 100000) << "what the levels took is spent";
    // The client must be told what remains after the levels are paid, not the total before.
    EXPECT_EQ(c->last<PlayerExpCheckNotify>()->exp, record("lea").exp);
}

TEST_F(MatchFeatureTest, StaminaIsBoughtAtTheConfiguredPricesAFewTimesADay)
{
    auto c = player("ola", true);
    // One attack brings stamina down to 9 first, so the first purchase has something to fill.
    auto attack = std::make_shared<BattleAttackPlayerRequest>();
    attack->playerId = c->last<ListBattlePlayerNotify>()->players[0]->playerId;
    c->client.sendNetComamnd(attack);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayBattleNotify>() == 1; }));
    std::vector<std::int32_t> paid;
    for (std::size_t i = 1; i <= 3; ++i) {
        // The counter message comes for a refused purchase as well, which lets the same wait serve
        // all three rounds.
        const std::size_t counters = c->count<PlayerCounterCheckNotify>();
        c->client.sendNetComamnd(std::make_shared<PlayerBuyMatchSpRequest>());
        ASSERT_TRUE(waitFor([&] { return c->count<PlayerCounterCheckNotify>() == counters + 1; }));
        // Without a new gold message in this round, the last one would still show the previous
        // price. Comparing the count with the round number prevents that: in round 3 there are two
        // gold messages, so 0 is noted instead of -20 again.
        paid.push_back(c->count<PlayerGoldCheckNotify>() >= i ? c->last<PlayerGoldCheckNotify>()->goldChange : 0);
        // Holds in every round: the second purchase is made with stamina already at 10 and is
        // charged, yet the value does not rise above 10.
        EXPECT_EQ(matchSp(*c), 10);
    }
    // The demo's prices are [10, 20]: two purchases a day, the third refused.
    EXPECT_EQ(paid[0], -10);
    EXPECT_EQ(paid[1], -20);
    // Two after three requests: the refused one is not counted.
    EXPECT_EQ(buys(*c), 2U);
}

} // namespace
