// The hero challenge's tower screen and star award pop-up over the demo layouts and language pack.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/JSONUtil.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/heroChallenge.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/world/HeroChallengeTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvButton.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "world/WorldServices.h"
#include "world/hero_challenge/HeroBonusBarUI.h"
#include "world/hero_challenge/HeroBonusUI.h"
#include "world/hero_challenge/HeroChallengeEnvironment.h"
#include "world/hero_challenge/HeroChallengeManager.h"
#include "world/hero_challenge/HeroChallengeUI.h"

namespace kv::world {
namespace {

using namespace net::messages;

// Collects requests and battles so that a case can count them; startBattle answers true, as if the
// battle had begun.
struct RecordingEnvironment : HeroChallengeEnvironment {
    std::vector<net::NetCommandPtr> sent, battles;
    void send(net::NetCommandPtr request) override { sent.push_back(std::move(request)); }
    bool startBattle(net::NetCommandPtr request) override
    {
        battles.push_back(std::move(request));
        return true;
    }
    void attachTopBar(std::string_view) override { }
};

// Writes a tower of the given height. Two clearHpPercent entries plus the special star make three
// stars a floor, so 10 floors offer 30 stars and 30 floors 90. The award at 15 stars lists six
// items, more than a row shows, while those at 30 and 45 list none.
std::string tower(int floors)
{
    std::string list = "[";
    for (int i = 1; i <= floors; ++i)
        list += std::string(i > 1 ? "," : "") + R"({"clearRemark": "r)" + std::to_string(i) +
                R"(", "winMacro": {"receiveItems": {"potionRed": 2, "oreIron": 1}}})";
    list += "]";
    return R"({"failTimes": 3, "buyTimesCosts": [10, 20], "clearHpPercent": [30, 60], "floors": )" + list +
           R"(, "specialAward": [{"starNum": 15, "awardMacro": {"receiveItems": {"potionRed": 1, "potionBlue": 1,
           "oreIron": 1, "oreGold": 1, "gemRuby": 1, "potionGreat": 1}}}, {"starNum": 30}, {"starNum": 45}]})";
}

// Holds one model with the tower window and the award window built over it. Cases start from 10
// floors and call build(30) where they need a taller tower.
class HeroChallengeScreen : public ::testing::Test {
protected:
    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<world::WorldServices> m_caseRun;

    void SetUp() override { build(10); }
    void build(int floors)
    {
        // Built again in one case: over a new run, as the first build stands on a new one.
        if (model)
            m_caseRun.restart();
        m_layer = kv::test::startWindowLayer(m_stage);
        // An ASSERT inside a helper ends just that helper, so the macro passes the failure on and
        // stops the build here.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts({"HeroChallengeUIMC", "HeroFloorBarUIMC", "HeroBonusUIMC",
                                                           "HeroBonusBarUIMC", "MessageBoxUIMC", "MsgRegisterUI"}));
        ui::MessageManager::init();
        kv::test::ensureUiJuggler();
        for (const std::string_view table : game::GameItemManager::TABLES) {
            rapidjson::Document doc;
            // parse returns an empty string on success; a table that does not parse is skipped.
            if (base::JSONUtil::parse(doc, kv::test::demoContent(std::string(table))).empty())
                game::GameItemManager::addItemConfig(&doc);
        }
        iconTables.itemRows = [](std::string_view code) { return game::GameItemManager::getItemConfig(code); };
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerId = "me";
            info.level = 20;
            info.gold = 100;
        });
        rapidjson::Document cfg;
        ASSERT_EQ(base::JSONUtil::parse(cfg, tower(floors)), "");
        model = std::make_unique<HeroChallengeManager>(&env);
        // Configured before the windows are created, because the floor bars and award rows exist
        // right after create. cfg ends with this function, so the model must not point into it.
        model->initConfig(&cfg);
        window = ui::KvUIBase::create<HeroChallengeUI>(*model, env);
        bonus = ui::KvUIBase::create<HeroBonusUI>(*model, env);
    }
    // The windows were created with a reference to the model, so they are released first.
    void TearDown() override
    {
        window.reset();
        bonus.reset();
        model.reset();
    }
    // The award window does not get this report. current comes before total here, the other way
    // round from report() in the model's tests.
    void report(std::vector<std::uint32_t> finished, std::vector<std::pair<int, int>> stars,
                std::vector<std::uint32_t> special, std::uint32_t current, std::uint32_t total = 0)
    {
        const HeroChallengeNotify n =
            kv::test::heroChallengeReport(std::move(finished), stars, std::move(special), current, total);
        // The model listens ahead of the windows.
        model->onHeroChallengeNotify(n);
        window->onHeroChallengeNotify(n);
    }
    // Text in the message frame, or empty when no such frame is registered, as the cast then gives
    // null.
    std::string toast() const
    {
        auto frame = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return frame ? frame->textvalue() : std::string();
    }
    // Expected texts come from the loaded language pack, so a changed wording does not break a
    // case.
    static std::string say(std::string_view key) { return ui::DiversityManager::getString("HeroChallengeUI", key); }

    std::shared_ptr<scene::Sprite> m_layer;
    RecordingEnvironment env;
    std::unique_ptr<HeroChallengeManager> model;
    std::shared_ptr<HeroChallengeUI> window;
    std::shared_ptr<HeroBonusUI> bonus;
    // The icons read the item store's rows.
    kv::test::TestIconTables iconTables;
};

