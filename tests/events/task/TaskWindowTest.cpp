/*
 * Runs task rows, the task window and the level forenotice over real layouts on a headless stage.
 * Player variables set the progress, a row or window is filled from the task table, and the case
 * plays the server by handing over the messages itself. Time is moved by hand on two clocks:
 * advanceUi steps the UI juggler, in seconds, for tips and delayed closes, and m_loop steps the
 * event loop, in milliseconds, for the claim time-out. A step on one clock does not stand in for
 * the other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "events/EventServices.h"
#include "events/task/ForenoticeManager.h"
#include "events/task/LevelForenoticeUI.h"
#include "events/task/OneTask.h"
#include "events/task/TaskList.h"
#include "events/task/TaskManager.h"
#include "events/task/TaskUI.h"
#include "game/GameContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "kit/Scale9Image.h"
#include "kit/TabBar.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/task.h"
#include "net/messages/records/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {
namespace {

using namespace net::messages;

// Task 1 fills three award slots, task 2 gives items only, and task 3 is the one main task. No
// case sets the variable "never", so task 3 stays unmet throughout.
constexpr const char* kTable = R"([
    {"taskId": 1, "kind": 0, "taskName": "t1", "condition": {"playerIntGE": {"n": 5}},
     "onFinished": {"addMoney": 50, "addGold": 20, "addRoleExp": 10}},
    {"taskId": 2, "kind": 0, "taskName": "t2", "condition": {"playerIntGE": {"m": 1}},
     "onFinished": {"receiveItems": {"sd000": 3, "potionRed": 1}}},
    {"taskId": 3, "kind": 1, "taskName": "t3", "condition": {"playerIntGE": {"never": 1}},
     "onFinished": {"addGold": 5}}
])";

// The task window and rows over the demo layouts and language pack, with a small task table.
class TaskWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::startEngine(m_stage);
        // A fatal failure inside a helper only returns from that helper; this macro makes SetUp
        // stop as well, instead of going on without layouts.
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoLayouts({"TaskUIMC", "TaskBarUIMC", "levelForenoticeUIMC"}));
        ASSERT_EQ(base::JSONUtil::parse(m_numbers, kv::test::demoContent("config/numberSetting.inf")), "");
        game::NumberSetting::init(&m_numbers);
        kv::test::ensureUiJuggler();
        game::DynamicVarManager::regConditions();
        rapidjson::Document table;
        ASSERT_EQ(base::JSONUtil::parse(table, kTable), "");
        TaskManager::initConfig(table);
        // A connection that never connects keeps what is sent: the rows' requests go nowhere.
        game::GameContext::setNetwork(&m_loop, {});
        game::GameContext::createGameClient("127.0.0.1", 1, "1", 843);
    }
    static void setVar(const char* name, std::int32_t value)
    {
        game::DynamicVarManager::playerVar().addIntVar(name, value);
    }
    void advanceUi(double seconds) { engine::JugglerManager::uiJuggler()->advanceTime(seconds); }
    // Cases set their variables before calling this, so that setdata fills the row with the
    // progress they want. The id must be in the table loaded by SetUp.
    std::shared_ptr<OneTask> row(std::int32_t id)
    {
        auto made = OneTask::create(m_state);
        made->setdata(TaskManager::getTaskConfig(id));
        return made;
    }
    // Answers the row's claim as the server would, with the row's own id; the message carries it
    // unsigned, hence the cast.
    void confirm(OneTask& task)
    {
        PlayerFinishTaskNotify done;
        done.taskId = static_cast<std::uint32_t>(task.taskId());
        task.onFinishTaskNotify(done);
    }

    kv::test::HeadlessStageFixture m_stage{1152, 768};
    // Declared before m_caseRun and so destroyed after it, because the game context is given this
    // loop's address in SetUp.
    platform::ManualLoop m_loop;
    // The case's run, with the events layer's task table and the state's slot.
    kv::test::FeatureRun<events::EventServices> m_caseRun;
    // A member, not a local of SetUp, so that the pointer given to NumberSetting stays valid for
    // the whole case.
    rapidjson::Document m_numbers;
    TaskState m_state;
};

TEST_F(TaskWindowTest, AwardsFillTheSlotsInOrderAndTheFirstTipEndsThemAll)
{
    setVar("n", 7);
    auto task = row(1);
    // Money, gold and experience take slots 0 to 2 in that order, and the fourth slot, having no
    // award, stays blank.
    const char* amounts[] = {"X 50", "X 20", "X 10", ""};
    const char* frames[] = {"coinIcon", "glod1", "exp", ""};
    for (std::size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(task->amountText(slot), nullptr);
        EXPECT_EQ(task->amountText(slot)->text(), amounts[slot]);
        EXPECT_EQ(task->awardFrame(slot), frames[slot]);
    }
    EXPECT_EQ(task->taskNumTxt()->text(), "5/5") << "past the target the progress shows the target";
    EXPECT_TRUE(task->getReward()->visible());
    EXPECT_EQ(task->backgroundSkin(), "9s_8");

    task->claim();
    ASSERT_TRUE(task->claimPending());
    task->claim(); // once
    confirm(*task);
    // The task counts as done as soon as the confirmation arrives, before the tips have played.
    EXPECT_TRUE(m_state.isDone(1));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_GT(task->point(i)->numChildren(), 0) << "a tip on point" << i;
    advanceUi(0.1);
    EXPECT_GT(task->point(0)->numChildren(), 0);
    // The steps add up to 0.21 seconds. The tips are still up at 0.1 and gone by now, and the end
    // of the first one clears the other two points with it.
    advanceUi(0.11);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(task->point(i)->numChildren(), 0) << "the first tip's end clears point" << i;
    EXPECT_TRUE(task->accomplishPic()->visible());
}

TEST_F(TaskWindowTest, AnItemOnlyTaskShowsTheClearCoinAndEndsHalfASecondLater)
{
    setVar("m", 1);
    auto task = row(2);
    EXPECT_EQ(task->awardFrame(0), "clearCoin");
    // The amount is the 3 of "sd000"; "potionRed" gets no slot.
    EXPECT_EQ(task->amountText(0)->text(), "X 3");
    EXPECT_EQ(task->amountText(1)->text(), "") << "other items are not shown";
    task->claim();
    confirm(*task);
    EXPECT_EQ(task->point(0)->numChildren(), 0) << "no tip";
    // This copies the list, so the check below compares against the order at the confirmation and
    // not against the live list.
    const auto daily = m_state.allEverydayTasksArr();
    advanceUi(0.45);
    EXPECT_EQ(m_state.allEverydayTasksArr(), daily) << "not told yet";
    // 0.45 and 0.1 make 0.55 seconds, just past the half second that stands in for the tips this
    // row does not have.
    advanceUi(0.1);
    EXPECT_EQ(m_state.allEverydayTasksArr().back(), 2) << "the state was told: the done task goes last";
}

TEST_F(TaskWindowTest, ProgressUnderTheTargetAndNotAchievedShowsGo)
{
    setVar("n", 3);
    auto task = row(1);
    EXPECT_EQ(task->taskNumTxt()->text(), "3/5");
    EXPECT_TRUE(task->goBtn()->visible());
    EXPECT_FALSE(task->getReward()->visible());
    // The task is at 3 of 5, so the claim must be refused without leaving the row waiting for an
    // answer.
    task->claim();
    EXPECT_FALSE(task->claimPending()) << "nothing to claim";
}

TEST_F(TaskWindowTest, AClaimTheWorldNeverAnswersIsOfferedAgainAfterTheTimeOut)
{
    setVar("n", 5);
    auto task = row(1);
    task->claim();
    ASSERT_TRUE(task->claimPending());
    // The time-out runs on the event loop, not on the UI juggler, and has fired once exactly the
    // limit has passed.
    m_loop.advance(OneTask::CLAIM_TIMEOUT_MS);
    EXPECT_FALSE(task->claimPending());
    // A late confirmation after the row gave up is not played.
    confirm(*task);
    EXPECT_FALSE(m_state.isDone(1));
}

TEST_F(TaskWindowTest, ListsReuseRowsByPositionAndReopeningShowsTheDailyTab)
{
    auto window = ui::KvUIBase::create<TaskUI>();
    ui::KvUIManager::regUI(TaskUI::REG_UI_NAME, window);
    setVar("m", 1);
    PlayerTaskSyncNotify sync;
    sync.doingTasks = {3};
    // The state takes the sync while the window is closed, but rows are built only when it is
    // shown.
    window->state().onTaskSyncNotify(sync);
    EXPECT_TRUE(window->frequentTask()->shownRows().empty()) << "hidden: no rebuild";
    ui::KvUIManager::showUI(TaskUI::REG_UI_NAME, true, true);
    auto* daily = window->frequentTask();
    // The two dailies, 1 and 2, are listed although the sync named only main task 3. Task 2 leads
    // because "m" is met while "n" is still unset.
    ASSERT_EQ(daily->shownRows().size(), 2u);
    EXPECT_EQ(daily->shownRows()[0]->taskId(), 2) << "claimable first";
    // Kept to compare identity after the refresh, not to read the task from it.
    const OneTask* first = daily->shownRows()[0];
    EXPECT_EQ(window->title()->text(), ui::DiversityManager::getString("task", "frequentTask"));
    // The markers' pictures need the common atlas, which this test does not load; the state says what they show.
    EXPECT_TRUE(window->state().taskLogic().isDailyTrueFunc(window->state().needTaskArr()));
    EXPECT_FALSE(window->state().taskLogic().isMainTrueFun(window->state().needTaskArr()));

    // Task 1 becomes claimable too, so the order may change; rows belong to positions, and the
    // refresh hands them new tasks instead of making new rows.
    setVar("n", 5);
    window->state().refeshDayTask();
    ASSERT_EQ(daily->shownRows().size(), 2u);
    EXPECT_EQ(daily->barArray().size(), 2u) << "rows are kept";
    EXPECT_EQ(daily->shownRows()[0], first) << "the same row object takes the first task";

    // Leaves the window on the main tab, so that the reopening below has something to put back to
    // tab 0.
    window->tabBtnFun(1);
    EXPECT_TRUE(window->mainTask()->visible());
    ui::KvUIManager::closeUI(TaskUI::REG_UI_NAME);
    ui::KvUIManager::showUI(TaskUI::REG_UI_NAME, true, true);
    EXPECT_EQ(window->tabValue(), 0);
    EXPECT_TRUE(window->frequentTask()->visible());
    EXPECT_FALSE(window->mainTask()->visible());
}

TEST_F(TaskWindowTest, TheForenoticeLinesAndBackgroundFollowTheirNumberAndItsCloseIsCancelled)
{
    ForenoticeManager manager;
    kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) { info.level = 7; });
    auto window = ui::KvUIBase::create<LevelForenoticeUI>(manager);
    ui::KvUIManager::regUI(LevelForenoticeUI::REG_UI_NAME, window);
    // The flag marks a forenotice as waiting; showing it uses the flag up, so it has to be set
    // again before the second showing.
    manager.setShowLvUI(true);
    manager.showLvForenoticeUI();
    ASSERT_TRUE(window->thisUiIsShow());
    EXPECT_FALSE(manager.showLvUI()) << "shown: no longer pending";
    ASSERT_EQ(window->lines().size(), 5u);
    const double ys[] = {-150, -90, -30, 30, 90};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(window->lines()[i]->y(), ys[i]) << i;
    EXPECT_DOUBLE_EQ(window->backgroundHeight(), 420);
    EXPECT_TRUE(window->closePending());

    // Closed early and shown again: the first showing's close does not end the second.
    advanceUi(6);
    window->onClose();
    EXPECT_FALSE(window->closePending());
    manager.setShowLvUI(true);
    manager.showLvForenoticeUI();
    // Twelve seconds after the first showing its close would have come due at ten, but the second
    // has run for only six and must stay up.
    advanceUi(6);
    EXPECT_TRUE(window->thisUiIsShow());
    // This brings the second showing to 10.1 seconds, past its own limit.
    advanceUi(4.1);
    EXPECT_FALSE(window->thisUiIsShow()) << "its own ten seconds";
}

} // namespace
} // namespace kv::events
