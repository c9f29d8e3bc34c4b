#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "net/messages/bag/equip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/playerBag.h"
#include "server/WorldStore.h"
#include "server/features/HeroFitFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::HeroFitFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// On the demo content a new player owns the third hero ("m03", star 1, no growth, a star-1 target of 80); each
// player here has gathered two of its cards in cell 10 (each adds 40 growth with a fit rate of 0.25) and one
// card of its second version in cell 11 (its rank-up).
constexpr std::uint32_t kFitCell = 10;
constexpr std::uint32_t kRankUpCell = 11;

class HeroFitFeatureTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::int32_t gold = 10000)
    {
        auto c =
            client<MercenaryCheckNotify, FightMercenaryNotify, MercenaryEquipmentCheckNotify, PlayerGoldCheckNotify,
                   MercenaryFitAnswer, MercenaryUpgradeStarAnswer, PlayerBagItemCheckNotify, PlayerBagItemUseAnswer>();
        const bool fresh = !state->roleOf(user, "1");
        enter<MercenaryEquipmentCheckNotify>(*c, user, fresh ? user : "", [gold](LocalPlayerInfo& info) {
            info.gold = gold;
            info.level = 10;
        });
        if (fresh) {
            const std::string id = state->roleOf(user, "1")->info.playerId;
            for (const auto& [cell, code, count] : {std::tuple{kFitCell, "m03", 2}, {kRankUpCell, "m03_2", 1}})
                state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                                   {id, std::int64_t{cell}, id + "-card" + std::to_string(cell), std::string(code),
                                    std::int64_t{count}, std::int64_t{0}});
        }
        return c;
    }

    std::shared_ptr<MercenaryFitAnswer> feed(WorldTestClient& c, const std::string& id, std::uint32_t cell)
    {
        auto request = std::make_shared<MercenaryFitRequest>();
        request->mercenaryId = id;
        request->fitItemBagIndex = cell;
        const std::size_t heroes = c.count<MercenaryCheckNotify>();
        auto answer = ask<MercenaryFitAnswer>(c, request);
        // The hero's record follows the answer.
        EXPECT_TRUE(waitFor([&] { return c.count<MercenaryCheckNotify>() > heroes; }));
        return answer;
    }

    // The latest record the world sent of the hero type.
    static std::shared_ptr<MercenaryInfo> hero(const WorldTestClient& c, std::int32_t type)
    {
        for (auto it = c.received.rbegin(); it != c.received.rend(); ++it) {
            const auto notify = std::dynamic_pointer_cast<MercenaryCheckNotify>(*it);
            for (const auto& info : notify ? notify->mercenaryList : decltype(notify->mercenaryList){})
                if (info->mercenaryId.rfind("m0" + std::to_string(type), 0) == 0)
                    return info;
        }
        return nullptr;
    }

    // The count the last bag notification gives the cell, -1 when it did not name the cell.
    static std::int32_t cellCount(const WorldTestClient& c, std::uint32_t cell)
    {
        const auto bag = c.lastBag();
        if (!bag)
            return -1;
        for (const auto& item : bag->items)
            if (item->bagIndex == cell)
                return item->itemInfo ? static_cast<std::int32_t>(item->itemInfo->itemCount) : 0;
        return -1;
    }
};

TEST_F(HeroFitFeatureTest, TheChanceIsTheGrowthChancePlusTheRateCappedAndRounded)
{
    struct Case {
        double growth;
        double rate;
        std::int32_t chance;
    };
    for (const Case& k : {Case{0, 0, 100},
                          {50, 0, 80},
                          {100, 0, 60},
                          {500, 0, 19},
                          {990, 0, 11},
                          {991, 0, 10},
                          {100, 0.25, 85},
                          {100, 0.5, 100},
                          {100, 0.255, 86},
                          {2000, -1, 0}}) {
        SCOPED_TRACE(std::to_string(k.growth) + " " + std::to_string(k.rate));
        EXPECT_EQ(HeroFitFeature::fitChance(k.growth, k.rate), k.chance);
    }
}

TEST_F(HeroFitFeatureTest, FitsUseTheCardRaiseGrowthAndAStarUpThenChargesItsGold)
{
    auto c = player("ann", 5000);
    ASSERT_TRUE(hero(*c, 3));
    EXPECT_EQ(hero(*c, 3)->growth, 0);
    auto answer = feed(*c, "m03", kFitCell);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isDone);
    EXPECT_EQ(answer->fitType, 0u);
    EXPECT_EQ(answer->newGrow, 40);
    EXPECT_EQ(cellCount(*c, kFitCell), 1);
    EXPECT_EQ(hero(*c, 3)->growth, 40);
    answer = feed(*c, "m03", kFitCell);
    EXPECT_TRUE(answer->isDone);
    EXPECT_EQ(hero(*c, 3)->growth, 80);
    EXPECT_EQ(cellCount(*c, kFitCell), 0);
    // The cell is empty now: refused, nothing changes.
    answer = feed(*c, "m03", kFitCell);
    EXPECT_FALSE(answer->isDone);
    EXPECT_EQ(hero(*c, 3)->growth, 80);

    // The full bar of star 1 buys star 2 for its 3000 gold.
    auto star = std::make_shared<MercenaryUpgradeStarReq>();
    star->mercenaryId = "m03";
    const auto starAnswer = ask<MercenaryUpgradeStarAnswer>(*c, star);
    ASSERT_TRUE(starAnswer && starAnswer->oldInfo);
    EXPECT_EQ(starAnswer->oldInfo->starNum, 1u);
    ASSERT_TRUE(
        waitFor([&] { return c->last<PlayerGoldCheckNotify>() && c->last<PlayerGoldCheckNotify>()->gold == 2000; }));
    EXPECT_EQ(hero(*c, 3)->starNum, 2u);

    c.reset();
    startWorld();
    auto again = player("ann", 2000);
    EXPECT_EQ(hero(*again, 3)->growth, 80);
    EXPECT_EQ(hero(*again, 3)->starNum, 2u);
}

