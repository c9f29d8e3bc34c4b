// What the player script reads on the screen: the texts of a shown window, of one of its children, how many
// children of a name it shows, where the whole window lies, nothing of a window that is not shown.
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
    std::int32_t inputs = -1;
    std::int32_t hiddenInputs = -1;
    std::optional<scene::Rectangle> drawn;
    std::optional<scene::Rectangle> field;
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().waitForText("loginScene", "切换账号");
    script->step("read the screen", [&](app::ClientApp& client, std::string&) {
        whole = PlayerScript::textOf(client, "loginScene");
        hidden = PlayerScript::textOf(client, "createRoleUI");
        inputs = PlayerScript::countOf(client, "loginScene", "inputUser");
        hiddenInputs = PlayerScript::countOf(client, "createRoleUI", "txtName");
        drawn = PlayerScript::boundsOf(client, "loginScene", "");
        field = PlayerScript::boundsOf(client, "loginScene", "inputUser");
        return PlayerScript::Status::Done;
    });
    ASSERT_TRUE(walk.play(*script)) << script->failure();
    ASSERT_TRUE(whole);
    EXPECT_NE(whole->find("版本 "), std::string::npos) << *whole;
    EXPECT_NE(whole->find("\n切换账号"), std::string::npos) << *whole;
    EXPECT_FALSE(hidden);
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(hiddenInputs, 0) << "a window not shown shows nothing";
    ASSERT_TRUE(drawn && field);
    EXPECT_LE(drawn->x, field->x) << "the whole window holds its children";
    EXPECT_GE(drawn->x + drawn->width, field->x + field->width);
    EXPECT_LE(drawn->y, field->y);
    EXPECT_GE(drawn->y + drawn->height, field->y + field->height);
}

} // namespace
} // namespace kv