TEST_F(HeroChallengeScreen, AReportOpensTheNextFloorStarlessAndSelectsIt)
{
    ASSERT_EQ(window->floorDataList().size(), 10U);
    EXPECT_FALSE(window->bar(1)->isLocked());
    EXPECT_TRUE(window->bar(2)->isLocked());
    // Three finished floors open the fourth, which starts without stars and is selected.
    report({1, 2, 3}, {{1, 2}, {2, 1}, {3, 2}}, {1}, 3, 6);
    for (int f = 2; f <= 4; ++f)
        EXPECT_FALSE(window->bar(f)->isLocked()) << f;
    EXPECT_TRUE(window->bar(5)->isLocked());
    EXPECT_EQ(window->bar(4)->pointStar()->numChildren(), 0);
    EXPECT_EQ(window->bar(1)->pointSpecialStar()->numChildren(), 1);
    EXPECT_EQ(window->agoFloor(), window->bar(4));
    EXPECT_TRUE(window->bar(4)->challengeButton()->visible());
    // 6 is the total sent with the report, and 30 is 10 floors of three stars.
    EXPECT_EQ(window->text("txtTotalStars")->text(), "6/30");
    ASSERT_TRUE(window->itemList()[0]->uiIcon());
    // The player picks floor 2; the same report again keeps that choice, a new floor moves it on.
    window->onFloorTapped(*window->bar(2));
    EXPECT_EQ(window->agoFloor(), window->bar(2));
    EXPECT_FALSE(window->bar(4)->challengeButton()->visible());
    report({1, 2, 3}, {}, {}, 3, 6);
    EXPECT_EQ(window->agoFloor(), window->bar(2));
    // Finishing floor 4 opens floor 5, and the selection jumps there although the player had
    // picked floor 2.
    report({1, 2, 3, 4}, {{4, 1}}, {}, 4, 7);
    EXPECT_EQ(window->agoFloor(), window->bar(5));
    // Locked floors take no selection.
    window->onFloorTapped(*window->bar(9));
    EXPECT_EQ(window->agoFloor(), window->bar(5));
}

TEST_F(HeroChallengeScreen, WithEveryFloorFinishedTheFirstUnfullOrTheTopFloorIsSelected)
{
    std::vector<std::uint32_t> all;
    std::vector<std::pair<int, int>> stars;
    std::vector<std::uint32_t> special;
    for (std::uint32_t f = 1; f <= 10; ++f) {
        all.push_back(f);
        stars.emplace_back(f, 2);
        // Floor 2 gets its normal stars but no special one, so it is the one floor not full.
        if (f != 2)
            special.push_back(f);
    }
    report(all, stars, special, 10);
    EXPECT_EQ(window->agoFloor(), window->bar(2));
    // Sends the special star of floor 2 alone. The other nine are kept from the report before, so
    // the tower is full and the top floor is selected.
    report(all, stars, {2}, 10);
    EXPECT_EQ(window->agoFloor(), window->bar(10));
}

