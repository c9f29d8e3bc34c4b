/*
 * Drives the world's shops and its exchange of money for gold from a test client, and compares the
 * outcome with the stored record, the bag, the counters and the messages received. The client
 * tests begin with player(), which logs in, prepares the record and enters the world; they then
 * pick goods from stock() and send requests through askAndLog(), whose wait on the log line comes
 * before the checks. Tests that need a later hour change `now` and then advance the loop, in that
 * order. One test calls ShopFeature::draw directly, without a client.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/coinToDiamond.h"
#include "net/messages/shop/shop.h"
#include "server/features/ShopFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::ShopFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's shops and exchange over the protocol, against the demo content (tools/content/shop_tables.py).
class ShopFeatureTest : public WorldFeatureFixture {
protected:
    // 10:00 UTC: after the ordinary shop's 09:00 refresh, before its 12:00 one.
    ShopFeatureTest()
        : WorldFeatureFixture({.clockStart = (kServerTime / 86400) * 86400 + 10 * 3600})
    {
    }
    // A player in the world once the four shops' stock has arrived (the last of what the entry sends), new ones at
    // the ordinary shop's level (normalShopOpenLevel) before `record` changes theirs.
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        // Read before the login, because after createRole() a new account and a returning one look
        // the same. It keeps a returning player's level as the world stored it.
        const bool created = state->roleOf(user, "1") == nullptr;
        auto c =
            client<ShopItemsCheckNotify, PlayerGoldCheckNotify, PlayerMoneyChangeNotify, PlayerAttributeCheckNotify,
                   PlayerCounterCheckNotify, CoinToGoldAnswer, PlayerBagItemCheckNotify>();
        c->client.connect(user, base::CryptoUtil::md5Str("pw"));
        EXPECT_TRUE(waitFor([&] { return c->count<LoginAnswer>() == 1; })) << user;
        // After a restart the role is already there, so a second player() call for the same user
        // goes straight on to entering.
        if (!state->roleOf(user, "1")) {
            c->createRole(user);
            EXPECT_TRUE(waitFor([&] { return c->count<CreateRoleAnswer>() == 1; })) << user;
        }
        if (created)
            state->updateRecord(state->roleOf(user, "1")->info.playerId,
                                [](LocalPlayerInfo& info) { info.level = kShopLevel; });
        // Runs for returning players too, and after the level is set, so a test can put its own
        // level in place of kShopLevel.
        if (record)
            state->updateRecord(state->roleOf(user, "1")->info.playerId, record);
        // Entering comes last, so the world already has the changed level, gold and money when the
        // player arrives.
        c->enterWorld();
        // Waits for the exchange counter as well as the stocks, so that tests can read both at
        // once. The function returns a value, so it has to use EXPECT: a timeout marks the test
        // failed but still hands back the client.
        EXPECT_TRUE(waitFor([&] { return fullStocks(*c) >= 4 && counter(*c, "$coinToGold") >= 0; })) << user;
        return c;
    }

    // Counts over everything the client has heard since it was made, so tests compare a count from
    // before with one from after. A partial stock adds 0.
    static std::size_t fullStocks(const WorldTestClient& c)
    {
        std::size_t n = 0;
        for (const auto& cmd : c.received)
            if (auto stock = std::dynamic_pointer_cast<ShopItemsCheckNotify>(cmd))
                n += stock->isCheckAll;
        return n;
    }
    // The last full stock of a shop type the client heard.
    static std::vector<ShopItemInfo> stock(const WorldTestClient& c, std::uint32_t type)
    {
        // Searches from the newest message back and passes over partial stocks. After a purchase
        // it therefore still returns the counts from before that purchase, until the next full
        // stock arrives.
        for (auto it = c.received.rbegin(); it != c.received.rend(); ++it)
            if (auto s = std::dynamic_pointer_cast<ShopItemsCheckNotify>(*it);
                s && s->isCheckAll && s->shopType == type) {
                // The items are copied, so the list stays usable after the client that heard them
                // is gone, as the restart test needs.
                std::vector<ShopItemInfo> out;
                for (const auto& item : s->items)
                    out.push_back(*item);
                return out;
            }
        // With no full stock of this type heard, the list is empty and the callers' ASSERT on its
        // size or on the found item ends the test.
        return {};
    }

    // Sends the request and waits for the world's log line about it.
    void askAndLog(WorldTestClient& c, net::NetCommandPtr request, const std::string& about)
    {
        // The request is a shared pointer taken by value, so the caller keeps its own and can send
        // the same request again. On a failure the last log line is printed, which usually shows
        // the reason.
        EXPECT_TRUE(askAndLogged(c, std::move(request), about))
            << about << ": " << (log.empty() ? std::string() : log.back());
    }

    // Makes one purchase line per count, all for the same goods and buy mode: {3} is one line of
    // three, {5, 1} is two lines asking for six together.
    static net::NetCommandPtr buy(const std::string& code, std::vector<std::uint32_t> lines, std::int32_t mode)
    {
        auto request = std::make_shared<StoreBuyItemRequest>();
        for (const std::uint32_t count : lines) {
            auto line = std::make_shared<BuyItemInfo>();
            line->itemCode = code;
            line->itemCount = count;
            line->buyMode = mode;
            request->buyItemList.push_back(line);
        }
        return request;
    }

    // Has to agree with the opening level in the demo content. One less, 6, is used as a level at
    // which the ordinary shop still refuses.
    static constexpr std::uint32_t kShopLevel = 7;
};

TEST_F(ShopFeatureTest, APlayerBuysFromTheStockTheWorldKeepsAndPaysItsPrice)
{
    auto c = player("buyer");
    const std::vector<ShopItemInfo> goods = stock(*c, 1);
    ASSERT_EQ(goods.size(), 6u);
    // Which goods are drawn is not fixed here, so the test takes the first one sold for gold whose
    // price it knows. The iterator points into `goods`, which must stay alive and unchanged to the
    // end of the test.
    const auto gold = std::find_if(goods.begin(), goods.end(), [](const ShopItemInfo& g) {
        return g.buyMode == 1 && (g.itemCode == "potionRed" || g.itemCode == "potionBlue" || g.itemCode == "oreIron");
    });
    ASSERT_NE(gold, goods.end());
    const std::int32_t price = gold->itemCode == "potionRed" ? 20 : gold->itemCode == "potionBlue" ? 30 : 10;
    const std::int32_t goldBefore = record("buyer").gold;
    const std::int64_t bagBefore = bagCount("buyer", gold->itemCode);

    askAndLog(*c, buy(gold->itemCode, {3}, 1), "shop purchase");
    // For potionRed, for example, three at 20 take 60 gold.
    EXPECT_EQ(record("buyer").gold, goldBefore - 3 * price);
    EXPECT_EQ(bagCount("buyer", gold->itemCode), bagBefore + 3);
    // A purchase is answered with a partial stock that holds just the goods bought and their new
    // count, not the whole list.
    const auto partial = c->last<ShopItemsCheckNotify>();
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->isCheckAll);
    EXPECT_EQ(partial->shopType, 1u);
    ASSERT_EQ(partial->items.size(), 1u);
    EXPECT_EQ(partial->items[0]->itemCode, gold->itemCode);
    EXPECT_EQ(partial->items[0]->leftCount, gold->leftCount - 3);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, goldBefore - 3 * price);

    // Restarted, the world still has the player's stock as it was left, and its counters.
    c.reset();
    startWorld();
    // The role exists by now, so player() changes nothing in the record, and what is compared
    // below is what the world kept.
    auto again = player("buyer");
    const std::vector<ShopItemInfo> kept = stock(*again, 1);
    ASSERT_EQ(kept.size(), goods.size());
    // The order of the goods must survive as well as the counts; only the goods bought are three
    // fewer.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].itemCode, goods[i].itemCode);
        EXPECT_EQ(kept[i].leftCount, goods[i].itemCode == gold->itemCode ? goods[i].leftCount - 3 : goods[i].leftCount);
    }
    // A purchase does not count as a paid refresh.
    EXPECT_EQ(counter(*again, "$randomshop_1"), 0);
}

TEST_F(ShopFeatureTest, ARefusedPurchaseChangesNothing)
{
    // 15 gold is too little for the whole stock of an item, so the first case fails on payment
    // alone.
    auto c = player("refused", [](LocalPlayerInfo& info) { info.gold = 15; });
    const std::vector<ShopItemInfo> goods = stock(*c, 1);
    const auto some = std::find_if(goods.begin(), goods.end(), [](const ShopItemInfo& g) { return g.buyMode == 1; });
    ASSERT_NE(some, goods.end());
    struct Case {
        const char* what;
        net::NetCommandPtr request;
        std::string reason;
    };
    // Each case expects its own reason, which also fixes the order of the checks. Two lines of
    // leftCount and 1 would each fit alone, so the lines must be added up; together they cost more
    // than the first case, yet the answer is "not in stock", so the stock is checked before the
    // payment.
    const Case cases[] = {
        {"beyond the player's gold", buy(some->itemCode, {some->leftCount}, 1), "cannot pay"},
        {"more than left", buy(some->itemCode, {some->leftCount, 1}, 1), "not in stock"},
        {"another currency than the stock's", buy(some->itemCode, {1}, 2), "not in stock"},
        {"the mark mode", buy(some->itemCode, {1}, 3), "not a buy mode"},
        {"no line", std::make_shared<StoreBuyItemRequest>(), "no line"},
        {"goods of no shop", buy("cardKnight", {1}, 1), "not in stock"},
        {"no such item", buy("nothing", {1}, 1), "no such item"},
        {"a line beyond its stack", buy("bookFire", {2}, 1), "a line beyond its stack"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Taken afresh for each case, since a refusal must not send any stock, full or partial.
        const std::size_t stocks = c->count<ShopItemsCheckNotify>();
        const std::int64_t bag = bagCount("refused", some->itemCode);
        askAndLog(*c, k.request, "shop purchase refused: " + k.reason);
        EXPECT_EQ(record("refused").gold, 15);
        EXPECT_EQ(bagCount("refused", some->itemCode), bag);
        EXPECT_EQ(c->count<ShopItemsCheckNotify>(), stocks);
    }
}

// Below the ordinary shop's level neither its goods nor its paid refresh are sold, as the town shows no shop;
// at the level the same purchase goes through.
TEST_F(ShopFeatureTest, TheOrdinaryShopSellsFromItsLevelOn)
{
    // This runs after player() has set level 7 and lowers it to 6. The 1000 money would cover the
    // refresh fee, so the level is the one thing in the way.
    auto c = player("young", [](LocalPlayerInfo& info) {
        info.level = kShopLevel - 1;
        info.money = 1000;
    });
    // The stock is sent below the opening level too, so the test can name goods that are really
    // there.
    const std::vector<ShopItemInfo> goods = stock(*c, world::ShopFeature::ORDINARY);
    const auto some = std::find_if(goods.begin(), goods.end(), [](const ShopItemInfo& g) { return g.buyMode == 1; });
    ASSERT_NE(some, goods.end());
    const LocalPlayerInfo before = record("young");
    const std::int64_t bag = bagCount("young", some->itemCode);
    askAndLog(*c, buy(some->itemCode, {1}, 1), "shop purchase refused: the ordinary shop is not open");
    auto refresh = std::make_shared<ShopRefreshRequest>();
    refresh->shopType = world::ShopFeature::ORDINARY;
    askAndLog(*c, refresh, "shop refresh refused: the ordinary shop is not open");
    EXPECT_EQ(record("young").gold, before.gold);
    EXPECT_EQ(record("young").money, before.money);
    EXPECT_EQ(bagCount("young", some->itemCode), bag);
    EXPECT_EQ(stock(*c, world::ShopFeature::ORDINARY).size(), goods.size());
    // A refused refresh must not raise the day's count, or the next fee would be higher.
    EXPECT_EQ(counter(*c, "$randomshop_1"), 0);
    // The level changes while the player stays connected, and the same purchase must then succeed
    // without entering again.
    state->updateRecord(before.playerId, [](LocalPlayerInfo& info) { info.level = kShopLevel; });
    askAndLog(*c, buy(some->itemCode, {1}, 1), "shop purchase");
    EXPECT_EQ(bagCount("young", some->itemCode), bag + 1);
    // The price depends on which goods were drawn, so the test asks just for less gold than
    // before.
    EXPECT_LT(record("young").gold, before.gold);
}

TEST_F(ShopFeatureTest, APaidRefreshChargesTheFeeOfTheDaysCountAndDrawsAgain)
{
    auto c = player("refresher", [](LocalPlayerInfo& info) { info.money = 100; });
    const auto first = stock(*c, 1);
    // Starts with the stock sent on entry, so three paid refreshes make four lists, seen[0] to
    // seen[3].
    std::vector<std::vector<ShopItemInfo>> seen{first};
    // 100 money pays 10, 20 and 50, leaving 90, 70 and 20. The second 50 is then more than the 20
    // left, so the fourth round takes the refusal branch and adds no list.
    for (const std::int32_t fee : {10, 20, 50, 50}) {
        const std::int32_t before = record("refresher").money;
        auto request = std::make_shared<ShopRefreshRequest>();
        request->shopType = 1;
        if (before < fee) {
            askAndLog(*c, request, "shop refresh refused: cannot pay");
            EXPECT_EQ(record("refresher").money, before);
            continue;
        }
        askAndLog(*c, request, "shop 1 refreshed for " + std::to_string(fee));
        EXPECT_EQ(record("refresher").money, before - fee);
        EXPECT_EQ(c->last<ShopItemsCheckNotify>()->isCheckAll, true);
        seen.push_back(stock(*c, 1));
    }
    // Three and not four, as the refused refresh is not counted.
    EXPECT_EQ(counter(*c, "$randomshop_1"), 3);
    EXPECT_EQ(record("refresher").money, 20);
    // Three draws after the first: not all of them the same goods in the same order.
    const auto codes = [](const std::vector<ShopItemInfo>& list) {
        std::string out;
        for (const auto& g : list)
            out += g.itemCode + ",";
        return out;
    };
    EXPECT_TRUE(codes(seen[0]) != codes(seen[1]) || codes(seen[1]) != codes(seen[2]) ||
                codes(seen[2]) != codes(seen[3]));
    // The next day starts the count again.
    now += 86400;
    // Moving `now` alone runs nothing; the loop has to advance for the world to notice the new
    // day.
    loop.advance(1000);
    EXPECT_TRUE(waitFor([&] { return counter(*c, "$randomshop_1") == 0; }));
}

TEST_F(ShopFeatureTest, AStockIsDrawnAgainAtItsRefreshHour)
{
    auto c = player("waiter");
    const std::size_t before = fullStocks(*c);
    // Advancing the loop with the clock still at 10:00 must draw nothing, which shows that the
    // later draws come from the hour and not from the loop.
    loop.advance(1000);
    EXPECT_EQ(fullStocks(*c), before);
    std::string ordinaryTime;
    for (const auto& cmd : c->received)
        if (auto s = std::dynamic_pointer_cast<ShopItemsCheckNotify>(cmd); s && s->shopType == 1)
            ordinaryTime = s->nextRefreshTime;
    EXPECT_EQ(ordinaryTime, "12:00");
    // Two hours after 10:00 is 12:00 exactly, so the refresh must come at the hour itself and not
    // only after it.
    now += 2 * 3600;
    loop.advance(1000);
    // 12:00 refreshes the ordinary, the points and the beer shops.
    EXPECT_TRUE(waitFor([&] { return fullStocks(*c) == before + 3; }));
}

TEST_F(ShopFeatureTest, TheSameAccountGetsTheSameDrawsAndAnotherAccountItsOwn)
{
    rapidjson::Document config;
    ASSERT_TRUE(world::readContentTable(world::test::demoContent(), "shopConfig.inf", config));
    // The same shop, account and number must give the same goods in the same order.
    const auto a = ShopFeature::draw(&config, 1, "p1", 0);
    const auto b = ShopFeature::draw(&config, 1, "p1", 0);
    ASSERT_EQ(a.size(), 6u);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].code, b[i].code);
    // Joins the codes of four draws per account, because one draw could match between two accounts
    // by chance.
    std::string one, other;
    for (std::int64_t g = 0; g < 4; ++g)
        for (const auto& goods : ShopFeature::draw(&config, 1, "p1", g))
            one += goods.code;
    for (std::int64_t g = 0; g < 4; ++g)
        for (const auto& goods : ShopFeature::draw(&config, 1, "p2", g))
            other += goods.code;
    EXPECT_NE(one, other);
    EXPECT_EQ(ShopFeature::draw(&config, 0, "p1", 0).size(), 7u);
}

TEST_F(ShopFeatureTest, ExchangesArePricedByTheCountPaidWithCritsAndLimited)
{
    auto c = player("changer", [](LocalPlayerInfo& info) {
        info.money = 10000;
        info.vipLevel = 5;
    });
    const std::int32_t gold = record("changer").gold;
    auto one = std::make_shared<CoinToDiamondRequest>();
    one->times = 1;
    // The first exchange of the day costs 10, and critMul holds one multiplier for each exchange
    // made.
    askAndLog(*c, one, "exchange of 1 for 10");
    const auto answer = c->last<CoinToGoldAnswer>();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->critMul.size(), 1u);
    // VIP 5 adds half again: 1000 x multiplier x 1.5.
    EXPECT_EQ(record("changer").gold, gold + static_cast<std::int32_t>(1000 * answer->critMul[0] * 1.5));
    EXPECT_EQ(record("changer").money, 9990);
    EXPECT_EQ(counter(*c, "$coinToGold"), 1);

    auto ten = std::make_shared<CoinToDiamondRequest>();
    ten->times = 10;
    // The price goes on from the count already paid: the second to the eleventh exchange cost 20 +
    // 40 + 60 + 80 x 7 = 680.
    askAndLog(*c, ten, "exchange of 10 for 680");
    EXPECT_EQ(c->last<CoinToGoldAnswer>()->critMul.size(), 10u);
    EXPECT_EQ(counter(*c, "$coinToGold"), 11);
    // Ten and five of VIP 5: four left, so ten more are refused and change nothing.
    const std::int32_t money = record("changer").money;
    askAndLog(*c, ten, "exchange refused: limit 15");
    EXPECT_EQ(record("changer").money, money);
    // Three would still fit in the four left, so this refusal is about the number itself and not
    // the limit.
    auto wrong = std::make_shared<CoinToDiamondRequest>();
    wrong->times = 3;
    askAndLog(*c, wrong, "exchange refused: times 3");
}

TEST_F(ShopFeatureTest, TenExchangesNeedTheVipLevelAndMoneyForAll)
{
    // The money is plenty for ten, so the VIP level alone decides.
    auto low = player("low", [](LocalPlayerInfo& info) { info.money = 10000; });
    auto ten = std::make_shared<CoinToDiamondRequest>();
    ten->times = 10;
    askAndLog(*low, ten, "exchange refused: VIP level too low");
    auto poor = player("poor", [](LocalPlayerInfo& info) {
        info.money = 100;
        info.vipLevel = 5;
    });
    // 10 + 20 + 40 + 60 + 80 x 6.
    askAndLog(*poor, ten, "exchange refused: cannot pay 610");
    // 100 would pay for the first three exchanges, 10 + 20 + 40, but ten are taken all together or
    // not at all.
    EXPECT_EQ(record("poor").money, 100);
}

} // namespace
