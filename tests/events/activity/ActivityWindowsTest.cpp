// The activity windows over the demo layouts and language pack: the stage cards' texts and open states, the
// list's cards, counters and buy flow, and the detail pop-up's difficulty buttons and Enter checks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "events/EventServices.h"
#include "events/activity/ActivityEnvironment.h"
#include "events/activity/ActivityManager.h"
#include "events/activity/ActivityParticularUI.h"
#include "events/activity/ActivityTollgateUI.h"
#include "events/activity/ActivityUI.h"
#include "game/GameContext.h"
#include "game/map/GameRole.h"
#include "game/player/ConditionManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/login/player.h"
#include "net/messages/map/activity.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/events/activity/ActivityTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {
namespace {

using namespace net::messages;

// Cases take their expected numbers from here: 5 challenges a day, 10 coins for the first extra
// one and 20 for the second, 7 to skip the cooldown. Item a1 has rows for levels 1, 30 and 60, the
// last without a map code. Item a3 depends on a2 being open. With the disabled item left out, a4
// comes fourth, behind three cards.
constexpr const char* kTable = R"({
  "restoreTimesEachDay": 5, "buyTimesCostCoin": [10, 20], "cdTimeCost": 7,
  "actItems": [
    {"actId": "a1", "actName": "one", "playerLevel": 10, "showMonster": "orc", "spCost": 5,
     "monsterLevelList": [
      {"atPlayerLevel": 1, "diffMapCode": "m01", "showAwardItems": ["potionRed"]},
      {"atPlayerLevel": 30, "diffMapCode": "m30", "showAwardItems": ["potionRed", "oreIron"]},
      {"atPlayerLevel": 60, "showAwardItems": []}]},
    {"actId": "off", "actName": "disabled", "isDisabled": true},
    {"actId": "a2", "actName": "two", "showMonster": "wolf"},
    {"actId": "a3", "actName": "three", "actCon": {"activityOpen": ["a2"]}},
    {"actId": "a4", "actName": "four"}
  ]})";

// Answers model ids by a fixed rule and keeps what the windows hand over, so a case can compare
// requests and marks afterwards. No challenge starts when a request arrives.
struct RecordingEnvironment : ActivityEnvironment {
    std::string monsterModelId(const std::string& code) override
    {
        // The hook runs inside the window's own call, before the id is returned, so a case can
        // look at the state at the very moment a figure is asked for.
        if (onModel)
            onModel();
        // "orc" gives "mon_orc", while "none" gives an empty id, which stands for a monster
        // without a model.
        return code == "none" ? "" : "mon_" + code;
    }
    std::function<void()> onModel;
    void startChallenge(const std::shared_ptr<ActivityChallengeRequest>& request) override
    {
        requests.push_back(request);
    }
    void showActivityMark(bool show) override { marks.push_back(show); }
    std::vector<std::shared_ptr<ActivityChallengeRequest>> requests;
    std::vector<bool> marks;
};

