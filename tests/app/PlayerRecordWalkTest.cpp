#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

// The top bar's coins as it writes them: tens of thousands ("万") past 100000.
std::string coins(std::int64_t gold)
{
    if (gold <= 100000)
        return std::to_string(gold);
    return std::to_string(gold / 10000) + "万";
}

bool coinsShown(app::ClientApp& client)
{
    return PlayerScript::textOf(client, ui::WindowName::commonTopSprite, "txtCoin").has_value();
}

// What the head and the top bar show of the player against what the world keeps for the account's role.
::testing::AssertionResult showsTheWorldsRecord(test::PlayerWalk& walk, const std::string& user)
{
    const world::WorldState::Player* role = walk.state().roleOf(user, walk.serverId());
    if (!role)
        return ::testing::AssertionFailure() << "the world has no role for " << user;
    app::ClientApp& client = walk.client();
    const auto name = PlayerScript::textOf(client, ui::WindowName::headUI, "inputName");
    const auto level = PlayerScript::textOf(client, ui::WindowName::headUI, "inputLevel");
    const auto gold = PlayerScript::textOf(client, ui::WindowName::commonTopSprite, "txtCoin");
    if (name != role->info.playerName || level != std::to_string(role->info.level) || gold != coins(role->info.gold))
        return ::testing::AssertionFailure()
               << "the screen shows " << name.value_or("(no name)") << ", level " << level.value_or("(none)")
               << ", gold " << gold.value_or("(none)") << "; the world " << role->info.playerName << ", level "
               << role->info.level << ", gold " << role->info.gold;
    return ::testing::AssertionSuccess();
}

// A new player names a role and enters the world: the client shows the record the world sent. The world's process
// then restarts, the refused session takes the player back to the login scene with nothing of that player
// left, and a second account logging in there holds only its own record.
TEST(PlayerRecordWalk, EachAccountEntersTheWorldHoldingItsOwnRecordFromTheWorld)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("veteran", "veteran-password", "Veteran");
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "newcomer", "Newcomer");
    script->waitSettled(PlayerState::World)
        .waitForWindow(ui::WindowName::headUI)
        .waitUntil("the top bar's coins", coinsShown);
    script->waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(showsTheWorldsRecord(walk, "newcomer"));
    EXPECT_EQ(PlayerScript::textOf(walk.client(), ui::WindowName::headUI, "inputName"), "Newcomer");
    EXPECT_EQ(PlayerScript::textOf(walk.client(), ui::WindowName::headUI, "inputLevel"), "1");
    const world::WorldState::Player* newcomer = walk.state().roleOf("newcomer", walk.serverId());
    ASSERT_NE(newcomer, nullptr);
    EXPECT_GT(newcomer->info.gold, 0);

    auto back = walk.script();
    back->then([&walk] { walk.restartWorld(); });
    // The refused session's box shows once the player comes back to the client.
    back->comeBackUntil(ui::WindowName::messageBoxUI);
    back->waitUntil("the login scene under the box", [](app::ClientApp& client) {
        return app::PlayerScript::isIn(client, PlayerState::Login) &&
               !app::PlayerScript::isIn(client, PlayerState::World);
    });
    back->tap(ui::WindowName::messageBoxUI, "buttonOK");
    ASSERT_TRUE(walk.play(*back)) << walk.why();
    EXPECT_FALSE(PlayerScript::isShown(walk.client(), ui::WindowName::headUI))
        << "the first player's head outlived the session";
    EXPECT_FALSE(walk.showsText("Newcomer")) << "the first player's name outlived the session";

    auto second = walk.script();
    second->waitFor(PlayerState::Login)
        .dismissNotice()
        .changeAccount("veteran", "veteran-password")
        .waitSettled(PlayerState::World)
        .waitForWindow(ui::WindowName::headUI)
        .waitUntil("the top bar's coins", coinsShown)
        .waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*second)) << walk.why();
    EXPECT_TRUE(showsTheWorldsRecord(walk, "veteran"));
    EXPECT_EQ(PlayerScript::textOf(walk.client(), ui::WindowName::headUI, "inputName"), "Veteran");
    EXPECT_FALSE(walk.showsText("Newcomer")) << "the first player's name shows for the second";
}

} // namespace
} // namespace kv
