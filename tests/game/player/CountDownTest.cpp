/*
 * Checks cooldowns and the text fields that show them, on a clock that the cases move by hand. A
 * cooldown is set by code, from a server notification or directly, and a field may then be bound
 * to it; each runCD call stands for a frame in which due fields are rewritten and ended countdowns
 * finish. The state belongs to the current CountDowns object, so the static manager calls act on
 * whichever one is current.
 */
#include <gtest/gtest.h>

#include "base/Environment.h"
#include "game/RunContext.h"
#include "game/player/CountDownManager.h"
#include "game/player/CountDowns.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/records/countDown.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"

namespace kv::game {
namespace {

class CountDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock reads m_now, so time stands still until a case changes that field. The
        // function refers to the fixture, which is why TearDown has to reset the environment.
        base::Environment::setAppClock([this] { return m_now; });
        CountDownManager::runCD(); // the once-a-second pacing starts now
    }
    void TearDown() override { base::Environment::reset(); }
    // Frames every 100 ms up to `ms` later.
    void run(std::int64_t ms)
    {
        // run(1000) makes ten frames. A length that is not a multiple of 100 is rounded up:
        // run(150) moves the clock by 200 ms.
        for (std::int64_t t = 0; t < ms; t += 100) {
            m_now += 100;
            CountDownManager::runCD();
        }
    }
    std::shared_ptr<scene::TextField> field()
    {
        // The field is put on the stage because a field without a parent is no longer written to.
        auto txt = std::make_shared<scene::TextField>(100, 20);
        m_stage->addChild(txt);
        return txt;
    }

    std::int64_t m_now = 1000;
    RunContext m_context;
    CountDowns m_countDowns;
    std::shared_ptr<scene::Stage> m_stage = std::make_shared<scene::Stage>(100, 100);
};

TEST_F(CountDownTest, AServerCooldownRunsOutAndStaysOut)
{
    auto notify = std::make_shared<net::messages::PlayerCountDownCheckNotify>();
    auto item = std::make_shared<net::messages::CDItemInfo>();
    item->code = "$arenacdtime";
    item->cdTimeLeftInMS = 5000;
    item->checkCD = true;
    // The null entry has to be passed over without harm to the entry before it.
    notify->cdItems = {item, nullptr};
    CountDownManager::onContDownCheck(*notify);
    EXPECT_TRUE(CountDownManager::checkItemCD("$arenacdtime"));
    EXPECT_TRUE(CountDownManager::getCheckCDObject("$arenacdtime"));
    // 4999 of the 5000 ms are gone, so 1 ms is left. One more brings it to exactly zero, which
    // already counts as run out.
    m_now += 4999;
    EXPECT_TRUE(CountDownManager::checkItemCD("$arenacdtime"));
    EXPECT_EQ(CountDownManager::getItemCDLeftTime("$arenacdtime"), 1);
    m_now += 1;
    EXPECT_FALSE(CountDownManager::checkItemCD("$arenacdtime"));
    // Asking again does not start the cooldown over.
    m_now += 10;
    EXPECT_FALSE(CountDownManager::checkItemCD("$arenacdtime"));
    run(1000); // without a bound field nothing removes it
    // The end time is kept, so the rest goes below zero: 5000 - 6010 = -1010 ms.
    EXPECT_LT(CountDownManager::getItemCDLeftTime("$arenacdtime"), 0);
    // With false as the last argument the cooldown runs, but getCheckCDObject does not report it.
    CountDownManager::setItemCD("$arenacdtime", 3000, false);
    EXPECT_TRUE(CountDownManager::checkItemCD("$arenacdtime"));
    EXPECT_FALSE(CountDownManager::getCheckCDObject("$arenacdtime"));
    // An empty code is not stored.
    CountDownManager::setItemCD("", 3000);
    EXPECT_EQ(CountDownManager::gettimerObj(""), nullptr);
}

TEST_F(CountDownTest, BoundFieldsShowTheTimeAndFinish)
{
    int finished = 0;
    auto shown = field();
    auto plain = field();
    CountDownManager::setItemCD("a", 5000);
    // The fourth argument empties the field at the end. The binding of b leaves it out and keeps
    // the last time shown.
    CountDownManager::initCDField(
        "a", shown, true, true, [&] { ++finished; }, " left");
    CountDownManager::setItemCD("b", 5000);
    CountDownManager::initCDField("b", plain, true);
    run(1000);
    EXPECT_EQ(shown->text(), "00:00:04 left");
    run(4000); // a refresh that meets exactly zero finishes, once
    EXPECT_EQ(shown->text(), "");
    EXPECT_EQ(finished, 1);
    run(1000);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(CountDownManager::gettimerObj("a"), nullptr);
    EXPECT_EQ(CountDownManager::gettimerObj("b"), nullptr);
    EXPECT_EQ(plain->text(), "00:00:00"); // not visible-on-finish: stays at the zero time
    run(3000);
    EXPECT_EQ(finished, 1);
}

