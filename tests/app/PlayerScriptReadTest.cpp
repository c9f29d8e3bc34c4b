// What the player script reads on the screen: the texts of a shown window, of one of its children, how many
// children of a name it shows, where the whole window lies, nothing of a window that is not shown; the top bar,
// which the town puts on the screen without showing it by name, reads once it is on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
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
    script->waitFor(PlayerState::Login).dismissNotice().waitForText(ui::WindowName::loginScene, "切换账号");
    script->step("read the screen", [&](app::ClientApp& client, std::string&) {
        whole = PlayerScript::textOf(client, ui::WindowName::loginScene);
        hidden = PlayerScript::textOf(client, ui::WindowName::createRoleUI);
        inputs = PlayerScript::countOf(client, ui::WindowName::loginScene, "inputUser");
        hiddenInputs = PlayerScript::countOf(client, ui::WindowName::createRoleUI, "txtName");
        drawn = PlayerScript::boundsOf(client, ui::WindowName::loginScene, "");
        field = PlayerScript::boundsOf(client, ui::WindowName::loginScene, "inputUser");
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

TEST(PlayerScriptRead, TheTopBarReadsOnlyOnceTheTownPutsItOnTheScreen)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("reader", "reader-password", "Reader");
    walk.state().updateRecord(walk.state().roleOf("reader", walk.serverId())->info.playerId,
                              [](net::messages::LocalPlayerInfo& info) { info.gold = 1234; });
    walk.startClient();
    std::optional<std::string> atLogin;
    auto script = walk.script();
    script->waitFor(PlayerState::Login).step("read at the login", [&](app::ClientApp& client, std::string&) {
        atLogin = PlayerScript::textOf(client, ui::WindowName::commonTopSprite, "txtCoin");
        return PlayerScript::Status::Done;
    });
    script->dismissNotice().typeAccount("reader", "reader-password").waitSettled(PlayerState::World);
    script->waitUntil("the top bar's coins", [](app::ClientApp& client) {
        return PlayerScript::textOf(client, ui::WindowName::commonTopSprite, "txtCoin") ==
               std::optional<std::string>("1234");
    });
    ASSERT_TRUE(walk.play(*script)) << script->failure();
    EXPECT_FALSE(atLogin) << *atLogin;
    EXPECT_FALSE(PlayerScript::isShown(walk.client(), ui::WindowName::commonTopSprite))
        << "the bar is never shown by name";
}

} // namespace
} // namespace kv
