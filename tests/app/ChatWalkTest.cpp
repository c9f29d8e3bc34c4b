// Chat between two players: Ann opens the chat from the town's chat button, types a line with a smiley code and
// sends it; Bee, a player on a protocol client, receives it and answers with markup, which Ann's window and
// button show as typed; Ann's fourth quick line finds the send button locked. A hundred lines of four others
// fill the chat, and Ann drags it back to the first line it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "net/messages/login/login.h"
#include "net/messages/records/player.h"
#include "net/messages/social/playerMsg.h"
#include "tests/app/PlayerWalk.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;
using net::messages::PlayerReceiveMsgNotify;

std::vector<std::string> chatLines(const world::test::WorldTestClient& c)
{
    std::vector<std::string> lines;
    for (const auto& cmd : c.received)
        if (auto notify = std::dynamic_pointer_cast<PlayerReceiveMsgNotify>(cmd); notify && notify->scope == 5)
            lines.push_back(notify->fromName + ": " + notify->content);
    return lines;
}

// Another player, on a protocol client, logged in and in the world.
void enter(test::PlayerWalk& walk, world::test::WorldTestClient& c, const std::string& user)
{
    c.record<PlayerReceiveMsgNotify>();
    c.client.connect(user, base::CryptoUtil::md5Str(user + "-password"));
    for (int i = 0; i < 600 && c.count<net::messages::LoginAnswer>() == 0; ++i)
        walk.frames(1);
    ASSERT_EQ(c.count<net::messages::LoginAnswer>(), 1u) << user;
    c.enterWorld();
    for (int i = 0; i < 600 && c.count<net::messages::EnterWorldAnswer>() == 0; ++i)
        walk.frames(1);
    ASSERT_EQ(c.count<net::messages::EnterWorldAnswer>(), 1u) << user;
}