TEST_F(HeroFitFeatureTest, TheRankUpCardMovesTheHeroToItsNextVersionKeptAcrossARestart)
{
    auto c = player("bob");
    // What the hero wears is kept by hero id: it goes with the hero to the new version.
    state->setFeatureState(state->roleOf("bob", "1")->info.playerId, "equip",
                           R"({"hero:m03":{"11":{"id":"bob-ring","code":"ring2","level":2}}})");
    const std::int32_t score = hero(*c, 3)->score;
    const auto answer = feed(*c, "m03", kRankUpCell);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isDone);
    EXPECT_EQ(answer->fitType, 1u);
    EXPECT_EQ(answer->fittedMercId, "m03_2");
    EXPECT_EQ(hero(*c, 3)->mercenaryId, "m03_2");
    // The next version scores what the world promised for it.
    EXPECT_EQ(hero(*c, 3)->score, score + 250);
    EXPECT_EQ(cellCount(*c, kRankUpCell), 0);
    // The last version has no next one: the card of a fit still fits it.
    EXPECT_TRUE(feed(*c, "m03_2", kFitCell)->isDone);

    c.reset();
    startWorld();
    auto again = player("bob");
    EXPECT_EQ(hero(*again, 3)->mercenaryId, "m03_2");
    EXPECT_EQ(hero(*again, 3)->growth, 40);
    const auto& features = state->roleOf("bob", "1")->features;
    const std::string worn = features.count("equip") ? features.at("equip") : std::string();
    EXPECT_NE(worn.find(R"("hero:m03_2":{"11":{"id":"bob-ring","code":"ring2")"), std::string::npos) << worn;
}

// A hero card used from the bag feeds its hero without a draw: its growth is added up to the version's cap,
// whether the hero is owned or only known; a card without growth, or a hero at its cap, keeps the card.
TEST_F(HeroFitFeatureTest, AHeroCardUsedFromTheBagFeedsItsHeroAndIsUsedUp)
{
    auto c = player("dora");
    const auto use = [&](std::uint32_t cell) {
        auto request = std::make_shared<PlayerBagItemUseRequest>();
        request->bagIndex = cell;
        return ask<PlayerBagItemUseAnswer>(*c, request);
    };
    auto answer = use(kFitCell);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->useDone);
    EXPECT_EQ(answer->itemCode, "m03");
    EXPECT_EQ(cellCount(*c, kFitCell), 1);
    EXPECT_EQ(hero(*c, 3)->growth, 40);
    EXPECT_EQ(hero(*c, 3)->starNum, 1u);
    // The starting bag's knight card feeds the first type, owned or not.
    const double knight = hero(*c, 1)->growth;
    EXPECT_TRUE(use(7)->useDone);
    EXPECT_EQ(hero(*c, 1)->growth, knight + 5);

    struct Refused {
        const char* what;
        std::uint32_t cell;
    };
    // The growth cap of the third type's first version is 360.
    const std::string id = state->roleOf("dora", "1")->info.playerId;
    for (const Refused& r : {Refused{"a rank-up card, which gives no growth", kRankUpCell},
                             Refused{"a hero at its growth cap", kFitCell}}) {
        SCOPED_TRACE(r.what);
        if (r.cell == kFitCell)
            state->setFeatureState(id, "heroes", R"([{"id":"m03","level":1,"starNum":1,"growth":360}])");
        const auto refused = use(r.cell);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->useDone);
        // The world sends the cell back as it holds it: the card is still there.
        EXPECT_EQ(cellCount(*c, r.cell), 1);
    }

    c.reset();
    startWorld();
    auto again = player("dora");
    EXPECT_EQ(hero(*again, 3)->growth, 360);
    EXPECT_EQ(cellCount(*again, kFitCell), 1);
}

TEST_F(HeroFitFeatureTest, CardsThatDoNotFitAreRefusedAndKept)
{
    struct Case {
        const char* what;
        const char* id;
        std::uint32_t cell;
        std::uint32_t fitType;
    };
    const Case cases[] = {{"another hero's card", "m01", kFitCell, 0},
                          {"another hero's rank-up card", "m01", kRankUpCell, 0},
                          {"an item that is no hero card", "m03", 0, 0},
                          {"an empty cell", "m03", 60, 0},
                          {"a hero the player does not own", "m08", kFitCell, 0},
                          {"no such hero", "zz", kFitCell, 0}};
    std::int32_t n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = player("carl" + std::to_string(n++));
        const std::size_t bags = c->count<PlayerBagItemCheckNotify>();
        const auto answer = feed(*c, k.id, k.cell);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->isDone);
        EXPECT_EQ(answer->fitType, k.fitType);
        EXPECT_EQ(c->count<PlayerBagItemCheckNotify>(), bags);
        EXPECT_EQ(hero(*c, 3)->growth, 0);
    }
}

} // namespace
