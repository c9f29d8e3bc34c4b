/*
 * Sends stamina purchases, recycles and card resolves as a client would, and compares the player's
 * record, the counters and the notices with amounts worked out by hand. Each request goes out
 * through a helper that returns when the world has logged its verdict, so accepted and refused
 * ones are awaited alike. Starting values are written straight into the world's state or its
 * store. Moving the shared clock and restarting the world show what the counters and the record
 * keep.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/shop/loginBonus.h"
#include "server/features/StaminaFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::StaminaFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's side of buying and recycling stamina and of resolving hero cards, over the protocol, against
// the demo content: "buyCostGold" [10, 20, 50], three purchases plus the VIP level, 60 stamina and a blue
// potion each, 10 of the reserve per recycle for [5, 10, 20], deals while stamina is below 100; the knight card
// is worth 20 beer.
class StaminaAndCardPubFeatureTest : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        auto c =
            client<PlayerSpCheckNotify, PlayerCounterCheckNotify, PlayerMoneyChangeNotify, PlayerAttributeCheckNotify,
                   PlayerBagItemCheckNotify, PlayerItemAddedNotify, LoginBonusGetNotify>();
        // The login bonus goes out once at entry, after the bag and the counters.
        enter<LoginBonusGetNotify>(*c, user, state->roleOf(user, "1") ? "" : user, record);
        loop.poll();
        return c;
    }

    // Sends the request and waits for the world's log line about it.
    void askAndLog(WorldTestClient& c, net::NetCommandPtr request, const std::string& about)
    {
        EXPECT_TRUE(askAndLogged(c, std::move(request), about)) << about;
    }
    void buy(WorldTestClient& c, const std::string& about)
    {
        askAndLog(c, std::make_shared<PlayerBuySpRequest>(), about);
    }

    void putCard(const std::string& user, std::int64_t cell, const std::string& code, std::int64_t count)
    {
        // Written straight into the store, so the client is not told of it and the world has to
        // find the card there when it resolves the cell.
        state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                           {record(user).playerId, cell, "card" + std::to_string(cell), code, count, std::int64_t{0}});
    }
    std::int64_t cellsHolding(const std::string& user, const std::string& code)
    {
        std::int64_t n = 0;
        // Counts rows, so a stack is one however many pieces it holds: two knight cards in one
        // cell add 1, not 2.
        state->store().each("SELECT COUNT(*) FROM bag_items WHERE player_id = ? AND item_code = ?",
                            {record(user).playerId, code},
                            [&n](const world::WorldStore::Row& row) { n = row.integer(0); });
        return n;
    }
    void resolve(WorldTestClient& c, std::vector<std::int32_t> cells, const std::string& about)
    {
        auto request = std::make_shared<ResolveMercenaryRequest>();
        request->bagIndexList = std::move(cells);
        askAndLog(c, request, about);
    }
};

TEST_F(StaminaAndCardPubFeatureTest, PurchasesArePricedCountedAndCappedByTheWorld)
{
    auto c = player("buyer", [](LocalPlayerInfo& info) {
        info.sp = 10;
        info.money = 200;
        info.vipLevel = 0;
    });
    EXPECT_EQ(record("buyer").spInSlot, 40) << "a new character's reserve";
    EXPECT_EQ(counter(*c, "$buySp"), 0);
    ASSERT_TRUE(c->last<PlayerSpCheckNotify>());
    EXPECT_EQ(c->last<PlayerSpCheckNotify>()->spInSlot, 40u) << "the entry carries the reserve";

    // Three purchases at VIP level 0, each priced by the ones made, stamina below 100 before each.
    const std::int32_t prices[] = {10, 20, 50};
    for (int i = 0; i < 3; ++i) {
        // Stamina is set back each time because purchases stop at 100: left alone it would go 10,
        // 70, 130, and the third would be refused. The money runs 200, 190, 170, 120.
        state->updateRecord(record("buyer").playerId, [](LocalPlayerInfo& info) { info.sp = 10; });
        const std::int32_t money = record("buyer").money;
        buy(*c, "stamina: bought");
        EXPECT_EQ(record("buyer").money, money - prices[i]) << i;
        EXPECT_EQ(record("buyer").sp, 70) << i;
        EXPECT_EQ(counter(*c, "$buySp"), i + 1);
        EXPECT_EQ(c->last<PlayerSpCheckNotify>()->sp, 70u);
        EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyCurrent, money - prices[i]);
    }
    EXPECT_EQ(c->count<PlayerItemAddedNotify>(), 3u) << "the purchase's items";
    EXPECT_EQ(cellsHolding("buyer", "potionBlue") >= 1, true);

    struct Case {
        const char* what;
        std::function<void(LocalPlayerInfo&)> change;
        const char* log;
    };
    // The changes pile up on one record, and each row leaves a single reason to refuse: first the
    // count, with 120 money in hand; then stamina at 100, with VIP level 2 giving purchases again;
    // then 49 money against a price of 50.
    const Case refused[] = {
        {"no purchase left at VIP 0", [](LocalPlayerInfo& i) { i.sp = 10; }, "none left"},
        {"stamina at the cap",
         [](LocalPlayerInfo& i) {
             i.sp = 100;
             i.vipLevel = 2;
         },
         "stamina is full"},
        {"too little money",
         [](LocalPlayerInfo& i) {
             i.sp = 10;
             i.vipLevel = 2;
             i.money = 49;
         },
         "money asked"},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.what);
        state->updateRecord(record("buyer").playerId, k.change);
        const LocalPlayerInfo before = record("buyer");
        buy(*c, k.log);
        EXPECT_EQ(record("buyer").money, before.money);
        EXPECT_EQ(record("buyer").sp, before.sp);
        EXPECT_EQ(counter(*c, "$buySp"), 3);
    }
    // VIP level 2 adds two purchases: the fourth costs the last price.
    state->updateRecord(record("buyer").playerId, [](LocalPlayerInfo& i) { i.money = 50; });
    // Stamina 10 and VIP level 2 are left from the last refused row, so only the money was in the
    // way; exactly the price is enough.
    buy(*c, "stamina: bought 60 for 50");
    EXPECT_EQ(record("buyer").money, 0);
}

TEST_F(StaminaAndCardPubFeatureTest, RecyclingMovesTheReserveAndTheCountersTurnWithTheDayAndSurviveARestart)
{
    auto c = player("saver", [](LocalPlayerInfo& info) {
        info.sp = 20;
        info.money = 100;
    });
    // Ten move from the reserve to stamina, 40 to 30 and 20 to 30, for the first price of 5.
    askAndLog(*c, std::make_shared<PlayerRecycleSpRequest>(), "stamina: recycled 10 for 5");
    EXPECT_EQ(record("saver").spInSlot, 30);
    EXPECT_EQ(record("saver").sp, 30);
    EXPECT_EQ(record("saver").money, 95);
    EXPECT_EQ(c->last<PlayerSpCheckNotify>()->spInSlot, 30u);
    EXPECT_EQ(counter(*c, "$recycleSp"), 1);
    // The second recycle takes the second price of its own list. The purchase after it still costs
    // the first price of the other list, so the two are counted apart.
    askAndLog(*c, std::make_shared<PlayerRecycleSpRequest>(), "stamina: recycled 10 for 10");
    buy(*c, "stamina: bought 60 for 10");

    // A restart keeps the counts; the next day starts them again.
    c.reset();
    startWorld();
    c = player("saver");
    EXPECT_EQ(counter(*c, "$recycleSp"), 2);
    EXPECT_EQ(counter(*c, "$buySp"), 1);
    // The deals above left stamina at 20 + 10 + 10 + 60 = 100, where the world would refuse it as
    // full. Back at 20, the reserve of 5, below the 10 a recycle takes, is the one thing wrong.
    state->updateRecord(record("saver").playerId, [](LocalPlayerInfo& i) {
        i.sp = 20;
        i.spInSlot = 5;
    });
    askAndLog(*c, std::make_shared<PlayerRecycleSpRequest>(), "the reserve holds too little");
    EXPECT_EQ(record("saver").spInSlot, 5);
    now += StaminaFeature::SECONDS_PER_DAY;
    // The price tells that the count started over: as the day's second purchase it would have cost
    // 20.
    buy(*c, "stamina: bought 60 for 10");
    EXPECT_EQ(counter(*c, "$buySp"), 1);
    EXPECT_EQ(counter(*c, "$recycleSp"), 0);
}

TEST_F(StaminaAndCardPubFeatureTest, HeroCardsResolveIntoBeerOnlyWhenEveryCellHoldsOne)
{
    // The pub opens at the demo's merAnalyzeOpenLevel: one level short, a good stack is refused.
    constexpr std::uint32_t kPubLevel = 20;
    auto young = player("young", [](LocalPlayerInfo& info) { info.level = kPubLevel - 1; });
    putCard("young", 50, "cardKnight", 2);
    const std::int64_t held = cellsHolding("young", "cardKnight");
    const std::int32_t unbrewed = record("young").beer;
    resolve(*young, {50}, "card pub: refused, below its level");
    EXPECT_EQ(cellsHolding("young", "cardKnight"), held);
    EXPECT_EQ(record("young").beer, unbrewed);
    auto c = player("brewer", [](LocalPlayerInfo& info) { info.level = kPubLevel; });
    putCard("brewer", 50, "cardKnight", 2);
    putCard("brewer", 51, "cardKnight", 1);
    putCard("brewer", 52, "potionRed", 3);
    const std::int32_t beer = record("brewer").beer;
    // The new character's own knight card and potions stay where they are.
    const std::int64_t cards = cellsHolding("brewer", "cardKnight");
    const std::int64_t potions = cellsHolding("brewer", "potionRed");

    // Each list starts with the good cell 50, so a world that resolved cells one by one before
    // meeting the bad one would show fewer cards or more beer below.
    resolve(*c, {50, 52}, "holds no hero card");
    resolve(*c, {50, 96}, "is not in the bag");
    resolve(*c, {50, 53}, "holds no hero card");
    EXPECT_EQ(cellsHolding("brewer", "cardKnight"), cards);
    EXPECT_EQ(record("brewer").beer, beer);

    // A cell named twice is resolved once.
    resolve(*c, {50, 51, 50}, "2 stacks resolved for 60 beer");
    // Beer is paid per card, not per stack: 2 and 1 cards at 20 each make 60, and paying cell 50
    // twice would give 100. The count falls by two because it is of cells.
    EXPECT_EQ(cellsHolding("brewer", "cardKnight"), cards - 2);
    EXPECT_EQ(cellsHolding("brewer", "potionRed"), potions);
    EXPECT_EQ(record("brewer").beer, beer + 60);
    const auto notify = c->last<PlayerAttributeCheckNotify>();
    ASSERT_TRUE(notify);
    const std::int32_t* shown = notify->attrMap.find("51");
    ASSERT_TRUE(shown);
    // The attribute carries the new total, not the 60 gained.
    EXPECT_EQ(*shown, beer + 60);
    const auto cells = c->last<PlayerBagItemCheckNotify>();
    ASSERT_TRUE(cells);
    // One entry for each emptied cell, the repeated one included once; a null itemInfo marks the
    // cell as empty.
    ASSERT_EQ(cells->items.size(), 2u);
    EXPECT_FALSE(cells->items[0]->itemInfo);

    c.reset();
    startWorld();
    // Read from the restarted world's state without entering, so it was loaded from what was
    // stored.
    EXPECT_EQ(record("brewer").beer, beer + 60) << "kept across a restart";
}

} // namespace
