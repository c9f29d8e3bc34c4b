#include <gtest/gtest.h>

#include <string>

#include "server/LoginGuard.h"

using kv::world::LoginGuard;

// After the free failures each further one doubles the wait, up to the ceiling; a success clears the key.
TEST(LoginGuard, WaitsDoubleAfterTheFreeFailuresUpToTheCeiling)
{
    LoginGuard guard({.freeFailures = 2, .firstWaitMs = 1000, .longestWaitMs = 4000});
    kv::platform::TimeMs now = 0;
    struct Step {
        const char* what;
        kv::platform::TimeMs wait; // after this failure
    };
    const Step steps[] = {
        {"first, free", 0}, {"second, free", 0}, {"third", 1000}, {"fourth", 2000}, {"fifth", 4000}, {"sixth", 4000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(guard.mayTry("a", now));
        guard.failed("a", now);
        if (step.wait > 0) {
            EXPECT_FALSE(guard.mayTry("a", now + step.wait - 1));
            EXPECT_TRUE(guard.mayTry("b", now)) << "another key is not slowed";
        }
        now += step.wait;
        EXPECT_TRUE(guard.mayTry("a", now));
    }
    guard.succeeded("a");
    guard.failed("a", now);
    EXPECT_TRUE(guard.mayTry("a", now)) << "a success starts the count again";
}

// Whatever names a flood brings, the guard keeps a bounded number of keys, the idle ones going first.
TEST(LoginGuard, KeepsABoundedNumberOfKeys)
{
    LoginGuard guard({.freeFailures = 0, .firstWaitMs = 1000, .keysKept = 100});
    for (int i = 0; i < 10000; ++i)
        guard.failed("name" + std::to_string(i), i);
    EXPECT_LE(guard.keys(), 100u);
    EXPECT_FALSE(guard.mayTry("name9999", 9999)) << "the newest are kept";
}
