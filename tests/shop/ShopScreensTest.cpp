/*
 * Drives the two shop windows and the coin exchange window through notifications and clicks, then
 * checks what they show and what they ask of the world. The fixture loads demo layouts, item
 * tables and a fee list, and puts recorders in place of the shops' environment and the quantity
 * picker. A typical test enters the world with a chosen player, creates a window, feeds it a stock
 * or counter notification, and plays a click or a picker's answer by hand. The outcome is read
 * from the window's texts and rows, the recorded requests and the collected prompts. No world
 * answers the requests, so a window changes its stock or counts when the test sends the next
 * notification.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/coinToDiamond.h"
#include "net/messages/shop/shop.h"
#include "shop/CoinToDiamondUI.h"
#include "shop/ExchangeRecordBarUI.h"
#include "shop/IntegralShopItemUI.h"
#include "shop/ShopEnvironment.h"
#include "shop/ShopManager.h"
#include "shop/ShopRandomItemUI.h"
#include "shop/ShopRandomManager.h"
#include "shop/ShopRandomUI.h"
#include "shop/ShopStock.h"
#include "shop/integralShop.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxUI.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvMultiListBar.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {
namespace {

using namespace net::messages;

using kv::test::json;

// Stands in for the outside world of the shops: it keeps requests and counts or logs calls instead
// of acting on them. It reports room in the bag for whatever count is asked, so no purchase in
// these tests stops there.
class RecordingEnvironment : public ShopEnvironment {
public:
    bool checkEmptyBagCount(std::int32_t) override { return true; }
    void send(const net::NetCommandPtr& request) override { sent.push_back(request); }
    void refreshRecruitAnalysis() override { ++recruitRefreshes; }
    bool expeditionShown() override { return expeditionOpen; }
    void addCommonTopSprite(std::string_view uiName) override { topBar.emplace_back(uiName); }
    void setTopBarRight(bool visible) override { rightPanel.push_back(visible); }
    void setCommonTopSecond() override { ++topSecond; }
    void openVipPrivileges() override { ++vipOpened; }

    // Narrows the mixed request log to one message type, so a test can count purchases or
    // refreshes without regard to what else was sent.
    template <class T>
    std::vector<std::shared_ptr<T>> sentOf() const
    {
        return kv::test::allOf<T>(sent);
    }

    // Holds requests of every type, so an empty list proves that nothing at all was asked of the
    // world.
    std::vector<net::NetCommandPtr> sent;
    int recruitRefreshes = 0;
    bool expeditionOpen = false;
    std::vector<std::string> topBar;
    // Kept as a history rather than a last value, so that a test can tell hidden, then restored
    // (false, true) from never touched.
    std::vector<bool> rightPanel;
    int topSecond = 0;
    int vipOpened = 0;
};

// The quantity picker as the shops see it: what it was opened with; the test picks the count.
class RecordingBatch : public ui::KvUIBase, public ui::IBatchUI {
public:
    // Opens nothing and calls nothing back: the callback is stored in done, and the test plays the
    // player's choice with done(count). Until a row has opened the picker, done is empty, which is
    // how a test proves that a click was ignored.
    void showBatch(std::function<void(std::int32_t)> fun, std::string_view itemCode, std::shared_ptr<GameItemInfo>,
                   std::int32_t max, std::string_view showType, std::string_view showPriceMode,
                   std::int32_t itemPrice) override
    {
        done = std::move(fun);
        code = itemCode;
        // The parameter hides the member of the same name, so the assignment needs this->.
        this->max = max;
        type = showType;
        priceMode = showPriceMode;
        price = itemPrice;
    }
    std::function<void(std::int32_t)> done;
    std::string code, type, priceMode;
    std::int32_t max = 0, price = 0;
};

// Builds one stock entry. No price is set here, so the prices the tests expect, such as 20 for
// potionRed in mode 1, come from elsewhere than the notification.
std::shared_ptr<ShopItemInfo> goods(const std::string& code, std::uint32_t left, std::uint32_t total,
                                    std::uint32_t mode)
{
    auto info = std::make_shared<ShopItemInfo>();
    info->itemCode = code;
    info->leftCount = left;
    info->totalCount = total;
    info->buyMode = mode;
    return info;
}

// With all set, the items are the whole list of the type and replace what was shown. Without it
// they are a partial record, which updates goods already listed and adds no row. The time is
// handed on as text and shown as it stands.
ShopItemsCheckNotify stock(std::uint32_t type, std::vector<std::shared_ptr<ShopItemInfo>> items, bool all,
                           std::string time = "12:00")
{
    ShopItemsCheckNotify notify;
    notify.shopType = type;
    notify.items = std::move(items);
    notify.isCheckAll = all;
    notify.nextRefreshTime = std::move(time);
    return notify;
}

// The shop and exchange windows over the demo layouts, language pack and item tables.
class ShopScreensTest : public kv::test::FeatureScreenFixture<> {
protected:
    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        // A fatal assertion inside a helper leaves just the helper. This wrapper ends SetUp as
        // well, so no window is built over layouts that failed to load.
        ASSERT_NO_FATAL_FAILURE(
            kv::test::loadDemoLayouts({"shopRandomUIMC", "shopRandomItemMC", "integralshopUIMC", "integralShopItemMC",
                                       "coinToDiamondUIMC", "exchangeRecordBarMC", "ConfirmBoxUIMC"}));
        for (const char* table : {"itemExpendable", "itemCollection", "itemEquipment", "itemMercenary"}) {
            rapidjson::Document items = json(kv::test::demoContent(std::string("config/") + table + ".inf"));
            game::GameItemManager::addItemConfig(&items);
        }
        // Three kinds of prompt land in one list, so the tests count prompts and do not tell their
        // kinds apart.
        game::LocalPlayerManager::setPrompts({
            [this](const std::string& text, const std::string&) { prompts.push_back(text); },
            [this](const std::string& text) { prompts.push_back(text); },
            [this](const std::string& text) { prompts.push_back(text); },
            {},
        });
        // The fee is picked by the number of refreshes already made: 10 with none, 20 after one,
        // 50 after two.
        const rapidjson::Document fees = json(R"({"refreshCost": [10, 20, 50]})");
        m_random.initConfig(&fees);
        m_batch = ui::KvUIBase::create<RecordingBatch>();
        // Registered under the interface's name, the recorder is what a row reaches when it looks
        // for the quantity picker.
        ui::KvUIManager::regUI(ui::IBatchUI::REG_UI_NAME, m_batch);
        m_confirm = ui::KvUIBase::create<ui::ConfirmBoxUI>();
        ui::KvUIManager::regUI(ui::ConfirmBoxUI::REG_UI_NAME, m_confirm);
    }

    // Enters the world as a player filled in by the test. The callback runs after the account is
    // set, so it may override that too. A second call within a test changes the player's means, as
    // when the money goes from 100 to 470.
    static void enter(const std::function<void(LocalPlayerInfo&)>& fill)
    {
        kv::game::test::enterWorld([&fill](LocalPlayerInfo& info) {
            info.accountId = "alice";
            fill(info);
        });
    }
    static void counter(const std::string& flag, std::uint32_t value)
    {
        auto item = std::make_shared<PeriodCounterItemInfo>();
        item->itemFlag = flag;
        item->numOfTiming = value;
        // An empty map is put in place just when there is none, so a later call does not wipe
        // counters set earlier in the test.
        if (!game::PeriodCounterManager::hasCounterMap())
            game::PeriodCounterManager::setCounterMap({});
        // This stores the value and tells no window. A test follows it with the window's own
        // counter handler, onPlayerCountCheckNotify or onCounterCheck, before it reads the texts.
        game::PeriodCounterManager::setOneCounter(item);
    }
    void numbers(const std::string& text)
    {
        // The parsed document is kept in the fixture, so the pointer given to init stays good
        // after this helper returns. A second call replaces the document.
        m_numbers = json(text);
        game::NumberSetting::init(&m_numbers);
    }
    // Creates the refreshing shop and registers it by name. centerShowUI finds a window by that
    // name, so this has to come first.
    std::shared_ptr<ShopRandomUI> shopRandom()
    {
        auto window = ui::KvUIBase::create<ShopRandomUI>(m_shops, m_random, m_stock, m_env);
        ui::KvUIManager::regUI(ShopRandomUI::REG_UI_NAME, window);
        return window;
    }
    // A notice as the client hands it on: to the run's stock first, then to the window that draws it.
    void notice(ShopRandomUI& window, const ShopItemsCheckNotify& notify)
    {
        m_stock.takeNotice(notify);
        window.goodsNotify(notify);
    }
    // A missing field gives a text no test expects, so the comparison fails with a readable
    // message instead of dereferencing null.
    static std::string text(const ui::KvTextField* field) { return field ? std::string(field->text()) : "<none>"; }

    // The order matters: m_shops is built with a reference to m_env, and members are initialised
    // in the order they are declared.
    RecordingEnvironment m_env;
    ShopManager m_shops{m_env};
    ShopRandomManager m_random;
    ShopStock m_stock;
    std::shared_ptr<RecordingBatch> m_batch;
    std::shared_ptr<ui::ConfirmBoxUI> m_confirm;
    rapidjson::Document m_numbers;
    std::vector<std::string> prompts;
};

// A full list that arrives for another type must not draw over the shop on show, yet must not be
// lost. It waits in the stock, and the later opening on that type draws it without a request.
TEST_F(ShopScreensTest, AFullStockOfATypeNotShownOnlyFillsTheCacheAndOpensAtOnceLater)
{
    auto window = shopRandom();
    window->setShopType(ShopType::COIN);
    ui::KvUIManager::centerShowUI(ShopRandomUI::REG_UI_NAME);
    notice(*window, stock(ShopType::BEER, {goods("cardKnight", 3, 3, 5)}, true, "00:00"));
    // The coin shop has had no list of its own, so a visible row here could only be the beer
    // shop's goods.
    EXPECT_FALSE(window->bar(0)->visible());
    ASSERT_TRUE(m_stock.stockOf(ShopType::BEER));
    window->closeUI();
    // Closing the coin shop leaves the recruit analysis alone; the same call after the beer shop
    // raises the count to one.
    EXPECT_EQ(m_env.recruitRefreshes, 0);
    window->setShopType(ShopType::BEER);
    ui::KvUIManager::centerShowUI(ShopRandomUI::REG_UI_NAME);
    EXPECT_TRUE(window->bar(0)->visible());
    EXPECT_EQ(window->bar(0)->itemCode(), "cardKnight");
    EXPECT_EQ(window->bar(0)->price(), 5);
    EXPECT_EQ(window->bar(0)->buyTypeStr(), "price_mode_beer");
    EXPECT_EQ(text(window->textTime()),
              ui::DiversityManager::getString("shopRandomUI", "nextRefresh", std::vector<std::string>{"00:00"}));
    EXPECT_EQ(text(window->title()), ui::DiversityManager::getString("merAnalyze", "merPub"));
    EXPECT_TRUE(m_env.sent.empty());
    // Closing the beer shop has the recruit analysis drawn again.
    window->closeUI();
    EXPECT_EQ(m_env.recruitRefreshes, 1);
}

// Two shops can sell the same item code, so a partial record has to be matched by shop type as
// well as by code. potionRed is listed in both on purpose.
TEST_F(ShopScreensTest, PartialStockEditsItsOwnTypeAndAShorterListLeavesNoStaleRow)
{
    auto window = shopRandom();
    window->setShopType(ShopType::COIN);
    ui::KvUIManager::centerShowUI(ShopRandomUI::REG_UI_NAME);
    notice(*window, stock(ShopType::COIN,
                          {goods("potionRed", 5, 5, 1), goods("oreIron", 10, 10, 1), goods("gemRuby", 2, 2, 2)}, true));
    notice(*window, stock(ShopType::EXPEDITION, {goods("potionRed", 10, 10, 6)}, true));
    // The expedition's red potions sell out: the ordinary shop's are other goods.
    notice(*window, stock(ShopType::EXPEDITION, {goods("potionRed", 0, 10, 6)}, false));
    EXPECT_EQ(text(window->bar(0)->textCount()), "5/5");
    EXPECT_FALSE(window->bar(0)->soldOut());
    // The stock keeps one list per type: the same code now stands at 0 in the expedition and still
    // at 5 in the coin shop.
    EXPECT_EQ(m_stock.stockOf(ShopType::EXPEDITION)->front()->leftCount, 0u);
    EXPECT_EQ(m_stock.stockOf(ShopType::COIN)->front()->leftCount, 5u);
    // Its own sold out: the cover and "0/total".
    notice(*window, stock(ShopType::COIN, {goods("potionRed", 0, 5, 1)}, false));
    EXPECT_TRUE(window->bar(0)->soldOut());
    EXPECT_EQ(text(window->bar(0)->textCount()), "0/5");
    // A sold-out row opens no picker.
    window->bar(0)->setIsSelected(true);
    EXPECT_FALSE(m_batch->done);
    // A shorter list: the rows past it are hidden and sell nothing, even to a partial record of their old goods.
    notice(*window, stock(ShopType::COIN, {goods("oreGold", 3, 3, 2)}, true));
    EXPECT_TRUE(window->bar(0)->visible());
    // Starts at 1 because the new list has one item. Hiding a row is not enough: its code must be
    // cleared as well, or a lookup by code would still find the old goods.
    for (std::size_t i = 1; i < ShopRandomUI::BAR_COUNT; ++i) {
        EXPECT_FALSE(window->bar(i)->visible()) << i;
        EXPECT_TRUE(window->bar(i)->itemCode().empty()) << i;
    }
    // gemRuby stood in row 2 of the first list. If that row had kept its code, this partial record
    // would bring it back.
    notice(*window, stock(ShopType::COIN, {goods("gemRuby", 1, 2, 2)}, false));
    EXPECT_FALSE(window->bar(2)->visible());
    EXPECT_FALSE(window->getShopRandomItemBarByCode("gemRuby"));
}

TEST_F(ShopScreensTest, ARowWithFiveLeftPicksUpToFiveAndBuysThemInOneRequest)
{
    enter([](LocalPlayerInfo& info) { info.gold = 1000; });
    auto window = shopRandom();
    // No type is set before opening: a new window takes the coin shop's list.
    ui::KvUIManager::centerShowUI(ShopRandomUI::REG_UI_NAME);
    notice(*window, stock(ShopType::COIN, {goods("potionRed", 5, 5, 1)}, true));
    window->bar(0)->setIsSelected(true);
    ASSERT_TRUE(m_batch->done);
    // With 1000 gold at 20 a piece the player could pay for 50, so it is the stock of five that
    // sets the bound.
    EXPECT_EQ(m_batch->max, 5);
    EXPECT_EQ(m_batch->code, "potionRed");
    EXPECT_EQ(m_batch->type, "show_type_buy");
    EXPECT_EQ(m_batch->priceMode, "price_mode_gold");
    EXPECT_EQ(m_batch->price, 20);
    m_batch->done(5);
    const auto buys = m_env.sentOf<StoreBuyItemRequest>();
    ASSERT_EQ(buys.size(), 1u);
    // Five pieces travel as one entry with a count of five, not as five entries.
    ASSERT_EQ(buys[0]->buyItemList.size(), 1u);
    EXPECT_EQ(buys[0]->buyItemList[0]->itemCount, 5u);
    EXPECT_EQ(buys[0]->buyItemList[0]->buyMode, 1);
    // The row waits for the world: its count is what the last notification said.
    EXPECT_EQ(text(window->bar(0)->textCount()), "5/5");
}

// Covers the fee text, the two steps of a refresh and the top bar. The fee goes from 10 to 20 once
// the counter says one refresh was made, and the player's 5 covers neither.
TEST_F(ShopScreensTest, TheRefreshFeeFollowsTheCounterAndARefreshAsksTheWorldForTheTypeOnShow)
{
    enter([](LocalPlayerInfo& info) { info.money = 5; });
    auto window = shopRandom();
    window->setShopType(ShopType::EXPEDITION);
    ui::KvUIManager::centerShowUI(ShopRandomUI::REG_UI_NAME);
    EXPECT_EQ(m_env.rightPanel, std::vector<bool>{false});
    EXPECT_EQ(text(window->textDiamond()), "10");
    // The counter with the suffix 3 moves the fee while the expedition type is on show; the points
    // type further down is tried with the suffix 0.
    counter("$randomshop_3", 1);
    window->onPlayerCountCheckNotify();
    EXPECT_EQ(text(window->textDiamond()), "20");
    // Too little money: the shortage prompt, no box, nothing sent.
    window->onclickRefresh();
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(m_env.sent.empty());
    // The confirmation box's answer is played by hand: false sends nothing, true sends one request
    // that carries the type on show.
    window->RefreshRequset(false);
    EXPECT_TRUE(m_env.sent.empty());
    window->RefreshRequset(true);
    const auto refreshes = m_env.sentOf<ShopRefreshRequest>();
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0]->shopType, static_cast<std::uint32_t>(ShopType::EXPEDITION));
    // The expedition's top bar: its right panel comes back on close, under the expedition window too.
    m_env.expeditionOpen = true;
    window->closeUI();
    EXPECT_EQ(m_env.rightPanel, (std::vector<bool>{false, true}));
    EXPECT_EQ(m_env.topSecond, 1);
    // On the points type the counter leaves the fee text alone.
    window->setShopType(ShopType::INTEGRAL);
    ui::KvUIManager::centerShowUI(ShopRandomUI::REG_UI_NAME);
    // Opening on another type writes the fee anew, so the 20 left from the expedition is gone.
    EXPECT_EQ(text(window->textDiamond()), "10");
    counter("$randomshop_0", 2);
    window->onPlayerCountCheckNotify();
    // Two refreshes would make the fee 50, the third entry, had this window followed the counter
    // for the points type.
    EXPECT_EQ(text(window->textDiamond()), "10");
}

// This window is never shown and takes its notifications directly, without the stock, so rows and
// texts have to be built while it is closed.
TEST_F(ShopScreensTest, ThePointsShopBuildsOneRowPerLineAndHearsOnlyItsType)
{
    enter([](LocalPlayerInfo& info) { info.lotteryIntegral = 1000; });
    auto window = ui::KvUIBase::create<integralShop>(m_shops, m_random, m_env);
    std::vector<std::shared_ptr<ShopItemInfo>> seven;
    for (const char* code : {"potionRed", "potionBlue", "oreIron", "oreGold", "gemRuby", "bookFire", "cardKnight"})
        seven.push_back(goods(code, 2, 4, 0));
    window->goodsNotify(stock(ShopType::INTEGRAL, seven, true, "12:00"));
    ASSERT_EQ(window->barCount(), 7u);
    std::vector<std::size_t> rows;
    for (const auto& row : *window->integralList()->list())
        rows.push_back(std::dynamic_pointer_cast<ui::KvMultiListBar>(row)->list()->size());
    // Seven goods at three to a line fill two lines and leave one in the last.
    EXPECT_EQ(rows, (std::vector<std::size_t>{3, 3, 1}));
    const std::string noon =
        ui::DiversityManager::getString("integralShopUI", "nextRefresh", std::vector<std::string>{"12:00"});
    EXPECT_EQ(text(window->textTime()), noon);
    // Two notifications for another shop, each of which would show if the type were ignored: the
    // partial one would sell out potionRed, the full one would cut seven rows to one and change
    // the time.
    window->goodsNotify(stock(ShopType::COIN, {goods("potionRed", 0, 4, 1)}, false, "09:00"));
    window->goodsNotify(stock(ShopType::COIN, {goods("oreIron", 1, 1, 1)}, true, "09:00"));
    EXPECT_EQ(window->barCount(), 7u);
    EXPECT_EQ(text(window->textTime()), noon);
    EXPECT_EQ(text(window->bar(0)->textCount()), "2/4");
    window->goodsNotify(stock(ShopType::INTEGRAL, {goods("potionRed", 0, 4, 0)}, false));
    EXPECT_TRUE(window->bar(0)->soldOut());
    EXPECT_EQ(text(window->bar(0)->textCount()), "0/4");
    // Row 1 is potionBlue, untouched by the partial record, with two left at 15. Both cost 30 of
    // the player's 1000 points, so the stock sets the picker's bound.
    window->bar(1)->setIsSelected(true);
    ASSERT_TRUE(m_batch->done);
    EXPECT_EQ(m_batch->max, 2);
    EXPECT_EQ(m_batch->price, 15);
    m_batch->done(2);
    const auto buys = m_env.sentOf<StoreBuyItemRequest>();
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0]->buyItemList[0]->buyMode, ShopManager::USE_INTEGRAL);
    // The fee follows every counter notification, shown or not.
    counter("$randomshop_0", 1);
    window->onPlayerCountCheckNotify();
    EXPECT_EQ(text(window->textDiamond()), "20");
}

// A full list of 100,000 goods makes rows for the bound only, whether or not the shop is shown.
TEST_F(ShopScreensTest, APointsShopListPastTheBoundMakesRowsForTheBoundOnly)
{
    enter([](LocalPlayerInfo& info) { info.lotteryIntegral = 1000; });
    auto window = ui::KvUIBase::create<integralShop>(m_shops, m_random, m_env);
    // The list repeats two codes. Repeats still take places of their own, so the bound is reached
    // by number of entries, not by distinct goods.
    std::vector<std::shared_ptr<ShopItemInfo>> flood;
    for (int i = 0; i < 100000; ++i)
        flood.push_back(goods(i % 2 ? "potionRed" : "oreIron", 2, 4, 0));
    window->goodsNotify(stock(ShopType::INTEGRAL, flood, true, "12:00"));
    EXPECT_EQ(window->barCount(), integralShop::MAX_GOODS);
    // Adding 2 before dividing by 3 rounds up, so a last line that is not full is counted: 7 goods
    // give 9 / 3 = 3 lines.
    EXPECT_EQ(window->integralList()->list()->size(), (integralShop::MAX_GOODS + 2) / 3);
}

// The daily limit is the length of the cost list plus the extra exchanges of the player's VIP
// level, here 5 + 2 = 7. Level 1 reads the first entry of vipLevelArray.
TEST_F(ShopScreensTest, ExchangesPastTheLimitAreRefusedBeforeTheWorldIsAsked)
{
    numbers(R"({"coinToGoldSetting": {"coinCostList": [1, 2, 3, 4, 5], "gainGoldList": [10, 20, 30, 40, 50]},
                "vipSetting": {"moneyToGoldTenVipLv": 2,
                               "vipLevelArray": [{"addCToGBuyTime": 2, "addCToGRate": 0.5}]}})");
    enter([](LocalPlayerInfo& info) {
        info.money = 1000;
        info.vipLevel = 1;
    });
    auto window = ui::KvUIBase::create<CoinToDiamondUI>(m_env);
    ui::KvUIManager::regUI(CoinToDiamondUI::REG_UI_NAME, window);
    ui::KvUIManager::centerShowUI(CoinToDiamondUI::REG_UI_NAME, true);
    EXPECT_EQ(m_env.topBar, std::vector<std::string>{"coinToDiamondUI"});
    // With 5 or 6 exchanges done the next one lies past the five listed, so the last cost and
    // yield, 5 and 50, apply again. The yield is shown without the VIP rate, and each click still
    // sends a request.
    for (std::uint32_t done : {5u, 6u}) {
        counter("$coinToGold", done);
        window->onCounterCheck();
        EXPECT_EQ(text(window->textDiamond()), "5");
        EXPECT_EQ(text(window->textCoin()), "50");
        window->onClickUse();
    }
    EXPECT_EQ(m_env.sentOf<CoinToDiamondRequest>().size(), 2u);
    counter("$coinToGold", 7);
    window->onCounterCheck();
    // Seven done out of seven leaves none, and the click that follows adds no request to the two
    // already sent.
    EXPECT_NE(text(window->textTimes()).find("0/7"), std::string::npos) << text(window->textTimes());
    window->onClickUse();
    EXPECT_EQ(m_env.sentOf<CoinToDiamondRequest>().size(), 2u);
    // Ten at once below the VIP level: the box to the VIP page, nothing sent.
    window->onClickUseTen();
    ASSERT_TRUE(m_confirm->txtContent());
    EXPECT_EQ(m_confirm->txtContent()->text(),
              ui::DiversityManager::getString("Common", "needVipLevel", std::vector<std::string>{"2"}));
    // Plays the box's yes, which opens the VIP page; the exchange itself is still not sent.
    window->goVip(true);
    EXPECT_EQ(m_env.vipOpened, 1);
    EXPECT_EQ(m_env.sentOf<CoinToDiamondRequest>().size(), 2u);
}

// Five listed exchanges less two done leave three, too few for ten. The VIP level asked for is 0,
// so that check lets the player through and the money check comes next.
TEST_F(ShopScreensTest, TenWithThreeLeftAreCheckedForMoneyThenRefused)
{
    numbers(R"({"coinToGoldSetting": {"coinCostList": [10, 20, 30, 40, 50], "gainGoldList": [1, 2, 3, 4, 5]},
                "vipSetting": {"moneyToGoldTenVipLv": 0}})");
    enter([](LocalPlayerInfo& info) { info.money = 100; });
    auto window = ui::KvUIBase::create<CoinToDiamondUI>(m_env);
    counter("$coinToGold", 2);
    window->onCounterCheck();
    // 30 + 40 + 50 x 8 = 470 is more than 100: the shortage prompt.
    window->onClickUseTen();
    EXPECT_EQ(prompts.size(), 1u);
    // 470 is exactly the price of ten, which is enough: no second shortage prompt appears. The
    // request is still held back, because ten is more than the three left.
    enter([](LocalPlayerInfo& info) { info.money = 470; });
    window->onClickUseTen();
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(m_env.sent.empty());
}

TEST_F(ShopScreensTest, TheRecordKeepsTheLastTenNewestFirstWithTheirMultipliers)
{
    numbers(R"({"coinToGoldSetting": {"coinCostList": [10, 20], "gainGoldList": [100, 200]},
                "vipSetting": {"vipLevelArray": [{"addCToGBuyTime": 0, "addCToGRate": 0.5}]}})");
    enter([](LocalPlayerInfo& info) { info.vipLevel = 1; });
    auto window = ui::KvUIBase::create<CoinToDiamondUI>(m_env);
    ui::KvUIManager::regUI(CoinToDiamondUI::REG_UI_NAME, window);
    ui::KvUIManager::centerShowUI(CoinToDiamondUI::REG_UI_NAME, true);
    // The rate of 0.5 is shown as 50 percent more, and enters the records below as a factor of
    // 1.5.
    EXPECT_EQ(window->vipText()->text(),
              ui::DiversityManager::getString("CoinToDiamondUI", "morePercent", std::vector<std::string>{"50"}));
    window->addBuyRecord({1.0});
    ASSERT_EQ(window->records().size(), 1u);
    // A multiplier of 1.0 is a plain exchange, so its mark stays hidden; the gold is 100 x 1.0 x
    // 1.5 = 150.
    EXPECT_FALSE(window->records()[0]->recordCrit()->visible());
    EXPECT_EQ(window->records()[0]->goldPaid(), 150);
    // The 2.7 goes in last, so it is the newest of its batch. The single 1.5 that follows pushes
    // it to place 1.
    std::vector<double> ten(9, 1.0);
    ten.push_back(2.7);
    window->addBuyRecord(ten);
    window->addBuyRecord({1.5});
    // 1 + 10 + 1 = 12 records were added, so the two oldest have dropped out.
    ASSERT_EQ(window->records().size(), 10u);
    const ExchangeRecordBarUI& newest = *window->records()[0];
    EXPECT_TRUE(newest.recordCrit()->visible());
    EXPECT_EQ(newest.recordCrit()->text(), "x1.5");
    // No counter is set in this test, so a single exchange takes the first yield: 100 x 1.5 x 1.5
    // = 225.
    EXPECT_EQ(newest.goldPaid(), 100 * 1.5 * 1.5);
    const ExchangeRecordBarUI& crit = *window->records()[1];
    EXPECT_EQ(crit.recordCrit()->text(), "x2.7");
    // The yield of exchange 9 (clamped to the last, 100 ... 200) times 2.7 times the VIP's 1.5.
    EXPECT_EQ(crit.goldPaid(), static_cast<std::int64_t>(200 * 2.7 * 1.5));
    // The next opening starts with no record.
    window->onClose();
    ui::KvUIManager::centerShowUI(CoinToDiamondUI::REG_UI_NAME, true);
    EXPECT_TRUE(window->records().empty());
}

// Children whose names begin with the window's mark are merged into another container, and
// findChild still reaches them. The parent therefore tells whether a child was merged: any parent
// but the window means it was.
TEST_F(ShopScreensTest, DecorationIsMergedByACaseSensitiveMark)
{
    auto window = shopRandom();
    // The refreshing shop's mark is "BG_": its caption "bg_refreshRes" stays on top, beside the fee it names.
    const std::pair<const char*, bool> shopChildren[] = {
        {"BG_txtName", true}, {"bg_refreshRes", false}, {"text_time", false}};
    for (const auto& [name, merged] : shopChildren) {
        scene::DisplayObject* child = window->findChild(name);
        ASSERT_TRUE(child) << name;
        EXPECT_EQ(child->parent() != window.get(), merged) << name;
    }
    auto exchange = ui::KvUIBase::create<CoinToDiamondUI>(m_env);
    // Here the mark is lower-case "bg_", the very prefix the refreshing shop leaves alone, so the
    // mark belongs to the window and is not shared.
    for (const char* name : {"bg_vipText", "bg_desText", "bg_textDJS", "text_times", "text_coin"}) {
        scene::DisplayObject* child = exchange->findChild(name);
        ASSERT_TRUE(child) << name;
        // rfind with position 0 tests for a prefix, so the expected result is worked out from the
        // name itself.
        EXPECT_EQ(child->parent() != exchange.get(), std::string(name).rfind("bg_", 0) == 0) << name;
    }
}

} // namespace
} // namespace kv::shop
