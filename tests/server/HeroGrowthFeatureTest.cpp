#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world grows an owned hero on the demo content: level-ups for the gold of the row's gold library
// ("gold1": 100 at level 1, 200 at level 2), skill levels for the number settings' cost (100 for the first),
// both checked and charged by the world and kept across restarts.
class HeroGrowthFeatureTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::int32_t gold, std::uint32_t level)
    {
        auto c = client<MercenaryCheckNotify, FightMercenaryNotify, MercenaryEquipmentCheckNotify,
                        PlayerGoldCheckNotify, MercenaryFitScoreAnswer>();
        enter<MercenaryEquipmentCheckNotify>(*c, user, state->roleOf(user, "1") ? "" : user,
                                             [gold, level](LocalPlayerInfo& info) {
                                                 info.gold = gold;
                                                 info.level = level;
                                             });
        return c;
    }

    static std::shared_ptr<MercenaryInfo> hero(const MercenaryCheckNotify& notify, const std::string& id)
    {
        for (const auto& info : notify.mercenaryList)
            if (info->mercenaryId == id)
                return info;
        return nullptr;
    }

    std::shared_ptr<MercenaryInfo> levelUp(WorldTestClient& c, const std::string& id)
    {
        auto request = std::make_shared<MercenaryUpgradeReq>();
        request->mercenaryId = id;
        const auto answer = ask<MercenaryCheckNotify>(c, request);
        return answer ? hero(*answer, id) : nullptr;
    }

    std::shared_ptr<MercenaryInfo> learn(WorldTestClient& c, const std::string& id, const std::string& skill)
    {
        auto request = std::make_shared<PlayerLearnMercenarySkillRequest>();
        request->skillCode = skill;
        request->mercenaryId = id;
        const auto answer = ask<MercenaryCheckNotify>(c, request);
        return answer ? hero(*answer, id) : nullptr;
    }

    static std::uint32_t skillLevel(const MercenaryInfo& info, const std::string& code)
    {
        const std::uint32_t* level = info.skills.find(code);
        return level ? *level : 0;
    }
};

TEST_F(HeroGrowthFeatureTest, OwnedHeroesKnowTheSkillsOfTheirEquipmentRank)
{
    auto c = player("ann", 1000, 10);
    const auto m01 = hero(*c->last<MercenaryCheckNotify>(), "m01");
    ASSERT_TRUE(m01);
    EXPECT_EQ(skillLevel(*m01, "hs01"), 1u);
    EXPECT_EQ(skillLevel(*m01, "hs02"), 1u);
    // Opened at equipment rank 2 and 3: not yet.
    EXPECT_EQ(skillLevel(*m01, "hs03"), 0u);
    EXPECT_EQ(skillLevel(*m01, "hs04"), 0u);
}

TEST_F(HeroGrowthFeatureTest, LevelUpChargesTheLibrarysGoldRaisesAttributesAndIsKeptAcrossARestart)
{
    auto c = player("bob", 1000, 10);
    const auto before = hero(*c->last<MercenaryCheckNotify>(), "m01");
    ASSERT_TRUE(before);
    ASSERT_EQ(before->level, 1u);
    const std::size_t golds = c->count<PlayerGoldCheckNotify>();
    const auto after = levelUp(*c, "m01");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->level, 2u);
    EXPECT_GT(after->strength, before->strength);
    EXPECT_GT(after->hp, before->hp);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() > golds; }));
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 900);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, -100);
    // The next level costs the library's next entry.
    EXPECT_EQ(levelUp(*c, "m01")->level, 3u);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 700);

    c.reset();
    startWorld();
    auto again = player("bob", 700, 10);
    EXPECT_EQ(hero(*again->last<MercenaryCheckNotify>(), "m01")->level, 3u);
}

TEST_F(HeroGrowthFeatureTest, RefusedLevelUpsChangeNothing)
{
    struct Case {
        const char* what;
        std::int32_t gold;
        std::uint32_t playerLevel;
        const char* id;
    };
    const Case cases[] = {{"too little gold", 99, 10, "m01"},
                          {"the hero at the player's level", 5000, 1, "m01"},
                          {"a hero the player does not own", 5000, 10, "m08"},
                          {"no such hero", 5000, 10, "zz"}};
    std::int32_t n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = player("carl" + std::to_string(n++), k.gold, k.playerLevel);
        const std::size_t golds = c->count<PlayerGoldCheckNotify>();
        const auto after = levelUp(*c, k.id);
        if (after) {
            EXPECT_EQ(after->level, 1u);
        }
        EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), golds);
    }
}

TEST_F(HeroGrowthFeatureTest, SkillLevelNeedsAHeroAboveItAndChargesTheCost)
{
    auto c = player("dora", 1000, 10);
    // Skill level 1 of a skill counted from player level 1 stands for hero level 1: the hero must be above it.
    const std::size_t golds = c->count<PlayerGoldCheckNotify>();
    EXPECT_EQ(skillLevel(*learn(*c, "m01", "hs01"), "hs01"), 1u);
    EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), golds);
    ASSERT_EQ(levelUp(*c, "m01")->level, 2u);
    const auto learned = learn(*c, "m01", "hs01");
    EXPECT_EQ(skillLevel(*learned, "hs01"), 2u);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 800);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, -100);
    // A skill the hero has not yet cannot be raised.
    EXPECT_EQ(skillLevel(*learn(*c, "m01", "hs03"), "hs03"), 0u);

    c.reset();
    startWorld();
    auto again = player("dora", 800, 10);
    EXPECT_EQ(skillLevel(*hero(*again->last<MercenaryCheckNotify>(), "m01"), "hs01"), 2u);
}

TEST_F(HeroGrowthFeatureTest, ScoreOfTheNextVersion)
{
    auto c = player("erin", 1000, 10);
    const auto m01 = hero(*c->last<MercenaryCheckNotify>(), "m01");
    auto request = std::make_shared<MercenaryFitScoreRequest>();
    request->mercenaryId = "m01";
    const auto answer = ask<MercenaryFitScoreAnswer>(*c, request);
    ASSERT_TRUE(answer);
    EXPECT_GT(answer->score, m01->score);
}

} // namespace
