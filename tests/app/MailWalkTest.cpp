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
std::unique_ptr<world::test::WorldTestClient> askAnn(test::PlayerWalk& walk, const std::string& user,
                                                     const std::string& password)
{
    auto other = std::make_unique<world::test::WorldTestClient>(walk.loop(), walk.game().port(), walk.serverId());
    other->record<PlayerFriendCheckNotify, PlayerMailNotify>();
    other->client.connect(user, base::CryptoUtil::md5Str(password));
    EXPECT_TRUE(walk.loop().runUntil([&] { return other->count<LoginAnswer>() == 1; })) << user;
    other->enterWorld();
    EXPECT_TRUE(walk.loop().runUntil([&] { return other->count<EnterWorldAnswer>() == 1; })) << user;
    auto ask = std::make_shared<PlayerAddFriendRequest>();
    ask->targetPlayerName = "Ann";
    other->client.sendNetComamnd(ask);
    // Settled once the world answered a later request.
    other->enterWorld();
    EXPECT_TRUE(walk.loop().runUntil([&] { return other->count<EnterWorldAnswer>() == 2; })) << user;
    return other;
}

std::int64_t friendRows(test::PlayerWalk& walk, const std::string& a, const std::string& b)
{
    return walk.state()
        .store()
        .integer("SELECT COUNT(*) FROM friends WHERE state = 1 AND ((player_id = ? AND friend_id = ?) OR "
                 "(player_id = ? AND friend_id = ?))",
                 {a, b, b, a})
        .value_or(0);
}

TEST(MailWalk, AFriendAskedByMailAndTheWelcomeMailCollected)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("ann", "ann-password", "Ann");
    walk.addAccount("bob", "bob-password", "Bob");
    walk.addAccount("eve", "eve-password", kEveName);
    const std::string ann = walk.state().roleOf("ann", walk.serverId())->info.playerId;
    const auto potions = [&walk, &ann] {
        return walk.state()
            .store()
            .integer("SELECT SUM(count) FROM bag_items WHERE player_id = ? AND item_code = 'potionRed'", {ann})
            .value_or(0);
    };
    const std::int64_t startingPotions = potions();
    const std::string bob = walk.state().roleOf("bob", walk.serverId())->info.playerId;
    // Past the novice guide, whose mask would keep the town from the player's taps.
    walk.state().updateRecord(ann, [](LocalPlayerInfo& info) { info.level = 8; });
    auto bobClient = askAnn(walk, "bob", "bob-password");
    auto eveClient = askAnn(walk, "eve", "eve-password");
    const std::int32_t gold = walk.state().roleOf("ann", walk.serverId())->info.gold;

    walk.startClient();
    auto script = walk.script();
    const std::string town(app::PlayerScript::kTown);
    const std::string mail(hud::MainMapFuncationTypeList::MAIL);
    test::PlayerWalk::logIn(*script, "ann");
    script->waitForWindow("headUI");
    // The mail building stands right of the first screen: the town is dragged along until it shows.
    script->drag(town, std::string(hud::MainMapFuncationTypeList::SOUL), std::string(hud::MainMapFuncationTypeList::GO),
                 12);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town-mail-lit"));
    script->tap(town, mail);
    script->waitForWindow("MailUI")
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("mailbox"))
        .step("the mailbox", test::frameMatchesGolden("app/mail/mailbox.png"));
    script->tap("MailUI", "tab1")
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("interactions"))
        .step("the interaction tab", test::frameMatchesGolden("app/mail/interactions.png"));
    // The row lays the stored name out as typed: markup read as text, not as a colour.
    script->waitForText("MailUI", kEveName);
    script->tap("MailUI", "btn_agree");
    script->waitUntil("Ann and Bob are friends", [&](app::ClientApp&) {
        return friendRows(walk, ann, bob) == 2 && bobClient->count<PlayerFriendCheckNotify>() >= 3;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("accepted"));
    // Back to the mails: the welcome mail opens, its attachments are collected.
    script->tap("MailUI", "tab0").waitFrames(test::PlayerWalk::kFps / 2);
    script->tap("MailUI", "bg_titleTxt");
    script->waitForWindow("MailDetailUI")
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("detail"))
        .step("the body and attachments on one sheet", test::noSeamRightOf("MailDetailUI", "bg_1"))
        .step("the welcome mail", test::frameMatchesGolden("app/mail/detail.png"));
    script->tap("MailDetailUI", "btn_get");
    script->waitUntil("the gold collected", [&](app::ClientApp&) {
        return walk.state().roleOf("ann", walk.serverId())->info.gold == gold + 100;
    });
    script->tap("MailUI", "bg_titleTxt");
    script->waitForWindow("MailDetailUI").waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("collected"));
    script->tap("MailDetailUI", "btn_delete");
    script->waitForWindow("confirmBoxUI").waitFrames(test::PlayerWalk::kFps / 2);
    script->tap("confirmBoxUI", "buttonYes");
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
    EXPECT_EQ(friendRows(walk, ann, bob), 2);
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
    walk.addAccount("ann", "ann-password", "Ann");
    walk.state().updateRecord(walk.state().roleOf("ann", walk.serverId())->info.playerId,
                              [](LocalPlayerInfo& info) { info.level = 8; });
    walk.startClient();
    auto script = walk.script();
    const std::string town(app::PlayerScript::kTown);
    test::PlayerWalk::logIn(*script, "ann");
    script->waitForWindow("headUI");
    script->drag(town, std::string(hud::MainMapFuncationTypeList::SOUL), std::string(hud::MainMapFuncationTypeList::GO),
                 12);
    script->waitFrames(test::PlayerWalk::kFps).tap(town, std::string(hud::MainMapFuncationTypeList::MAIL));
    script->waitForWindow("MailUI").waitFrames(test::PlayerWalk::kFps / 2).tap("MailUI", "bg_titleTxt");
    script->waitForWindow("MailDetailUI").waitFrames(test::PlayerWalk::kFps / 2).tap("MailDetailUI", "vb_icon0");
    // The demo item table's name of the welcome mail's potion.
    script->waitForWindow("gameTipsUI").waitForText("gameTipsUI", "红色药水");
    script->waitFrames(test::PlayerWalk::kFps / 2).screenshot(walk.shotPath("attachment-tips"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(app::PlayerScript::isShown(walk.client(), "MailDetailUI")) << "the tips open over the mail";
}

} // namespace
} // namespace kv
