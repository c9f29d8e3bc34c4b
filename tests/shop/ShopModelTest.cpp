/*
 * Tests the shop rules without a window or a server: splitting and checking purchases, the
 * catalogue, refresh fees, the stock of the refreshing shops and the coin exchange. A purchase
 * runs from ShopManager through the item table and the player's currencies to
 * RecordingShopEnvironment, which answers the bag question and keeps the request that would have
 * been sent. Item table, texts and player are reached through static calls, so they must be set up
 * before a purchase. The remaining tests feed small JSON tables or notices straight to the model
 * classes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "shop/CoinToDiamondManager.h"
#include "shop/ShopEnvironment.h"
#include "shop/ShopManager.h"
#include "shop/ShopRandomManager.h"
#include "shop/ShopStock.h"
#include "tests/support/FeatureRun.h"
#include "ui/text/DiversityManager.h"

using namespace kv;
using namespace kv::net::messages;
using kv::game::GameItemManager;
using kv::game::LocalPlayerManager;
using kv::shop::CoinToDiamondManager;
using kv::shop::ShopManager;
using kv::shop::ShopRandomManager;

namespace {

// JSONUtil::parse answers with an empty string on success. The check is an EXPECT because an
// ASSERT cannot be used in a function that returns a value; after a failure the test goes on with
// whatever the document holds.
rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, json), "") << json;
    return doc;
}

// Takes the place of the surroundings that ShopManager talks to. The bag check and the sent
// requests are recorded, and the calls that concern windows do nothing.
class RecordingShopEnvironment : public shop::ShopEnvironment {
public:
    bool checkEmptyBagCount(std::int32_t lines) override
    {
        // Recorded before the answer, so refused purchases leave their question here as well. With
        // 2 free cells, 3 lines are refused and 2 are accepted.
        bagAsks.push_back(lines);
        return lines <= freeCells;
    }
    void send(const net::NetCommandPtr& request) override { sent.push_back(request); }
    void refreshRecruitAnalysis() override { ++recruitRefreshes; }
    bool expeditionShown() override { return false; }
    void addCommonTopSprite(std::string_view) override { }
    void setTopBarRight(bool) override { }
    void setCommonTopSecond() override { }
    void openVipPrivileges() override { }

    // Enough for the largest split in these tests, 25 lines of one piece, so the bag refuses just
    // where a case lowers this number.
    std::int32_t freeCells = 40;
    std::vector<std::int32_t> bagAsks;
    std::vector<net::NetCommandPtr> sent;
    int recruitRefreshes = 0;
};

// The purchase as every shop sends it, against a small item table and a player whose currencies the case sets.
class ShopPurchaseTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    kv::test::FeatureRun<> m_caseRun;

    // Installs the texts, the prompts and the item table before each case. The texts come with
    // placeholders, so that "gold _%0_" with a shortage of 1 reads "gold 1".
    void SetUp() override
    {
        ui::DiversityManager::init(std::make_shared<rapidjson::Document>(parse(R"({"MessageTitle": {
            "gold": "gold _%0_", "money": "money _%0_", "shotofBeer": "beer", "shotofexpedition": "expe",
            "shotOfIntegral": "points"}, "Common": {"wan": "wan"}})")));
        // All three callbacks feed the same list: a test sees which text was shown, not by which
        // kind of prompt. The titles of the first kind are dropped.
        LocalPlayerManager::setPrompts({
            [this](const std::string& text, const std::string&) { prompts.push_back(text); },
            [this](const std::string& text) { prompts.push_back(text); },
            [this](const std::string& text) { prompts.push_back(text); },
            {},
        });
        // The item "ten" has a different price in every currency, so a check against the wrong one
        // gives a wrong total. "loose" has no stack size, "big" has one beyond 255, and "dear"
        // costs 60 so that two purchases together can exceed a small balance.
        rapidjson::Document items = parse(R"([
            {"code": "ten", "name": "Ten", "stackSize": 10, "goldPrice": 3, "moneyPrice": 4, "integralPrice": 5,
             "expeGoldPrice": 6, "properties": {"recruitBeerNum": 7}},
            {"code": "loose", "name": "Loose", "goldPrice": 1},
            {"code": "big", "name": "Big", "stackSize": 300, "goldPrice": 1},
            {"code": "dear", "name": "Dear", "stackSize": 5, "goldPrice": 60}])");
        GameItemManager::addItemConfig(&items);
    }

    // Lets a player enter the world with just the currencies that the case fills in. Each call
    // starts from a new record, so nothing set by an earlier call in the same test carries over.
    static void player(const std::function<void(LocalPlayerInfo&)>& fill)
    {
        EnterWorldAnswer answer;
        answer.playerInfo = std::make_shared<LocalPlayerInfo>();
        answer.playerInfo->level = 10;
        // Runs after the level is set, so a case may also override the level.
        fill(*answer.playerInfo);
        LocalPlayerManager::onPlayerEnterWorld(answer);
    }

    // The item counts of the last request sent, line by line, or an empty list if nothing was
    // sent. It relies on that request being a StoreBuyItemRequest.
    std::vector<std::uint32_t> lines() const
    {
        std::vector<std::uint32_t> counts;
        if (env.sent.empty())
            return counts;
        for (const auto& line : std::dynamic_pointer_cast<StoreBuyItemRequest>(env.sent.back())->buyItemList)
            counts.push_back(line->itemCount);
        return counts;
    }

    // Declared before shops, which is built on it.
    RecordingShopEnvironment env;
    ShopManager shops{env};
    std::vector<std::string> prompts;
};

TEST_F(ShopPurchaseTest, AQuantityIsSplitIntoLinesOfTheStackSizeAndOneByteAtMost)
{
    // Far more than the dearest case costs, 25 times 3 gold, so that the currency check stays out
    // of the way.
    player([](LocalPlayerInfo& info) { info.gold = 100000; });
    struct Case {
        const char* what;
        std::string code;
        std::int32_t count;
        std::vector<std::uint32_t> lines;
    };
    // A line holds at most one stack and at most 255 pieces. 25 pieces in stacks of 10 become 10,
    // 10 and 5; a missing stack size counts as 1 and gives 25 lines; a stack of 300 is capped, so
    // 300 pieces become 255 and 45.
    const Case cases[] = {
        {"stack 10", "ten", 25, {10, 10, 5}},
        {"no stack size", "loose", 25, std::vector<std::uint32_t>(25, 1)},
        {"a stack beyond one byte", "big", 300, {255, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, the checks on the first bag question and on its count would see the
        // earlier cases too.
        env.sent.clear();
        env.bagAsks.clear();
        ASSERT_TRUE(shops.sendStoreBuyItem(c.code, ShopManager::BUY_MODE_GOLD, "", c.count));
        EXPECT_EQ(lines(), c.lines);
        // The bag is asked once per purchase, and for lines, not pieces: 25 of "ten" ask for 3
        // cells.
        ASSERT_EQ(env.bagAsks.size(), 1u);
        EXPECT_EQ(env.bagAsks[0], static_cast<std::int32_t>(c.lines.size()));
        const auto request = std::dynamic_pointer_cast<StoreBuyItemRequest>(env.sent.back());
        EXPECT_EQ(request->buyItemList[0]->buyMode, ShopManager::BUY_MODE_GOLD);
        EXPECT_EQ(request->giveToPlayerId, "");
    }
}

TEST_F(ShopPurchaseTest, ARefusedPurchaseSendsNothing)
{
    player([](LocalPlayerInfo& info) { info.gold = 100; });
    struct Case {
        const char* what;
        std::map<std::string, std::int32_t> items;
        std::int32_t mode;
        std::int32_t freeCells;
    };
    // Each row fails for one reason. The two codes cost 60 and 20 times 3, together 120 of 100
    // gold. In the last row 25 pieces cost 75, which the player can pay, but they need 3 lines and
    // the bag has 2 cells. A quantity of zero or below yields no line and so no request.
    const Case cases[] = {
        {"4 is no buy mode", {{"ten", 1}}, 4, 40},
        {"an item without configuration", {{"nothing", 1}}, ShopManager::BUY_MODE_GOLD, 40},
        {"two codes affordable alone, not together", {{"dear", 1}, {"ten", 20}}, ShopManager::BUY_MODE_GOLD, 40},
        {"no line at all", {{"ten", 0}}, ShopManager::BUY_MODE_GOLD, 40},
        {"a negative quantity", {{"ten", -3}}, ShopManager::BUY_MODE_GOLD, 40},
        {"the bag lacks a cell", {{"ten", 25}}, ShopManager::BUY_MODE_GOLD, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.freeCells = c.freeCells;
        prompts.clear();
        EXPECT_FALSE(shops.sendStoreBuyItemObject(c.items, c.mode));
        EXPECT_TRUE(env.sent.empty());
    }
    // Each alone fits: 60 and 60 gold of 100.
    env.freeCells = 40;
    // The two purchases refused as a pair pass one after the other, which shows that the sum was
    // the reason. The second passes although 60 was just spent, because sending a request does not
    // lower the player's gold here.
    EXPECT_TRUE(shops.sendStoreBuyItem("dear", ShopManager::BUY_MODE_GOLD, "", 1));
    EXPECT_TRUE(shops.sendStoreBuyItem("ten", ShopManager::BUY_MODE_GOLD, "", 20));
}

TEST_F(ShopPurchaseTest, EachModeRunsItsOwnCheckWithTheTotal)
{
    // give sets the one currency that the mode draws on, unit is the price of "ten" in it, and
    // shortage is the prompt expected when one unit is missing.
    struct Case {
        std::int32_t mode;
        std::function<void(LocalPlayerInfo&, std::int32_t)> give;
        std::int32_t unit;
        std::string shortage;
    };
    // The gold and money prompts name the missing amount, here 1, while the other three are fixed
    // texts. The beer price of 7 comes from recruitBeerNum inside the item's properties, not from
    // a price field beside the others.
    const Case cases[] = {
        {ShopManager::USE_INTEGRAL, [](LocalPlayerInfo& i, std::int32_t v) { i.lotteryIntegral = v; }, 5, "points"},
        {ShopManager::BUY_MODE_GOLD, [](LocalPlayerInfo& i, std::int32_t v) { i.gold = v; }, 3, "gold 1"},
        {ShopManager::BUY_MODE_COIN, [](LocalPlayerInfo& i, std::int32_t v) { i.money = v; }, 4, "money 1"},
        {ShopManager::BUY_MODE_BEER, [](LocalPlayerInfo& i, std::int32_t v) { i.beer = v; }, 7, "beer"},
        {ShopManager::BUY_MODE_EXPEDITION, [](LocalPlayerInfo& i, std::int32_t v) { i.expeGold = v; }, 6, "expe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // 12 pieces, so 36 for gold: a player with 35 is refused with "gold 1" and one with
        // exactly 36 buys. Testing both sides pins the limit as inclusive and shows that the whole
        // quantity is priced, not one line.
        const std::int32_t total = c.unit * 12;
        player([&](LocalPlayerInfo& info) { c.give(info, total - 1); });
        prompts.clear();
        env.sent.clear();
        EXPECT_FALSE(shops.sendStoreBuyItem("ten", c.mode, "", 12));
        EXPECT_EQ(prompts, std::vector<std::string>{c.shortage});
        EXPECT_TRUE(env.sent.empty());
        player([&](LocalPlayerInfo& info) { c.give(info, total); });
        EXPECT_TRUE(shops.sendStoreBuyItem("ten", c.mode, "", 12));
        // 12 pieces in stacks of 10 make two lines.
        EXPECT_EQ(lines(), (std::vector<std::uint32_t>{10, 2}));
    }
    // The mark mode is never checked against a currency: a player with nothing buys.
    player([](LocalPlayerInfo&) {});
    prompts.clear();
    // "dear" has just a gold price and the player has no gold, so any currency check would have
    // refused this or left a prompt.
    EXPECT_TRUE(shops.sendStoreBuyItem("dear", ShopManager::BUY_MODE_MARK, "", 3));
    EXPECT_TRUE(prompts.empty());
}

TEST(ShopCatalogue, KindsStartWithTheHotKindAndListsAnswerByKind)
{
    RecordingShopEnvironment env;
    ShopManager shops(env);
    // Both questions are allowed before initStore and answer with empty lists.
    EXPECT_TRUE(shops.getStoreKinds().empty());
    EXPECT_TRUE(shops.getStoreItemListByKind(ShopManager::HOT_TYPE).empty());
    // "ores" has no items field on purpose: the kind must still be listed, with an empty list of
    // goods.
    const rapidjson::Document store = parse(R"({"hotItemList": [{"code": "h"}],
        "normalItemList": [{"kind": "potions", "items": [{"code": "a"}, {"code": "b"}]}, {"kind": "ores"}]})");
    shops.initStore(&store);
    // The hot kind comes first, then the kinds in the order of normalItemList.
    EXPECT_EQ(shops.getStoreKinds(), (std::vector<std::string>{"热销", "potions", "ores"}));
    EXPECT_EQ(shops.getStoreItemListByKind("potions").size(), 2u);
    EXPECT_EQ(shops.getStoreItemListByKind("热销").size(), 1u);
    EXPECT_TRUE(shops.getStoreItemListByKind("ores").empty());
    EXPECT_TRUE(shops.getStoreItemListByKind("none").empty());
    EXPECT_TRUE(shops.getStoreItemListByKind(ShopManager::TYPE_PAY_ITEMS).empty());
}

TEST(ShopRandomFee, TheFeeFollowsTheRefreshesMadeAndFallsBackToTheLast)
{
    struct Case {
        const char* table;
        std::int32_t times;
        std::int32_t fee;
    };
    // The number of refreshes made is the index of the next fee: none made costs 10, one made
    // costs 20. An index past the end or below zero takes the last entry, and so does an entry of
    // 0, which is not read as a free refresh. Where there is no list or an empty one, the fee is
    // 0.
    const Case cases[] = {
        {R"({"refreshCost": [10, 20, 50]})", 0, 10},
        {R"({"refreshCost": [10, 20, 50]})", 1, 20},
        {R"({"refreshCost": [10, 20, 50]})", 2, 50},
        {R"({"refreshCost": [10, 20, 50]})", 3, 50},
        {R"({"refreshCost": [10, 20, 50]})", 7, 50},
        {R"({"refreshCost": [0, 20, 50]})", 0, 50},
        {R"({"refreshCost": [10, 20, 50]})", -1, 50},
        {R"({"refreshCost": []})", 0, 0},
        {R"({})", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.times));
        const rapidjson::Document table = parse(c.table);
        EXPECT_EQ(ShopRandomManager::refreshFee(&table, c.times), c.fee);
    }
    EXPECT_EQ(ShopRandomManager::refreshFee(nullptr, 0), 0);
    game::RunContext context;
    game::LocalPlayer player; // whose counters the fee reads
    ShopRandomManager manager;
    const rapidjson::Document table = parse(R"({"refreshCost": [10, 20, 50]})");
    manager.initConfig(&table);
    auto counter = std::make_shared<PeriodCounterItemInfo>();
    // The number at the end of the flag is the shop type. Type 1 has made one refresh and pays the
    // second fee, 20; type 2 has no counter, counts as none made and pays 10.
    counter->itemFlag = "$randomshop_1";
    counter->numOfTiming = 1;
    game::PeriodCounterManager::setCounterMap({counter});
    EXPECT_EQ(manager.nextRefreshFee(1), 20);
    EXPECT_EQ(manager.nextRefreshFee(2), 10);
}

// The run's stock of the refreshing shops: a full list replaces its type's goods up to the slots, a partial one
// edits the counts of its own type's goods only, a type outside the shops keeps its time but no goods, and
// leaving empties all of it.
TEST(ShopStockModel, FullListsReplacePartialOnesEditAndLeavingEmptiesIt)
{
    const auto line = [](const char* code, std::uint32_t left, std::uint32_t total) {
        auto item = std::make_shared<ShopItemInfo>();
        item->itemCode = code;
        item->leftCount = left;
        item->totalCount = total;
        return item;
    };
    const auto notice = [](std::uint32_t type, bool all, std::vector<std::shared_ptr<ShopItemInfo>> items,
                           const char* time) {
        ShopItemsCheckNotify n;
        n.shopType = type;
        n.isCheckAll = all;
        n.items = std::move(items);
        n.nextRefreshTime = time;
        return n;
    };
    shop::ShopStock stock;
    // The time is stored even though the goods are dropped, so the two must be checked apart.
    stock.takeNotice(notice(ShopType::COIN, false, {line("potionRed", 1, 5)}, "09:00"));
    EXPECT_EQ(stock.stockOf(ShopType::COIN), nullptr) << "a partial list before any full one keeps nothing";
    EXPECT_EQ(stock.refreshTimeOf(ShopType::COIN), "09:00");

    // The leading null entry has to be skipped without harm to the goods behind it.
    std::vector<std::shared_ptr<ShopItemInfo>> many{nullptr};
    // Three more goods than there are slots, with the potion first so that it survives the cut and
    // can be looked up later.
    for (std::size_t i = 0; i < shop::ShopStock::SLOTS + 3; ++i)
        many.push_back(line(i == 0 ? "potionRed" : "oreIron", 5, 5));
    stock.takeNotice(notice(ShopType::COIN, true, many, "10:00"));
    stock.takeNotice(notice(ShopType::BEER, true, {line("potionRed", 2, 2)}, "11:00"));
    ASSERT_NE(stock.stockOf(ShopType::COIN), nullptr);
    EXPECT_EQ(stock.stockOf(ShopType::COIN)->size(), shop::ShopStock::SLOTS) << "no more goods than slots";

    // A partial list changes the beer shop's potion from 2 to 0 and again carries a null entry.
    // The coin shop has a good with the same code, whose count of 5 must stay.
    stock.takeNotice(notice(ShopType::BEER, false, {line("potionRed", 0, 2), nullptr}, "11:00"));
    EXPECT_EQ(stock.find(ShopType::BEER, "potionRed")->leftCount, 0u);
    EXPECT_EQ(stock.find(ShopType::COIN, "potionRed")->leftCount, 5u) << "another type's goods are other goods";
    // A code that the type does not stock gives null, so callers have to test the result.
    EXPECT_EQ(stock.find(ShopType::COIN, "gemRuby"), nullptr);

    // Even a full list brings no goods for a type outside the shops, and asking for such a type,
    // negative ones included, gives null.
    stock.takeNotice(notice(7, true, {line("potionRed", 1, 1)}, "12:00"));
    EXPECT_EQ(stock.stockOf(7), nullptr);
    EXPECT_EQ(stock.stockOf(-1), nullptr);
    EXPECT_EQ(stock.refreshTimeOf(7), "12:00");

    stock.clear();
    // Times are cleared along with goods; an old refresh time would otherwise show up in the next
    // run.
    for (std::int32_t type = 0; type < static_cast<std::int32_t>(shop::ShopStock::TYPES); ++type) {
        EXPECT_EQ(stock.stockOf(type), nullptr) << type;
        EXPECT_EQ(stock.refreshTimeOf(type), "") << type;
    }
}

TEST(CoinToGoldRules, PricesClampToTheLastAndOneSettingGivesTheLimit)
{
    const rapidjson::Document settings = parse(R"({"coinToGoldSetting": {"coinCostList": [1, 2, 3, 4, 5],
        "gainGoldList": [10, 20, 30, 40, 50]}, "vipSetting": {"moneyToGoldTenVipLv": 3}})");
    const rapidjson::Document vip = parse(R"({"addCToGBuyTime": 2, "addCToGRate": 0.5})");
    const CoinToDiamondManager::Settings s = CoinToDiamondManager::read(&settings, &vip);
    // Five entries in coinCostList plus the 2 extra times from the vip table make 7.
    EXPECT_EQ(s.limit(), 7);
    // Prices are looked up by the number of exchanges made, counted from 0, so index 4 holds the
    // last price. Indexes 5 and 6 lie past the list and repeat it, as the gain of 50 does.
    EXPECT_EQ(s.price(5), 5);
    EXPECT_EQ(s.price(6), 5);
    EXPECT_EQ(s.gain(6), 50);
    // The second argument is the number of exchanges wanted: 6 made plus 1 just reaches the limit
    // of 7, 7 plus 1 passes it.
    EXPECT_TRUE(s.withinLimit(6, 1));
    EXPECT_FALSE(s.withinLimit(7, 1));
    // Ten exchanges from index 4 on cost 5 each, 50 in all. The price is given although 4 plus 10
    // exceeds the limit of 7, so callers must ask withinLimit separately.
    EXPECT_EQ(s.priceOf(4, 10), 50);
    EXPECT_FALSE(s.withinLimit(4, 10));
    // The vip rate is added to 1 and multiplied with the factor: 100 times 1.5 times 2.7 is 405.
    EXPECT_EQ(s.goldOf(100, 2.7), 405);
    EXPECT_EQ(s.tenVipLevel, 3);
    const rapidjson::Document counted = parse(R"({"coinToGoldSetting": {"coinCostTimes": 4, "coinCostList": [1]}})");
    // An explicit coinCostTimes wins over the length of the list, 4 against 1, and without a vip
    // table nothing is added.
    EXPECT_EQ(CoinToDiamondManager::read(&counted, nullptr).limit(), 4);
    // With no tables at all the price is 0, so the clamp to the last entry must cope with an empty
    // list.
    EXPECT_EQ(CoinToDiamondManager::read(nullptr, nullptr).price(0), 0);
}

TEST(CoinToGoldRules, AmountsAboveOneHundredThousandAreShownInTenThousands)
{
    kv::test::UiRun caseRun;
    // The suffix is taken from the texts, so they must be installed before the first amount is
    // formatted.
    ui::DiversityManager::init(std::make_shared<rapidjson::Document>(parse(R"({"Common": {"wan": "wan"}})")));
    // 100000 itself is still written out. From 100001 on the amount is divided by 10000 and the
    // rest is dropped, so 10.0001 shows as "10wan".
    EXPECT_EQ(CoinToDiamondManager::formatAmount(100000), "100000");
    EXPECT_EQ(CoinToDiamondManager::formatAmount(100001), "10wan");
    EXPECT_EQ(CoinToDiamondManager::formatAmount(150000), "15wan");
    EXPECT_EQ(CoinToDiamondManager::formatMultiplier(2.7), "2.7");
    // A whole multiplier keeps its one decimal place.
    EXPECT_EQ(CoinToDiamondManager::formatMultiplier(1.0), "1.0");
}

} // namespace
