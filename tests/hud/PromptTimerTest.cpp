// The right menus' prompt timer of one run.
#include "hud/right/PromptTimer.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hud/right/RightShowUI.h"
#include "platform/EventLoop.h"
#include "tests/hud/TestHud.h"

namespace kv::hud {
namespace {

// Drives a PromptTimer on a hand-advanced loop and observes it through checks registered with
// PopMsg's static calls. A tick, or a direct checkMsg(), hands the checks a map whose "task_msg"
// entry comes from the environment. Checks belong to the timer that is current when they register,
// so a timer must exist before regCheck().
class Tasks : public PromptTimerEnvironment {
public:
    bool done = false;
    bool taskDone() override { return done; }
};

TEST(PromptTimer, TicksEveryTwoSecondsWhileAMenuListensAndStopsWithTheLast)
{
    test::TestHud hud;
    platform::ManualLoop loop;
    Tasks tasks;
    PromptTimer timer(&tasks, &loop);
    std::vector<bool> heard;
    const std::int64_t id =
        PopMsg::regCheck([&heard](const std::map<std::string, bool>& dic) { heard.push_back(dic.at("task_msg")); });
    EXPECT_TRUE(PopMsg::running());
    // One millisecond short of the interval nothing is heard; the 1 ms below completes the first
    // tick and a full interval makes the second.
    loop.advance(PromptTimer::CHECK_MS - 1);
    EXPECT_TRUE(heard.empty());
    // Set after registration and still heard as true, so the task is asked for at the tick.
    tasks.done = true;
    loop.advance(1);
    loop.advance(PromptTimer::CHECK_MS);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    PopMsg::delCheck(id);
    EXPECT_FALSE(PopMsg::running());
    loop.advance(PromptTimer::CHECK_MS * 2);
    EXPECT_EQ(heard.size(), 2U);
}

TEST(PromptTimer, ACheckThatWithdrawsItselfStopsOnlyItself)
{
    test::TestHud hud;
    platform::ManualLoop loop;
    PromptTimer timer(nullptr, &loop);
    int first = 0;
    int second = 0;
    // Declared ahead of the lambda, which reads it by reference once regCheck() has returned the
    // id.
    std::int64_t own = 0;
    own = PopMsg::regCheck([&](const std::map<std::string, bool>& dic) {
        ++first;
        // Without the task feature nothing waits.
        EXPECT_FALSE(dic.at("task_msg"));
        PopMsg::delCheck(own);
    });
    PopMsg::regCheck([&](const std::map<std::string, bool>&) { ++second; });
    // The first round reaches both checks although one withdraws during it; the second reaches the
    // other alone, giving 1 and 2.
    PopMsg::checkMsg();
    PopMsg::checkMsg();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(PromptTimer, TheNextRunStartsWithoutTheChecksOfTheLast)
{
    test::TestHud hud;
    platform::ManualLoop loop;
    int heard = 0;
    {
        PromptTimer timer(nullptr, &loop);
        PopMsg::regCheck([&heard](const std::map<std::string, bool>&) { ++heard; });
        EXPECT_TRUE(PopMsg::running());
    }
    // Between runs the class-wide calls keep nothing.
    EXPECT_FALSE(PopMsg::running());
    // With no timer to hold the check, the id is 0 and the function is dropped.
    EXPECT_EQ(PopMsg::regCheck([&heard](const std::map<std::string, bool>&) { ++heard; }), 0);
    PopMsg::checkMsg();
    PromptTimer next(nullptr, &loop);
    EXPECT_FALSE(PopMsg::running());
    loop.advance(PromptTimer::CHECK_MS * 2);
    PopMsg::checkMsg();
    EXPECT_EQ(heard, 0);
}

} // namespace
} // namespace kv::hud
