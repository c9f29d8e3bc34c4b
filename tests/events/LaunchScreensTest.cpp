/*
 * Drives the server-launch activity window and the lottery window, along with their models, rows
 * and reels, by handing them server messages directly and then checking what they show. A
 * recording host stands in for the surroundings, so dots, sounds, gains and random draws can be
 * read or scripted. Time comes from separate hand-moved sources: the wall clock decides which
 * activities are running, the UI juggler carries the delayed rebuild, and the stage loop carries
 * the timers and time-outs. Moving one does not move the others, so a test must advance the one
 * its behaviour hangs on. Most window tests enter the world, create the window, push content and
 * only then show it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "events/EventServices.h"
#include "events/lottery/LotteryAwardWheel.h"
#include "events/lottery/LotteryManager.h"
#include "events/lottery/LotteryUI.h"
#include "events/openserver/OpenServerItem.h"
#include "events/openserver/OpenServerManager.h"
#include "events/openserver/OpenServerUI.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/lottery.h"
#include "net/messages/shop/openServer.h"
#include "scene/animation/Juggler.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/KvScorllTxt.h"

namespace kv::events {
namespace {

using namespace net::messages;

using kv::test::json;

// One object implements both host interfaces, so the activity window and the lottery window can be
// given the same recorder. Its fields are public so that a test can preset an answer, such as no
// bag room, or overwrite the dot between two steps.
class RecordingHost : public OpenServerHost, public LotteryEnvironment {
public:
    void setActivityDot(bool visible) override
    {
        // The current value and the history are kept apart: `dot` tells what is lit now, while the
        // length of `dots` tells whether the setter was called at all, even with an unchanged
        // value.
        dot = visible;
        dots.push_back(visible);
    }
    bool activityDotVisible() const override { return dot; }
    // The requested count is ignored, so room is all or nothing, as `bagRoom` says.
    bool checkEmptyBagCount(std::int32_t) override { return bagRoom; }
    void showNextGains() override { ++gains; }
    // Draws are handed out in turn and wrap round: with {0.0, 0.5, 0.99} the fourth call gives 0.0
    // again. An empty list gives 0.0 and leaves `next` alone. Assigning a new list does not reset
    // `next`, so a list of several values set later in a test may start in the middle; a list of
    // one value is not affected.
    double random() override { return draws.empty() ? 0.0 : draws[next++ % draws.size()]; }
    void playSound(std::string_view res) override { sounds.emplace_back(res); }

    bool dot = false;
    std::vector<bool> dots;
    bool bagRoom = true;
    int gains = 0;
    std::vector<double> draws;
    std::size_t next = 0;
    std::vector<std::string> sounds;
};

// A window registered under a name, to see what the screens open.
class Placeholder : public ui::KvUIBase {
public:
    // The null layout is enough because the tests only ask whether this window is shown, not what
    // is on it.
    Placeholder()
        : KvUIBase(ui::LayoutDefPtr())
    {
    }
};

// The server-launch events and lottery screens over the demo layouts, language pack and items.
class LaunchScreensTest : public kv::test::FeatureScreenFixture<events::EventServices> {
protected:
    // 2026-12-19 11:59:59.700 UTC.
    static constexpr double kNow = 1797681599700.0;

    void SetUp() override
    {
        FeatureScreenFixture::SetUp();
        // A fatal failure inside a helper only returns from that helper. The wrapper makes SetUp
        // stop too, instead of going on to build windows without their layouts.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts(
            {"OpenServerUIMC", "OpenServerItemMC", "OpenServerListBarMC", "FirstChargeUIMC", "LotteryUIMC"}));
        for (const char* table : {"itemExpendable", "itemCollection", "itemEquipment"}) {
            rapidjson::Document items = json(kv::test::demoContent(std::string("config/") + table + ".inf"));
            game::GameItemManager::addItemConfig(&items);
        }
        // Gives the tests a condition whose result is written straight into the row's JSON. Only a
        // real boolean true passes; false, a number or a string fails with the text "closed".
        game::ConditionManager::regConditionFunction("open", [](const std::string&, const base::JsonValue& v) {
            return game::ConditionResult(v.IsBool() && v.GetBool(), "closed");
        });
        // The lambda reads the member at each call, so a test moves the wall clock simply by
        // assigning `now`.
        base::Environment::setWallClock([this] { return now; });
        m_config = json(kv::test::demoContent("config/openServerConfig.inf"));
        m_model.initConfig(&m_config);
    }

    static void enter(std::uint32_t level)
    {
        // The name and money are fixed; only the level varies between callers, since the lottery
        // prices depend on it.
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.accountId = "alice";
            info.level = level;
            info.money = 1000;
        });
    }

    // An activity with the rows given, running today until `end`.
    static std::string activity(const std::string& code, const std::string& extra, const std::string& rows,
                                const std::string& end = "2026-12-19 12:00:00")
    {
        // The pieces are pasted in as raw JSON. `code` must bring its own quotes, as in "\"101\"",
        // and a non-empty `extra` must start with a comma, because it lands directly after the
        // closing quote of `dateLimit`. The remark holds a bare "<" on purpose, for the escaping
        // test.
        return R"({"activityCode":)" + code + R"(,"iconRes":"ui/openServer/openServer.atf#icon_level",)" +
               R"("ActivityTitle":"T","activityName":"N","remark":"a < b","dateLimit":"2026-12-01 00:00:00~)" + end +
               "\"" + extra + R"(,"actList":[)" + rows + "]}";
    }
    static std::string row(const std::string& condition, const std::string& finished, const std::string& extra = "")
    {
        // `condition` and `finished` are JSON objects, not flags. Together they set the row's
        // state: open and closed means claimable, open and open means already claimed.
        return R"({"title":"row","condition":)" + condition + R"(,"finishedCondition":)" + finished +
               R"(,"onFinished":{"receiveItems":{"potionRed":1}})" + extra + "}";
    }
    static const char* open() { return R"({"open":true})"; }
    static const char* closed() { return R"({"open":false})"; }

    std::shared_ptr<OpenServerUI> window()
    {
        // The window is registered under its own name as well as returned, so code that goes
        // through KvUIManager reaches the same instance as the test. It gets the fixture's model,
        // which lets a test look at the stored content after a push.
        auto made = ui::KvUIBase::create<OpenServerUI>(m_model, m_host, m_stage.loop);
        ui::KvUIManager::regUI(OpenServerUI::REG_UI_NAME, made);
        return made;
    }
    // The world's push, then the second the window waits before rebuilding.
    void push(OpenServerUI& ui, const std::string& activities, bool isOpen = false)
    {
        ActivityContentCheckNotify notify;
        notify.content = R"({"activityList":[)" + activities + "]}";
        notify.isActivityOpen = isOpen;
        // The handler only schedules the rebuild on the UI juggler, so the full second must pass
        // before tabs or rows are read. The wall clock stays where it is, which keeps the date
        // checks independent of this wait.
        ui.onActCheckVersionNotify(notify);
        advanceUi(1.0);
    }
    static void advanceUi(double seconds)
    {
        // There may be no UI juggler, in which case the call does nothing.
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->advanceTime(seconds);
    }
    std::vector<std::string> tabCodes(const OpenServerUI& ui) const
    {
        // The codes keep the order of the tabs, so a comparison with a vector checks order as well
        // as content.
        std::vector<std::string> codes;
        for (const auto& tab : ui.tabs())
            codes.push_back(tab->actCode());
        return codes;
    }

    // Starts 300 ms before noon, the default end of `activity`, so small steps are enough to cross
    // the limit.
    double now = kNow;
    RecordingHost m_host;
    OpenServerManager m_model;
    rapidjson::Document m_config;
};

TEST_F(LaunchScreensTest, TheModelFindsTheFirstActivityOfACodeOnlyAfterAPush)
{
    EXPECT_EQ(m_model.dynamicConfigByCode("101"), nullptr) << "before any push";
    // The first two entries share a code, once as a number and once as a string, so the lookup has
    // to treat 101 and "101" as equal. The last entry has an object for a code, which must not
    // become reachable through the empty string.
    const rapidjson::Document content =
        json(R"({"activityList":[{"activityCode":101,"n":1},{"activityCode":"101","n":2},{"activityCode":"x","n":3},)"
             R"({"activityCode":{"a":1},"n":4}]})");
    m_model.setDynamicConfig(content);
    ASSERT_NE(m_model.dynamicConfigByCode("101"), nullptr);
    EXPECT_EQ(base::JSONUtil::getInt(m_model.dynamicConfigByCode("101"), {"n"}), 1) << "the first wins";
    EXPECT_EQ(base::JSONUtil::getInt(m_model.dynamicConfigByCode("x"), {"n"}), 3);
    EXPECT_EQ(m_model.dynamicConfigByCode(""), nullptr) << "an object is no code";
    EXPECT_EQ(m_model.levelConfig(), nullptr);
    m_model.clearDynamicConfig();
    EXPECT_EQ(m_model.dynamicConfigByCode("101"), nullptr) << "gone at the exit to the login scene";
}

TEST_F(LaunchScreensTest, ARowShowsThreeAwardsAndTakesItsStates)
{
    // Four awards go in for three slots. The empty code in second place must use up its slot, so
    // gemRuby stays third and oreIron falls off the end; skipping the empty one would move oreIron
    // into view.
    const rapidjson::Document config = json(
        R"({"title":"row","showChargeBtn":true,"onFinished":{"receiveItems":{"potionRed":1,"":2,"gemRuby":3,"oreIron":4}}})");
    auto item = std::make_shared<OpenServerItem>(config, "101");
    ASSERT_EQ(item->getBagList().size(), 3u);
    EXPECT_TRUE(item->getBagList()[0]->uiIcon());
    EXPECT_FALSE(item->getBagList()[1]->uiIcon()) << "an empty code keeps its slot empty";
    EXPECT_TRUE(item->getBagList()[2]->uiIcon());
    EXPECT_FALSE(item->buttonShown());
    EXPECT_FALSE(item->fetchedShown());
    const std::string draw = ui::DiversityManager::getString("activityUI", "drawStart");
    const std::string pay = ui::DiversityManager::getString("activityUI", "payButtn");
    // If the language pack lacked these texts, the label checks below could pass by comparing
    // empty with empty.
    ASSERT_FALSE(draw.empty());
    ASSERT_FALSE(pay.empty());
    struct Case {
        std::int32_t state;
        bool button, fetched;
        std::string label;
    };
    // State 1 is claimed, 0 is claimable and -1 is waiting. The order matters: -1 comes last, so
    // the row still carries the pay label when it is clicked after the loop.
    for (const Case& k : {Case{1, false, true, ""}, Case{0, true, false, draw}, Case{-1, true, false, pay}}) {
        SCOPED_TRACE(k.state);
        item->setButtonLabel(k.state);
        EXPECT_EQ(item->buttonShown(), k.button);
        EXPECT_EQ(item->fetchedShown(), k.fetched);
        if (k.button) {
            EXPECT_EQ(item->buttonLabel(), k.label);
        }
    }
    // The pay label opens the VIP window.
    ui::KvUIManager::regUI(ui::WindowName::VipChargeUI, ui::KvUIBase::create<Placeholder>());
    item->onClickDraw();
    EXPECT_TRUE(ui::KvUIManager::getRegedUIInstance(ui::WindowName::VipChargeUI)->thisUiIsShow());
    // Without the pay offer a waiting row shows no button.
    const rapidjson::Document plain = json(R"({"title":"row"})");
    auto quiet = std::make_shared<OpenServerItem>(plain, "102");
    quiet->setButtonLabel(-1);
    EXPECT_FALSE(quiet->buttonShown());
}

TEST_F(LaunchScreensTest, AClaimNamesTheRowsActivityAndItsPlaceInTheList)
{
    enter(1);
    auto ui = window();
    // The three rows are identical, so only the position can tell them apart. The index in the
    // claim counts from zero, hence 2 for the third row.
    push(*ui,
         activity("\"101\"", "", row(open(), closed()) + "," + row(open(), closed()) + "," + row(open(), closed())));
    ui->onShowUI();
    const auto* rows = ui->rowsOf("101");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    const auto request = (*rows)[2]->claimRequest();
    EXPECT_EQ(request->activityCode, "101");
    EXPECT_EQ(request->activityIndex, 2u);
    EXPECT_EQ((*rows)[0]->titleText(), "row");
}

TEST_F(LaunchScreensTest, APushRebuildsASecondLaterEachTime)
{
    enter(1);
    auto ui = window();
    const std::int32_t before = ui->builds();
    ActivityContentCheckNotify notify;
    notify.content = R"({"activityList":[)" + activity("\"101\"", "", row(open(), closed())) + "]}";
    // Both pushes are made at the same juggler time. Each one schedules its own rebuild rather
    // than replacing the earlier one, so at 0.9 s the count is unchanged and at 1.1 s it has grown
    // by two.
    ui->onActCheckVersionNotify(notify);
    ui->onActCheckVersionNotify(notify);
    advanceUi(0.9);
    EXPECT_EQ(ui->builds(), before) << "not before the second";
    advanceUi(0.2);
    EXPECT_EQ(ui->builds(), before + 2) << "two pushes, two rebuilds";
    // Content that is no usable JSON changes nothing.
    for (const char* bad : {"", "not json", "null", "false", "0", "\"\""}) {
        // Some of these are valid JSON, such as null, 0 and an empty string, so a successful parse
        // is not enough for content to be accepted. The two seconds that follow would reveal a
        // rebuild scheduled by mistake.
        notify.content = bad;
        ui->onActCheckVersionNotify(notify);
    }
    advanceUi(2);
    EXPECT_EQ(ui->builds(), before + 2);
    EXPECT_EQ(tabCodes(*ui), std::vector<std::string>{"101"});
    // A push while the activity is open keeps the model but still rebuilds.
    push(*ui, activity("\"102\"", "", row(open(), closed())), true);
    EXPECT_EQ(ui->builds(), before + 3);
    EXPECT_EQ(tabCodes(*ui), std::vector<std::string>{"101"});
}

TEST_F(LaunchScreensTest, PushedContentNested150000LevelsIsRefusedAndTheLastContentStays)
{
    enter(1);
    auto ui = window();
    push(*ui, activity("\"101\"", "", row(open(), closed())));
    const std::int32_t before = ui->builds();
    ActivityContentCheckNotify notify;
    // Arrays and objects are both tried, since a parser handles them on different paths. Recursing
    // once per level at this depth could exhaust the stack, so the refusal must come without
    // descending all the way.
    for (const auto& [opener, closer] : {std::pair{'[', ']'}, std::pair{'{', '}'}}) {
        std::string deep = R"({"activityList":)";
        for (int i = 0; i < 150000; ++i)
            deep += opener == '[' ? "[" : R"({"a":)";
        deep += "0";
        deep += std::string(150000, closer);
        deep += "}";
        notify.content = deep;
        ui->onActCheckVersionNotify(notify);
    }
    advanceUi(2);
    EXPECT_EQ(ui->builds(), before);
    EXPECT_EQ(tabCodes(*ui), std::vector<std::string>{"101"});
}

// Every activity is a tab and every row a row object: a push of 30,000 activities, or of one activity with
// 30,000 rows, is refused whole before anything is built; the last content stays.
TEST_F(LaunchScreensTest, APushPastTheBoundsIsRefusedAndBuildsNothing)
{
    enter(1);
    auto ui = window();
    push(*ui, activity("\"101\"", "", row(open(), closed())));
    // Taken after the first push, so the count already includes the build of the content that has
    // to survive.
    const std::int32_t before = ui->builds();
    std::string many;
    for (int i = 0; i < 30000; ++i)
        many += (i ? "," : "") + activity("\"" + std::to_string(1000 + i) + "\"", "", row(open(), closed()));
    std::string rows;
    for (int i = 0; i < 30000; ++i)
        rows += (i ? "," : "") + row(open(), closed());
    // The two texts are large in different directions: `many` has 30,000 activities of one row
    // each, the other has one activity with 30,000 rows. A limit on activities alone would let the
    // second one through.
    for (const std::string& content : {many, activity("\"102\"", "", rows)}) {
        ActivityContentCheckNotify notify;
        notify.content = R"({"activityList":[)" + content + "]}";
        ui->onActCheckVersionNotify(notify);
    }
    advanceUi(2);
    EXPECT_EQ(ui->builds(), before);
    EXPECT_EQ(tabCodes(*ui), std::vector<std::string>{"101"});
    std::string bound;
    // The limit itself is inclusive, so exactly MAX_ACTIVITIES entries must still be built. An
    // off-by-one in the check would show here.
    for (std::size_t i = 0; i < OpenServerUI::MAX_ACTIVITIES; ++i)
        bound += (i ? "," : "") + activity("\"" + std::to_string(1000 + i) + "\"", "", row(open(), closed()));
    push(*ui, bound);
    EXPECT_EQ(ui->builds(), before + 1) << "content at the bound is taken";
}

TEST_F(LaunchScreensTest, AnActivityHoldsThroughItsLastSecondAndNotAfter)
{
    enter(1);
    auto ui = window();
    const std::string ends = activity("\"101\"", "", row(open(), closed()), "2026-12-19 12:00:00");
    struct Case {
        double at;
        bool listed;
    };
    // The end is 12:00:00. The cases stand at 11:59:59.700, 12:00:00.000, 12:00:00.699 and
    // 12:00:01.000; the first three are listed and the last is not, so the end second counts as
    // part of the activity.
    for (const Case& k : {Case{kNow, true}, Case{kNow + 300, true}, Case{kNow + 999, true}, Case{kNow + 1300, false}}) {
        SCOPED_TRACE(k.at);
        now = k.at;
        push(*ui, ends);
        EXPECT_EQ(ui->tabs().size(), k.listed ? 1u : 0u);
    }
}

TEST_F(LaunchScreensTest, VisibleDoneDropsFullyClaimedActivitiesAtTheBuildAndOnTheAnswer)
{
    enter(1);
    auto ui = window();
    const std::string done = row(open(), open());
    const std::string waiting = row(open(), closed());
    // 101 has the flag and only claimed rows, so it is dropped at the build. 102 has the flag but
    // one row still waiting, and 103 is fully claimed without the flag, so both stay.
    push(*ui, activity("\"101\"", R"(,"visibleDone":true)", done + "," + done) + "," +
                  activity("\"102\"", R"(,"visibleDone":true)", done + "," + waiting) + "," +
                  activity("\"103\"", "", done));
    EXPECT_EQ(tabCodes(*ui), (std::vector<std::string>{"102", "103"}));
    ui->onShowUI();
    ui->typeList()->setSelectBar(0);
    ActivityFetchAnswer answer;
    answer.activityCode = "102";
    // Index 1 is the waiting row of 102. Marking it claimed leaves that activity with nothing
    // open, so the answer alone must remove the tab, with no new push.
    answer.activityIndex = 1;
    ui->onActivityFetchAnswer(answer);
    EXPECT_EQ(tabCodes(*ui), std::vector<std::string>{"103"}) << "every row shows its mark now";
    // An answer for nothing known changes nothing.
    answer.activityCode = "103";
    answer.activityIndex = 9;
    // 103 has a single row, so index 9 is out of range. Comparing the number of calls is stricter
    // than comparing the dot, because it also catches a needless update with the same value.
    const std::size_t dots = m_host.dots.size();
    ui->onActivityFetchAnswer(answer);
    EXPECT_EQ(m_host.dots.size(), dots);
}

TEST_F(LaunchScreensTest, AwardTypeOneNeverChangesAStateOrLightsADot)
{
    enter(1);
    auto ui = window();
    // One row meets its condition and the other is already finished, so an ordinary activity would
    // show a button and a claimed mark. With award type 1 both must stay plain.
    push(*ui, activity("\"101\"", R"(,"awardType":1)", row(open(), closed()) + "," + row(open(), open())));
    EXPECT_FALSE(m_host.dot);
    ui->onShowUI();
    for (const auto& item : *ui->rowsOf("101")) {
        EXPECT_FALSE(item->buttonShown());
        EXPECT_FALSE(item->fetchedShown());
    }
    ui->onCloseUI();
    // Long enough for the closed window's timer to run, since that is a second way, besides the
    // build, in which the dot could be lit.
    m_stage.loop.advance(600);
    EXPECT_FALSE(m_host.dot);
    // The same rows of an ordinary activity are claimable and claimed.
    push(*ui, activity("\"101\"", "", row(open(), closed()) + "," + row(open(), open())));
    EXPECT_TRUE(m_host.dot);
    ui->onShowUI();
    EXPECT_TRUE((*ui->rowsOf("101"))[0]->buttonShown());
    EXPECT_TRUE((*ui->rowsOf("101"))[1]->fetchedShown());
}

TEST_F(LaunchScreensTest, TheFirstGiftTabShowsTheTablesTextsWithoutRows)
{
    enter(1);
    auto ui = window();
    // The entry has no `actList` at all and its own title is "F". The texts must come from the
    // `firstGift` table of the config, so a title of "F" would mean the pushed value was used.
    push(*ui, R"({"activityCode":"firstGift","iconRes":"ui/openServer/openServer.atf#icon_first",)"
              R"("ActivityTitle":"F","dateLimit":"2026-12-01 00:00:00~2026-12-30 00:00:00"})");
    ui->onShowUI();
    EXPECT_EQ(ui->titleField()->text(), base::JSONUtil::getStr(&m_config, {"firstGift", "activityName"}));
    // Guards the comparison above, which would also hold if the table entry and the field were
    // both empty.
    EXPECT_FALSE(ui->titleField()->text().empty());
    EXPECT_NE(ui->sayText()->text().find(base::JSONUtil::getStr(&m_config, {"firstGift", "activityDepict"})),
              std::string::npos);
    EXPECT_FALSE(ui->rowArea()->visible());
    EXPECT_EQ(ui->rowList()->listSize(), 0);
}

TEST_F(LaunchScreensTest, TheCountdownShowsUnlessHiddenAndTheRemarkIsEscaped)
{
    enter(1);
    auto ui = window();
    // Both activities end two hours after the fixture's clock, so only `visibleDownTime` differs.
    // Despite its name, true hides the countdown.
    push(*ui, activity("\"101\"", "", row(open(), closed()), "2026-12-19 14:00:00") + "," +
                  activity("\"102\"", R"(,"visibleDownTime":true)", row(open(), closed()), "2026-12-19 14:00:00"));
    ui->onShowUI();
    EXPECT_TRUE(ui->timeField()->visible());
    EXPECT_NE(ui->timeField()->text().find(ui::DiversityManager::getString("activityUI", "overTimes")),
              std::string::npos);
    EXPECT_NE(ui->sayText()->text().find("a &lt; b"), std::string::npos) << ui->sayText()->text();
    ui->typeList()->setSelectBar(1);
    EXPECT_FALSE(ui->timeField()->visible());
    // Two minutes of timer ticks follow, to check that the timer neither shows the hidden field
    // again nor writes text into it.
    m_stage.loop.advance(120000);
    EXPECT_FALSE(ui->timeField()->visible());
    EXPECT_EQ(ui->timeField()->text(), "");
}

TEST_F(LaunchScreensTest, TheExitToTheLoginSceneTakesThePlayersContentAlong)
{
    enter(1);
    auto ui = window();
    push(*ui, activity("\"101\"", "", row(open(), closed())));
    ui->onShowUI();
    ASSERT_EQ(ui->tabs().size(), 1u);
    ui->onCloseUI();
    // Leaving clears the tabs, the rows, the shared model's content and the dot together. If the
    // model kept its content, a later rebuild could bring back the previous player's activities.
    ui->leaveWorld();
    EXPECT_TRUE(ui->tabs().empty());
    EXPECT_EQ(ui->rowsOf("101"), nullptr);
    EXPECT_EQ(m_model.dynamicConfig(), nullptr);
    EXPECT_FALSE(m_host.dot);
    // The next player's first show selects nothing of the last one's.
    ui->onShowUI();
    EXPECT_EQ(ui->titleField()->text(), "");
    EXPECT_EQ(ui->rowList()->listSize(), 0);
}

TEST_F(LaunchScreensTest, TheTimerLightsTheHeadDotOnlyWhileClosed)
{
    enter(1);
    auto ui = window();
    push(*ui, activity("\"101\"", "", row(open(), closed())));
    // The push has already lit the dot for the claimable row. It is cleared by hand so that a
    // later true can only come from the timer.
    m_host.dot = false;
    ui->onShowUI();
    m_stage.loop.advance(600);
    EXPECT_FALSE(m_host.dot) << "shown: the timer keeps the countdown only";
    ui->onCloseUI();
    m_stage.loop.advance(600);
    EXPECT_TRUE(m_host.dot);
    // With nothing to claim the timer never turns it off; an answer recomputes it.
    push(*ui, activity("\"101\"", "", row(open(), open())));
    EXPECT_FALSE(m_host.dot);
    // Set by hand against the window's own result, which found nothing to claim, to show that the
    // timer only ever switches the dot on in these cases.
    m_host.dot = true;
    m_stage.loop.advance(600);
    EXPECT_TRUE(m_host.dot);
}

TEST_F(LaunchScreensTest, LotteryBracketsPairLevelsWithTheirOwnPrices)
{
    LotteryManager lottery;
    // Out of order and with a bracket of level 0: each level keeps its own prices.
    const rapidjson::Document table = json(R"({"openLevel":3,"playerLevels":[
        {"level":60,"lotteryLevel":[{"coinCost":[60],"goldCost":6,"addIntegral":16}]},
        {"level":0,"lotteryLevel":[{"coinCost":[99]}]},
        {"level":20,"lotteryLevel":[{"coinCost":[10,20,50],"goldCost":2,"addIntegral":12}]},
        {"level":40,"lotteryLevel":[{"coinCost":[40]}]}]})");
    lottery.initConfig(&table);
    EXPECT_EQ(lottery.openLevel(), 3);
    // A bracket's level is its inclusive upper end: level 20 still pays 10, while 21 moves to the
    // bracket of 40 and pays 40. Level 99 lies above them all and falls back to the highest,
    // paying 60. The price 99 of the level 0 bracket must not turn up, not even for level 1.
    for (const auto& [level, price] :
         {std::pair{1, 10}, std::pair{20, 10}, std::pair{21, 40}, std::pair{41, 60}, std::pair{99, 60}})
        EXPECT_EQ(lottery.getCoinCost(0, level), price) << level;
    EXPECT_EQ(lottery.getGoldCost(0, 20), 2);
    EXPECT_EQ(lottery.getGainIntegral(0, 60), 16);
    // An index of -1 must give 0 from all three getters rather than read in front of the list.
    for (const auto f : {&LotteryManager::getCoinCost, &LotteryManager::getGoldCost, &LotteryManager::getGainIntegral})
        EXPECT_EQ((lottery.*f)(-1, 20), 0) << "level index -1";
    const auto counted = [](std::uint32_t spins) {
        auto item = std::make_shared<PeriodCounterItemInfo>();
        item->itemFlag = LotteryManager::COUNTER;
        item->numOfDay = spins;
        game::PeriodCounterManager::setCounterMap({item});
    };
    // The coin price depends on the day's spins, which index the list 10, 20, 50. With no counter
    // set the price above was 10; one spin gives 20, two give 50, and seven stay on the last
    // entry.
    for (const auto& [spins, price] : {std::pair{1u, 20}, std::pair{2u, 50}, std::pair{7u, 50}}) {
        counted(spins);
        EXPECT_EQ(lottery.getCoinCost(0, 20), price) << spins;
    }
}

TEST_F(LaunchScreensTest, AReelStopsCentredOnItsTargetAndToleratesShortAndWrongLists)
{
    platform::TimeMs clock = 0;
    // The reel reads its time through this lambda, so the clock has to be moved before each
    // `advanceTime`, by the same 16 ms that the call passes in seconds.
    auto wheel = std::make_shared<LotteryAwardWheel>([&clock] { return clock; });
    int stops = 0;
    wheel->scrollDoneFun = [&stops] { ++stops; };
    wheel->setAwardItems({"potionRed", "potionBlue", "gemRuby", "oreIron"});
    EXPECT_EQ(wheel->numChildren(), 4 + 2 + 2) << "the items and the wrap copies";
    ASSERT_TRUE(wheel->startScroll(1200, 1500, "gemRuby"));
    // The frame limit turns a reel that never stops into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 1000 && !wheel->isScrollDone(); ++frame) {
        clock += 16;
        wheel->advanceTime(0.016);
    }
    EXPECT_EQ(stops, 1);
    // Items lie 110 apart and the pivot ends at minus 110 times the target's index: gemRuby has
    // index 2, hence -220.
    EXPECT_DOUBLE_EQ(wheel->pivotY(), -220);
    for (const auto& [items, children] :
         {std::pair{std::vector<std::string>{"potionRed"}, 2}, std::pair{std::vector<std::string>{"a", "b"}, 4},
          std::pair{std::vector<std::string>{}, 0}}) {
        wheel->setAwardItems(items);
        EXPECT_EQ(wheel->numChildren(), children) << items.size();
    }
    EXPECT_FALSE(wheel->startScroll(1000, 1000, "potionRed")) << "an empty reel has no target";
    // A refused start must leave the reel done. Code that waits for all reels would otherwise wait
    // for one that never moved.
    EXPECT_TRUE(wheel->isScrollDone());
    wheel->setAwardItems({"a", "b"});
    EXPECT_FALSE(wheel->startScroll(1000, 1000, "zz"));
    EXPECT_TRUE(wheel->isScrollDone()) << "a missing target counts as stopped";
}

class LotteryScreenTest : public LaunchScreensTest {
protected:
    void SetUp() override
    {
        LaunchScreensTest::SetUp();
        const rapidjson::Document table = json(kv::test::demoContent("config/lotteryConfig.inf"));
        m_lottery.initConfig(&table);
        // The window shares the fixture's host and stage loop, so its time-out and the delay after
        // a spin pass only when a test advances the loop.
        m_window = ui::KvUIBase::create<LotteryUI>(m_lottery, m_host, m_stage.loop);
        ui::KvUIManager::regUI(LotteryUI::REG_UI_NAME, m_window);
        enter(10);
    }
    void view(const std::vector<std::string>& items, std::uint32_t index = 0)
    {
        // Plays the server's answer to a view request. Tests call it first because a pull asks for
        // a spin only once a view has brought the window to status 1.
        ViewLotteryAnwer answer;
        answer.baseItems = items;
        answer.awardItem2 = "oreGold";
        answer.awardItem3 = "giftBag";
        answer.viewLotteryIndex = index;
        m_window->onViewLottery(answer);
    }
    int clicks() const
    {
        // Counts by sound name over the whole history, so a test that needs the clicks of one step
        // takes the number before and compares.
        return static_cast<int>(
            std::count(m_host.sounds.begin(), m_host.sounds.end(), "effectSound/ui/clickButton.mp3"));
    }
    int doneSounds() const
    {
        return static_cast<int>(
            std::count(m_host.sounds.begin(), m_host.sounds.end(), std::string(LotteryUI::LOTTERY_WHEEL_DONE_SOUND)));
    }
    void runFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // The loop and the juggler move by the same 16 ms, so timers and reel animation stay
            // in step frame by frame.
            m_stage.loop.advance(16);
            advanceUi(0.016);
        }
    }

    LotteryManager m_lottery;
    std::shared_ptr<LotteryUI> m_window;
};

TEST_F(LotteryScreenTest, AViewShowsEachCodeOnceOnEveryReelAndPricesTheLevel)
{
    m_host.draws = {0.0};
    view({"potionRed", "gemRuby", "potionRed", "oreIron"}, 2);
    EXPECT_EQ(m_window->awardItems().size(), 3u) << "duplicate codes once";
    EXPECT_EQ(m_window->currentStatus(), 1);
    EXPECT_EQ(m_window->currentLevelIndex(), 2);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m_window->wheel(i)->awardItems(), m_window->awardItems());
    EXPECT_EQ(m_window->scrollBG()->color(), 0xCDB3FFu);
    // Fewer than three distinct items: the shuffle stays inside the list.
    m_host.draws = {0.99};
    // With two equal codes only one item is left after removing duplicates, and 0.99 is near the
    // top of the range. An index computed for three items would run past the end here.
    view({"potionRed", "potionRed"});
    EXPECT_EQ(m_window->awardItems(), std::vector<std::string>{"potionRed"});
    view({});
    EXPECT_EQ(m_window->wheel(0)->numChildren(), 0) << "an empty view shows nothing";
}

TEST_F(LotteryScreenTest, APullWaitsForItsAnswerAndOnlyClicksOutsideAView)
{
    m_window->onClickRod();
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(m_window->waitingForSpin()) << "status 0: nothing asked";
    view({"potionRed", "gemRuby", "oreIron", "oreGold"});
    m_window->onClickRod();
    // The pull at status 1 sets the waiting flag. The flag then blocks both a second request and a
    // change of level until an answer or the time-out clears it.
    EXPECT_TRUE(m_window->waitingForSpin());
    m_window->onClickRod();
    m_window->onClickLotteryLevel(1);
    EXPECT_EQ(m_window->currentLevelIndex(), 0) << "no level change while a spin is asked";
    // Without bag room nothing is asked either; after the time-out a pull counts again.
    m_stage.loop.advance(LotteryUI::ANSWER_TIMEOUT_MS);
    EXPECT_FALSE(m_window->waitingForSpin());
    m_host.bagRoom = false;
    m_window->onClickRod();
    EXPECT_FALSE(m_window->waitingForSpin());
    m_host.bagRoom = true;
    GetLotteryAnwer answer;
    answer.baseItems = {"gemRuby", "oreIron", "potionRed"};
    m_window->onGetLottery(answer);
    // The answer starts the spin and moves the window to status 2, where a pull still makes its
    // sound but may not ask again.
    EXPECT_EQ(m_window->currentStatus(), 2);
    const int before = clicks();
    m_window->onClickRod();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(m_window->waitingForSpin()) << "status 2: only the click";
}

TEST_F(LotteryScreenTest, TheReelsStopOnTheWorldsTargetsThenANewViewAndTheGainsFollow)
{
    m_host.draws = {0.0, 0.5, 0.99};
    view({"potionRed", "gemRuby", "oreIron", "oreGold"});
    // The order on the reels comes from a shuffle, so the targets are taken from what is shown
    // rather than from the list passed in. Reel 0 aims at index 3 and must end at -330, reel 1 at
    // index 1 and -110.
    const std::vector<std::string> shown = m_window->awardItems();
    GetLotteryAnwer answer;
    answer.baseItems = {shown[3], shown[1], shown[2]};
    m_window->onGetLottery(answer);
    std::vector<int> stoppedAt(3, -1);
    for (int frame = 0; frame < 2000 && m_window->currentStatus() == 2 && doneSounds() == 0; ++frame) {
        runFrames(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (stoppedAt[i] < 0 && m_window->wheel(i)->isScrollDone())
                stoppedAt[i] = frame;
    }
    // One sound for the whole spin, not one per reel, played once the last of the three has
    // stopped.
    EXPECT_EQ(doneSounds(), 1);
    EXPECT_NE(stoppedAt[0], stoppedAt[2]) << "the reels stop on their own";
    EXPECT_DOUBLE_EQ(m_window->wheel(0)->pivotY(), -330);
    EXPECT_DOUBLE_EQ(m_window->wheel(1)->pivotY(), -110);
    EXPECT_EQ(m_host.gains, 0);
    // Stops 20 ms short of the delay, then goes 20 ms past it, so gains that come too early fail
    // as surely as gains that never come.
    m_stage.loop.advance(LotteryUI::DONE_DELAY_MS - 20);
    EXPECT_EQ(m_host.gains, 0);
    m_stage.loop.advance(40);
    EXPECT_EQ(m_host.gains, 1);
    EXPECT_EQ(doneSounds(), 1);
    EXPECT_EQ(m_window->currentStatus(), 0) << "a new view is asked for";
    EXPECT_TRUE(m_window->awardItems().empty());
}

TEST_F(LotteryScreenTest, TheNextPlayerSeesNoneOfTheLastOnesReels)
{
    view({"potionRed", "gemRuby", "oreIron"}, 1);
    // Leaves while a spin request is pending, the state with the most to reset: waiting flag,
    // status, items, level index and reels.
    m_window->onClickRod();
    ASSERT_TRUE(m_window->waitingForSpin());
    m_window->leaveWorld();
    EXPECT_FALSE(m_window->waitingForSpin());
    EXPECT_EQ(m_window->currentStatus(), 0);
    EXPECT_TRUE(m_window->awardItems().empty());
    EXPECT_EQ(m_window->currentLevelIndex(), 0);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m_window->wheel(i)->numChildren(), 0);
}

TEST_F(LotteryScreenTest, AMissingTargetStopsItsReelAndAPushShowsTheWindowAndSpins)
{
    view({"potionRed", "gemRuby"});
    GetLotteryAnwer answer;
    answer.baseItems = {"zz", "zz", "zz"};
    m_window->onGetLottery(answer);
    // None of the three targets is on a reel, so each start is refused and counts as stopped. The
    // end of the spin must then be noticed inside the handler itself, since no animation will
    // report it.
    EXPECT_EQ(doneSounds(), 1) << "no reel moves: the spin is over";
    m_stage.loop.advance(LotteryUI::DONE_DELAY_MS);
    EXPECT_EQ(m_host.gains, 1);
    PushLotteryNotify pushed;
    // The fields differ in meaning between the messages: here `baseItems` fills the reels and
    // `awardItems` holds the three targets, whereas in GetLotteryAnwer `baseItems` holds the
    // targets. Two reels may share a target, as oreIron does here.
    pushed.baseItems = {"potionRed", "gemRuby", "oreIron"};
    pushed.awardItems = {"oreIron", "oreIron", "gemRuby"};
    m_window->onPushLottery(pushed);
    EXPECT_TRUE(m_window->thisUiIsShow());
    EXPECT_EQ(m_window->currentStatus(), 2);
    EXPECT_FALSE(m_window->wheel(0)->isScrollDone());
}

} // namespace
} // namespace kv::events
