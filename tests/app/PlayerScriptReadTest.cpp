// What the player script reads on the screen: the texts of a shown window, of one of its children, nothing of
// a window that is not shown.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/PlayerScript.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

TEST(PlayerScriptRead, TheLoginSceneReadsItsTextsAndAHiddenWindowNothing)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    std::optional<std::string> whole;
    std::optional<std::string> hidden;
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().waitForText("loginScene", "切换账号");
    script->step("read the screen", [&](app::ClientApp& client, std::string&) {
        whole = PlayerScript::textOf(client, "loginScene");
        hidden = PlayerScript::textOf(client, "createRoleUI");
        return PlayerScript::Status::Done;
    });
    ASSERT_TRUE(walk.play(*script)) << script->failure();
    ASSERT_TRUE(whole);
    EXPECT_NE(whole->find("版本 "), std::string::npos) << *whole;
    EXPECT_NE(whole->find("\n切换账号"), std::string::npos) << *whole;
    EXPECT_FALSE(hidden);
}

} // namespace
} // namespace kv