TEST_F(CountDownTest, AFinishedCountdownWithoutFinishFunctionDoesNotHoldUpTheOthers)
{
    auto first = field();
    auto second = field();
    CountDownManager::setItemCD("a", 1000);
    CountDownManager::initCDField("a", first, true, true);
    CountDownManager::setItemCD("b", 9000);
    CountDownManager::initCDField("b", second, true);
    // a ends after 1000 ms, in the same frames that refresh b. That b shows 9000 - 2000 = 7000 ms
    // means the pass went on after a had finished.
    run(2000);
    EXPECT_EQ(first->text(), "");
    EXPECT_EQ(second->text(), "00:00:07");
}

TEST_F(CountDownTest, PauseKeepsTheTextWhileTimeRunsOn)
{
    auto txt = field();
    CountDownManager::setItemCD("a", 5000);
    CountDownManager::initCDField("a", txt, true);
    run(1000);
    EXPECT_EQ(txt->text(), "00:00:04");
    // Only the writing stops; the end time does not move. After 1000 + 2000 + 1000 ms, 1000 of the
    // 5000 are left, hence one second at the end.
    CountDownManager::pauseCountDown("a");
    run(2000);
    EXPECT_EQ(txt->text(), "00:00:04");
    CountDownManager::beginCountDown("a");
    run(1000);
    EXPECT_EQ(txt->text(), "00:00:01");
}

TEST_F(CountDownTest, RemovingACountdownForgetsItsFinishFunctionSuffixAndPause)
{
    int finished = 0;
    auto txt = field();
    CountDownManager::setItemCD("a", 1000);
    CountDownManager::initCDField(
        "a", txt, true, true, [&] { ++finished; }, " old");
    CountDownManager::pauseCountDown("a");
    CountDownManager::removeCountDown("a");
    // A pause that outlived the removal would keep the next countdown of this code from being
    // shown.
    EXPECT_FALSE(CountDownManager::isPaused("a"));
    // A later binding of the same code without a finish function must not run the old one.
    auto again = field();
    CountDownManager::setItemCD("a", 1000);
    CountDownManager::initCDField("a", again, true, true);
    run(3000);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(again->text(), "");
}

TEST_F(CountDownTest, AClosedWindowsFieldIsNeverWritten)
{
    auto kept = field();
    CountDownManager::setItemCD("a", 5000);
    CountDownManager::initCDField("a", kept, true);
    run(1000);
    EXPECT_EQ(kept->text(), "00:00:04");
    // The case still owns the field, so it is the lost parent, not a destroyed object, that stops
    // the writing.
    kept->removeFromParent();
    run(1000);
    EXPECT_EQ(kept->text(), "00:00:04");

    int finished = 0;
    CountDownManager::setItemCD("b", 1000);
    {
        auto gone = field();
        CountDownManager::initCDField("b", gone, true, true, [&] { ++finished; });
        // With the stage's reference gone, the end of the block drops the last one the case holds.
        gone->removeFromParent();
    }
    run(3000); // the field was destroyed with its window: nothing is written, nothing runs
    EXPECT_EQ(finished, 0);
}

TEST_F(CountDownTest, AnEarlierClockFormatStays)
{
    auto txt = field();
    CountDownManager::setItemCD("a", 5000);
    CountDownManager::initCDField("a", txt, true);
    // The second binding asks for no clock format, but the first one's choice remains in force.
    CountDownManager::initCDField("a", txt, false);
    run(1000);
    EXPECT_EQ(txt->text(), "00:00:04");
}

// Each run counts its own: a second run sees none of the first's, and between runs nothing is kept or run.
TEST_F(CountDownTest, TheCountdownsBelongToTheRun)
{
    auto txt = field();
    CountDownManager::setItemCD("a", 5000);
    CountDownManager::pauseCountDown("a");
    {
        // A new CountDowns becomes the current one. When it ends none is current, and m_countDowns
        // does not take over again although it still exists.
        CountDowns second;
        EXPECT_FALSE(CountDownManager::checkItemCD("a"));
        EXPECT_FALSE(CountDownManager::isPaused("a"));
        CountDownManager::setItemCD("b", 5000);
        EXPECT_TRUE(CountDownManager::checkItemCD("b"));
    }
    int finished = 0;
    CountDownManager::setItemCD("c", 1000);
    CountDownManager::initCDField("c", txt, true, true, [&] { ++finished; });
    run(3000);
    EXPECT_FALSE(CountDownManager::checkItemCD("b"));
    EXPECT_FALSE(CountDownManager::checkItemCD("c"));
    // A code that is not known has 0 ms left.
    EXPECT_EQ(CountDownManager::getItemCDLeftTime("c"), 0);
    EXPECT_EQ(CountDownManager::gettimerObj("c"), nullptr);
    EXPECT_EQ(txt->text(), "");
    EXPECT_EQ(finished, 0);
}

} // namespace
} // namespace kv::game