TEST_F(HeroChallengeScreen, RecoveryRelocksAndForgetsTheSelection)
{
    report({1, 2, 3}, {}, {}, 3);
    window->recoveryToInit();
    EXPECT_EQ(window->agoFloor(), nullptr);
    EXPECT_TRUE(window->bar(4)->isLocked());
    EXPECT_FALSE(window->bar(4)->isSelect());
    // A repeated report leaves the selection alone while the reached floor is remembered.
    // Selecting floor 4 again shows that recovery forgot it.
    report({1, 2, 3}, {}, {}, 3);
    EXPECT_EQ(window->agoFloor(), window->bar(4));
}

TEST_F(HeroChallengeScreen, BarsShowClearersAtMostTwoStarsAndRefuseWithoutLossesLeft)
{
    // Asked for three, the bar lights two, as special stars have a point of their own. Lighting 0
    // then removes them, so a call replaces what was lit before.
    window->bar(1)->lightStars(3);
    EXPECT_EQ(window->bar(1)->pointStar()->numChildren(), 2);
    window->bar(1)->lightStars(0);
    EXPECT_EQ(window->bar(1)->pointStar()->numChildren(), 0);
    // No counters means no losses, so the click leads to a battle.
    game::PeriodCounterManager::setCounterMap({});
    window->bar(1)->onClick();
    ASSERT_EQ(env.battles.size(), 1U);
    auto fail = std::make_shared<game::PeriodCounterManager::Item>();
    fail->itemFlag = std::string(HeroChallengeManager::HERO_CHALLENGE_FAIL);
    // Three losses against failTimes 3 with nothing bought leave 3 - 3 = 0 attempts, so the next
    // click shows a message and starts no battle.
    fail->numOfTiming = 3;
    game::PeriodCounterManager::setCounterMap({fail});
    window->bar(1)->onClick();
    EXPECT_EQ(env.battles.size(), 1U);
    EXPECT_EQ(toast(), say("hasNoTimes"));
    window->refreshFailTimes();
    EXPECT_TRUE(window->text("txtCostGold")->visible());
    // The price of the first purchase, the 10 at the head of buyTimesCosts.
    EXPECT_EQ(window->text("txtCostGold")->text(), "10");
}

// scaledClearers is static, so this needs neither a stage nor a configured model.
TEST(HeroChallengeClearers, TheBarScalesTheCountAsTheModelDoes)
{
    EXPECT_EQ(HeroChallengeManager::scaledClearers(26, 4), 12);
}

TEST_F(HeroChallengeScreen, AFloorBarShowsItsClearersScaledFromTheCountSent)
{
    build(30);
    HeroClearPeopleNotify n;
    n.heroClearMap.set("26", 4);
    model->onHeroClearPeopleNotify(n);
    window->onHeroClearPeopleNotify(n);
    ASSERT_TRUE(window->bar(26) && window->bar(26)->txtPassedPlayer());
    // 4 were sent and 12 are shown: the count is scaled once, although both the model and the
    // window receive the notify.
    EXPECT_EQ(window->bar(26)->txtPassedPlayer()->text(), "12" + say("people"));
}

TEST_F(HeroChallengeScreen, TheListScrollsToTheReachedRowOnlyPastTheSecondRow)
{
    build(30);
    // Five finished floors make floor 6 the next one, and the list stays at the top.
    report({1, 2, 3, 4, 5}, {}, {}, 5);
    window->commonListLaction();
    EXPECT_EQ(window->commonList()->verticalScrollPosition(), 0);
    report({1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}, 9);
    window->commonListLaction();
    // The offset is measured in bar heights, so the expected value follows a change in the bar's
    // layout.
    EXPECT_NEAR(window->commonList()->verticalScrollPosition(), 1.65 * window->bar(1)->height(), 0.01);
}