// Windows come from card(), list() and detail() and work on the same m_model and m_env that the
// case changes and reads. In between, enter(), open() and the inherited counters() change the
// player, the activity states and the day's counters under an existing window.
class ActivityWindowsTest : public ::testing::Test, protected testkit::ActivityRecords {
protected:
    void SetUp() override
    {
        kv::test::startEngine(m_stage);
        // A fatal failure inside a helper only leaves the helper. The wrapper makes it end SetUp
        // too, so no case runs on half-loaded layouts.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts({"ActivityUIMC", "TollgateMC", "ActivityParticularUIMC"}));
        ASSERT_EQ(base::JSONUtil::parse(m_numbers, R"({"activityOpenLevel": 16})"), "");
        // The setting gets the address of a member because it is read long after SetUp returns; a
        // local document would be gone by then.
        game::NumberSetting::init(&m_numbers);
        kv::test::ensureUiJuggler();
        rapidjson::Document table;
        ASSERT_EQ(base::JSONUtil::parse(table, kTable), "");
        // The table is a local that dies with SetUp, so the model must not depend on it
        // afterwards: cases fetch item configs later.
        m_model.initConfig(table);
        enter(45, 100, 50);
    }
    static void enter(std::uint32_t level, std::int32_t sp, std::int32_t money)
    {
        // Entering again in the middle of a case is how level, stamina and money change. The
        // maximum stamina stays 100 throughout.
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.level = level;
            info.sp = sp;
            info.maxSP = 100;
            info.money = money;
        });
    }
    void open(std::initializer_list<std::pair<const char*, bool>> states) { applyStates(m_model, states); }
    std::shared_ptr<ActivityTollgateUI> card() { return ui::KvUIBase::create<ActivityTollgateUI>(m_env); }
    std::shared_ptr<ActivityParticularUI> detail()
    {
        auto window = ui::KvUIBase::create<ActivityParticularUI>(m_model, m_env);
        ui::KvUIManager::regUI(ActivityParticularUI::REG_UI_NAME, window);
        return window;
    }
    std::shared_ptr<ActivityUI> list()
    {
        auto window = ui::KvUIBase::create<ActivityUI>(m_model, m_env);
        ui::KvUIManager::regUI(ActivityUI::REG_UI_NAME, window);
        return window;
    }
    static rapidjson::Document item(const char* json)
    {
        rapidjson::Document doc;
        base::JSONUtil::parse(doc, json);
        return doc;
    }
    static std::string textOf(const ui::KvUIBase& window, const char* name)
    {
        // A missing field gives a marker text instead of a null access, so a renamed layout child
        // shows up as a readable mismatch.
        auto* field = window.find<scene::TextField>(name);
        return field ? field->text() : "<none>";
    }
    static bool shown(const ui::KvUIBase& window, const char* name)
    {
        // False covers both a hidden child and one the layout does not have.
        scene::DisplayObject* child = window.findChild(name);
        return child && child->visible();
    }

    kv::test::HeadlessStageFixture m_stage{1152, 768};
    platform::ManualLoop m_loop;
    kv::test::FeatureRun<events::EventServices> m_caseRun;
    rapidjson::Document m_numbers;
    ActivityModel m_model;
    RecordingEnvironment m_env;
};

// The year is dropped and each date is followed by a space; a range is split after its tilde, so
// 2015-03-01~2015-03-07 becomes "03-01~ 03-07 ". Without an hour limit the hours read as all day,
// and with only an hour limit the dates read as every date. An hour limit given as plain text is
// passed through.
TEST_F(ActivityWindowsTest, TheCardWritesDatesWeekdaysAndHoursAsTheyStand)
{
    const std::string week = ui::DiversityManager::getString("activityUI", "week");
    const struct {
        const char* item;
        std::string dates;
        std::string hours;
    } cases[] = {
        {R"({"dateLimit": ["2015-03-01~2015-03-07", "2015-04-01"]})", "03-01~ 03-07 04-01 ",
         ui::DiversityManager::getString("activityUI", "allDay")},
        {R"({"dateLimit": ["2015-05-01", "2015-05-03"]})", "05-01 05-03 ", ""},
        {R"({"dayLimitInWeek": [6, 7]})", week + "6 7 ", ""},
        {R"({"dateLimit": ["2015-05-01"], "dayLimitInWeek": [1]})", "05-01 " + week + "1 ", ""},
        {R"({"timeLimitInDay": ["10:00-12:00", "20:00-22:00"]})",
         ui::DiversityManager::getString("activityUI", "allDate"), "10:00-12:00,20:00-22:00"},
        {R"({"timeLimitInDay": "all day long"})", "", "all day long"},
    };
    for (const auto& c : cases) {
        const rapidjson::Document doc = item(c.item);
        // An empty expectation means this case does not check that text, not that the text must be
        // empty.
        if (!c.dates.empty()) {
            EXPECT_EQ(ActivityTollgateUI::dateText(&doc), c.dates) << c.item;
        }
        if (!c.hours.empty()) {
            EXPECT_EQ(ActivityTollgateUI::hourText(&doc), c.hours) << c.item;
        }
    }
}

