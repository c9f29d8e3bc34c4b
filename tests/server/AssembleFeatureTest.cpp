/*
 * Feeds stones to a worn ring and evolves it by a rule, then checks the answer, the item record
 * sent to the client, the gold and the bag. Materials are first written straight into the store,
 * after which a request built by feed or evolve goes through the world and its answer is awaited.
 * Gold is read from the world's record and item counts from the stored bag, so a refusal can be
 * shown to have cost nothing. A second fixture runs the same requests against content whose only
 * rule cannot succeed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/messages/bag/assemble.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's equipment growth over the demo content: levelling a worn ring with stones for the gold its
// library names, evolving it by its rule into the next rank with the experience it carries, refusals that
// change nothing, a failed roll that keeps the base item, and what was gained kept across a restart.
class AssembleFeatureTest : public WorldFeatureFixture {
protected:
    // The equipment kind of the ring; the same number ends the worn ring's item id in ringId.
    static constexpr std::uint32_t kRing = 11;
    static constexpr std::int32_t kRule = 1101;

    // Gold and level are set only when the role does not exist yet. A user who comes back after a
    // restart keeps the stored record; setting 5000 gold again would hide whether the world had
    // kept it.
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::int32_t gold = 5000)
    {
        auto c = client<PlayerEquipCheckNotify, MercenaryEquipmentCheckNotify, MercenaryCheckNotify,
                        PlayerBagItemCheckNotify, PlayerGoldCheckNotify, ItemInfoCheckNotify, ItemUpgradeAnswer,
                        ItemUpgradeRankAnswer, AssembleItemAnswer>();
        const bool created = state->roleOf(user, "1") != nullptr;
        enter<PlayerEquipCheckNotify>(*c, user, created ? "" : user, [&](LocalPlayerInfo& info) {
            if (!created) {
                info.gold = gold;
                info.level = 10;
            }
        });
        return c;
    }
    // The role is dereferenced directly, so the user must have entered the world before this or
    // any helper built on it is called.
    std::string playerId(const std::string& user) { return state->roleOf(user, "1")->info.playerId; }
    std::string ringId(const std::string& user) { return playerId(user) + "-worn-11"; }
    // Writes the row past the world, so the client hears nothing of it, and whatever was in that
    // cell is replaced. The item id is made from the user and the cell, which keeps ids apart
    // between cells. Call it after player(), because the row needs the player's id.
    void putInBag(const std::string& user, std::uint32_t cell, const std::string& code, std::uint32_t count)
    {
        state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                           {playerId(user), std::int64_t{cell}, user + "-x" + std::to_string(cell), code,
                            std::int64_t{count}, std::int64_t{0}});
    }
    std::int32_t gold(const std::string& user) { return state->roleOf(user, "1")->info.gold; }
    // A valid request for the player's own worn ring. Tests of refusals start from it and spoil
    // one detail.
    std::shared_ptr<PlayerEquipUpgradeRequest> feed(const std::string& user, std::uint32_t stones)
    {
        auto r = std::make_shared<PlayerEquipUpgradeRequest>();
        r->itemId = ringId(user);
        r->ownerId = playerId(user);
        r->ownerType = 1;
        r->itemCodes.set("stoneUp", stones);
        return r;
    }
    // Names a rule and an owner but no item: the world has to find the base item of the rule among
    // what the owner wears.
    std::shared_ptr<AssembleItemRequest> evolve(const std::string& user)
    {
        auto r = std::make_shared<AssembleItemRequest>();
        r->assembleRuleIndex = kRule;
        r->ownerId = playerId(user);
        r->ownerType = 1;
        return r;
    }
    // Gives the last item of the latest record message, or null if none has come or it was empty,
    // so callers assert on it before reading.
    static std::shared_ptr<GameItemInfo> record(const WorldTestClient& c)
    {
        const auto n = c.last<ItemInfoCheckNotify>();
        return n && !n->items.empty() ? n->items.back() : nullptr;
    }
};

TEST_F(AssembleFeatureTest, StonesLevelTheWornRingForTheGoldOfItsLibraryAndTheLevelSurvivesARestart)
{
    auto c = player("ann");
    putInBag("ann", 20, "stoneUp", 5);
    // Five stones of 5 experience: level 0 needs 20, so level 1 with 5 over; 10 gold a stone at level 0.
    EXPECT_TRUE(ask<ItemUpgradeAnswer>(*c, feed("ann", 5))->isDone);
    // The numbers follow from the feed: 5 x 5 = 25 experience, 20 of it spent on level 1 and 5
    // left, for 5 x 10 = 50 gold.
    const auto info = record(*c);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->itemId, ringId("ann"));
    EXPECT_EQ(info->level, 1u);
    EXPECT_EQ(info->exp, 5u);
    EXPECT_EQ(gold("ann"), 5000 - 50);
    EXPECT_EQ(bagCount("ann", "stoneUp"), 0);

    startWorld();
    // A new client has received nothing from before the restart, so the record it holds must come
    // from the stored state.
    auto again = player("ann");
    const auto kept = record(*again);
    ASSERT_TRUE(kept) << "the entry sends the experience kept";
    EXPECT_EQ(kept->level, 1u);
    EXPECT_EQ(kept->exp, 5u);
}

TEST_F(AssembleFeatureTest, RefusedFeedsChangeNothing)
{
    // Five stones cost 50 gold, so 49 is the closest amount that still has to be refused.
    auto c = player("bob", 49);
    putInBag("bob", 20, "stoneUp", 5);
    putInBag("bob", 21, "oreIron", 3);
    struct Case {
        const char* what;
        std::function<void(PlayerEquipUpgradeRequest&)> change;
    };
    const std::vector<Case> cases = {
        {"gold one short of five stones", [](PlayerEquipUpgradeRequest&) {}},
        {"a material the ring does not take", [](PlayerEquipUpgradeRequest& r) { r.itemCodes.set("oreIron", 1); }},
        {"more stones than the bag holds", [](PlayerEquipUpgradeRequest& r) { r.itemCodes.set("stoneUp", 6); }},
        {"the ring fed to itself", [&](PlayerEquipUpgradeRequest& r) { r.items.push_back(ringId("bob")); }},
        {"an owner that is not the player's", [](PlayerEquipUpgradeRequest& r) { r.ownerId = "someone"; }},
        {"nothing fed", [](PlayerEquipUpgradeRequest& r) { r.itemCodes = {}; }},
    };
    // Entry may already have sent records, so the test compares with this count instead of zero.
    const std::size_t records = c->count<ItemInfoCheckNotify>();
    // The count is read instead of assumed to be 3, so ore from another cell of the starting bag
    // does not matter.
    const std::int64_t ore = bagCount("bob", "oreIron");
    for (const Case& k : cases) {
        // Every case gets a fresh request, so one change does not carry over into the next. All
        // cases share the same bag and gold, which is why the checks after the loop cover them
        // together.
        auto r = feed("bob", 5);
        k.change(*r);
        EXPECT_FALSE(ask<ItemUpgradeAnswer>(*c, r)->isDone) << k.what;
    }
    EXPECT_EQ(gold("bob"), 49);
    EXPECT_EQ(bagCount("bob", "stoneUp"), 5);
    EXPECT_EQ(bagCount("bob", "oreIron"), ore);
    EXPECT_EQ(c->count<ItemInfoCheckNotify>(), records);
}

TEST_F(AssembleFeatureTest, TheRuleEvolvesTheWornRingIntoTheNextRankWithItsExperience)
{
    auto c = player("cid");
    // Eight stones are used up exactly: five are fed to the ring and three are the rule's
    // materials.
    putInBag("cid", 20, "stoneUp", 8);
    ASSERT_TRUE(ask<ItemUpgradeAnswer>(*c, feed("cid", 5))->isDone);
    // Player level 10 passes the rule's level 5; 3 stones and 300 gold.
    EXPECT_TRUE(ask<AssembleItemAnswer>(*c, evolve("cid"))->isSucceeded);
    const auto worn = c->last<PlayerEquipCheckNotify>();
    ASSERT_EQ(worn->equips.size(), 1u);
    EXPECT_EQ(worn->equips[0]->equipKind, kRing);
    EXPECT_EQ(worn->equips[0]->itemInfo->itemCode, "ring2");
    // The ring carries (20 gathered for level 1 + its 10 + 5) x 0.8 = 28: ring2 reaches level 1 with 8 over.
    const auto info = record(*c);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->itemCode, "ring2");
    // Of the 28 experience carried over, 20 go into ring2's first level and 8 remain.
    EXPECT_EQ(info->level, 1u);
    EXPECT_EQ(info->exp, 8u);
    EXPECT_EQ(gold("cid"), 5000 - 50 - 300);
    EXPECT_EQ(bagCount("cid", "stoneUp"), 0);

    // ring2's rule wants player level 9 and 3 stones: the bag holds none now.
    auto next = evolve("cid");
    // Level 10 passes this rule's level, so the missing stones alone decide the refusal.
    next->assembleRuleIndex = 1102;
    EXPECT_FALSE(ask<AssembleItemAnswer>(*c, next)->isSucceeded);
    auto unknown = evolve("cid");
    unknown->assembleRuleIndex = 999;
    EXPECT_FALSE(ask<AssembleItemAnswer>(*c, unknown)->isSucceeded);
    // Still 4650, the same as after the evolution: neither refused request took any gold.
    EXPECT_EQ(gold("cid"), 5000 - 350);
}

TEST_F(AssembleFeatureTest, ARuleBelowThePlayersLevelIsRefused)
{
    auto c = player("dee");
    // Entry set level 10, so the level is lowered afterwards to 4, one short of the rule's 5.
    // Three stones and 5000 gold would be enough, which leaves the level as the only reason to
    // refuse.
    state->updateRecord(playerId("dee"), [](LocalPlayerInfo& info) { info.level = 4; });
    putInBag("dee", 20, "stoneUp", 3);
    EXPECT_FALSE(ask<AssembleItemAnswer>(*c, evolve("dee"))->isSucceeded);
    EXPECT_EQ(bagCount("dee", "stoneUp"), 3);
    EXPECT_EQ(gold("dee"), 5000);
}

// A rule that never succeeds: the price and the materials go, the base item stays.
class AssembleFailureTest : public AssembleFeatureTest {
protected:
    // Replaces the base SetUp without calling it, so the world is started here with its own
    // content directory. The files must be in place before startWorld is given the path. The
    // lambda takes the path by value and does not depend on this local variable.
    void SetUp() override
    {
        installDigestKeys();
        const std::filesystem::path content = dir.path() / "content";
        std::filesystem::create_directories(content / "config");
        for (const char* table : {"itemEquipment.inf", "itemCollection.inf", "numberSetting.inf"})
            std::filesystem::copy_file(world::test::demoContent() / "config" / table, content / "config" / table);
        // The rule keeps index 1101, so evolve works unchanged, but its chance is 0. The stream is
        // a temporary that closes at the end of this statement, so the file is complete before the
        // world starts.
        std::ofstream(content / "config" / "assembleRule.inf")
            << R"([{"ruleIndex": 1101, "targetItems": {"ring2": 1}, "mainTargetItem": "ring2", "baseItems": {"ring1": 1},
                   "materials": {"stoneUp": 3}, "baseChance": 0, "costGold": 300}])";
        startWorld([content](world::GameServer::Config& config) { config.content = content; });
    }
};

TEST_F(AssembleFailureTest, AFailedRollTakesThePriceAndKeepsTheBase)
{
    auto c = player("eve");
    putInBag("eve", 20, "stoneUp", 3);
    // A change to the worn ring would arrive as another of these messages, so an equal count
    // afterwards means that it was left alone.
    const std::size_t worn = c->count<PlayerEquipCheckNotify>();
    // The answer looks the same as a refusal. What tells a failed roll apart is that the 300 gold
    // and the three stones are gone.
    EXPECT_FALSE(ask<AssembleItemAnswer>(*c, evolve("eve"))->isSucceeded);
    EXPECT_EQ(gold("eve"), 5000 - 300);
    EXPECT_EQ(bagCount("eve", "stoneUp"), 0);
    EXPECT_EQ(c->count<PlayerEquipCheckNotify>(), worn) << "the ring stays";
}

} // namespace