TEST_F(HeroChallengeScreen, AwardRowsShowTheirButtonOrOneStampAndFourItemsAtMost)
{
    ASSERT_EQ(bonus->rows().size(), 3U);
    // Rows stand 180 apart, so the fourth one in the next case is at 3 * 180 = 540.
    EXPECT_EQ(bonus->rows()[1]->y(), 180);
    model->onHeroChallengeNotify([] {
        HeroChallengeNotify n;
        n.heroTotalStars = 30;
        return n;
    }());
    // The award window was not given the notify; this call makes it take up the model's total. 30
    // stars reach the awards at 15 and 30, the bound included, but not the one at 45.
    bonus->refreshFetchButtonShow();
    EXPECT_TRUE(bonus->row(15)->btnOK()->visible());
    EXPECT_TRUE(bonus->row(30)->btnOK()->visible());
    EXPECT_FALSE(bonus->row(45)->btnOK()->visible());
    HeroGetAwardNotify fetched;
    fetched.specialHeroFetched = {15};
    model->onHeroGetAwardNotify(fetched);
    // Repeated refreshes must leave a single stamp, so a refresh may not add another to a row that
    // has one.
    for (int i = 0; i < 3; ++i)
        bonus->refreshFetchButtonShow();
    HeroBonusBarUI* row = bonus->row(15);
    EXPECT_FALSE(row->btnOK()->visible());
    ASSERT_TRUE(row->stamp());
    int stamps = 0;
    // Counted among the children by name, because stamp() returns one however many were added.
    for (std::int32_t i = 0; i < row->numChildren(); ++i)
        stamps += row->getChildAt(i)->name() == "fetchedStamp" ? 1 : 0;
    EXPECT_EQ(stamps, 1);
    // The stamp is placed from the right edge: its x, its width and STAMP_RIGHT add up to the
    // row's width, within a tolerance of 1.
    EXPECT_NEAR(row->stamp()->x() + row->stamp()->width() + HeroBonusBarUI::STAMP_RIGHT, row->width(), 1);
    int shown = 0;
    for (const auto& slot : row->itemList())
        shown += slot && slot->uiIcon() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    // Called directly, since the button of a fetched row is hidden. The request goes out through
    // send and not startBattle.
    row->onClickFetch();
    EXPECT_EQ(env.sent.size(), 1U);
}

TEST_F(HeroChallengeScreen, TheFourthAwardRowStandsAt540)
{
    rapidjson::Document cfg;
    ASSERT_EQ(base::JSONUtil::parse(cfg, R"({"specialAward": [{"starNum": 1}, {"starNum": 2}, {"starNum": 3},
        {"starNum": 4}], "floors": [{}, {}, {}, {}, {}, {}], "clearHpPercent": [30, 60, 90, 95, 99]})"),
              "");
    // Configuring the same model again replaces its awards, so the new window has four rows and
    // not seven.
    model->initConfig(&cfg);
    auto pop = ui::KvUIBase::create<HeroBonusUI>(*model, env);
    ASSERT_EQ(pop->rows().size(), 4U);
    EXPECT_EQ(pop->rows()[3]->y(), 540);
    // A new run and a new model: the floors have three stars again, which makes the total 30 * 3 =
    // 90.
    build(30);
    HeroChallengeNotify n;
    n.heroTotalStars = 12;
    model->onHeroChallengeNotify(n);
    bonus->onHeroChallengeNotify(n);
    EXPECT_EQ(bonus->txtTotalStar()->text(), "12/90");
}

TEST_F(HeroChallengeScreen, TheAwardsReplaceTheTowerAndEveryClosingBringsItBackButTheExitToTheLogin)
{
    // showUI and closeUI find a window by name, so both are registered first.
    ui::KvUIManager::regUI(HeroChallengeUI::REG_UI_NAME, window);
    ui::KvUIManager::regUI(HeroBonusUI::REG_UI_NAME, bonus);
    // A window counts as shown while it has a parent in the display tree.
    const auto shown = [](const auto& w) { return w->parent() != nullptr; };
    ui::KvUIManager::showUI(HeroChallengeUI::REG_UI_NAME, true);
    ASSERT_TRUE(shown(window));
    scene::DisplayObject* exchange = window->findChild("btnExchange");
    ASSERT_TRUE(exchange);
    // Stands for a tap on the button. The tower leaves the stage as the awards open, so one of the
    // two is shown at a time.
    exchange->dispatchEventWith(scene::Event::TRIGGERED);
    EXPECT_TRUE(shown(bonus));
    EXPECT_FALSE(shown(window));

    // A closing from elsewhere as well as the back button (walked with the whole client).
    ui::KvUIManager::closeUI(HeroBonusUI::REG_UI_NAME);
    EXPECT_FALSE(shown(bonus));
    EXPECT_TRUE(shown(window));

    // Leaving for the login closes every window: the tower brought back goes with them.
    exchange->dispatchEventWith(scene::Event::TRIGGERED);
    // The fixture still owns both windows, so their parents can be read after the closing.
    ui::KvUIManager::closeAllUI();
    EXPECT_FALSE(shown(bonus));
    EXPECT_FALSE(shown(window));
}

} // namespace
} // namespace kv::world