TEST_F(ActivityWindowsTest, AClosedCardShowsItsOpeningAndIgnoresTapsAnOpenOneDispatches)
{
    auto made = card();
    const rapidjson::Document doc = item(R"({"actName": "Tower", "playerLevel": 16, "showMonster": "orc"})");
    made->showData(&doc, false);
    EXPECT_EQ(textOf(*made, "txtName"), "Tower");
    EXPECT_EQ(textOf(*made, "txtLv"), ui::DiversityManager::getString("actMapPiece", "lv") + "16");
    for (const char* part : {"noOpenImage", "txtOpenDate", "txtOpenTime"})
        EXPECT_TRUE(shown(*made, part)) << part;
    int taps = 0;
    auto tapped = made->subscribe(ActivityTollgateUI::ACTIVITY_EVENT, [&taps](scene::Event&) { ++taps; });
    // A tap is a touch in its ENDED phase whose target is the card, dispatched on the card
    // directly, with no stage hit test involved.
    const auto tap = [&] {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setPhase(scene::TouchPhase::ENDED);
        touch->setTarget(made.get());
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        made->dispatchEvent(event);
    };
    tap();
    EXPECT_EQ(taps, 0);
    made->refurbishIsOpen(true);
    for (const char* part : {"noOpenImage", "txtOpenDate", "txtOpenTime"})
        EXPECT_FALSE(shown(*made, part)) << part;
    // The count is 1 and not 2: the tap on the closed card was dropped, not kept until the card
    // opened.
    tap();
    EXPECT_EQ(taps, 1);
}

TEST_F(ActivityWindowsTest, ASecondShowDataDisposesTheFirstFigureBeforeTheNextLoads)
{
    auto made = card();
    const rapidjson::Document first = item(R"({"showMonster": "orc"})");
    const rapidjson::Document second = item(R"({"showMonster": "wolf"})");
    made->showData(&first);
    // Only a weak pointer is kept, since a shared one would itself hold the figure alive and the
    // expiry check below could not succeed.
    const std::weak_ptr<game::GameMonster> orc = made->monster();
    ASSERT_FALSE(orc.expired());
    EXPECT_EQ(engine::JugglerManager::uiJuggler()->contains(orc.lock().get()), true);
    bool goneFirst = false;
    // Called from within the second showData, when the wolf's model id is asked for. Any owner
    // still holding the orc at that point would leave this false.
    m_env.onModel = [&] { goneFirst = orc.expired(); };
    made->showData(&second);
    EXPECT_TRUE(goneFirst) << "the first figure went before the next one was asked for";
    ASSERT_NE(made->monster(), nullptr);
    EXPECT_EQ(made->monster()->monsterCode(), "wolf");
    // One child means the old figure has left the display as well, instead of standing behind the
    // new one.
    EXPECT_EQ(made->find<scene::Sprite>("monsterPoint")->numChildren(), 1);
    const rapidjson::Document none = item(R"({"showMonster": "none"})");
    made->showData(&none);
    EXPECT_EQ(made->monster(), nullptr) << "a code without a model shows no figure";
}

TEST_F(ActivityWindowsTest, FourEnabledActivitiesFillThreeCardsAndADisabledOneTakesNone)
{
    auto window = list();
    const char* names[] = {"one", "two", "three"};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(textOf(*window->card(i), "txtName"), names[i]) << i;
    // The disabled item uses up no place: a2 moves to card 1 and a3 to card 2, which leaves a4
    // without a card.
    EXPECT_EQ(window->cardOf("off"), nullptr);
    EXPECT_EQ(window->cardOf("a4"), nullptr);
    EXPECT_FALSE(window->card(0)->isOpen()) << "cards start closed";
    // A check-one refreshes one card, a check-all every card; a code without a card changes nothing.
    ActivityCheckOneNotify one;
    one.activityCode = "a2";
    one.isActive = true;
    m_model.activityCheckOne(one);
    EXPECT_TRUE(window->cardOf("a2")->isOpen());
    EXPECT_FALSE(window->cardOf("a1")->isOpen());
    one.activityCode = "a4";
    m_model.activityCheckOne(one);
    // a2 is not in this notify and yet counts as open below: a check-all leaves the state of a
    // code it does not name, here the one set by the check-one.
    open({{"a1", true}, {"a3", true}});
    for (const char* code : {"a1", "a2", "a3"})
        EXPECT_TRUE(window->cardOf(code)->isOpen()) << code;
}

