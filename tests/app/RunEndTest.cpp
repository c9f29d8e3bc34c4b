#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "base/RunScope.h"
#include "platform/gpu/GlesContext.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

// The texture caches and window managers a run started end with it, while its GPU context is still there, so
// the next run in the same process starts with nothing of the first one's.
TEST(RunEnd, ARunEndsWhatItStartedAndASecondRunStartsClean)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    base::RunScope::end();
    test::PlayerWalk walk;
    for (int run = 0; run < 2; ++run) {
        walk.startClient();
        auto script = walk.script();
        script->waitSettled(PlayerState::Login);
        ASSERT_TRUE(walk.play(*script)) << walk.why();
        // The login scene's pictures went through the shared texture caches.
        EXPECT_GT(base::RunScope::size(), 0u) << "run " << run;
        walk.stopClient();
        EXPECT_EQ(base::RunScope::size(), 0u) << "run " << run;
    }
}

} // namespace
} // namespace kv
