// Mail and friends between two players: Bob (a protocol-level client) asks Ann to be friends; Ann finds the
// mail building lit, accepts on the interaction tab, and both friend lists hold the other. Ann collects the
// welcome mail's gold and item and deletes it. A fixture player whose stored name is markup asks too: the row
// shows the name as typed. A restart of the world keeps the friends and the removal.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/mail/mail.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "tests/app/PlayerWalk.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;
using namespace net::messages;

constexpr const char* kEveName = "<font color='#f00'>Eve</font>";

// Another player, on the protocol: logs in, enters the world and asks Ann to be friends by name.
std::unique_ptr<world::test::WorldTestClient> askAnn(test::PlayerWalk& walk, const std::string& user)
{
    auto other = walk.otherPlayer<PlayerFriendCheckNotify, PlayerMailNotify>(user);
    walk.askFriend(*other, "Ann");
    return other;
}

TEST(MailWalk, AFriendAskedByMailAndTheWelcomeMailCollected)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("ann", "ann-password", "Ann");
    walk.addAccount("bob", "bob-password", "Bob");
    walk.addAccount("eve", "eve-password", kEveName);
    const std::string ann = walk.state().roleOf("ann", walk.serverId())->info.playerId;
    const auto potions = [&walk, &ann] { return walk.itemsOf(ann, "potionRed"); };
    const std::int64_t startingPotions = potions();
    const std::string bob = walk.state().roleOf("bob", walk.serverId())->info.playerId;
    // Past the novice guide, whose mask would keep the town from the player's taps.
    walk.state().updateRecord(ann, [](LocalPlayerInfo& info) { info.level = 8; });
    auto bobClient = askAnn(walk, "bob");
    auto eveClient = askAnn(walk, "eve");
    const std::int32_t gold = walk.state().roleOf("ann", walk.serverId())->info.gold;

    walk.startClient();
    auto script = walk.script();
    const std::string town(app::PlayerScript::kTown);
    const std::string mail(hud::MainMapFuncationTypeList::MAIL);
    test::PlayerWalk::logIn(*script, "ann");
    script->waitForWindow(ui::WindowName::headUI);
    // The mail building stands right of the first screen: the town is dragged along until it shows.
    script->drag(town, std::string(hud::MainMapFuncationTypeList::SOUL), std::string(hud::MainMapFuncationTypeList::GO),
                 12);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town-mail-lit"));
    script->tap(town, mail);
    script->waitForWindow(ui::WindowName::MailUI)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("mailbox"))
        .step("the mailbox", test::frameMatchesGolden("app/mail/mailbox.png"));
    script->tap(ui::WindowName::MailUI, "tab1")
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("interactions"))
        .step("the interaction tab", test::frameMatchesGolden("app/mail/interactions.png"));
    // The row lays the stored name out as typed: markup read as text, not as a colour.
    script->waitForText(ui::WindowName::MailUI, kEveName);
    script->tap(ui::WindowName::MailUI, "btn_agree");
    script->waitUntil("Ann and Bob are friends", [&](app::ClientApp&) {
        return walk.friendLinks(ann, bob) == 2 && bobClient->count<PlayerFriendCheckNotify>() >= 3;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("accepted"));
    // Back to the mails: the welcome mail opens, its attachments are collected.
    script->tap(ui::WindowName::MailUI, "tab0").waitFrames(test::PlayerWalk::kFps / 2);
    script->tap(ui::WindowName::MailUI, "bg_titleTxt");
    script->waitForWindow(ui::WindowName::MailDetailUI)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("detail"))
        .step("the body and attachments on one sheet", test::noSeamRightOf(ui::WindowName::MailDetailUI, "bg_1"))
        .step("the welcome mail", test::frameMatchesGolden("app/mail/detail.png"));
    script->tap(ui::WindowName::MailDetailUI, "btn_get");
    script->waitUntil("the gold collected", [&](app::ClientApp&) {
        return walk.state().roleOf("ann", walk.serverId())->info.gold == gold + 100;
    });
    script->tap(ui::WindowName::MailUI, "bg_titleTxt");
    script->waitForWindow(ui::WindowName::MailDetailUI)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("collected"));
    script->tap(ui::WindowName::MailDetailUI, "btn_delete");
    script->waitForWindow(ui::WindowName::confirmBoxUI).waitFrames(test::PlayerWalk::kFps / 2);
    script->tap(ui::WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the welcome mail removed", [&](app::ClientApp&) {
        return walk.state()
                   .store()
                   .integer("SELECT COUNT(*) FROM mailbox WHERE player_id = ? AND type = 1", {ann})
                   .value_or(-1) == 0;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("deleted"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    EXPECT_EQ(potions(), startingPotions + 1) << "the welcome mail's one potion, once";
    // A restart keeps both the friends and the removal.
    walk.restartWorld();
    EXPECT_EQ(walk.friendLinks(ann, bob), 2);
    EXPECT_EQ(walk.state()
                  .store()
                  .integer("SELECT COUNT(*) FROM mailbox WHERE player_id = ? AND type = 1", {ann})
                  .value_or(-1),
              0);
}

// Ann opens the welcome mail from the mailbox and taps its potion: the item's tips open over the mail.
TEST(MailWalk, AnAttachmentsTipsOpenFromTheMailbox)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addPlayer("ann", "Ann", [](LocalPlayerInfo& info) { info.level = 8; });
    walk.startClient();
    auto script = walk.script();
    const std::string town(app::PlayerScript::kTown);
    test::PlayerWalk::logIn(*script, "ann");
    script->waitForWindow(ui::WindowName::headUI);
    script->drag(town, std::string(hud::MainMapFuncationTypeList::SOUL), std::string(hud::MainMapFuncationTypeList::GO),
                 12);
    script->waitFrames(test::PlayerWalk::kFps).tap(town, std::string(hud::MainMapFuncationTypeList::MAIL));
    script->waitForWindow(ui::WindowName::MailUI)
        .waitFrames(test::PlayerWalk::kFps / 2)
        .tap(ui::WindowName::MailUI, "bg_titleTxt");
    script->waitForWindow(ui::WindowName::MailDetailUI)
        .waitFrames(test::PlayerWalk::kFps / 2)
        .tap(ui::WindowName::MailDetailUI, "vb_icon0");
    // The demo item table's name of the welcome mail's potion.
    script->waitForWindow(ui::WindowName::gameTipsUI).waitForText(ui::WindowName::gameTipsUI, "红色药水");
    script->waitFrames(test::PlayerWalk::kFps / 2).screenshot(walk.shotPath("attachment-tips"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(app::PlayerScript::isShown(walk.client(), ui::WindowName::MailDetailUI))
        << "the tips open over the mail";
}

} // namespace
} // namespace kv
