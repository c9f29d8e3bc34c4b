#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/PlayerScript.h"
#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

using app::PlayerState;

// The demo language pack's texts, as the player reads them.
constexpr const char* kWrongPassword = "账号或密码错误";
constexpr const char* kNameTaken = "名字已被使用";
constexpr const char* kReconnecting = "正在重新连接";
constexpr const char* kConnectionLost = "与服务器的连接断开了，请稍后再试";
constexpr const char* kWaitingAnswer = "等待服务器回应";
constexpr const char* kSessionGone = "登录已失效，请重新登录";

// The login scene's account fields and the server list's start button, as a player fills them in.
void typeLogin(app::PlayerScript& script, const std::string& user, const std::string& password)
{
    script.waitFor(PlayerState::Login).dismissNotice().typeAccount(user, password);
}

// Rover, an account with a role, logged in and in the world.
std::shared_ptr<app::PlayerScript> roverInTheWorld(test::PlayerWalk& walk)
{
    walk.addPlayer("rover", "Rover");
    return walk.startLoggingIn("rover");
}

void typeRoleName(app::PlayerScript& script, const std::string& name)
{
    script.waitFor(PlayerState::CreateRole)
        .tap(ui::WindowName::createRoleUI, "txtName")
        .clearInput()
        .type(name)
        .tap(ui::WindowName::createRoleUI, "buttonRegister");
}

// A new player: the account typed in, the layout of character creation fetched when its window first shows,
// a typed role name, and the world.
TEST(PlayerWalk, ANewAccountTypesARoleNameAndEntersTheWorld)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    typeLogin(*script, "walker", "walker-password");
    script->waitSettled(PlayerState::CreateRole).screenshot(walk.shotPath("create-role"));
    script->waitUntil("the name input, the random name and the create buttons", [](app::ClientApp& client) {
        return app::PlayerScript::positionOf(client, ui::WindowName::createRoleUI, "txtName") &&
               app::PlayerScript::positionOf(client, ui::WindowName::createRoleUI, "buttonName") &&
               app::PlayerScript::positionOf(client, ui::WindowName::createRoleUI, "buttonRegister");
    });
    typeRoleName(*script, "Walker");
    script->waitSettled(PlayerState::World).screenshot(walk.shotPath("world"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("walker", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.playerName, "Walker");
    // The login request carried the client's version and channel, as config.inf gives them.
    bool logged = false;
    for (const std::string& line : walk.worldLog())
        logged = logged || line.find("new account walker (client 1.1.2 on demo)") != std::string::npos;
    EXPECT_TRUE(logged) << "the world did not see the client's version and platform";
}

// A wrong password, and an account a world that creates none does not know, are refused with the one text
// the language pack gives the world's refusal code, so the screen does not tell which accounts exist.
TEST(PlayerWalk, AWrongPasswordIsRefusedOnTheScreen)
{
    KV_WALK_NEEDS_GPU();
    const struct {
        const char* name;
        bool createAccounts;
        const char* user;
    } cases[] = {{"wrong-password", true, "owner"}, {"unknown-account", false, "stranger"}};
    for (const auto& [name, createAccounts, user] : cases) {
        SCOPED_TRACE(name);
        test::PlayerWalk walk(createAccounts);
        walk.addAccount("owner", "right-password", "Owner");
        walk.startClient();
        auto script = walk.script();
        typeLogin(*script, user, "wrong-password");
        script->waitUntil("the refusal on the screen",
                          [&walk](app::ClientApp&) { return walk.showsText(kWrongPassword); });
        script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath(name));
        ASSERT_TRUE(walk.play(*script)) << walk.why();
        EXPECT_FALSE(walk.showsText("wrongAccountOrPassword"));
        EXPECT_FALSE(app::PlayerScript::isIn(walk.client(), PlayerState::World));
        EXPECT_FALSE(app::PlayerScript::isIn(walk.client(), PlayerState::CreateRole));
    }
}

// A name someone else has: the language pack's box says so, the player closes it, types another and gets in.
TEST(PlayerWalk, ATakenNameIsRefusedAndAnotherOneEntersTheWorld)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("first", "first-password", "Taken");
    walk.startClient();
    auto script = walk.script();
    typeLogin(*script, "second", "second-password");
    typeRoleName(*script, "Taken");
    script->waitForWindow(ui::WindowName::messageBoxUI);
    script->waitUntil("the box's text from the language pack",
                      [&walk](app::ClientApp&) { return walk.showsText(kNameTaken); });
    script->screenshot(walk.shotPath("name-taken"));
    script->tap(ui::WindowName::messageBoxUI, "buttonOK");
    typeRoleName(*script, "Second");
    script->waitFor(PlayerState::World);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const world::WorldState::Player* role = walk.state().roleOf("second", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.playerName, "Second");
}

