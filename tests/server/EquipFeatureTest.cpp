#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "server/features/BagFeature.h"
#include "server/features/EquipFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::BagFeature;
using kv::world::EquipFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's equipment over the demo content: the starting sets, wearing from the bag, taking off, a hero's
// equipment on request and rank-ups checked and charged by the world, kept per account across restarts.
class EquipFeatureTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::int32_t gold = 5000)
    {
        auto c = client<PlayerEquipCheckNotify, MercenaryEquipmentCheckNotify, MercenaryCheckNotify,
                        FightMercenaryNotify, PlayerBagItemCheckNotify, PlayerBagItemUseAnswer, EquipmentUpRankAnswer,
                        PlayerGoldCheckNotify, PlayerAttributeCheckNotify>();
        const bool created = state->roleOf(user, "1") != nullptr;
        enter<PlayerEquipCheckNotify, MercenaryEquipmentCheckNotify>(*c, user, created ? "" : user,
                                                                     [&](LocalPlayerInfo& info) {
                                                                         if (!created) {
                                                                             info.gold = gold;
                                                                             info.level = 10;
                                                                         }
                                                                     });
        return c;
    }
    std::string playerId(const std::string& user) { return state->roleOf(user, "1")->info.playerId; }
    // What the role wears as the client sees it: every 289 applied in order.
    static std::map<std::uint32_t, std::string> worn(const WorldTestClient& c)
    {
        std::map<std::uint32_t, std::string> kinds;
        for (const auto& message : c.received)
            if (const auto* n = dynamic_cast<const PlayerEquipCheckNotify*>(message.get()))
                for (const auto& entry : n->equips) {
                    if (entry->itemInfo)
                        kinds[entry->equipKind] = entry->itemInfo->itemCode;
                    else
                        kinds.erase(entry->equipKind);
                }
        return kinds;
    }
    void putInBag(const std::string& user, std::uint32_t cell, const std::string& code, std::uint32_t count = 1)
    {
        state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                           {playerId(user), std::int64_t{cell}, user + "-x" + std::to_string(cell), code,
                            std::int64_t{count}, std::int64_t{0}});
    }
    // The role and `hero` wearing only pieces at the end of their lines, ready for the equipment rank-up.
    void wearReady(const std::string& user, const std::string& hero)
    {
        const auto six = [](const std::string& owner) {
            std::string set;
            for (const auto& [kind, code] : EquipFeature::STARTING_SET)
                set += (set.empty() ? "\"" : ",\"") + std::to_string(kind) + R"(":{"id":")" + owner + "-ready-" +
                       std::to_string(kind) + R"(","code":")" + code.substr(0, code.size() - 1) + R"(3","level":0})";
            return "{" + set + "}";
        };
        state->setFeatureState(playerId(user), "equip",
                               R"({"role":)" + six("role") + R"(,"hero:)" + hero + R"(":)" + six(hero) + "}");
    }
    std::shared_ptr<EquipmentUpRankAnswer> rankUp(WorldTestClient& c, const std::string& owner, std::uint32_t type)
    {
        auto r = std::make_shared<EquipmentUpRankRequest>();
        r->ownerId = owner;
        r->ownerType = type;
        return ask<EquipmentUpRankAnswer>(c, r);
    }
};

TEST_F(EquipFeatureTest, ANewRoleWearsTheStartingSetAndFightingHeroesTheirsAtEntry)
{
    auto c = player("ann");
    const auto kinds = worn(*c);
    ASSERT_EQ(kinds.size(), 6u);
    for (const auto& [kind, code] : EquipFeature::STARTING_SET)
        EXPECT_EQ(kinds.at(kind), code);
    // Every summoned hero's pieces come at entry, the fighting ones' among them.
    const auto heroes = c->last<MercenaryEquipmentCheckNotify>();
    std::size_t summoned = 0;
    for (const auto& info : c->last<MercenaryCheckNotify>()->mercenaryList)
        summoned += info->starNum > 0 ? 1 : 0;
    EXPECT_EQ(heroes->mercEquipments.size(), summoned);
    EXPECT_GE(summoned, c->last<FightMercenaryNotify>()->fightMercenary.size());
    for (const auto& entry : heroes->mercEquipments)
        EXPECT_EQ(entry->equipments.size(), 6u) << entry->mercenaryId;
}

