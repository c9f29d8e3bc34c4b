/*
 * Drives a player's soul through protocol messages and compares what the world sends back with
 * sums worked out in the tests. One helper connects a client that records the listed message types
 * and enters the world; the others send a request and return once its reply is in. The tests then
 * read the newest recorded message of a type, so a helper must not return before the messages its
 * caller reads have arrived.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/login/player.h"
#include "net/messages/shop/soul.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's soul: fed with listed items from the bag or with money, activated from enough fragments, worn
// once activated; every rule checked and charged by the world, the state kept across restarts.
class SoulFeatureTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::uint32_t level = 20, std::int32_t money = 100)
    {
        auto c = client<SoulCheckNotify, SoulEquipCheckNotify, SoulStarUpAnswer, SoulLevelUpNotify, SoulEquipGetAnswer,
                        PlayerMoneyChangeNotify>();
        // A name is made up only for a user without a role yet, so the same helper creates a
        // character at first and comes back to it after a restart.
        enter<SoulCheckNotify, SoulEquipCheckNotify>(*c, user, state->roleOf(user, "1") ? "" : "R" + user,
                                                     [level, money](LocalPlayerInfo& record) {
                                                         record.level = level;
                                                         record.money = money;
                                                     });
        return c;
    }
    // The soul check that follows the feed; the feed's answer when it was not refused.
    std::shared_ptr<SoulStarUpAnswer> feed(WorldTestClient& c, const std::string& code, std::uint32_t count)
    {
        auto request = std::make_shared<SoulStarUpRequest>();
        request->useItemCode = code;
        request->useItemCount = count;
        const std::size_t answers = c.count<SoulStarUpAnswer>();
        const std::size_t checks = c.count<SoulCheckNotify>();
        c.client.sendNetComamnd(request);
        // Wearing nothing is refused with the state as it stands: once its check is in, the feed's turn is over.
        auto marker = std::make_shared<SoulEquipUseRequest>();
        c.client.sendNetComamnd(marker);
        // A refused feed brings a check too, so two new checks are due in either case: one for the
        // feed, one for the marker. Waiting for the first alone could return before the feed's own
        // answer was recorded.
        EXPECT_TRUE(waitFor([&] { return c.count<SoulCheckNotify>() >= checks + 2; }));
        // Without the comparison a refused feed would return the answer of an earlier one.
        return c.count<SoulStarUpAnswer>() > answers ? c.last<SoulStarUpAnswer>() : nullptr;
    }
    std::shared_ptr<SoulEquipGetAnswer> activate(WorldTestClient& c, const std::string& code)
    {
        auto request = std::make_shared<SoulEquipGetRequest>();
        request->soulEquipCode = code;
        // A refusal is answered as well, with isDone false, so the wait ends either way.
        return ask<SoulEquipGetAnswer>(c, request);
    }
    std::shared_ptr<SoulCheckNotify> wear(WorldTestClient& c, const std::string& code)
    {
        auto request = std::make_shared<SoulEquipUseRequest>();
        request->soulEquipCode = code;
        return ask<SoulCheckNotify>(c, request);
    }
};

TEST_F(SoulFeatureTest, ANewCharacterHoldsTheFragmentsOfOneEquip)
{
    auto c = player("ann");
    const auto soul = c->last<SoulCheckNotify>();
    EXPECT_EQ(soul->soulLevel, 1);
    EXPECT_EQ(soul->starLevel, 0);
    EXPECT_EQ(soul->soulExp, 0);
    EXPECT_EQ(soul->usedSoulEquipCode, "");
    const auto equips = c->last<SoulEquipCheckNotify>();
    ASSERT_EQ(equips->soulEquips.size(), 1u);
    EXPECT_EQ(equips->soulEquips[0]->soulEquipCode, "soulFlame");
    EXPECT_EQ(equips->soulEquips[0]->fragmentCount, 10);
    EXPECT_FALSE(equips->soulEquips[0]->hasSoulEquip);
}

TEST_F(SoulFeatureTest, FeedingIsCheckedAndCharged)
{
    auto c = player("ann");
    struct Case {
        const char* what;
        const char* code;
        std::uint32_t count;
        bool fed;
    };
    const Case refused[] = {
        {"an item the soul does not eat", "potionRed", 1, false},
        {"more than five at once", "oreIron", 6, false},
        {"none at all", "oreIron", 0, false},
        {"an item the bag does not hold", "soulCrystal", 1, false},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(feed(*c, r.code, r.count), nullptr);
        EXPECT_EQ(c->last<SoulCheckNotify>()->soulExp, 0);
    }
    // The new character's twenty iron ores, five a feed, each worth its row's baseExp of 5.
    std::int32_t total = 0;
    for (int i = 0; i < 4; ++i) {
        const auto answer = feed(*c, "oreIron", 5);
        ASSERT_NE(answer, nullptr) << i;
        // The bonus varies from feed to feed, so it is read from the answer: five ores give 25 at
        // type 1, 50 at type 3 and 75 at type 4.
        const std::int32_t times = answer->upType == 4 ? 3 : answer->upType == 3 ? 2 : 1;
        EXPECT_TRUE(answer->upType == 1 || answer->upType == 3 || answer->upType == 4);
        EXPECT_EQ(answer->addExp, 25 * times);
        total += answer->addExp;
    }
    EXPECT_EQ(feed(*c, "oreIron", 1), nullptr) << "the ores are spent";
    // Level n needs 50 + 25 (n - 1).
    std::int32_t level = 1;
    // Replays the levelling on the summed experience. With a total of 150, level 1 takes 50 and
    // level 2 takes 75, which leaves level 3 with 25 of the 100 it needs.
    while (total >= 50 + 25 * (level - 1)) {
        total -= 50 + 25 * (level - 1);
        ++level;
    }
    const auto soul = c->last<SoulCheckNotify>();
    EXPECT_EQ(soul->soulLevel, level);
    EXPECT_EQ(soul->soulExp, total);
    // Stars are the filled sixths of the bar, rounded down: 25 of 100 gives 150 / 100, so one
    // star.
    EXPECT_EQ(soul->starLevel, total * 6 / (50 + 25 * (level - 1)));
    EXPECT_EQ(c->count<SoulLevelUpNotify>(), static_cast<std::size_t>(level - 1));

    // The feed below is paid in money, 5 plus one for each level gained: a soul at level 3 costs 7
    // and leaves 93.
    const std::int32_t price = 5 + (level - 1);
    ASSERT_NE(feed(*c, "", 0), nullptr);
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyChanged, -price);
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyCurrent, 100 - price);
}

TEST_F(SoulFeatureTest, TheSoulNeverPassesThePlayer)
{
    // Plenty of money leaves the level as the one reason for the refusal, as the new soul already
    // stands at level 1.
    auto c = player("bob", 1, 1000);
    EXPECT_EQ(feed(*c, "", 0), nullptr) << "a soul at the player's level is not fed";
    EXPECT_EQ(c->count<PlayerMoneyChangeNotify>(), 0u);
    c.reset();
    auto d = player("cid", 2, 0);
    EXPECT_EQ(feed(*d, "", 0), nullptr) << "no money";
    // Two feeds give at least the 50 that level 1 needs. Later ones may be refused at the player's
    // level, so their results are not checked.
    for (int i = 0; i < 4; ++i)
        feed(*d, "oreIron", 5);
    const auto soul = d->last<SoulCheckNotify>();
    EXPECT_EQ(soul->soulLevel, 2);
    EXPECT_LE(soul->soulExp, 75) << "the bar at the cap holds no more than the level needs";
}

TEST_F(SoulFeatureTest, ActivatingAndWearingFollowTheRulesAndSurviveARestart)
{
    auto c = player("ann");
    EXPECT_EQ(wear(*c, "soulFlame")->usedSoulEquipCode, "") << "not activated yet";
    EXPECT_FALSE(activate(*c, "soulFrost")->isDone) << "no fragments";
    EXPECT_FALSE(activate(*c, "noSuchSoul")->isDone);
    const auto done = activate(*c, "soulFlame");
    EXPECT_TRUE(done->isDone);
    EXPECT_EQ(done->soulEquipCode, "soulFlame");
    // Nothing waits for this list on its own, so it has to arrive no later than the activation's
    // answer; otherwise the list from the entry would be read.
    const auto equips = c->last<SoulEquipCheckNotify>();
    ASSERT_EQ(equips->soulEquips.size(), 1u);
    EXPECT_TRUE(equips->soulEquips[0]->hasSoulEquip);
    EXPECT_EQ(equips->soulEquips[0]->fragmentCount, 0) << "the fragments are consumed";
    EXPECT_FALSE(activate(*c, "soulFlame")->isDone) << "once only";
    EXPECT_EQ(wear(*c, "soulFlame")->usedSoulEquipCode, "soulFlame");

    c.reset();
    startWorld();
    auto again = player("ann");
    EXPECT_EQ(again->last<SoulCheckNotify>()->usedSoulEquipCode, "soulFlame");
    EXPECT_TRUE(again->last<SoulEquipCheckNotify>()->soulEquips.at(0)->hasSoulEquip);
}

} // namespace
