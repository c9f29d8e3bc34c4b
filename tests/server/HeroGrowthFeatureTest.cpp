/*
 * Drives a demo world through recorded client messages and checks how an owned hero grows: levels
 * and skills in the first fixture, promotion to a next version in the second. A test enters a
 * player with chosen values, sends a request and reads the outcome from the notifies the client
 * received; promotion tests also look into the world's store and feature texts. Tests about
 * persistence drop the client, start the world again and enter under the same user name. Refusals
 * are recognised by values and message counts that stay as they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/bag/equip.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/playerBag.h"
#include "server/WorldStore.h"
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
    // Serves both a first entry and a return after a restart: the name passed to enter is the
    // user's own while no role exists, and empty once the world already holds one.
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
        return world::test::heroIn(notify, id);
    }

    // Sends the upgrade and reads the hero back out of the roster notify that answers it. The
    // result can be null, so a test that is unsure of success has to check it before use.
    std::shared_ptr<MercenaryInfo> levelUp(WorldTestClient& c, const std::string& id)
    {
        auto request = std::make_shared<MercenaryUpgradeReq>();
        request->mercenaryId = id;
        const auto answer = ask<MercenaryCheckNotify>(c, request);
        return answer ? hero(*answer, id) : nullptr;
    }

    // Uses the same answer type as levelUp, so a refused request still shows the hero with its
    // present skill levels.
    std::shared_ptr<MercenaryInfo> learn(WorldTestClient& c, const std::string& id, const std::string& skill)
    {
        auto request = std::make_shared<PlayerLearnMercenarySkillRequest>();
        request->skillCode = skill;
        request->mercenaryId = id;
        const auto answer = ask<MercenaryCheckNotify>(c, request);
        return answer ? hero(*answer, id) : nullptr;
    }

    // A skill missing from the map reads as 0, so "not learnt" and "level 0" look the same to the
    // tests.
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
    // Taken before the request, because the gold notify is a message of its own and may come after
    // the roster answer. The wait below looks for this count to rise, so the entry's notify cannot
    // be taken for the charge.
    const std::size_t golds = c->count<PlayerGoldCheckNotify>();
    const auto after = levelUp(*c, "m01");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->level, 2u);
    EXPECT_GT(after->strength, before->strength);
    EXPECT_GT(after->hp, before->hp);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() > golds; }));
    // 1000 at entry less the 100 of level 1 leaves 900, and goldChange carries the same step as a
    // negative number.
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 900);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, -100);
    // The next level costs the library's next entry.
    EXPECT_EQ(levelUp(*c, "m01")->level, 3u);
    // 900 less the 200 of level 2 leaves 700.
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 700);

    // The client is released before the world it talks to is started anew; the next entry then
    // shows only what was kept.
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
    // In each row one condition fails while the others hold. 99 is one short of the first price of
    // 100, and player level 1 equals the hero's starting level. The last two rows have ample gold
    // and level, so only the hero id can be the reason.
    const Case cases[] = {{"too little gold", 99, 10, "m01"},
                          {"the hero at the player's level", 5000, 1, "m01"},
                          {"a hero the player does not own", 5000, 10, "m08"},
                          {"no such hero", 5000, 10, "zz"}};
    // Numbers the users, carl0 to carl3, so that no case inherits a role from the one before.
    std::int32_t n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = player("carl" + std::to_string(n++), k.gold, k.playerLevel);
        const std::size_t golds = c->count<PlayerGoldCheckNotify>();
        const auto after = levelUp(*c, k.id);
        // For a hero that is not owned or does not exist there may be no record to look at, so the
        // level is checked only when one came. The gold count below is checked for every case.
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
    // The hero is still at level 1, so this request is refused: the skill stays at 1 and no gold
    // notify arrives.
    EXPECT_EQ(skillLevel(*learn(*c, "m01", "hs01"), "hs01"), 1u);
    EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), golds);
    ASSERT_EQ(levelUp(*c, "m01")->level, 2u);
    const auto learned = learn(*c, "m01", "hs01");
    EXPECT_EQ(skillLevel(*learned, "hs01"), 2u);
    // Two charges of 100 have been made by now, one for the hero's level and one for the skill:
    // 1000 - 100 - 100 = 800.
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
    // Only the order of the two scores is fixed, not their values, so the demo content's numbers
    // can change without touching this test.
    EXPECT_GT(answer->score, m01->score);
}

// The upgrade window's promotion (1554) on the demo content: the first three types' first versions lead to
// their second ("m01" to "m01_2") at the top level 60, from player level 30, for one card of the second version.
class HeroRankUpTest : public WorldFeatureFixture {
protected:
    // The bag cell that the seeded card is written to.
    static constexpr std::uint32_t kCardCell = 12;

    // The defaults describe a promotion that succeeds: both levels sit exactly on their limits and
    // the right card is present. A refusal case changes what it needs to break one condition.
    struct Seed {
        std::uint32_t playerLevel = 30;
        std::int32_t heroLevel = 60;
        const char* heroId = "m01";
        // An empty string means that no card is put into the bag.
        const char* card = "m01_2";
    };

    // A player owning only the seeded hero, which wears an evolved ring, with the card in its cell.
    std::unique_ptr<WorldTestClient> player(const std::string& user, const Seed& seed)
    {
        // Entry has to come first, since it creates the role whose player id the seeding needs.
        // Seeding then overwrites the hero and equipment state directly in the world, without any
        // request from the client.
        auto c = client<MercenaryCheckNotify, FightMercenaryNotify, MercenaryEquipmentCheckNotify,
                        PlayerBagItemCheckNotify, ItemUpgradeRankAnswer>();
        // Must be read before enter, which creates the role. On a return after a restart it is
        // false, so nothing is seeded again and the test sees what the world kept.
        const bool fresh = !state->roleOf(user, "1");
        enter<MercenaryEquipmentCheckNotify>(*c, user, fresh ? user : "",
                                             [&seed](LocalPlayerInfo& info) { info.level = seed.playerLevel; });
        if (fresh) {
            const std::string id = state->roleOf(user, "1")->info.playerId;
            state->setFeatureState(id, "heroes",
                                   std::string(R"([{"id":")") + seed.heroId + R"(","level":)" +
                                       std::to_string(seed.heroLevel) + R"(,"starNum":2,"growth":90}])");
            // The equipment is filed under "hero:" plus the hero id, for example "hero:m01". A
            // promotion therefore has to move this entry to the new id, or the hero would lose its
            // ring.
            state->setFeatureState(id, "equip",
                                   std::string(R"({"hero:)") + seed.heroId +
                                       R"(":{"11":{"id":"worn-ring","code":"ring2","level":3}}})");
            // Written straight to the table that cards() reads. The REPLACE form lets the card
            // take the place of a row with the same key instead of failing.
            if (*seed.card)
                state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                                   {id, std::int64_t{kCardCell}, id + "-card", std::string(seed.card), std::int64_t{1},
                                    std::int64_t{0}});
        }
        return c;
    }

    // Success and refusal come back as the same answer type, so callers tell them apart by isDone.
    std::shared_ptr<ItemUpgradeRankAnswer> rankUp(WorldTestClient& c, const std::string& id)
    {
        auto request = std::make_shared<MercenaryUpgradeRankReq>();
        request->mercenaryId = id;
        return ask<ItemUpgradeRankAnswer>(c, request);
    }

    // The record of the type the world last sent, and what the world keeps of the hero and its card.
    static std::shared_ptr<MercenaryInfo> lastOfType(const WorldTestClient& c, const std::string& prefix)
    {
        // Walks the received messages from newest to oldest, since the latest roster notify need
        // not list the wanted hero. The test is "starts with": prefix "m01" accepts both "m01" and
        // "m01_2", so callers must still check which version they got.
        for (auto it = c.received.rbegin(); it != c.received.rend(); ++it) {
            const auto notify = std::dynamic_pointer_cast<MercenaryCheckNotify>(*it);
            // The cast gives null for messages of other types; these yield an empty list and are
            // passed over.
            for (const auto& info : notify ? notify->mercenaryList : decltype(notify->mercenaryList){})
                if (info->mercenaryId.rfind(prefix, 0) == 0)
                    return info;
        }
        return nullptr;
    }
    std::int64_t cards(const std::string& user, const std::string& code)
    {
        // SUM over no rows is NULL, which COALESCE turns into 0 for "no such card". A query that
        // yields no value at all becomes -1, so it cannot pass for a card that was used up.
        return state->store()
            .integer("SELECT COALESCE(SUM(count), 0) FROM bag_items WHERE player_id = ? AND item_code = ?",
                     {state->roleOf(user, "1")->info.playerId, code})
            .value_or(-1);
    }
    // Returns the feature's stored text as it is, or an empty string when the role has no such
    // feature.
    std::string kept(const std::string& user, const std::string& feature)
    {
        const auto& features = state->roleOf(user, "1")->features;
        const auto found = features.find(feature);
        return found == features.end() ? std::string() : found->second;
    }
};

TEST_F(HeroRankUpTest, TheTopLevelHeroMovesToItsNextVersionForItsCardAndKeepsWhatItWearsAcrossARestart)
{
    auto c = player("ann", {});
    // Counted before the promotion, so that the wait below recognises the equipment notify it
    // causes and not the one from entry.
    const std::size_t worn = c->count<MercenaryEquipmentCheckNotify>();
    const auto answer = rankUp(*c, "m01");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isDone);
    EXPECT_EQ(answer->itemId, "m01_2");
    EXPECT_EQ(answer->itemType, 32);
    // The new version came before the answer, with everything the hero had.
    const auto record = lastOfType(*c, "m01");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mercenaryId, "m01_2");
    EXPECT_EQ(record->level, 60u);
    EXPECT_EQ(record->starNum, 2u);
    EXPECT_EQ(record->growth, 90);
    // The card was used up, and the evolved ring went with the hero.
    EXPECT_EQ(cards("ann", "m01_2"), 0);
    ASSERT_TRUE(waitFor([&] { return c->count<MercenaryEquipmentCheckNotify>() > worn; }));
    const auto equipment = c->last<MercenaryEquipmentCheckNotify>();
    ASSERT_EQ(equipment->mercEquipments.size(), 1u);
    EXPECT_EQ(equipment->mercEquipments[0]->mercenaryId, "m01_2");
    // Pieces are searched by code and level, so their order in the list does not matter.
    bool ring = false;
    for (const auto& piece : equipment->mercEquipments[0]->equipments)
        ring = ring || (piece->itemInfo && piece->itemInfo->itemCode == "ring2" && piece->itemInfo->level == 3);
    EXPECT_TRUE(ring);
    // A second promotion finds no next version.
    EXPECT_FALSE(rankUp(*c, "m01_2")->isDone);

    c.reset();
    startWorld();
    EXPECT_NE(kept("ann", "heroes").find(R"("id":"m01_2")"), std::string::npos) << kept("ann", "heroes");
    // The closing quote belongs to the pattern: it matches the old key "hero:m01" but not
    // "hero:m01_2", so only an entry left behind under the old id fails here.
    EXPECT_EQ(kept("ann", "equip").find(R"("hero:m01")"), std::string::npos) << kept("ann", "equip");
    auto again = player("ann", {});
    const auto listed = lastOfType(*again, "m01");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->mercenaryId, "m01_2");
    const auto entry = again->last<MercenaryEquipmentCheckNotify>();
    ASSERT_TRUE(entry);
    bool keptRing = false;
    // Only the new version's pieces are looked at; for other heroes the loop runs over an empty
    // list.
    for (const auto& hero : entry->mercEquipments)
        for (const auto& piece : hero->mercenaryId == "m01_2" ? hero->equipments : decltype(hero->equipments){})
            keptRing = keptRing || (piece->itemInfo && piece->itemInfo->itemCode == "ring2");
    EXPECT_TRUE(keptRing);
}

TEST_F(HeroRankUpTest, RefusedPromotionsChangeNothing)
{
    struct Case {
        const char* what;
        Seed seed;
        const char* asked;
    };
    // Both level rows stand one below the limit, 59 against 60 and 29 against 30. The card rows
    // leave the levels valid and take away or swap the card. In the last two the seeded hero could
    // be promoted, but a different id is asked for.
    const Case cases[] = {
        {"below the top level", {30, 59, "m01", "m01_2"}, "m01"},
        {"the player below the promotion level", {29, 60, "m01", "m01_2"}, "m01"},
        {"no card of the next version", {30, 60, "m01", ""}, "m01"},
        {"another version's card", {30, 60, "m01", "m02_2"}, "m01"},
        {"a row without a next version", {30, 60, "m04", "m01_2"}, "m04"},
        {"a hero the player does not own", {30, 60, "m01", "m01_2"}, "m02"},
        {"no such hero", {30, 60, "m01", "m01_2"}, "zz"},
    };
    std::int32_t n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string user = "bob" + std::to_string(n++);
        auto c = player(user, k.seed);
        const auto answer = rankUp(*c, k.asked);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->isDone);
        // A refusal returns the id that was asked for, where a success returns the id of the new
        // version.
        EXPECT_EQ(answer->itemId, k.asked);
        const std::string heroes = kept(user, "heroes");
        EXPECT_NE(heroes.find(std::string(R"("id":")") + k.seed.heroId + "\""), std::string::npos) << heroes;
        // Every next version's id in these cases ends in "_2", so its absence shows that no hero
        // was promoted, whichever one was asked for.
        EXPECT_EQ(heroes.find("_2"), std::string::npos) << heroes;
        // The case without a card has nothing to count; in the others the one seeded card must
        // still be there.
        if (*k.seed.card) {
            EXPECT_EQ(cards(user, k.seed.card), 1);
        }
    }
}

} // namespace
