/*
 * Checks that skill upgrades are answered with the new level and experience, stay with the account
 * that made them and survive a restart of the world. The helpers enter a player, who is told the
 * learned skills, and send upgrades paid in items. The restart must come after the upgrade, and
 * the same account then enters again to read back what was kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/player.h"
#include "tests/world/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's skill records: the starting skills on entry, upgrades answered with the skill's new state, and
// the state kept per account across a restart.
class SkillFeatureTest : public WorldFeatureFixture {
protected:
    SkillFeatureTest()
        : WorldFeatureFixture({.fixedClock = true})
    {
    }
    // The name is passed only on creation; an empty one enters with the role the account already
    // has.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = client<PlayerLearnedSkillsCheckNotify, PlayerLearnedSkillNotify>();
        enter<PlayerLearnedSkillsCheckNotify>(*c, user, create ? user : "");
        return c;
    }
    std::shared_ptr<PlayerLearnedSkillNotify> upgrade(WorldTestClient& c, const std::string& code, std::uint32_t items)
    {
        auto request = std::make_shared<PlayerSkillUpgradeRequest>();
        request->skillCode = code;
        request->items.set("oreIron", items); // a new player carries 20
        return ask<PlayerLearnedSkillNotify>(c, request);
    }
};

TEST_F(SkillFeatureTest, UpgradesAreAnsweredAndKeptPerAccountAcrossARestart)
{
    {
        const auto c = player("learner", true);
        const auto start = c->last<PlayerLearnedSkillsCheckNotify>();
        ASSERT_TRUE(start);
        ASSERT_NE(start->learnedSkills.find("10013"), nullptr);
        EXPECT_EQ(*start->learnedSkills.find("10013"), 1u);
        // The two upgrades ask for 13 and 5 items, 18 of the 20 carried, so the second is not
        // short of items and its level 0 comes from the unknown skill.
        auto answer = upgrade(*c, "10013", 13);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->skillCode, "10013");
        EXPECT_EQ(answer->skillLevel, 2u);
        EXPECT_EQ(answer->skillExp, 30u);
        answer = upgrade(*c, "99999", 5);
        EXPECT_EQ(answer->skillLevel, 0u) << "a skill not learned does not grow";
    }
    // The learner's client went away with the block above, before the world is started again.
    const auto other = player("other", true);
    EXPECT_EQ(*other->last<PlayerLearnedSkillsCheckNotify>()->learnedSkills.find("10013"), 1u);
    startWorld();
    const auto again = player("learner", false);
    const auto kept = again->last<PlayerLearnedSkillsCheckNotify>();
    EXPECT_EQ(*kept->learnedSkills.find("10013"), 2u);
    EXPECT_EQ(*kept->skillExps.find("10013"), 30u);
}

} // namespace