TEST_F(ActivityWindowsTest, ThePriceAndTheBuyChecksFollowTheCounters)
{
    auto window = list();
    counters(0, 1);
    // counters() only replaces the records; this call makes the window write its texts from them.
    window->onCounterCheck();
    // One purchase is already made, so the second price, 20, applies. The times are 5 a day plus 1
    // bought minus 0 used, which is 6.
    EXPECT_EQ(textOf(*window, "txtMoney"), "20");
    EXPECT_EQ(textOf(*window, "txtTimes"), "6");
    EXPECT_FALSE(shown(*window, "cmdBuy")) << "the buy flow stays hidden";
    // 5 a day, one bought and three used: 3 left, two purchases made: none left to buy.
    counters(3, 2);
    window->onCounterCheck();
    // Two purchases use up the list of two prices, and the price past its end reads 0.
    EXPECT_EQ(textOf(*window, "txtMoney"), "0");
    window->onClickBuy();
    EXPECT_TRUE(window->isCanBuy()) << "no request: the box about the bought times";
    // Challenges enough: the box about the day's grant, nothing sent.
    counters(0, 0);
    window->onClickBuy();
    EXPECT_TRUE(window->isCanBuy());
    // One missing, money enough: the request goes (a client that never connects keeps it) and buying waits.
    game::GameContext::setNetwork(&m_loop, {});
    game::GameContext::createGameClient("127.0.0.1", 1, "1", 843);
    counters(1, 0);
    // One of 5 challenges is used and none bought, so the price is 10 against the 50 coins from
    // SetUp. No onCounterCheck comes between the new counters and this click.
    window->onClickBuy();
    EXPECT_FALSE(window->isCanBuy());
    // This click falls into the wait for the answer. The counter check after it is what allows
    // buying again.
    window->onClickBuy();
    window->onCounterCheck();
    EXPECT_TRUE(window->isCanBuy());
}

TEST_F(ActivityWindowsTest, NoChallengeLeftHidesTheCooldownLineAndTheMarkFollowsTheRule)
{
    auto window = list();
    // All 5 are used, so there is no next challenge to wait for; with 4 used one is left and the
    // line returns.
    counters(5, 0);
    window->onShowUI();
    EXPECT_FALSE(shown(*window, "downTimetext"));
    counters(4, 0);
    window->onShowUI();
    EXPECT_TRUE(shown(*window, "downTimetext"));
    window->showRedPoint();
    enter(10, 100, 0);
    window->showRedPoint();
    // Two entries for two showRedPoint calls: showing the window twice before them set no mark.
    // Level 45 reaches the open level 16 and level 10 does not.
    EXPECT_EQ(m_env.marks, (std::vector<bool>{true, false})) << "level 45 then 10, open level 16";
}

