#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/ClientApp.h"
#include "app/ClientOptions.h"
#include "app/PlayerScript.h"
#include "platform/EventLoop.h"

namespace kv {
namespace {

// A wait gives up after its frames; under a pace, only once those frames' time has passed on the clock too, so a
// run racing through frames while its world answers late does not give up early.
TEST(PlayerScriptPace, AWaitGivesUpWhenItsFramesAndItsTimeAreOver)
{
    constexpr std::int32_t kFrames = 30;
    constexpr std::int32_t kFps = 15;
    const struct {
        const char* name;
        bool paced;
        std::int64_t elapsedMs; // on the clock once the frames are over
        bool givesUp;
    } cases[] = {
        {"frames alone", false, 0, true},
        {"paced, the clock stood still", true, 0, false},
        {"paced, a millisecond short", true, kFrames * 1000 / kFps - 1, false},
        {"paced, the frames' time passed", true, kFrames * 1000 / kFps, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualLoop loop;
        app::ClientApp client(loop, app::ClientOptions{});
        std::int64_t now = 1000;
        app::PlayerScript script;
        script.setTapsThroughStory(false);
        if (c.paced)
            script.setPace([&now] { return now; }, kFps);
        script.setTimeoutFrames(kFrames);
        script.step("nothing that comes",
                    [](app::ClientApp&, std::string&) { return app::PlayerScript::Status::Waiting; });
        for (std::int32_t frame = 0; frame < kFrames; ++frame)
            script.advance(client);
        ASSERT_FALSE(script.failed());
        now += c.elapsedMs;
        script.advance(client);
        EXPECT_EQ(script.failed(), c.givesUp) << script.failure();
        if (c.givesUp) {
            EXPECT_NE(script.failure().find("nothing that comes"), std::string::npos) << script.failure();
        }
    }
}

} // namespace
} // namespace kv
