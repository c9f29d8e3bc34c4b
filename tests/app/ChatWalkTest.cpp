// Chat between two players: Ann opens the chat from the town's chat button, types a line with a smiley code and
// sends it; Bee, a player on a protocol client, receives it and answers with markup, which Ann's window and
// button show as typed; Ann's fourth quick line finds the send button locked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "net/messages/login/login.h"
#include "net/messages/records/player.h"
#include "net/messages/social/playerMsg.h"
#include "platform/gpu/GlesContext.h"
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

TEST(ChatWalk, TwoPlayersTalkAndTheFourthQuickLineLocks)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.addAccount("ann", "ann-password", "Ann");
    walk.addAccount("bee", "bee-password", "Bee");
    // Past the novice guide, whose mask would keep the chat button from the player's taps.
    const std::string annId = walk.state().roleOf("ann", walk.serverId())->info.playerId;
    walk.state().updateRecord(annId, [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    walk.startClient();

    world::test::WorldTestClient bee(walk.loop(), walk.game().port());
    bee.record<PlayerReceiveMsgNotify>();
    bee.client.connect("bee", base::CryptoUtil::md5Str("bee-password"));
    for (int i = 0; i < 600 && bee.count<net::messages::LoginAnswer>() == 0; ++i)
        walk.frames(1);
    ASSERT_EQ(bee.count<net::messages::LoginAnswer>(), 1u);
    bee.enterWorld();
    for (int i = 0; i < 600 && bee.count<net::messages::EnterWorldAnswer>() == 0; ++i)
        walk.frames(1);
    ASSERT_EQ(bee.count<net::messages::EnterWorldAnswer>(), 1u);

    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("ann", "ann-password");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("ChatBtn");
    script->tap("ChatBtn", "chatBtn");
    script->waitForWindow("ChatNewUI");
    script->tap("ChatNewUI", "input").type("hi /a");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-typed"));
    script->tap("ChatNewUI", "btn_send");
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
    script->tap("ChatNewUI", "input").type("two").tap("ChatNewUI", "smileyBtn");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-picker"));
    script->tap("ChatNewUI", "smiley_3").tap("ChatNewUI", "btn_send").waitFrames(2);
    for (const char* line : {"three", "four"})
        script->tap("ChatNewUI", "input").type(line).tap("ChatNewUI", "btn_send").waitFrames(2);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-locked"));
    // The lock ends with the send window: the notice and the countdown go. (The walk's world keeps its clock
    // still, so it would still count the three lines as recent.)
    script->waitFrames(test::PlayerWalk::kFps * 20).screenshot(walk.shotPath("chat-unlocked"));
    script->tap("ChatNewUI", "buttonClose");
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
    walk.addAccount("ann", "ann-password", "Ann");
    walk.addAccount("cid", "cid-password", "Cid");
    for (const char* user : {"ann", "cid"}) {
        const std::string id = walk.state().roleOf(user, walk.serverId())->info.playerId;
        walk.state().updateRecord(id, [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    }
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("ann", "ann-password");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("ChatBtn");
    script->tap("ChatBtn", "chatBtn");
    script->waitForWindow("ChatNewUI");
    script->tap("ChatNewUI", "input").type("secret").tap("ChatNewUI", "btn_send");
    script->waitForText("ChatNewUI", "secret", "output");
    script->tap("ChatNewUI", "buttonClose");
    script->then([&walk] { walk.restartWorld(); });
    // The lost connection shows once the player comes back to the client.
    script->comeBackUntil("messageBoxUI");
    script->tap("messageBoxUI", "buttonOK");
    script->waitFor(PlayerState::Login).dismissNotice().changeAccount("cid", "cid-password");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("ChatBtn");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-next-town"));
    script->tap("ChatBtn", "chatBtn");
    script->waitForWindow("ChatNewUI");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chat-next-account"));
    script->step("no line of Ann's", [](app::ClientApp& client, std::string& reason) {
        const auto shown = app::PlayerScript::textOf(client, "ChatNewUI", "output");
        if (!shown || !shown->empty()) {
            reason = shown ? "the chat still reads \"" + *shown + "\"" : "the chat's lines are not on the screen";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_FALSE(walk.showsText("secret"));
}

} // namespace
} // namespace kv
