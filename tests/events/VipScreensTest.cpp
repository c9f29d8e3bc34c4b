/*
 * Drives the VIP, first-charge and login bonus windows over the demo layouts and checks what they
 * show and what they ask of the game. The windows reach the store, the bag and the head markers
 * through one environment object, replaced here by a recorder whose lists the cases read back. A
 * case first sets the number settings and enters a player, then builds its window, calls the
 * handlers as a click would and looks at the controls. Delayed effects run only when a case
 * advances the UI juggler by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "events/EventServices.h"
#include "events/loginBonus/LoginBonusBarUI.h"
#include "events/loginBonus/LoginBonusManager.h"
#include "events/loginBonus/LoginBonusUI.h"
#include "events/vip/FirstChargeUI.h"
#include "events/vip/VipChargeItemInfoUI.h"
#include "events/vip/VipChargeList.h"
#include "events/vip/VipChargeUI.h"
#include "events/vip/VipEnvironment.h"
#include "events/vip/VipItrUI.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/loginBonus.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {
namespace {

using namespace net::messages;

using kv::test::json;

// What the screens ask of the game, recorded.
class RecordingEnvironment : public VipEnvironment {
public:
    void pay(const VipOrder& order) override { orders.push_back(order); }
    bool checkEmptyBagCount(std::int32_t count) override
    {
        // Recorded before the answer is given, so an empty list proves that a purchase was turned
        // down before it got as far as the bag.
        bagChecks.push_back(count);
        return bagRoom;
    }
    void setRechargeMarker(bool visible) override { rechargeMarks.push_back(visible); }
    void setSignMarker(bool visible) override { signMarks.push_back(visible); }
    // A default rapidjson document is null, not an array, so until a list is loaded the windows
    // get no products.
    const rapidjson::Value* products() override { return productsDoc.IsArray() ? &productsDoc : nullptr; }
    // A fixed clock and a counted draw make trade ids predictable: the first draw is 1, so the
    // first id ends in 1700000000123_00000001.
    std::int64_t nowMs() override { return 1700000000123; }
    std::uint32_t random() override { return ++draws; }

    std::vector<VipOrder> orders;
    std::vector<std::int32_t> bagChecks;
    bool bagRoom = true;
    std::vector<bool> rechargeMarks, signMarks;
    rapidjson::Document productsDoc;
    std::uint32_t draws = 0;
};

// The VIP, first-charge and login bonus screens over the demo layouts, language pack and tables.
class VipScreensTest : public kv::test::FeatureScreenFixture<events::EventServices> {
protected:
    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        // A fatal failure inside a helper ends only that helper; the macro makes it end SetUp too,
        // so the steps below do not run without layouts.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts({"vipChargeUIMC", "vipIntrUIMC", "vipChargeInfoUIMC",
                                                           "LoginBonusUIMC", "LoginBonusBarUIMC", "FirstChargeUIMC"}));
        for (const char* table : {"itemExpendable", "itemCollection", "itemEquipment"}) {
            rapidjson::Document items = json(kv::test::demoContent(std::string("config/") + table + ".inf"));
            game::GameItemManager::addItemConfig(&items);
        }
        game::ConditionManager::regConditionFunction("open", [](const std::string&, const base::JsonValue& v) {
            return game::ConditionResult(v.IsBool() && v.GetBool(), "closed");
        });
        m_environment.productsDoc = json(kv::test::demoContent("res/remoteUrl"));
        // The document is replaced by its own priceConfig value, so that products() hands out the
        // list and not the object around it.
        m_environment.productsDoc.CopyFrom(m_environment.productsDoc["priceConfig"],
                                           m_environment.productsDoc.GetAllocator());
    }

    static void enter(const std::function<void(LocalPlayerInfo&)>& fill)
    {
        kv::game::test::enterWorld([&fill](LocalPlayerInfo& info) {
            // The account is set before fill runs, so a case may override it. It is the roleId
            // that the orders carry.
            info.accountId = "alice";
            fill(info);
        });
    }

    void numbers(const std::string& text)
    {
        // Kept in a member because init takes the document's address: a local one would be gone
        // while the windows still read their settings. A second call replaces the settings for
        // windows built later in the same case.
        m_numbers = json(text);
        game::NumberSetting::init(&m_numbers);
    }

    template <class T>
    static T* child(ui::KvUIBase& window, std::string_view name)
    {
        return window.find<T>(name);
    }

    RecordingEnvironment m_environment;
    rapidjson::Document m_numbers;
};

TEST_F(VipScreensTest, TheFirstChargeGiftStandsCentredAndItsButtonOpensTheVipWindow)
{
    struct Case {
        const char* config;
        std::vector<double> xs;
    };
    // Each place is 130 wide and a row of n places starts at -65 * n: three start at -195, two at
    // -130, one at -65. An item with an empty code gets no icon but still keeps its place, hence
    // the gap between -195 and 65 in the fourth case.
    const Case cases[] = {
        {R"({"firstGift":{"items":{"potionRed":1,"gemRuby":2,"swordBronze":1}}})", {-195, -65, 65}},
        {R"({"firstGift":{"items":{"potionRed":1,"gemRuby":2}}})", {-130, 0}},
        {R"({"firstGift":{"items":{"potionRed":1}}})", {-65}},
        {R"({"firstGift":{"items":{"potionRed":1,"":2,"gemRuby":1}}})", {-195, 65}},
        {R"({"name":"no gift"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const rapidjson::Document config = json(c.config);
        // The window is given the address of the config, which is declared first and so outlives
        // it within the loop.
        auto window = ui::KvUIBase::create<FirstChargeUI>(&config);
        std::vector<double> xs;
        for (const auto& slot : window->allIcons())
            xs.push_back(slot->x());
        EXPECT_EQ(xs, c.xs);
    }
    numbers("{}");
    enter([](LocalPlayerInfo&) {});
    // Registered but not shown, so that only the click below can have opened it.
    ui::KvUIManager::regUI(VipChargeUI::REG_UI_NAME, ui::KvUIBase::create<VipChargeUI>(m_environment));
    const rapidjson::Document config = json(R"({"name":"no gift"})");
    auto window = ui::KvUIBase::create<FirstChargeUI>(&config);
    ui::KvUIManager::regUI(FirstChargeUI::REG_UI_NAME, window);
    ui::KvUIManager::centerShowUI(FirstChargeUI::REG_UI_NAME, true);
    window->onClickCharge();
    EXPECT_TRUE(ui::KvUIManager::getRegedUIInstance(VipChargeUI::REG_UI_NAME)->thisUiIsShow());
    // The click does not close the first-charge window.
    EXPECT_TRUE(window->thisUiIsShow());
}

TEST_F(VipScreensTest, TheRechargePageListsWhatCanBeSoldAndPaysThroughTheStore)
{
    numbers(R"({"vipSetting":{"vipLevelArray":[{"paidMoney":60},{"paidMoney":300}]}})");
    // The days left on the card matter only in the second half, once month cards are switched on.
    enter([](LocalPlayerInfo& info) { info.monthCardDays = 3; });
    m_environment.productsDoc = json(R"([
        {"price":"6","coin":"60","describe":"first _%0_","describe1":"again _%0_","backList":[60,6]},
        {"price":"NaN","coin":"60"},
        {"price":"25","coin":"250","actType":30,"describe":"card","describe1":"_%0_ left"}])");
    auto window = ui::KvUIBase::create<VipChargeUI>(m_environment);
    // A reference into the window's own list, so the window has to stay alive as long as the rows
    // are used.
    const auto& rows = window->chargeList()->items();
    ASSERT_EQ(rows.size(), 1u); // the NaN price and the month card (month cards off) are not listed
    EXPECT_EQ(rows[0]->describeText(), "first 60");
    // The argument is the answer to the confirm box: true sends one order to the store, false
    // sends none, as the unchanged count further down shows.
    rows[0]->charge(true);
    ASSERT_EQ(m_environment.orders.size(), 1u);
    const VipOrder& order = m_environment.orders[0];
    EXPECT_EQ(order.price, 6);
    EXPECT_EQ(order.money, 60);
    EXPECT_EQ(order.billTitle, "6RMB");
    EXPECT_EQ(order.roleId, "alice");
    // The part before the first underscore is empty in this run; then come the account, the fixed
    // clock and the first draw in eight hex digits.
    EXPECT_EQ(order.tradeId, "_alice_1700000000123_00000001");
    rows[0]->charge(false);
    EXPECT_EQ(m_environment.orders.size(), 1u);

    // Month cards on: a card with 3 days left is refused before any confirm box.
    numbers(R"({"functionSwitch":{"useMonthCard":true},"vipSetting":{"vipLevelArray":[{"paidMoney":60}]}})");
    // A new window is built so that its list is filled with the switch on. The NaN product stays
    // out, and the card comes second.
    auto withCards = ui::KvUIBase::create<VipChargeUI>(m_environment);
    const auto& all = withCards->chargeList()->items();
    ASSERT_EQ(all.size(), 2u);
    ASSERT_TRUE(all[1]->isMonthCard());
    EXPECT_EQ(all[1]->describeText(), "3 left");
    // Selecting is the step that would start the purchase; with days left the row does not even
    // stay selected, and the order count stays at one.
    all[1]->setIsSelected(true);
    EXPECT_FALSE(all[1]->isSelected());
    EXPECT_EQ(m_environment.orders.size(), 1u);
}

TEST_F(VipScreensTest, TheFiguresCountTowardTheNextLevel)
{
    std::string rows = "[";
    for (int level = 1; level <= 10; ++level)
        rows += std::string(level > 1 ? "," : "") + "{\"paidMoney\":" + std::to_string(level * 100) + "}";
    numbers(R"({"vipSetting":{"vipLevelArray":)" + rows + "]}}");
    struct Case {
        std::uint32_t vipLevel;
        std::int32_t vipExp;
        std::int32_t shown;
        std::int32_t need;
        const char* charged;
        bool nextLine;
        double bar;
    };
    // A VIP 0 player is shown level 1 and its need of 100. At VIP 10 there is no next row: the
    // need is 0, the charged text still reads "5600/0", and the line about the next level is
    // hidden.
    const Case cases[] = {
        {0, 50, 1, 100, "50/100", true, 50},
        {10, 5600, 10, 0, "5600/0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vipLevel);
        enter([&c](LocalPlayerInfo& info) {
            info.vipLevel = c.vipLevel;
            info.vipExp = c.vipExp;
        });
        auto window = ui::KvUIBase::create<VipChargeUI>(m_environment);
        // The argument is the name of the window being shown; the figures are refreshed when it is
        // this window's own name.
        window->setNumbers(VipChargeUI::REG_UI_NAME);
        EXPECT_EQ(window->showVipLevel(), c.shown);
        EXPECT_EQ(window->coinNeed(), c.need);
        EXPECT_EQ(child<ui::KvTextField>(*window, "txtChargeLevel")->text(), c.charged);
        EXPECT_EQ(child<ui::KvSTLTextField>(*window, "txtLevelTo")->visible(), c.nextLine);
        EXPECT_NE(child<ui::KvSTLTextField>(*window, "htest")->tempText().find(std::to_string(c.vipLevel)),
                  std::string::npos);
        // Another window's show changes nothing.
        enter([](LocalPlayerInfo& info) { info.vipLevel = 3; });
        // The player is now at level 3, so a refresh on the wrong name would show 3 in place of 1
        // or 10.
        window->setNumbers("bagUI");
        EXPECT_EQ(window->showVipLevel(), c.shown);
    }
}

TEST_F(VipScreensTest, TheWindowOpensOnTheRechargePage)
{
    numbers(R"({"vipSetting":{"vipLevelArray":[{"paidMoney":60}]}})");
    enter([](LocalPlayerInfo&) {});
    auto window = ui::KvUIBase::create<VipChargeUI>(m_environment);
    EXPECT_TRUE(window->isOnItr()); // built on the privileges page
    ui::KvUIManager::regUI(VipChargeUI::REG_UI_NAME, window);
    // Showing the window is what turns it to the recharge page; building it is not enough.
    ui::KvUIManager::centerShowUI(VipChargeUI::REG_UI_NAME, true);
    EXPECT_FALSE(window->isOnItr());
    window->setIsPage(VipChargeUI::PRIVILEGES_PAGE); // already left
    EXPECT_FALSE(window->isOnItr());
    // The argument names the page to leave, not the one to go to. Leaving the recharge page turns
    // to the privileges, while naming a page that is not showing changes nothing.
    window->setIsPage(VipChargeUI::CHARGE_PAGE);
    EXPECT_TRUE(window->isOnItr());
}

// Tests the privileges page on its own, without the VIP window around it. The case picks the
// player's VIP level through show() and then pages with the arrow handlers.
class VipPageTest : public VipScreensTest {
protected:
    // Ten levels; gifts on offer at 2 and 5; level 3 sells four items, level 4 none.
    void SetUp() override
    {
        // Runs first because it registers the "open" condition that the rows below refer to.
        VipScreensTest::SetUp();
        std::string text = "[";
        for (int level = 1; level <= 10; ++level) {
            text += std::string(level > 1 ? "," : "") + "{\"funIntro\":\"level " + std::to_string(level) +
                    "\",\"vipGiftCondition\":{\"open\":" + (level == 2 || level == 5 ? "true" : "false") + "}";
            // Four items, one more than the page has icons for, so that the icon count and the
            // item count differ.
            if (level == 3)
                text +=
                    R"(,"vipGiftMacro":{"addMoney":-300,"receiveItems":{"potionRed":1,"potionBlue":2,"gemRuby":3,"oreIron":4}})";
            text += "}";
        }
        m_rows = json(text + "]");
        page = ui::KvUIBase::create<VipItrUI>(m_environment);
    }
    void show(std::int32_t vipLevel)
    {
        // setInfo chooses the shown level, so it has to come before the markers are set for that
        // level.
        page->setInfo(&m_rows, vipLevel);
        page->playVipEffect();
        page->setMarkers(page->getShowVipLevel());
    }

    // Declared before the page, which is given its address; members are destroyed in reverse
    // order, so the page goes first.
    rapidjson::Document m_rows;
    std::shared_ptr<VipItrUI> page;
};

TEST_F(VipPageTest, ArrowMarkersPointBothWaysBetweenFetchableGifts)
{
    show(5);
    EXPECT_EQ(page->getShowVipLevel(), 5);
    ASSERT_TRUE(page->hasMarkers());
    EXPECT_TRUE(page->leftMarkerShown());
    // Level 5 is both the shown level and the player's own, so nothing to the right can be
    // fetched; the gift at 2 lights the left marker.
    EXPECT_FALSE(page->rightMarkerShown());
    EXPECT_TRUE(page->buyDotShown()); // level 5's own gift
    page->onLeftHander();
    page->onLeftHander();
    EXPECT_EQ(page->getShowVipLevel(), 3);
    EXPECT_TRUE(page->leftMarkerShown());
    EXPECT_TRUE(page->rightMarkerShown());
    EXPECT_FALSE(page->buyDotShown());
    // More steps than there are levels: from 3 the page goes to 2 and 1 and then stays there, with
    // the left arrow hidden.
    for (int i = 0; i < 5; ++i)
        page->onLeftHander();
    EXPECT_EQ(page->getShowVipLevel(), 1);
    EXPECT_FALSE(child<scene::DisplayObject>(*page, "leftImg")->visible());
    EXPECT_FALSE(page->leftMarkerShown());
}

TEST_F(VipPageTest, AVipZeroPlayerSeesLevelOneAndCannotBuy)
{
    // Enough money, so the refusal below cannot come from the price.
    enter([](LocalPlayerInfo& info) { info.money = 1000; });
    show(0);
    EXPECT_EQ(page->getShowVipLevel(), 1);
    EXPECT_FALSE(page->hasMarkers());
    EXPECT_FALSE(page->buyDotShown());
    page->onBuyHander();
    EXPECT_TRUE(m_environment.bagChecks.empty()); // refused before the bag and the request
}

TEST_F(VipPageTest, BuyingRedrawsHalfASecondLaterAndMarksTheHeadASecondLater)
{
    enter([](LocalPlayerInfo& info) {
        info.money = 1000;
        info.vipLevel = 5;
    });
    show(5);
    EXPECT_TRUE(child<scene::DisplayObject>(*page, "btnBuy")->visible());
    page->onBuyHander();
    // The check is made even for a count of 0.
    EXPECT_EQ(m_environment.bagChecks, std::vector<std::int32_t>{0}); // a level without items asks no room
    // The world took the gift: its condition stops passing.
    game::ConditionManager::regConditionFunction(
        "open", [](const std::string&, const base::JsonValue&) { return game::ConditionResult(false, "bought"); });
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // The times add up from the purchase: at 0.4 s nothing has changed, at 0.6 s the button has
    // given way to the bought text, and at 1.1 s the head marker has been set.
    juggler->advanceTime(0.4);
    EXPECT_TRUE(child<scene::DisplayObject>(*page, "btnBuy")->visible());
    juggler->advanceTime(0.2);
    EXPECT_FALSE(child<scene::DisplayObject>(*page, "btnBuy")->visible());
    EXPECT_TRUE(child<scene::DisplayObject>(*page, "txtBuyTime")->visible());
    EXPECT_FALSE(page->buyDotShown());
    EXPECT_TRUE(m_environment.rechargeMarks.empty());
    juggler->advanceTime(0.5);
    // False, because no gift is left to fetch at any level up to 5.
    EXPECT_EQ(m_environment.rechargeMarks, std::vector<bool>{false});
}

TEST_F(VipPageTest, TheGiftShowsThreeIconsWhileTheBagCheckCountsThemAll)
{
    enter([](LocalPlayerInfo& info) {
        info.money = 1000;
        info.vipLevel = 5;
    });
    show(5);
    page->onLeftHander();
    page->onLeftHander();
    ASSERT_EQ(page->getShowVipLevel(), 3);
    // The price is shown without the minus sign it has in the table. The second text is ten times
    // the first.
    EXPECT_EQ(child<ui::KvTextField>(*page, "txtMoney")->text(), "300");
    EXPECT_EQ(child<ui::KvTextField>(*page, "txtReMoney")->text(), "3000");
    std::size_t filled = 0;
    // Slots without an icon are still in the anchorage, so the filled ones have to be counted one
    // by one.
    for (const auto& slot : *page->getIconAnchorage())
        filled += slot->uiIcon() ? 1 : 0;
    EXPECT_EQ(filled, 3u);
    // Counts the item codes, not the pieces: the amounts 1, 2, 3 and 4 would add up to 10.
    EXPECT_EQ(page->numGift(), 4);
    page->onBuyHander();
    EXPECT_EQ(m_environment.bagChecks, std::vector<std::int32_t>{4});
    page->onLeftHander();
    // Level 2 has a gift condition but no items, so the count has to be reset on paging.
    EXPECT_EQ(page->numGift(), 0); // not the level before's count
    enter([](LocalPlayerInfo& info) {
        info.money = 100;
        info.vipLevel = 5;
    });
    // Back to level 3, whose gift costs 300, with only 100 in hand.
    page->onRightHander();
    page->onBuyHander(); // 300 is more than the player has: refused before the bag
    EXPECT_EQ(m_environment.bagChecks, std::vector<std::int32_t>{4});
}

// Eight days; days 1 to 3 of the table carry three award keys each.
class LoginBonusTest : public VipScreensTest {
protected:
    void SetUp() override
    {
        VipScreensTest::SetUp();
        std::string text = R"({"openLevel":5,"loginAwards":[)";
        // Every day gets the same four keys. "nothing" is in none of the item tables, which leaves
        // three known items for two slots.
        for (int day = 1; day <= 8; ++day)
            text += std::string(day > 1 ? "," : "") + "{\"loginDays\":" + std::to_string(day) +
                    R"(,"doMacro":{"receiveItems":{"nothing":1,"potionRed":1,"gemRuby":2,"oreIron":3}}})";
        const rapidjson::Document table = json(text + "]}");
        session.initConfig(&table);
        // Built after the table is set, since the window has one row for each day in it.
        window = ui::KvUIBase::create<LoginBonusUI>(m_environment);
        ui::KvUIManager::regUI(LoginBonusUI::REG_UI_NAME, window);
    }
    void notify(std::uint32_t days, std::vector<std::uint32_t> got)
    {
        LoginBonusGetNotify message;
        message.loginDays = days;
        message.loginGetDays = std::move(got);
        // The session has to store the days before the window is told, because the window draws
        // its rows from what is stored.
        session.onLoginBonusGetNotify(message);
        window->onLoginBonusNotify();
    }
    std::string states()
    {
        std::string out;
        for (std::int32_t day = 1; day <= 8; ++day) {
            LoginBonusBarUI* bar = window->row(day);
            // F is the fetched stamp, C the button to fetch, and a dash neither. The stamp is
            // looked at first, so a row showing both would read F.
            out += bar->stampShown() ? 'F' : bar->buttonShown() ? 'C' : '-';
        }
        return out;
    }

    LoginBonusSession session;
    std::shared_ptr<LoginBonusUI> window;
};

TEST_F(LoginBonusTest, RowsShowFetchedOverReachableAndReachableUpToTheCount)
{
    EXPECT_EQ(LoginBonusManager::openLevel(), 5);
    ASSERT_EQ(window->rowCount(), 8u);
    // The eight rows run from -531 to 521.8, which is seven steps of 150.4 on average; the
    // tolerance takes up floating point error.
    EXPECT_NEAR(window->row(8)->x(), 521.8, 1e-9);
    EXPECT_NEAR(window->row(1)->x(), -531, 1e-9);
    notify(3, {1, 5});
    // Day 5 is stamped although the count stands at 3: a fetched day does not depend on the count.
    // Day 4 is beyond it and stays bare.
    EXPECT_EQ(states(), "FCC-F---");
    notify(4, {});
    EXPECT_EQ(states(), "CCCC----");
    // The list of fetched days is left unset, not empty. It counts as none fetched, and nothing is
    // kept from the message before.
    LoginBonusGetNotify absent;
    absent.loginDays = 2;
    session.onLoginBonusGetNotify(absent);
    window->onLoginBonusNotify();
    EXPECT_EQ(states(), "CC------");
    notify(8, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(states(), "FFFFFFFF");
    // One mark for each of the four notifications; the last is false because every day has been
    // fetched.
    EXPECT_EQ(m_environment.signMarks, (std::vector<bool>{true, true, true, false}));
    // Two awards a row at most, the unknown item code skipped.
    std::size_t filled = 0;
    for (const auto& slot : window->row(1)->getItemsAnchorage())
        filled += slot->uiIcon() ? 1 : 0;
    EXPECT_EQ(filled, 2u);
    // Two slots for each of the eight rows, filled or not.
    EXPECT_EQ(window->getIconAnchorage()->size(), 16u);
}

TEST_F(LoginBonusTest, AnEntryNeverBringsThePopUpBackOnlyLeavingTheWorldDoes)
{
    // The levels of the world entries, each followed by a notification of a fetchable day; 0 is leaving the
    // world (its entry in popsUp is not read).
    struct Case {
        const char* name;
        std::vector<std::uint32_t> entries;
        std::vector<bool> popsUp;
    } cases[] = {
        {"a high-level player, entering again", {30, 30}, {true, false}},
        {"a low-level player, then a high-level one", {11, 12}, {false, false}},
        {"the first level that gets it", {12}, {true}},
        {"the next player after a leave", {30, 0, 30}, {true, false, true}},
    };
    // Gives the UI manager a layer on the stage, so that a window has a parent exactly while it is
    // on the screen.
    auto layer = std::make_shared<scene::Sprite>();
    engine::KvEng::instance().sceneGraph()->stage()->addChild(layer);
    ui::KvUIManager::initUI(layer);
    for (const Case& c : cases) {
        // A new window for each case, so that no case starts with the pop-up already spent by the
        // one before.
        window = ui::KvUIBase::create<LoginBonusUI>(m_environment);
        ui::KvUIManager::regUI(LoginBonusUI::REG_UI_NAME, window);
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            if (c.entries[i] == 0) {
                session.leaveWorld();
                continue;
            }
            // Entering only decides whether the pop-up is due; it is the notification after it
            // that can open the window.
            window->onPlayerEnterWorld(c.entries[i]);
            notify(1, {});
            // On the screen, as the player sees it (the window keeps its shown flag when closed).
            EXPECT_EQ(window->parent() != nullptr, c.popsUp[i]) << c.name << ", entry " << i;
            // Taken off the screen after every entry, or the next one would find it still there
            // and seem to have popped up.
            window->onClickBack();
            ASSERT_EQ(window->parent(), nullptr);
        }
    }
}

TEST_F(LoginBonusTest, TheWindowPopsUpOnceARunAndOnlyForAFetchableDay)
{
    notify(0, {});
    EXPECT_FALSE(window->thisUiIsShow());
    // The flag is spent even though day 0 had nothing to fetch and no window appeared.
    EXPECT_FALSE(window->isLogin());
    notify(1, {});
    EXPECT_FALSE(window->thisUiIsShow()); // the one pop-up went with the first notification

    // Setting the flag again gives back one pop-up, which the next notification uses and clears.
    window->setIsLogin(true);
    notify(1, {});
    EXPECT_TRUE(window->thisUiIsShow());
    EXPECT_FALSE(window->isLogin());
}

TEST_F(LoginBonusTest, LeavingTheWorldForgetsTheDays)
{
    notify(3, {1});
    session.leaveWorld();
    EXPECT_EQ(LoginBonusManager::loginDay(), 0);
    // Null, not an empty list.
    EXPECT_EQ(LoginBonusManager::loginGetDays(), nullptr);
    // The rows were last drawn for three days with day 1 fetched; opening the window draws them
    // again from the emptied session.
    ui::KvUIManager::centerShowUI(LoginBonusUI::REG_UI_NAME, true);
    EXPECT_EQ(states(), "--------");
}

} // namespace
} // namespace kv::events
