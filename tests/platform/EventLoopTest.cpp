/*
 * Checks the event loop's rules for timers, posted work, cancellation and throwing callbacks. Most
 * tests drive a ManualLoop, whose clock moves only when the test advances it or fires a timer, so
 * they can compare exact times. The RealLoop tests run against the real clock until a callback
 * calls stop, so they compare order, lower bounds and counts instead. Callbacks record what they
 * saw in local variables captured by reference, which therefore have to outlive the loop's run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpTestServer.h"

using namespace kv::platform;

TEST(ManualLoop, TimersFireInTimeOrderWithTheClockAtTheirDueTime)
{
    ManualLoop loop;
    std::vector<std::string> fired;
    loop.setTimeout(30, [&] { fired.push_back("c@" + std::to_string(loop.now())); });
    loop.setTimeout(10, [&] { fired.push_back("a@" + std::to_string(loop.now())); });
    loop.setTimeout(10, [&] { fired.push_back("b@" + std::to_string(loop.now())); }); // same time: scheduling order
    loop.setTimeout(31, [&] { fired.push_back("late"); });
    // The end of the step is included: the timer due at 30 fires, the one due at 31 waits for the
    // next step.
    loop.advance(30);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@10", "b@10", "c@30"}));
    EXPECT_EQ(loop.now(), 30);
    loop.advance(1);
    EXPECT_EQ(fired.back(), "late");
}

// A delay counts from the clock as the callback sees it: set at 10 with a delay of 5, the inner
// timer is due at 15, not 5 after the end of the step at 100.
TEST(ManualLoop, TimerScheduledByACallbackWithinTheAdvanceFiresInIt)
{
    ManualLoop loop;
    std::vector<int> at;
    loop.setTimeout(10, [&] {
        at.push_back(static_cast<int>(loop.now()));
        loop.setTimeout(5, [&] { at.push_back(static_cast<int>(loop.now())); });
    });
    loop.advance(100);
    EXPECT_EQ(at, (std::vector<int>{10, 15}));
}

TEST(ManualLoop, FireNextFiresOneTimerAtATimeUpToTheLimit)
{
    ManualLoop loop;
    std::vector<std::string> fired;
    loop.setTimeout(10, [&] { fired.push_back("a@" + std::to_string(loop.now())); });
    loop.setTimeout(10, [&] { fired.push_back("b@" + std::to_string(loop.now())); });
    loop.setTimeout(40, [&] { fired.push_back("late"); });
    ASSERT_TRUE(loop.fireNext(30));
    EXPECT_EQ(fired, (std::vector<std::string>{"a@10"}));
    // The second timer is due at the same time as the first but still needs its own call.
    ASSERT_TRUE(loop.fireNext(30));
    EXPECT_EQ(fired, (std::vector<std::string>{"a@10", "b@10"}));
    // With the timer at 40 beyond the limit nothing fires, and the clock stays at the last firing
    // instead of moving up to 30.
    EXPECT_FALSE(loop.fireNext(30));
    EXPECT_EQ(loop.now(), 10);
    EXPECT_EQ(fired.size(), 2u);
}

TEST(ManualLoop, PeriodicTimersDoNotDrift)
{
    ManualLoop loop;
    std::vector<TimeMs> at;
    // 60 Hz: the k-th tick is due at floor(k * 16.666...) whatever the step sizes.
    loop.setInterval(1000.0 / 60.0, [&] { at.push_back(loop.now()); });
    for (int i = 0; i < 7; ++i)
        loop.advance(143); // uneven steps
    // Seven steps of 143 make 1001 ms. Tick 60 is due at 1000 and tick 61 at 1016, so exactly 60
    // fit. Adding a rounded 16 ms each time would put the third tick at 48 instead of 50 and the
    // sixtieth at 960.
    ASSERT_EQ(at.size(), 60u);
    EXPECT_EQ(at[0], 16);
    EXPECT_EQ(at[2], 50);
    EXPECT_EQ(at[59], 1000);
}

TEST(ManualLoop, CancelledTimersNeverRunEvenFromInsideACallback)
{
    ManualLoop loop;
    int periodic = 0;
    int other = 0;
    TimerId otherId = 0;
    // The callback captures the id by reference because the id is known only once setInterval has
    // returned; a copy would hold an unset value.
    TimerId periodicId = loop.setInterval(10, [&] {
        if (++periodic == 2)
            loop.cancel(periodicId);
    });
    // Runs at 5, one millisecond before its target. otherId is assigned on the next line, before
    // the clock moves, so the callback sees the real id.
    loop.setTimeout(5, [&] { loop.cancel(otherId); });
    otherId = loop.setTimeout(6, [&] { ++other; });
    loop.advance(100);
    EXPECT_EQ(periodic, 2);
    EXPECT_EQ(other, 0);
    // The one-shot timer that fired at 5 must be gone as well as the two cancelled ones.
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST(ManualLoop, TimersSetAfterOthersEndedAreTheirOwnAndEndedOnesLetGoOfWhatTheyHeld)
{
    ManualLoop loop;
    auto held = std::make_shared<int>(0);
    std::vector<std::string> fired;
    const TimerId cancelled = loop.setTimeout(10, [held, &fired] { fired.push_back("cancelled"); });
    loop.setTimeout(5, [held, &fired] { fired.push_back("first"); });
    // The local pointer plus one copy in each of the two callbacks.
    EXPECT_EQ(held.use_count(), 3);
    EXPECT_TRUE(loop.cancel(cancelled));
    loop.advance(5);
    EXPECT_EQ(held.use_count(), 1) << "a cancelled or fired timer keeps nothing of its function";
    // Set where the ended ones were: each new one fires once, at its own time, and an old id names none of them.
    std::vector<TimerId> ids;
    // The clock stands at 5 and the delays are 10, 9 and 8, so these are due at 15, 14 and 13.
    // With the middle one cancelled, "new2" fires before "new0", the reverse of the order they
    // were set in.
    for (int i = 0; i < 3; ++i)
        ids.push_back(loop.setTimeout(10 - i, [&fired, i] { fired.push_back("new" + std::to_string(i)); }));
    // An id that has ended must stay dead even after new timers are set; otherwise a late cancel
    // would stop somebody else's timer.
    EXPECT_FALSE(loop.cancel(cancelled));
    EXPECT_EQ(loop.pendingTimers(), 3u);
    EXPECT_TRUE(loop.cancel(ids[1]));
    loop.advance(20);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "new2", "new0"}));
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST(ManualLoop, PostedCallbacksRunAfterTheCallbackThatPostedThem)
{
    ManualLoop loop;
    std::vector<std::string> order;
    loop.post([&] {
        order.push_back("first");
        loop.post([&] { order.push_back("posted by first"); });
        order.push_back("first ends");
    });
    loop.post([&] { order.push_back("second"); });
    loop.poll();
    // One poll runs all of it: work posted during the poll joins the end of the queue, behind
    // "second", and does not interrupt the callback that posted it.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first ends", "second", "posted by first"}));
}

TEST(ManualLoop, TimerObjectCancelsWhenDestroyed)
{
    ManualLoop loop;
    int fired = 0;
    {
        Timer timer(loop);
        timer.startRepeating(10, [&] { ++fired; });
        // Repeats at 10 and 20. The firing due at 30 never happens, because the Timer is destroyed
        // at the end of this block with the clock at 25.
        loop.advance(25);
        EXPECT_TRUE(timer.running());
    }
    loop.advance(100);
    EXPECT_EQ(fired, 2);
}

TEST(RealLoop, RunsTimersAndPostedWorkUntilStopped)
{
    RealLoop loop;
    std::vector<std::string> order;
    loop.setTimeout(5, [&] {
        order.push_back("timer");
        loop.stop();
    });
    loop.post([&] { order.push_back("posted"); });
    loop.run();
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
    // A lower bound only, since a real clock may wake the loop late.
    EXPECT_GE(loop.now(), 5);
}

TEST(ManualLoop, AThrowingTurnIsLoggedAndTheNextTurnsRun)
{
    ManualLoop loop;
    LogCapture log;
    std::vector<std::string> ran;
    loop.post([] { throw std::runtime_error("posted boom"); });
    loop.post([&] { ran.push_back("post"); });
    loop.setTimeout(5, [] { throw std::runtime_error("timer boom"); });
    loop.setInterval(5, [&] { ran.push_back("tick@" + std::to_string(loop.now())); });
    // Throws an int, which a handler for std::exception alone would let through.
    loop.setTimeout(6, [] { throw 42; });
    loop.advance(10);
    // No poll is needed: advance runs the posted work before the timers. The tick at 5 shares its
    // due time with the throwing timer and still runs, and the interval goes on to 10.
    EXPECT_EQ(ran, (std::vector<std::string>{"post", "tick@5", "tick@10"}));
    ASSERT_EQ(log.lines().size(), 3u) << ::testing::PrintToString(log.lines());
    EXPECT_NE(log.lines()[0].find("posted task"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("posted boom"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("timer"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("timer boom"), std::string::npos);
    EXPECT_NE(log.lines()[2].find("not a std::exception"), std::string::npos);
}

TEST(ManualLoop, RethrowsWhenATestAsksForIt)
{
    ManualLoop loop;
    loop.setRethrowCallbackErrors(true);
    loop.setTimeout(1, [] { throw std::runtime_error("wanted"); });
    // With rethrowing on, the exception leaves advance and reaches the caller instead of ending as
    // a log line.
    EXPECT_THROW(loop.advance(1), std::runtime_error);
}

TEST(RealLoop, GoesOnAfterAThrowingTurn)
{
    RealLoop loop;
    LogCapture log;
    bool stopped = false;
    loop.post([] { throw std::runtime_error("boom"); });
    loop.setTimeout(1, [] { throw std::logic_error("timer boom"); });
    // This timer is the way out of run, so a loop that died or stalled on the earlier throws would
    // not get here.
    loop.setTimeout(2, [&] {
        stopped = true;
        loop.stop();
    });
    loop.run();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_TRUE(log.contains("timer boom"));
}

// A frame signal whose callback takes longer than its period is always due; sockets and transfers still get a
// turn at every wake, so loopback replies keep arriving while the frames go on: here eight requests in a row,
// each sent when the one before has its reply. (The sleep is the frame's own work.)
TEST(RealLoop, AFrameCallbackSlowerThanItsPeriodLeavesTurnsForReplies)
{
    kv::test::HttpTestServer server;
    server.setBody("/ping", "pong");
    RealLoop loop;
    HttpClient http(loop);
    constexpr int kFrameCap = 100;
    int frames = 0;
    loop.setInterval(2, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (++frames == kFrameCap)
            loop.stop(); // starved replies fail the test instead of hanging it
    });
    int replies = 0;
    std::string error;
    // Kept outside the lambda so that the request outlives the call to send that created it.
    std::shared_ptr<kv::platform::HttpRequest> request;
    std::function<void()> send = [&] {
        request = http.createRequest(server.baseUrl() + "/ping");
        request->onComplete = [&](std::int32_t, std::vector<std::uint8_t>& bytes) {
            // A wrong body fails the first test and is not counted; the eighth good reply fails
            // the second. Either way the loop stops. Posting send rather than calling it puts the
            // next request in a later turn, so the request variable is not reassigned while its
            // own onComplete is still running.
            if (std::string(bytes.begin(), bytes.end()) == "pong" && ++replies < 8)
                loop.post(send);
            else
                loop.stop();
        };
        request->onError = [&](const HttpError& failure) {
            error = failure.text;
            loop.stop();
        };
        request->send();
    };
    send();
    loop.run();
    EXPECT_EQ(replies, 8) << "after " << frames << " frames; " << error;
    // Reaching the cap, at least a second of frame work, means the replies were starved.
    EXPECT_LT(frames, kFrameCap);
}

// One slow firing of a periodic timer is followed by one late firing and then the timer's own grid again: the
// periods it missed are skipped, not fired in a burst.
TEST(RealLoop, ALatePeriodicTimerSkipsThePeriodsItMissed)
{
    RealLoop loop;
    std::vector<TimeMs> at;
    TimeMs slowEnd = 0;
    loop.setInterval(10, [&] {
        at.push_back(loop.now());
        if (at.size() == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            slowEnd = loop.now();
        }
        // Four firings are enough to tell the cases apart: a burst would put the three after the
        // slow one into the window counted below.
        if (at.size() == 4)
            loop.stop();
    });
    loop.run();
    ASSERT_GE(at.size(), 4u);
    // Counts firings in the 10 ms after the slow callback ended. If it ends at 113, the late
    // firing comes at about 113 and the next grid point is 120, so two is the most allowed.
    int inTheNextPeriod = 0;
    for (const TimeMs t : at)
        inTheNextPeriod += t >= slowEnd && t < slowEnd + 10;
    EXPECT_LE(inTheNextPeriod, 2) << ::testing::PrintToString(at);
}
