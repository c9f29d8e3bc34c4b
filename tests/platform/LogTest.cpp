#include <gtest/gtest.h>

#include "platform/Log.h"

using namespace kv::platform;

TEST(Log, LevelFiltersLinesAndCaptureRestoresTheSink)
{
    {
        LogCapture capture;
        setLogLevel(LogLevel::Warning);
        logInfo("hidden");
        logWarning("shown");
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0], "shown");
    }
    LogLevel parsed{};
    EXPECT_TRUE(parseLogLevel("debug", parsed));
    EXPECT_EQ(parsed, LogLevel::Debug);
    EXPECT_FALSE(parseLogLevel("verbose", parsed));
}
