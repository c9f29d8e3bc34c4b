/*
 * Checks how RunScope runs named end actions: last registered first, once for each name, with a
 * throwing action not stopping the rest. Its list and its ending flag are reached through static
 * calls, so the fixture ends the run before and after each test to keep one test's names out of
 * the next. The tests watch the order through locals that the actions capture by reference.
 */
#include "base/RunScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kv::base {
namespace {

class RunScopeTest : public ::testing::Test {
protected:
    void SetUp() override { RunScope::end(); }
    // Runs after the test body's locals are gone, so an action that captures one must have been
    // ended in the body.
    void TearDown() override { RunScope::end(); }
};

TEST_F(RunScopeTest, EndsTheLastStartedFirstAndOnce)
{
    std::vector<std::string> ended;
    for (const char* name : {"textures", "windows", "sounds"})
        RunScope::atEnd(name, [&ended, name] { ended.emplace_back(name); });
    // Started again while running: still one end, at its first place.
    RunScope::atEnd("textures", [&ended] { ended.emplace_back("textures again"); });
    EXPECT_EQ(RunScope::size(), 3u);
    RunScope::end();
    EXPECT_EQ(ended, (std::vector<std::string>{"sounds", "windows", "textures"}));
    EXPECT_EQ(RunScope::size(), 0u);
    RunScope::end();
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(RunScopeTest, AFailingEndLeavesTheOthersToEnd)
{
    bool texturesEnded = false;
    RunScope::atEnd("textures", [&texturesEnded] { texturesEnded = true; });
    // Registered last, so it throws before the "textures" action has had its turn.
    RunScope::atEnd("windows", [] { throw std::runtime_error("gone"); });
    RunScope::end();
    EXPECT_TRUE(texturesEnded);
}

TEST_F(RunScopeTest, AServiceStartedWhileEndingBelongsToTheNextRun)
{
    RunScope::atEnd("windows", [] { RunScope::atEnd("textures", [] {}); });
    RunScope::end();
    // "textures" was registered from inside the first end, and that same end must not run or drop
    // it.
    EXPECT_TRUE(RunScope::registered("textures"));
    EXPECT_FALSE(RunScope::registered("windows"));
}

TEST_F(RunScopeTest, SaysWhileItEnds)
{
    std::vector<bool> seen;
    RunScope::atEnd("windows", [&seen] { seen.push_back(RunScope::ending()); });
    EXPECT_FALSE(RunScope::ending());
    RunScope::end();
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_FALSE(RunScope::ending());
}

} // namespace
} // namespace kv::base
