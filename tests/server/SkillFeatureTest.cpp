/*
 * Feeds scrolls to skills through a test client and checks the level, the experience left over,
 * the gold and the scrolls remaining. player() enters the world with a new or a returning account,
 * and upgrade() sends one offer and returns the world's answer, which comes for refusals too. Gold
 * and bag counts are read from the world's state, so they can be checked against what the client
 * was told.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's skill records: the starting skills on entry, upgrades by the served tables (the scrolls' own
// experience, the charge's level curve and its gold per scroll), refusals that change nothing, and the state
// kept per account across a restart. A new player carries six insight scrolls (60 each) and two wisdom
// scrolls (80 each) and 500 gold; the charge needs 50, 80, 120, 160, 200 and costs 40, 60, 90, 120 a scroll.
class SkillFeatureTest : public WorldFeatureFixture {
protected:
    using Offer = std::vector<std::pair<std::string, std::uint32_t>>;

    // With `create` false the role name passed on is empty, for an account that already has a
    // role. A negative `gold` leaves the record alone, so a new player keeps the starting 500,
    // while 0 would really set it to 0.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create, std::int32_t gold = -1)
    {
        auto c = client<PlayerLearnedSkillsCheckNotify, PlayerLearnedSkillNotify, PlayerGoldCheckNotify>();
        std::function<void(LocalPlayerInfo&)> record;
        if (gold >= 0)
            record = [gold](LocalPlayerInfo& info) { info.gold = gold; };
        enter<PlayerLearnedSkillsCheckNotify>(*c, user, create ? user : "", record);
        return c;
    }
    // The answer may be null if none came, so the table test checks it before reading.
    std::shared_ptr<PlayerLearnedSkillNotify> upgrade(WorldTestClient& c, const std::string& code, const Offer& offer)
    {
        auto request = std::make_shared<PlayerSkillUpgradeRequest>();
        request->skillCode = code;
        for (const auto& [item, count] : offer)
            request->items.set(item, count);
        return ask<PlayerLearnedSkillNotify>(c, request);
    }
    std::int32_t gold(const std::string& user) { return state->roleOf(user, "1")->info.gold; }
};

TEST_F(SkillFeatureTest, UpgradesFollowTheTablesAndRefusalsChangeNothing)
{
    // One player goes through all the cases, so each row expects the state left by the rows before
    // it, and their order matters.
    const auto c = player("learner", true);
    struct Case {
        const char* what;
        const char* skill;
        Offer offer;
        std::uint32_t level, exp;
        std::int32_t gold;
        std::int64_t insight, wisdom;
    };
    // The first row brings 60 + 80 = 140 experience: 50 and 80 pass two levels and 10 stay, for 2
    // x 40 = 80 of the 500 gold. The refused rows repeat that state. Two more scrolls at level 3
    // make 10 + 120 = 130, which passes 120 and leaves 10, for 2 x 90 = 180 gold. The heal takes
    // 60 against 50, for 40 gold.
    const Case cases[] = {
        {"one of each: 140 passes two levels", "10013", {{"scrollInsight", 1}, {"scrollWisdom", 1}}, 3, 10, 420, 5, 1},
        {"a material the skill does not take", "10013", {{"oreIron", 1}}, 3, 10, 420, 5, 1},
        {"an accepted one with a foreign one", "10013", {{"scrollInsight", 1}, {"oreIron", 1}}, 3, 10, 420, 5, 1},
        {"more than the bag holds", "10013", {{"scrollWisdom", 2}}, 3, 10, 420, 5, 1},
        {"nothing at all", "10013", {{"scrollInsight", 0}}, 3, 10, 420, 5, 1},
        {"a skill not learned", "99999", {{"scrollInsight", 1}}, 0, 0, 420, 5, 1},
        {"two at level 3 cost 90 each and pass it", "10013", {{"scrollInsight", 2}}, 4, 10, 240, 3, 1},
        {"the heal levels on its own", "10007", {{"scrollInsight", 1}}, 2, 10, 200, 2, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto answer = upgrade(*c, k.skill, k.offer);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->skillCode, k.skill);
        EXPECT_EQ(answer->skillLevel, k.level);
        EXPECT_EQ(answer->skillExp, k.exp);
        EXPECT_EQ(gold("learner"), k.gold);
        EXPECT_EQ(bagCount("learner", "scrollInsight"), k.insight);
        EXPECT_EQ(bagCount("learner", "scrollWisdom"), k.wisdom);
    }
    // The last notice belongs to the heal, which took the gold from 240 to 200.
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 200);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, -40);
}

TEST_F(SkillFeatureTest, ShortGoldIsRefusedAndTheTopLevelStopsTheSkill)
{
    {
        // Two scrolls at 40 need 80, so 79 is the largest amount that must still be refused.
        const auto poor = player("poor", true, 79);
        const auto answer = upgrade(*poor, "10013", {{"scrollInsight", 1}, {"scrollWisdom", 1}});
        EXPECT_EQ(answer->skillLevel, 1u) << "two scrolls at level 1 cost 80";
        EXPECT_EQ(gold("poor"), 79);
        EXPECT_EQ(bagCount("poor", "scrollInsight"), 6);
    }
    const auto rich = player("rich", true, 5000);
    // 6 × 60 + 2 × 80 = 520 against 50 + 80 + 120 + 160 = 410 to the top level 5: the rest is lost.
    auto answer = upgrade(*rich, "10013", {{"scrollInsight", 6}, {"scrollWisdom", 2}});
    EXPECT_EQ(answer->skillLevel, 5u);
    EXPECT_EQ(answer->skillExp, 0u);
    // All eight scrolls are charged at 40, the price at the level where the upgrade began, though
    // the skill passes dearer levels on the way.
    EXPECT_EQ(gold("rich"), 5000 - 40 * 8);
    answer = upgrade(*rich, "10013", {{"scrollInsight", 1}});
    EXPECT_EQ(answer->skillLevel, 5u) << "nothing to feed at the top";
}

TEST_F(SkillFeatureTest, UpgradesAreKeptPerAccountAcrossARestart)
{
    {
        const auto c = player("learner", true);
        const auto start = c->last<PlayerLearnedSkillsCheckNotify>();
        ASSERT_TRUE(start);
        // find() gives a pointer, so it is checked for null before the level is read through it.
        ASSERT_NE(start->learnedSkills.find("10013"), nullptr);
        EXPECT_EQ(*start->learnedSkills.find("10013"), 1u);
        // One wisdom scroll gives 80: 50 pass level 1 and 30 stay, the value expected again after
        // the restart.
        EXPECT_EQ(upgrade(*c, "10013", {{"scrollWisdom", 1}})->skillLevel, 2u);
    }
    // A second account must still have level 1 and both wisdom scrolls, untouched by the first
    // one's upgrade.
    const auto other = player("other", true);
    EXPECT_EQ(*other->last<PlayerLearnedSkillsCheckNotify>()->learnedSkills.find("10013"), 1u);
    EXPECT_EQ(bagCount("other", "scrollWisdom"), 2);
    startWorld();
    // Enters as a returning player, so the level, experience and scrolls read next come from what
    // the world kept.
    const auto again = player("learner", false);
    const auto kept = again->last<PlayerLearnedSkillsCheckNotify>();
    EXPECT_EQ(*kept->learnedSkills.find("10013"), 2u);
    EXPECT_EQ(*kept->skillExps.find("10013"), 30u);
    EXPECT_EQ(bagCount("learner", "scrollWisdom"), 1);
}

} // namespace