TEST(ChatWalk, TwoPlayersTalkAndTheFourthQuickLineLocks)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would keep the chat button from the player's taps.
    walk.addPlayer("ann", "Ann", [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    walk.addPlayer("bee", "Bee");
    walk.startClient();

    world::test::WorldTestClient bee(walk.loop(), walk.game().port());
    enter(walk, bee, "bee");
    if (HasFatalFailure())
        return;

    auto script = walk.script();
    test::PlayerWalk::logIn(*script, "ann");
    script->waitForWindow(ui::WindowName::ChatBtn);
    script->tap(ui::WindowName::ChatBtn, "chatBtn");
    script->waitForWindow(ui::WindowName::ChatNewUI);
    script->tap(ui::WindowName::ChatNewUI, "input").type("hi /a");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-typed"));
    script->tap(ui::WindowName::ChatNewUI, "btn_send");
    script->waitUntil("Bee hears Ann", [&bee](app::ClientApp&) {
        const auto lines = chatLines(bee);
        return !lines.empty() && lines.back() == "Ann: hi &@0&%3";
    });
    script->then([&bee] {
        auto request = std::make_shared<net::messages::PlayerSendMsgRequest>();
        request->scope = 5;
        request->content = "<font color='#ff0000'>red</font><img src='x'>&amp;";
        bee.client.sendNetComamnd(request);
    });
    // One world delivers to both at once: Bee's echo means Ann has the line too.
    script->waitUntil("Bee's line is out", [&bee](app::ClientApp&) { return chatLines(bee).size() == 2; });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-talk"));
    script->step("the chat between two players", test::frameMatchesGolden("social/chat-talk.png"));
    // A smiley picked from the box joins the line at the caret.
    script->tap(ui::WindowName::ChatNewUI, "input").type("two").tap(ui::WindowName::ChatNewUI, "smileyBtn");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-picker"));
    script->tap(ui::WindowName::ChatNewUI, "smiley_3").tap(ui::WindowName::ChatNewUI, "btn_send").waitFrames(2);
    for (const char* line : {"three", "four"})
        script->tap(ui::WindowName::ChatNewUI, "input")
            .type(line)
            .tap(ui::WindowName::ChatNewUI, "btn_send")
            .waitFrames(2);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-locked"));
    // The lock ends with the send window: the notice and the countdown go. (The walk's world keeps its clock
    // still, so it would still count the three lines as recent.)
    script->waitFrames(test::PlayerWalk::kFps * 20).screenshot(walk.shotPath("chat-unlocked"));
    script->tap(ui::WindowName::ChatNewUI, "buttonClose");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-button"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    const auto heard = chatLines(bee);
    ASSERT_EQ(heard.size(), 4u); // hi, Bee's own echo, two, three: the fourth stayed with Ann
    EXPECT_EQ(heard[0], "Ann: hi &@0&%3");
    EXPECT_EQ(heard[1], "Bee: <font color='#ff0000'>red</font><img src='x'>&amp;&@");
    EXPECT_EQ(heard[2], "Ann: two&@3&%3");
    EXPECT_EQ(heard[3], "Ann: three&@");
}

// What one player said and saw goes with that player: after the way back to the login scene, the next account
// finds an empty chat and an empty preview.
TEST(ChatWalk, TheNextAccountFindsNothingOfTheLastOnesChat)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const auto record = [](net::messages::LocalPlayerInfo& info) { info.level = 8; };
    walk.addPlayer("ann", "Ann", record);
    walk.addPlayer("cid", "Cid", record);
    auto script = walk.startLoggingIn("ann");
    script->waitForWindow(ui::WindowName::ChatBtn);
    script->tap(ui::WindowName::ChatBtn, "chatBtn");
    script->waitForWindow(ui::WindowName::ChatNewUI);
    script->tap(ui::WindowName::ChatNewUI, "input").type("secret").tap(ui::WindowName::ChatNewUI, "btn_send");
    script->waitForText(ui::WindowName::ChatNewUI, "secret", "output");
    script->tap(ui::WindowName::ChatNewUI, "buttonClose");
    script->then([&walk] { walk.restartWorld(); });
    // The lost connection shows once the player comes back to the client.
    script->comeBackUntil(ui::WindowName::messageBoxUI);
    script->tap(ui::WindowName::messageBoxUI, "buttonOK");
    test::PlayerWalk::logIn(*script, "cid", true);
    script->waitForWindow(ui::WindowName::ChatBtn);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-next-town"));
    script->tap(ui::WindowName::ChatBtn, "chatBtn");
    script->waitForWindow(ui::WindowName::ChatNewUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-next-account"));
    script->step("no line of Ann's", [](app::ClientApp& client, std::string& reason) {
        const auto shown = app::PlayerScript::textOf(client, ui::WindowName::ChatNewUI, "output");
        if (!shown || !shown->empty()) {
            reason = shown ? "the chat still reads \"" + *shown + "\"" : "the chat's lines are not on the screen";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_FALSE(walk.showsText("secret"));
}

// A hundred lines from four players, sixty before Ann opens the chat and forty while it is open: the chat
// holds the last fifty, shows the newest, and a drag of its lines down, again and again, brings back the first
// it holds, with the scroll bar's thumb at its top.
TEST(ChatWalk, AHundredLinesAreDraggedBackToTheFirst)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addPlayer("ann", "Ann", [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    const std::vector<std::string> talkers{"bee", "cat", "dan", "eve"};
    for (const std::string& user : talkers)
        walk.addPlayer(user, std::string(1, static_cast<char>(user[0] - 'a' + 'A')) + user.substr(1));
    walk.startClient();
    std::vector<std::unique_ptr<world::test::WorldTestClient>> others;
    for (const std::string& user : talkers) {
        others.push_back(std::make_unique<world::test::WorldTestClient>(walk.loop(), walk.game().port()));
        enter(walk, *others.back(), user);
        if (HasFatalFailure())
            return;
    }

    // Line n from the n-th talker in turn; the world lets a player three lines in twenty of its seconds.
    auto script = walk.script();
    const auto say = [&](int from, int to) {
        for (int n = from; n < to; ++n) {
            world::test::WorldTestClient& talker = *others[static_cast<std::size_t>(n) % others.size()];
            // Every talker hears every line, its own echoed.
            const auto heard = static_cast<std::size_t>(n) + 1;
            script->then([&walk, &talker, n] {
                walk.advanceWorldClock(7);
                auto request = std::make_shared<net::messages::PlayerSendMsgRequest>();
                request->scope = 5;
                request->content = "line " + std::to_string(n + 1) + "&@";
                talker.client.sendNetComamnd(request);
            });
            script->waitUntil("line " + std::to_string(n + 1) + " is out",
                              [&talker, heard](app::ClientApp&) { return chatLines(talker).size() == heard; });
        }
    };
    test::PlayerWalk::logIn(*script, "ann");
    script->waitForWindow(ui::WindowName::ChatBtn);
    say(0, 60);
    script->tap(ui::WindowName::ChatBtn, "chatBtn");
    script->waitForWindow(ui::WindowName::ChatNewUI);
    say(60, 100);
    script->waitForText(ui::WindowName::ChatNewUI, "line 100", "output");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-hundred-end"));
    // The thumb's distance from the top of the bar, in the bar's heights.
    const auto thumbDown = [](app::ClientApp& client) -> std::optional<double> {
        const auto bar = app::PlayerScript::boundsOf(client, ui::WindowName::ChatNewUI, "scrollBar");
        const auto thumb = app::PlayerScript::boundsOf(client, ui::WindowName::ChatNewUI, "scrollThumb");
        if (!bar || !thumb || bar->height <= 0)
            return std::nullopt;
        return (thumb->y - bar->y) / bar->height;
    };
    script->step("the newest line shown", [thumbDown](app::ClientApp& client, std::string& reason) {
        const auto down = thumbDown(client);
        if (!down || *down < 0.5) {
            reason = down ? "the scroll bar's thumb is not at its bottom" : "no scroll bar on the screen";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    for (int i = 0; i < 5; ++i)
        script->drag(ui::WindowName::ChatNewUI, "output", "btn_send").waitFrames(2);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-hundred-first"));
    script->step("the first line shown", [thumbDown](app::ClientApp& client, std::string& reason) {
        // At the first line the thumb stands right under the bar's upper button (a twentieth of its height).
        const auto down = thumbDown(client);
        if (!down || *down > 0.05) {
            reason = down ? "the scroll bar's thumb is " + std::to_string(*down) + " of the bar down"
                          : "no scroll bar on the screen";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    // The chat holds the newest fifty: line 51 is the first, line 50 went.
    script->step("lines 51 to 100 held", [](app::ClientApp& client, std::string& reason) {
        const auto shown = app::PlayerScript::textOf(client, ui::WindowName::ChatNewUI, "output");
        if (!shown || shown->find("]: line 51") == std::string::npos ||
            shown->find("]: line 50\n") != std::string::npos) {
            reason =
                shown ? "the chat reads \"" + shown->substr(0, 200) + "\"" : "the chat's lines are not on the screen";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();
}

} // namespace
} // namespace kv
