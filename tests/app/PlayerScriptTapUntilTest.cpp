// A player who sees nothing happen taps again: the script taps a child every few frames, each press released,
// until what it waits for holds, and not once after.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

// Hands the touches on to the stage, noting the frame of each press and counting the releases.
class CountingInput final : public app::PlayerInput {
public:
    void touch(app::ClientApp& client, const platform::NativeTouch& touch) override
    {
        if (touch.kind == platform::NativeTouch::Kind::MouseDown)
            presses.push_back(script ? script->frames() : -1);
        else if (touch.kind == platform::NativeTouch::Kind::MouseUp)
            ++releases;
        app::PlayerInput::touch(client, touch);
    }
    const PlayerScript* script = nullptr;
    std::vector<std::int64_t> presses;
    std::int32_t releases = 0;
};

TEST(PlayerScriptTapUntil, TapsEveryFewFramesUntilTheConditionHoldsAndThenNoMore)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto input = std::make_shared<CountingInput>();
    auto script = walk.script();
    input->script = script.get();
    script->setInput(input);
    script->waitFor(PlayerState::Login).dismissNotice();
    std::size_t before = 0;
    script->then([&] { before = input->presses.size(); });
    script->tapUntil(
        ui::WindowName::loginScene, "changeUser", "three taps",
        [&](app::ClientApp&) { return input->presses.size() >= before + 3; }, 5);
    script->waitFrames(20);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    ASSERT_EQ(input->presses.size(), before + 3) << "no tap once the condition held";
    EXPECT_EQ(input->releases, static_cast<std::int32_t>(input->presses.size())) << "each press released";
    EXPECT_EQ(input->presses[before + 1] - input->presses[before], 5);
    EXPECT_EQ(input->presses[before + 2] - input->presses[before + 1], 5);
}

} // namespace
} // namespace kv
