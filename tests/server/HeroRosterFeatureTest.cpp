/*
 * Checks the hero roster a client receives at entry and the summoning of a hero, on the demo
 * content. A test reads the entry roster, picks a hero by its star number and growth, asks for the
 * summon and compares the answering notifies with counts taken before. In these tests star number
 * 0 marks a hero not yet summoned, and growth of 50 or more one that can be. One test starts the
 * world again to show that a summon is kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "server/features/HeroRosterFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's heroes on the demo content: every type listed at entry, a new player with one hero ready to be
// summoned, and summons checked and charged by the world, kept across restarts.
class HeroRosterFeatureTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::int32_t gold)
    {
        auto c = client<MercenaryCheckNotify, FightMercenaryNotify, MercenaryEquipmentCheckNotify,
                        MercenaryUpgradeStarAnswer, PlayerGoldCheckNotify>();
        enter<MercenaryEquipmentCheckNotify>(*c, user, state->roleOf(user, "1") ? "" : user,
                                             [gold](LocalPlayerInfo& info) { info.gold = gold; });
        return c;
    }

    // Gives the first hero with this star number whose growth reaches the 50 the summon needs, or
    // null if there is none. Called with 0 it finds a hero ready to be summoned.
    static std::shared_ptr<MercenaryInfo> find(const MercenaryCheckNotify& notify, std::uint32_t stars)
    {
        for (const auto& info : notify.mercenaryList)
            if (info->starNum == stars && info->growth >= 50)
                return info;
        return nullptr;
    }

    // The roster notify answers a refused summon as well as a successful one, and in both tests it
    // lists just the hero asked about. Success therefore shows in starNum, not in the arrival of
    // an answer.
    std::shared_ptr<MercenaryCheckNotify> summon(WorldTestClient& c, const std::string& id)
    {
        auto request = std::make_shared<MercenaryUpgradeStarReq>();
        request->mercenaryId = id;
        return ask<MercenaryCheckNotify>(c, request);
    }
};

TEST_F(HeroRosterFeatureTest, EntryListsEveryTypeWithOneReadyToSummon)
{
    auto c = player("ann", 5000);
    const auto roster = c->last<MercenaryCheckNotify>();
    ASSERT_TRUE(roster);
    // Eight enabled types; the disabled one is not offered.
    EXPECT_EQ(roster->mercenaryList.size(), 8u);
    // The eight types split into 4 owned, 1 ready and 3 that are neither, being unsummoned with
    // growth below 50.
    std::size_t owned = 0, ready = 0;
    for (const auto& info : roster->mercenaryList) {
        owned += info->starNum > 0 ? 1 : 0;
        ready += info->starNum == 0 && info->growth >= 50 ? 1 : 0;
        EXPECT_NE(info->mercenaryId, "m09");
    }
    EXPECT_EQ(owned, 4u);
    EXPECT_EQ(ready, 1u);
    EXPECT_FALSE(c->last<FightMercenaryNotify>()->fightMercenary.empty());
    // Every owned hero's equipment comes at entry, each with the six kinds its row starts with.
    const auto equipment = c->last<MercenaryEquipmentCheckNotify>();
    EXPECT_EQ(equipment->mercEquipments.size(), owned);
    for (const auto& entry : equipment->mercEquipments)
        EXPECT_EQ(entry->equipments.size(), 6u) << entry->mercenaryId;
}

TEST_F(HeroRosterFeatureTest, SummonChargesTheStepsGoldAndIsKeptAcrossARestart)
{
    auto c = player("bob", 5000);
    const auto ready = find(*c->last<MercenaryCheckNotify>(), 0);
    ASSERT_TRUE(ready);
    const std::size_t goldBefore = c->count<PlayerGoldCheckNotify>();
    const auto after = summon(*c, ready->mercenaryId);
    ASSERT_EQ(after->mercenaryList.size(), 1u);
    EXPECT_EQ(after->mercenaryList[0]->starNum, 1u);
    // The star answer is a separate message after the roster notify, so it has to be waited for.
    // The client is new, so a count of 1 is this summon's answer.
    ASSERT_TRUE(waitFor([&] { return c->count<MercenaryUpgradeStarAnswer>() == 1; }));
    const auto answer = c->last<MercenaryUpgradeStarAnswer>();
    ASSERT_TRUE(answer && answer->oldInfo);
    EXPECT_EQ(answer->mercenaryId, ready->mercenaryId);
    // oldInfo holds the hero as it was before the summon, hence 0 here while the roster already
    // shows 1.
    EXPECT_EQ(answer->oldInfo->starNum, 0u);
    ASSERT_TRUE(waitFor([&] { return c->count<PlayerGoldCheckNotify>() > goldBefore; }));
    // The step costs 1000: 5000 - 1000 = 4000.
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 4000);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, -1000);

    c.reset();
    startWorld();
    // The hero is looked up by id, because the full roster comes at entry and its order is not
    // relied on.
    auto again = player("bob", 5000);
    const auto roster = again->last<MercenaryCheckNotify>();
    const auto it = std::find_if(roster->mercenaryList.begin(), roster->mercenaryList.end(),
                                 [&](const auto& info) { return info->mercenaryId == ready->mercenaryId; });
    ASSERT_NE(it, roster->mercenaryList.end());
    EXPECT_EQ((*it)->starNum, 1u);
}

TEST_F(HeroRosterFeatureTest, RefusedSummonsChangeNothing)
{
    struct Case {
        const char* what;
        std::int32_t gold;
        bool readyHero;
    };
    // 999 is one short of the price of 1000 for a hero that is otherwise ready. In the second case
    // gold is plentiful, so only the growth can be the reason.
    const Case cases[] = {{"too little gold", 999, true}, {"growth below the step", 99999, false}};
    std::int32_t n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = player("carl" + std::to_string(n++), k.gold);
        std::shared_ptr<MercenaryInfo> hero;
        // Picks an unsummoned hero on the wanted side of the growth limit. The loop does not stop
        // at a match, so the last one in the list is used.
        for (const auto& info : c->last<MercenaryCheckNotify>()->mercenaryList)
            if (info->starNum == 0 && (info->growth >= 50) == k.readyHero)
                hero = info;
        ASSERT_TRUE(hero);
        const std::size_t goldBefore = c->count<PlayerGoldCheckNotify>();
        const auto after = summon(*c, hero->mercenaryId);
        ASSERT_EQ(after->mercenaryList.size(), 1u);
        EXPECT_EQ(after->mercenaryList[0]->starNum, 0u);
        // A refusal sends neither the star answer nor a gold notify; only the unchanged hero comes
        // back.
        EXPECT_EQ(c->count<MercenaryUpgradeStarAnswer>(), 0u);
        EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), goldBefore);
    }
}

} // namespace
