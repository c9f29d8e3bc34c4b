/*
 * Drives the debug overlay through its static log calls, its log panel and its frame counters. A
 * static log call reaches the platform log when no overlay holds the instance slot, and that
 * overlay when one does, so the tests capture the platform log and look at both sides. The slot
 * can be filled only while a BaseServices lives; tests that expect an instance therefore build one
 * first, and the counter test feeds its overlay frames by hand.
 */
#include <gtest/gtest.h>
#include <memory>

#include "base/BaseServices.h"
#include "base/Debugger.h"
#include "platform/Log.h"

using namespace kv::base;

TEST(Debugger, WithoutOverlayLog2WritesTheConsoleLine)
{
    kv::platform::LogCapture log;
    ASSERT_EQ(Debugger::instance(), nullptr);
    Debugger::log2("only text");
    Debugger::log("a", 1, 2.5, true);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"only text", "a,1,2.5,true"}));
}

TEST(Debugger, OverlayKeepsTheLastTenLinesAndOnlyTheFirstOverlayIsTheInstance)
{
    kv::platform::LogCapture log;
    BaseServices run;
    Debugger overlay(false);
    Debugger later(true);
    EXPECT_EQ(Debugger::instance(), &overlay);
    EXPECT_FALSE(overlay.showWatcher());

    // The overlay keeps ten lines, so the eleventh pushes out "line,1" and the front is "line,2".
    for (int i = 1; i <= 11; ++i)
        Debugger::log2("line", i);
    ASSERT_EQ(overlay.texts().size(), 10u);
    EXPECT_EQ(overlay.texts().front(), "line,2\n") << "log2's arguments arrive as one list";
    EXPECT_EQ(overlay.texts().back(), "line,11\n");
    EXPECT_TRUE(later.texts().empty());

    // appendLog writes to both sides, joined by a space in the overlay and by a comma on the
    // console. As the twelfth line it also pushes out "line,2".
    overlay.appendLog("a", "b");
    EXPECT_EQ(overlay.texts().back(), "a b\n");
    EXPECT_EQ(log.lines().back(), "a,b");
    // Fifteen characters are "line,3\n" (7), the space the panel puts between entries, and
    // "line,4\n" (7).
    EXPECT_EQ(overlay.panelText().substr(0, 15), "line,3\n line,4\n");
}

TEST(Debugger, TheOverlayIsTheRunsAndEndsWithIt)
{
    kv::platform::LogCapture log;
    {
        Debugger outside(true);
        EXPECT_EQ(Debugger::instance(), nullptr) << "no run to show it";
    }
    auto run = std::make_unique<BaseServices>();
    {
        Debugger first(true);
        EXPECT_EQ(Debugger::instance(), &first);
    }
    EXPECT_EQ(Debugger::instance(), nullptr) << "the slot empties with its overlay";
    Debugger overlay(true);
    // The run goes first here: the overlay object lives on but has lost the slot, so the next line
    // goes to the console.
    run.reset();
    EXPECT_EQ(Debugger::instance(), nullptr);
    Debugger::log2("after the run");
    EXPECT_EQ(log.lines().back(), "after the run");
    EXPECT_TRUE(overlay.texts().empty());
}

TEST(Debugger, MemLogTexts)
{
    // A megabyte is 1,048,576 bytes: 5,242,880 divides to exactly 5, and 1,000,000 gives 0.9537,
    // rounded to 0.954.
    EXPECT_EQ(MemLog::format(5'242'880), "mem: 5.000(mb)");
    EXPECT_EQ(MemLog::format(1'000'000), "mem: 0.954(mb)");
    EXPECT_EQ(MemLog::format(13'107'200), "mem: 12.500(mb)");
}

TEST(Debugger, CountersTickOnlyOnStage)
{
    Debugger overlay(false, 0);
    overlay.onFrame(100, 1'000'000);
    EXPECT_EQ(overlay.fps().fs, 0);
    overlay.onAddedToStage();
    // The same time and memory as before onAddedToStage, but only now does the frame count.
    overlay.onFrame(100, 1'000'000);
    overlay.onFrame(200, 1'000'000);
    EXPECT_EQ(overlay.fps().fs, 2);
    EXPECT_EQ(overlay.mem().text, "") << "refreshes only when more than 250 ms passed";
    overlay.onFrame(1001, 5'242'880);
    EXPECT_EQ(overlay.fps().fs, 0) << "a new one-second window began";
    EXPECT_EQ(overlay.fps().ms, 1001);
    EXPECT_EQ(overlay.mem().text, "mem: 5.000(mb)");
}
