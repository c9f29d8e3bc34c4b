// Friends between two players: Bob (a protocol-level client) asks Ann by name; Ann opens the friend building,
// finds Bob by name from the nearby page (asking back links both), praises him from the friends page (Bob gets
// the praise notice and mail, and his acknowledgement earns his share), and a restart of the world keeps the
// friends and the day's praise count.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/mail/mail.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNew.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "tests/world/WorldTestClient.h"

namespace kv {
namespace {

using app::PlayerState;
using namespace net::messages;

std::unique_ptr<world::test::WorldTestClient> enterBob(test::PlayerWalk& walk)
{
    auto bob = std::make_unique<world::test::WorldTestClient>(walk.loop(), walk.game().port(), walk.serverId());
    bob->record<PlayerFriendCheckNotify, PlayerMailNotify, PlayerPraisedCheckNotify, PlayerFriendSpChangeNotify>();
    bob->client.connect("bob", base::CryptoUtil::md5Str("bob-password"));
    EXPECT_TRUE(walk.loop().runUntil([&] { return bob->count<LoginAnswer>() == 1; }));
    bob->enterWorld();
    EXPECT_TRUE(walk.loop().runUntil([&] { return bob->count<EnterWorldAnswer>() == 1; }));
    auto ask = std::make_shared<PlayerAddFriendRequest>();
    ask->targetPlayerName = "Ann";
    bob->client.sendNetComamnd(ask);
    bob->enterWorld();
    EXPECT_TRUE(walk.loop().runUntil([&] { return bob->count<EnterWorldAnswer>() == 2; }));
    return bob;
}

std::int64_t links(test::PlayerWalk& walk, const std::string& a, const std::string& b)
{
    return walk.state()
        .store()
        .integer("SELECT COUNT(*) FROM friends WHERE state = 1 AND ((player_id = ? AND friend_id = ?) OR "
                 "(player_id = ? AND friend_id = ?))",
                 {a, b, b, a})
        .value_or(0);
}

std::int64_t praises(test::PlayerWalk& walk, const std::string& who)
{
    return walk.state().store().integer("SELECT praises FROM friend_sp WHERE player_id = ?", {who}).value_or(0);
}

TEST(FriendsWalk, FindByNameAndPraise)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("ann", "ann-password", "Ann");
    walk.addAccount("bob", "bob-password", "Bob");
    const std::string ann = walk.state().roleOf("ann", walk.serverId())->info.playerId;
    const std::string bob = walk.state().roleOf("bob", walk.serverId())->info.playerId;
    // Past the novice guide, whose mask would keep the town from the player's taps.
    walk.state().updateRecord(ann, [](LocalPlayerInfo& info) { info.level = 8; });
    auto bobClient = enterBob(walk);

    walk.startClient();
    auto script = walk.script();
    const std::string town(app::PlayerScript::kTown);
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("ann", "ann-password");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("headUI");
    // The friend building comes into view clear of the left column.
    script->drag(town, std::string(hud::MainMapFuncationTypeList::SOUL),
                 std::string(hud::MainMapFuncationTypeList::GEM), 12);
    script->waitFrames(test::PlayerWalk::kFps);
    script->tap(town, std::string(hud::MainMapFuncationTypeList::FRIEND));
    script->waitForWindow("FriendNewUI").waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("friends-none"));
    script->tap("FriendNewUI", "tab0").waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("nearby"));
    script->tap("FriendNewUI", "btn_FindFri");
    script->waitForWindow("cdKeyUI").waitFrames(test::PlayerWalk::kFps / 2);
    script->tap("cdKeyUI", "txtKey").type("Bob").tap("cdKeyUI", "cmdNo");
    script->waitUntil("Ann and Bob are friends", [&](app::ClientApp&) { return links(walk, ann, bob) == 2; });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("found-by-name"));
    script->tap("cdKeyUI", "cmdKey").waitFrames(test::PlayerWalk::kFps / 2);
    script->tap("FriendNewUI", "tab1").waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("friends"));
    script->tap("FriendNewUI", "btn_praise");
    script->waitUntil("Bob told of the praise", [&](app::ClientApp&) {
        return bobClient->count<PlayerPraisedCheckNotify>() == 1 && praises(walk, ann) == 1;
    });
    script->waitFrames(test::PlayerWalk::kFps / 3).screenshot(walk.shotPath("praised"));
    script->waitFrames(test::PlayerWalk::kFps);
    script->tap("FriendNewUI", "text_friendName");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("info"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    // Bob acknowledges: his friend stamina grows by the praise's share.
    auto accept = std::make_shared<PlayerAcceptFriendOptRequest>();
    accept->optType = PlayerAcceptFriendOptRequest::PRAISE_FRIEND;
    accept->acceptPlayerId = ann;
    const std::size_t before = bobClient->count<PlayerFriendSpChangeNotify>();
    bobClient->client.sendNetComamnd(accept);
    ASSERT_TRUE(walk.loop().runUntil([&] { return bobClient->count<PlayerFriendSpChangeNotify>() > before; }));
    EXPECT_EQ(bobClient->last<PlayerFriendSpChangeNotify>()->friendSpCurrent, 1u);

    bobClient.reset();
    walk.restartWorld();
    EXPECT_EQ(links(walk, ann, bob), 2);
    EXPECT_EQ(praises(walk, ann), 1);
}

} // namespace
} // namespace kv
