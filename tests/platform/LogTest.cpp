/*
 * Checks that the log level drops lines below it, and that a capture takes all output while it
 * lives and puts back the earlier sink and level when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

using namespace kv::platform;

TEST(Log, LevelFiltersLinesAndCaptureRestoresTheSink)
{
    std::vector<std::string> outer;
    // The previous sink is kept so that it can be put back before the vector this one writes to
    // goes away.
    const LogSink before = setLogSink([&](LogLevel, std::string_view line) { outer.emplace_back(line); });
    setLogLevel(LogLevel::Info);
    {
        LogCapture capture;
        setLogLevel(LogLevel::Warning);
        logInfo("hidden");
        logWarning("shown");
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0], "shown");
    }
    EXPECT_TRUE(outer.empty()) << "the capture took every line while it lived";
    logInfo("after");
    EXPECT_EQ(outer, std::vector<std::string>{"after"}) << "the previous sink and level are back";
    setLogSink(before);
    LogLevel parsed{};
    EXPECT_TRUE(parseLogLevel("debug", parsed));
    EXPECT_EQ(parsed, LogLevel::Debug);
    EXPECT_FALSE(parseLogLevel("verbose", parsed));
}