// The row chosen on showing is the highest one the player has reached: at level 45 rows 1 and 30
// are open, so 30 is taken. There are five buttons for three rows, and the two without a row are
// hidden.
TEST_F(ActivityWindowsTest, RowsAt1And30And60ForLevel45GreyTheThirdHideTheRestAndChooseTheSecond)
{
    auto window = detail();
    window->setParObj(m_model.getActivityConfig("a1"));
    window->onShowUI();
    EXPECT_TRUE(window->button(0)->visible());
    EXPECT_TRUE(window->button(2)->visible());
    EXPECT_FALSE(window->button(3)->visible());
    EXPECT_FALSE(window->button(4)->visible());
    EXPECT_EQ(window->button(0)->filter(), nullptr);
    EXPECT_EQ(window->button(1)->filter(), nullptr);
    EXPECT_NE(window->button(2)->filter(), nullptr) << "row 60 is locked at level 45";
    EXPECT_EQ(window->openLv(), 30);
    EXPECT_EQ(window->chosenButton(), window->button(1));
    // The chosen button grows through the UI juggler, so the scales are final only after time has
    // been advanced.
    engine::JugglerManager::uiJuggler()->advanceTime(1);
    EXPECT_DOUBLE_EQ(window->button(1)->scaleX(), ActivityParticularUI::MAX_SCALE);
    EXPECT_DOUBLE_EQ(window->button(0)->scaleX(), 1.0);
    // Choosing a row also writes its map code to the model, so the model and the chosen button
    // have to change together.
    EXPECT_EQ(m_model.activityCurrMap(), "m30");
    // The locked row keeps the level-30 row.
    window->onClickItemBtn(2);
    EXPECT_EQ(window->openLv(), 30);
    // Reads past the rows give level 0: the first row's level is reached.
    window->onClickItemBtn(4);
    // Level 0 is below any player level, so this click is accepted where the click on locked row
    // 60 was refused.
    EXPECT_EQ(window->openLv(), 0);
    window->onClickItemBtn(0);
    EXPECT_EQ(window->openLv(), 1);
    EXPECT_EQ(m_model.activityCurrMap(), "m01");
    engine::JugglerManager::uiJuggler()->advanceTime(1);
    EXPECT_DOUBLE_EQ(window->button(1)->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(window->button(0)->scaleX(), ActivityParticularUI::MAX_SCALE);
}

TEST_F(ActivityWindowsTest, EnterGivesExactlyOneOutcomePerCase)
{
    using E = ActivityParticularUI::Enter;
    auto window = detail();
    struct Case {
        const char* what;
        const char* code;
        std::uint32_t level;
        std::int32_t sp;
        std::uint32_t used;
        bool open;
        std::int32_t cooldownMs;
        E outcome;
    };
    // Each failing row departs from the last, passing one in a single point: level 9 against 10, 5
    // of 5 challenges used, stamina 2 against a cost of 5, a3's condition on a closed a2, a closed
    // activity, or a running cooldown. The passing row has to stay last, because the checks after
    // the loop read its request.
    const Case cases[] = {
        {"below the item's level", "a1", 9, 100, 0, true, 0, E::LevelToast},
        {"no challenge left", "a1", 45, 100, 5, true, 0, E::NoTimesBox},
        {"no stamina", "a1", 45, 2, 0, true, 0, E::StaminaOffer},
        {"a named condition fails", "a3", 45, 100, 0, true, 0, E::ConditionToast},
        {"closed", "a1", 45, 100, 0, false, 0, E::Closed},
        {"cooling down", "a1", 45, 100, 0, true, 60000, E::CooldownConfirm},
        {"everything passes", "a1", 45, 100, 0, true, 0, E::HandedOff},
    };
    const auto check = [this](const std::string& name, const base::JsonValue& value) {
        return m_model.checkCondition(name, value);
    };
    // a3 names "activityOpen" in its actCon, so a function must be registered under that name. It
    // answers from the model, where every row of the table sets a2 closed.
    game::ConditionManager::regConditionFunction("activityOpen", check);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c.level, c.sp, 50);
        counters(c.used, 0);
        open({{c.code, c.open}, {"a2", false}});
        // The window and the run are shared by all rows. A cooldown left from the row before would
        // turn the passing row into a confirm.
        m_caseRun.context().countDowns().clear();
        if (c.cooldownMs > 0)
            game::CountDownManager::setItemCD(game::CountDownCDCodeEnemy::ACTIVITY_CD_TIME, c.cooldownMs, true);
        m_env.requests.clear();
        window->setParObj(m_model.getActivityConfig(c.code));
        window->onShowUI();
        EXPECT_EQ(window->onClick(), c.outcome);
        EXPECT_EQ(m_env.requests.size(), c.outcome == E::HandedOff ? 1U : 0U);
        window->onCloseUI();
    }
    ASSERT_EQ(m_env.requests.size(), 1U);
    EXPECT_EQ(m_env.requests[0]->activityCode, "a1");
    // The request carries the level of the chosen row, 30, not the player's own 45.
    EXPECT_EQ(m_env.requests[0]->atPlayerLevel, 30U);
    EXPECT_FALSE(m_env.requests[0]->isSpend);
    EXPECT_EQ(m_model.activityCode(), "a1");
}

// The confirm box is not clicked here: clearCdTime is called with the answer it would give. The
// skip costs 7, which the 50 coins from SetUp cover and the 3 coins at the end do not.
TEST_F(ActivityWindowsTest, AcceptingTheCooldownConfirmSendsIsSpendAndDecliningNothing)
{
    auto window = detail();
    open({{"a1", true}});
    window->setParObj(m_model.getActivityConfig("a1"));
    window->onShowUI();
    game::CountDownManager::setItemCD(game::CountDownCDCodeEnemy::ACTIVITY_CD_TIME, 60000, true);
    // The click itself must send nothing; the request may leave only once the answer is yes.
    ASSERT_EQ(window->onClick(), ActivityParticularUI::Enter::CooldownConfirm);
    window->clearCdTime(false);
    EXPECT_TRUE(m_env.requests.empty());
    window->clearCdTime(true);
    ASSERT_EQ(m_env.requests.size(), 1U);
    EXPECT_TRUE(m_env.requests[0]->isSpend);
    // Not enough money for the skip: nothing.
    enter(45, 100, 3);
    window->clearCdTime(true);
    // Still the one request from before, so the refused skip added none.
    EXPECT_EQ(m_env.requests.size(), 1U);
}

} // namespace
} // namespace kv::events
