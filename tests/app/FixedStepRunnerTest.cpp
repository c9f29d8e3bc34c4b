#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/FixedStepRunner.h"
#include "platform/EventLoop.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpTestServer.h"

namespace kv {
namespace {

// A download started by a timer in the middle of a frame (a retry, say) is slow: its reply goes out only once
// the runner waits for the network. The frame must not see it half done, and what it brings must land at the
// timer's own time, before the next timer, however long it took.
TEST(FixedStepRunner, ADownloadATimerStartsIsFinishedAtTheTimersTimeBeforeTheFrame)
{
    test::HttpTestServer server;
    server.setHeldBody("/notice", "hello", 1, false);
    platform::ManualLoop loop;
    platform::HttpClient http(loop);
    std::shared_ptr<platform::HttpRequest> request;
    std::string body;
    platform::TimeMs arrivedAt = -1;
    std::vector<std::string> seen;
    loop.setTimeout(30, [&] {
        request = http.createRequest(server.baseUrl() + "/notice");
        request->onComplete = [&](std::int32_t, std::vector<std::uint8_t>& bytes) {
            body.assign(bytes.begin(), bytes.end());
            arrivedAt = loop.now();
        };
        request->onError = [&](const platform::HttpError& error) { body = "error: " + error.text; };
        request->send();
    });
    loop.setTimeout(60, [&] { seen.push_back("timer at 60 saw '" + body + "'"); });
    // Each look at the network lets the held reply go; nothing else does.
    auto idle = [&] {
        server.release();
        return http.runningCount() == 0;
    };
    app::FixedStepRunner runner(
        loop, idle,
        [&] {
            seen.push_back("frame " + std::to_string(runner.frames()) + (http.runningCount() ? " mid-download" : "") +
                           " saw '" + body + "'");
        },
        10);
    runner.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"timer at 60 saw 'hello'", "frame 1 saw 'hello'"}));
    EXPECT_EQ(arrivedAt, 30);
    EXPECT_EQ(loop.now(), 100);
}

// A walk's later client gets a runner on a loop whose clock ran for an earlier one (or for days): its frames
// move the clock from there at once, and its timers fire, whatever time the loop shows.
TEST(FixedStepRunner, ARunnerOnALoopThatRanBeforeMovesTheClockFromItsFirstFrame)
{
    struct Case {
        platform::TimeMs before;
        std::int32_t fps;
    };
    for (const Case& c : {Case{0, 15}, Case{140000, 15}, Case{140001, 30}, Case{5LL * 24 * 3600 * 1000, 15}}) {
        SCOPED_TRACE(c.before);
        platform::ManualLoop loop;
        loop.advance(c.before);
        std::vector<platform::TimeMs> fired;
        loop.setTimeout(100, [&] { fired.push_back(loop.now()); });
        std::int64_t drawn = 0;
        app::FixedStepRunner runner(
            loop, [] { return true; }, [&] { ++drawn; }, c.fps);
        for (std::int64_t frame = 1; frame <= c.fps; ++frame) {
            runner.step();
            EXPECT_EQ(loop.now(), c.before + frame * 1000 / c.fps) << "frame " << frame;
        }
        EXPECT_EQ(drawn, c.fps);
        EXPECT_EQ(fired, (std::vector<platform::TimeMs>{c.before + 100}));
    }
}

} // namespace
} // namespace kv
