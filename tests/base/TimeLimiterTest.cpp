/*
 * Checks when TimeLimiter lets a caller through, using a clock that moves only when a test
 * advances it. The fixture installs that clock in Environment, so limiters made in a test read the
 * loop's time and the expected values are exact.
 */
#include "base/TimeLimiter.h"

#include <gtest/gtest.h>

#include "base/Environment.h"
#include "platform/EventLoop.h"

namespace kv::base {
namespace {

class TimeLimiterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock refers to this fixture's loop, so TearDown must remove it before the fixture
        // is destroyed.
        Environment::setAppClock([this] { return loop.now(); });
    }
    void TearDown() override { Environment::reset(); }
    platform::ManualLoop loop;
};

TEST_F(TimeLimiterTest, PassesOncePerInterval)
{
    loop.advance(1000);
    TimeLimiter limiter(500);
    loop.advance(100);
    EXPECT_FALSE(limiter.checkTimeout());
    EXPECT_EQ(limiter.lastCheckedInterval(), 100);
    // Now 1600, which is 600 past the start at 1000, so the check passes and the next interval
    // counts from 1600.
    loop.advance(500);
    EXPECT_TRUE(limiter.checkTimeout());
    EXPECT_EQ(limiter.checkCount(), 1);
    EXPECT_EQ(limiter.lastCheckedTime(), 1600);
    loop.advance(300);
    EXPECT_FALSE(limiter.checkTimeout());
    // At 1900, 300 of the 500 have gone since the last pass, while the total still counts from
    // 1000.
    EXPECT_EQ(limiter.getRemnantTime(), 200);
    EXPECT_EQ(limiter.totalTimeInMS(), 900);
    loop.advance(200);
    EXPECT_EQ(limiter.getRemnantTime(), 0);
}

TEST_F(TimeLimiterTest, NoRepeatKeepsPassingUntilARestart)
{
    TimeLimiter limiter(500);
    loop.advance(600);
    EXPECT_TRUE(limiter.checkTimeout(true));
    loop.advance(100);
    // Only 100 after the first pass: with true the interval's start is not moved by passing.
    EXPECT_TRUE(limiter.checkTimeout(true));
    EXPECT_EQ(limiter.checkCount(), 2);
    limiter.restartTime();
    EXPECT_EQ(limiter.checkCount(), 0);
    EXPECT_EQ(limiter.startTime(), 0);
    EXPECT_FALSE(limiter.checkTimeout());
}

TEST_F(TimeLimiterTest, ZeroPassesAlwaysAndLongRunsDoNotOverflow)
{
    TimeLimiter always(0);
    EXPECT_TRUE(always.checkTimeout());
    EXPECT_TRUE(always.checkTimeout());
    TimeLimiter slow(1000);
    loop.advance(30LL * 24 * 3600 * 1000); // 30 days: past 2^31 ms
    // In 32 bits 2592000000 would wrap to -1702967296 and the limiter would not pass.
    EXPECT_TRUE(slow.checkTimeout());
    EXPECT_EQ(slow.totalTimeInMS(), 30LL * 24 * 3600 * 1000);
}

} // namespace
} // namespace kv::base
