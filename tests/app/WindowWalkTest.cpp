#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "platform/gpu/GlesContext.h"
#include "scene/core/SceneGraph.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/XvfbDisplay.h"

namespace kv {
namespace {

using app::PlayerState;

// A new player in a real window: the client in an SDL window on an X display (a private Xvfb when none is
// set), every tap, key and letter sent to the X server as a mouse and a keyboard send theirs, and taken by the
// client from its window's event queue. The player logs in, types a role name, creates the role and enters
// the world.
TEST(WindowWalk, ANewPlayerInARealWindowCreatesARoleAndEntersTheWorld)
{
    tests::XvfbDisplay display;
    KV_GPU_OR_SKIP(display.available(), display.reason());
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    ASSERT_TRUE(walk.startClientInWindow(reason)) << reason;

    auto script = walk.script();
    script->waitFor(PlayerState::Login)
        .dismissNotice()
        .screenshot(walk.shotPath("window-login"))
        .typeAccount("windowed", "Window-Password");
    script->waitSettled(PlayerState::CreateRole)
        .tap("createRoleUI", "txtName")
        .clearInput()
        .type("Glass7")
        .screenshot(walk.shotPath("window-create-role"))
        .tap("createRoleUI", "buttonRegister");
    script->waitSettled(PlayerState::World).screenshot(walk.shotPath("window-world"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    // The frames went to the window itself.
    auto* context = dynamic_cast<platform::GlesContext*>(walk.client().sceneGraph()->deviceContext());
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->presentsToWindow());
    // What was typed arrived letter for letter: the account, its password, the role's name.
    bool created = false;
    for (const std::string& line : walk.worldLog())
        created = created || line.find("new account windowed ") != std::string::npos;
    EXPECT_TRUE(created);
    EXPECT_EQ(walk.state().login("windowed", base::CryptoUtil::md5Str("Window-Password"), false),
              world::WorldState::Login::Accepted);
    const world::WorldState::Player* role = walk.state().roleOf("windowed", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.playerName, "Glass7");
}

} // namespace
} // namespace kv