TEST_F(EquipFeatureTest, WearingTakingOffAndTheirRefusals)
{
    auto c = player("bob");
    // A ring from the bag: worn, the starting ring back in its cell.
    putInBag("bob", 20, "ring2");
    auto use = std::make_shared<PlayerBagItemUseRequest>();
    use->bagIndex = 20;
    EXPECT_TRUE(ask<PlayerBagItemUseAnswer>(*c, use)->useDone);
    EXPECT_EQ(worn(*c).at(11), "ring2");
    auto cell = c->last<PlayerBagItemCheckNotify>();
    ASSERT_EQ(cell->items.size(), 1u);
    EXPECT_EQ(cell->items[0]->bagIndex, 20u);
    EXPECT_EQ(cell->items[0]->itemInfo->itemCode, "ring1");

    // An equipment item of a kind the role does not wear here, and a level above the player's, are refused.
    putInBag("bob", 21, "helmSteel");
    use->bagIndex = 21;
    EXPECT_FALSE(ask<PlayerBagItemUseAnswer>(*c, use)->useDone);
    putInBag("bob", 22, "ring3");
    state->updateRecord(playerId("bob"), [](LocalPlayerInfo& info) { info.level = 2; });
    use->bagIndex = 22;
    EXPECT_FALSE(ask<PlayerBagItemUseAnswer>(*c, use)->useDone);
    EXPECT_EQ(worn(*c).at(11), "ring2");

    // Take-off: into a free cell; an empty kind and a full bag are refused and nothing moves.
    const std::size_t before = c->count<PlayerEquipCheckNotify>();
    auto off = std::make_shared<TakeOffEquipRequest>();
    off->equipKind = 12;
    c->client.sendNetComamnd(off);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerEquipCheckNotify>() > before; }));
    EXPECT_FALSE(worn(*c).contains(12));
    for (std::uint32_t at = 0; at < BagFeature::BAG_SIZE; ++at)
        if (at != 20)
            putInBag("bob", at, "oreIron");
    off->equipKind = 13;
    c->client.sendNetComamnd(off);
    off = std::make_shared<TakeOffEquipRequest>();
    off->equipKind = 12;
    c->client.sendNetComamnd(off);
    // The next rank-up answer comes after both: neither sent a change.
    rankUp(*c, playerId("bob"), 1);
    EXPECT_TRUE(worn(*c).contains(13));
    EXPECT_EQ(c->count<PlayerEquipCheckNotify>(), before + 1);
}

TEST_F(EquipFeatureTest, RankUpRulesAsATable)
{
    auto c = player("cid", 5000);
    const std::string me = playerId("cid");
    const std::string hero = c->last<FightMercenaryNotify>()->fightMercenary.at(0);
    // The starting pieces are not ready: nothing rises.
    EXPECT_FALSE(rankUp(*c, me, 1)->isSuccess);
    EXPECT_FALSE(rankUp(*c, hero, 2)->isSuccess);
    wearReady("cid", hero);
    struct Case {
        const char* what;
        std::string owner;
        std::uint32_t type;
        bool done;
    };
    const Case cases[] = {
        {"the role, by its own id", me, 1, true},
        {"another player's id as the role", "someone", 1, false},
        {"a hero the player owns", hero, 2, true},
        {"a hero the player does not own", "m99", 2, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(rankUp(*c, k.owner, k.type)->isSuccess, k.done) << k.what;
    // The role rose from 0 to rank 1 (its row costs nothing), the hero from 1 to 2 for the gold of rank 2's row.
    EXPECT_EQ(state->roleOf("cid", "1")->info.equipRank, 1);
    EXPECT_EQ(state->roleOf("cid", "1")->info.gold, 5000 - 200);
    const std::int32_t* rank = c->last<PlayerAttributeCheckNotify>()->attrMap.find("49");
    ASSERT_TRUE(rank);
    EXPECT_EQ(*rank, 1);

    // An empty kind blocks the rank-up.
    auto off = std::make_shared<TakeOffEquipRequest>();
    off->equipKind = 16;
    c->client.sendNetComamnd(off);
    EXPECT_FALSE(rankUp(*c, me, 1)->isSuccess);
    // Without the gold of the next row.
    state->updateRecord(me, [](LocalPlayerInfo& info) { info.gold = 10; });
    EXPECT_FALSE(rankUp(*c, hero, 2)->isSuccess);
    // At the highest rank.
    state->updateRecord(me, [](LocalPlayerInfo& info) {
        info.gold = 100000;
        info.equipRank = EquipFeature::MAX_RANK;
    });
    EXPECT_FALSE(rankUp(*c, me, 1)->isSuccess);
}

TEST_F(EquipFeatureTest, AHerosEquipmentAndRankSurviveARestart)
{
    std::string hero;
    {
        auto c = player("dee", 5000);
        // A hero that does not fight: its equipment comes at entry and again on request.
        const auto roster = c->last<MercenaryCheckNotify>();
        const auto& fighting = c->last<FightMercenaryNotify>()->fightMercenary;
        for (const auto& info : roster->mercenaryList)
            if (info->starNum > 0 && std::find(fighting.begin(), fighting.end(), info->mercenaryId) == fighting.end())
                hero = info->mercenaryId;
        ASSERT_FALSE(hero.empty());
        auto view = std::make_shared<MercenaryEquipmentViewRequest>();
        view->mercenaryId = hero;
        const auto answer = ask<MercenaryEquipmentCheckNotify>(*c, view);
        ASSERT_EQ(answer->mercEquipments.size(), 1u);
        EXPECT_EQ(answer->mercEquipments[0]->equipments.size(), 6u);
        const std::size_t records = c->count<MercenaryCheckNotify>();
        wearReady("dee", hero);
        EXPECT_TRUE(rankUp(*c, hero, 2)->isSuccess);
        ASSERT_GT(c->count<MercenaryCheckNotify>(), records) << "the hero's new record came before the answer";
        EXPECT_EQ(c->last<MercenaryCheckNotify>()->mercenaryList.at(0)->equipRank, 2);
        putInBag("dee", 30, "cloth2");
        auto use = std::make_shared<PlayerBagItemUseRequest>();
        use->bagIndex = 30;
        EXPECT_TRUE(ask<PlayerBagItemUseAnswer>(*c, use)->useDone);
    }
    startWorld();
    auto c = player("dee");
    EXPECT_EQ(worn(*c).at(16), "cloth2");
    for (const auto& info : c->last<MercenaryCheckNotify>()->mercenaryList) {
        if (info->mercenaryId == hero) {
            EXPECT_EQ(info->equipRank, 2);
        }
    }
}

} // namespace