// The game server goes down while the player is in the world: back in the foreground the reconnect screen
// shows, then the box when no attempt succeeds; once the server is back the next return reconnects.
TEST(PlayerWalk, TheWorldRestartedMidSessionIsReachedAgain)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    auto script = roverInTheWorld(walk);
    script->then([&walk] { walk.stopGameServer(); });
    // The screen shows from the first attempt and stays through the refused ones until the give-up's box.
    script->comeBackUntil(ui::WindowName::reConnectUI);
    script->waitUntil("the reconnect screen's caption", [&walk](app::ClientApp& client) {
        return app::PlayerScript::isShown(client, ui::WindowName::reConnectUI) && walk.showsText(kReconnecting);
    });
    script->screenshot(walk.shotPath("reconnecting"));
    script->waitForWindow(ui::WindowName::messageBoxUI);
    script->waitUntil("the lost connection's text from the language pack",
                      [&walk](app::ClientApp&) { return walk.showsText(kConnectionLost); });
    script->screenshot(walk.shotPath("connection-lost"));
    script->then([&walk] { walk.startGameServer(); });
    script->tap(ui::WindowName::messageBoxUI, "buttonOK");
    script->deactivate().activate();
    script->waitUntil("the re-login answered", [&walk](app::ClientApp&) {
        for (const std::string& line : walk.worldLog())
            if (line.find("re-login of rover") != std::string::npos)
                return true;
        return false;
    });
    script->waitUntil("the reconnect screen gone", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::reConnectUI);
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(app::PlayerScript::isIn(walk.client(), PlayerState::World));
}

// The world stops answering with the connection open, as a stopped process does: a moment after the player's
// request the busy indicator shows with its caption; when the world answers again it goes.
TEST(PlayerWalk, AWorldThatStopsAnsweringShowsTheBusyIndicatorUntilItAnswers)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    auto script = roverInTheWorld(walk);
    script->then([&walk] { walk.game().setFrozen(true); });
    test::PlayerWalk::gmLine(*script, "help"); // answered, refused or not
    script->step("no indicator for a moment", [](app::ClientApp& client, std::string& reason) {
        if (!app::PlayerScript::isShown(client, ui::WindowName::answerWaitUI))
            return app::PlayerScript::Status::Done;
        reason = "the busy indicator showed at once";
        return app::PlayerScript::Status::Failed;
    });
    script->waitUntil("the busy indicator with its caption", [&walk](app::ClientApp& client) {
        return app::PlayerScript::isShown(client, ui::WindowName::answerWaitUI) && walk.showsText(kWaitingAnswer);
    });
    script->screenshot(walk.shotPath("waiting-answer"));
    script->then([&walk] { walk.game().setFrozen(false); });
    script->waitUntil("the indicator gone once the world answers", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::answerWaitUI);
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    // The world still holds the player's session.
    const world::WorldState::Player* role = walk.state().roleOf("rover", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(walk.game().isOnline(role->info.playerId));
    EXPECT_TRUE(app::PlayerScript::isIn(walk.client(), PlayerState::World));
}

// The world's process restarts while the player is in it: the new process has the accounts but not the session,
// so the re-login is refused. The player is told so over the login scene, logs in again and is back in the world.
TEST(PlayerWalk, TheWorldProcessRestartedMidSessionIsReachedThroughTheLogin)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    auto script = roverInTheWorld(walk);
    script->then([&walk] { walk.restartWorld(); });
    // The refused session's box shows once the player comes back to the client.
    script->comeBackUntil(ui::WindowName::messageBoxUI);
    script->waitUntil("the refused session's text from the language pack",
                      [&walk](app::ClientApp&) { return walk.showsText(kSessionGone); });
    script->waitUntil("the login scene under the box", [](app::ClientApp& client) {
        return app::PlayerScript::isIn(client, PlayerState::Login) &&
               !app::PlayerScript::isIn(client, PlayerState::World);
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("session-refused"));
    // The scene remembers the account: the start button logs in again.
    script->tap(ui::WindowName::messageBoxUI, "buttonOK");
    script->waitFor(PlayerState::Login).dismissNotice().tap(ui::WindowName::serveceListUI, "BTN_begin");
    script->waitSettled(PlayerState::World).screenshot(walk.shotPath("world-again"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(app::PlayerScript::isIn(walk.client(), PlayerState::World));

    int refused = 0;
    int logins = 0;
    bool restarted = false;
    for (const std::string& line : walk.worldLog()) {
        restarted = restarted || line == "-- the world restarted --";
        refused += restarted && line.find("re-login refused") != std::string::npos;
        logins += restarted && line.find("login of rover") != std::string::npos;
    }
    EXPECT_EQ(refused, 1);
    EXPECT_GE(logins, 1);
}

// --auto-login is a player script like any other: it types the account, draws a random name and enters.
TEST(PlayerWalk, AutoLoginPlaysTheSameRoad)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = app::PlayerScript::logIn("auto", "auto-password");
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(app::PlayerScript::isIn(walk.client(), PlayerState::World));
    ASSERT_NE(walk.state().roleOf("auto", walk.serverId()), nullptr);

    // The shell and the main module reported the start to the analytics collector (its file in storage).
    std::ifstream in(walk.storage() / "analytics" / "events.jsonl");
    const std::string events{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(events.find(R"("call":"onStart")"), std::string::npos) << events;
    EXPECT_NE(events.find("startGame"), std::string::npos) << events;
}

} // namespace
} // namespace kv
