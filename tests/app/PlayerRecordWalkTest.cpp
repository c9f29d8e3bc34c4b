#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PlayerScript.h"
#include "game/GameContext.h"
#include "game/map/ActMapManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "platform/gpu/GlesContext.h"
#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

using app::PlayerState;

// What the client holds of the player against what the world keeps for the account's role.
::testing::AssertionResult holdsTheWorldsRecord(test::PlayerWalk& walk, const std::string& user)
{
    const world::WorldState::Player* role = walk.state().roleOf(user, walk.serverId());
    if (!role)
        return ::testing::AssertionFailure() << "the world has no role for " << user;
    const auto& held = game::LocalPlayerManager::localPlayerInfo();
    if (!held)
        return ::testing::AssertionFailure() << "the client holds no player record";
    if (held->playerId != role->info.playerId || held->playerName != role->info.playerName ||
        held->accountId != role->info.accountId || held->level != role->info.level || held->gold != role->info.gold)
        return ::testing::AssertionFailure()
               << "the client holds " << held->playerName << " (" << held->playerId << ", level " << held->level
               << ", gold " << held->gold << "), the world " << role->info.playerName << " (" << role->info.playerId
               << ", level " << role->info.level << ", gold " << role->info.gold << ")";
    return ::testing::AssertionSuccess();
}

// A new player names a role and enters the world: the client holds the record the world sent. The world's process
// then restarts, the refused session takes the player back to the login scene with nothing of that player
// left, and a second account logging in there holds only its own record.
TEST(PlayerRecordWalk, EachAccountEntersTheWorldHoldingItsOwnRecordFromTheWorld)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.addAccount("veteran", "veteran-password", "Veteran");
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "newcomer", "Newcomer");
    script->waitSettled(PlayerState::World);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(holdsTheWorldsRecord(walk, "newcomer"));
    ASSERT_TRUE(game::LocalPlayerManager::localPlayerInfo());
    EXPECT_EQ(game::LocalPlayerManager::localPlayerInfo()->playerName, "Newcomer");
    EXPECT_EQ(game::LocalPlayerManager::localPlayerInfo()->level, 1u);
    EXPECT_GT(game::LocalPlayerManager::localPlayerInfo()->gold, 0);
    ASSERT_TRUE(game::CampaignModel::current());
    EXPECT_EQ(game::CampaignModel::current()->playerAtActMapCode(), "a0101") << "the world told the campaign";

    auto back = walk.script();
    back->then([&walk] { walk.restartWorld(); });
    back->waitUntil("the lost connection noticed", [](app::ClientApp&) {
        return !game::GameContext::gameClient() || !game::GameContext::gameClient()->isConnected();
    });
    back->deactivate().activate();
    back->waitForWindow("messageBoxUI");
    back->waitUntil("the login scene under the box", [](app::ClientApp& client) {
        return app::PlayerScript::isIn(client, PlayerState::Login) &&
               !app::PlayerScript::isIn(client, PlayerState::World);
    });
    back->tap("messageBoxUI", "buttonOK");
    ASSERT_TRUE(walk.play(*back)) << walk.why();
    EXPECT_FALSE(game::LocalPlayerManager::localPlayerInfo()) << "the first player's record outlived the session";
    EXPECT_EQ(game::CampaignModel::current()->playerAtActMapCode(), "") << "the first player's campaign outlived it";

    auto second = walk.script();
    second->waitFor(PlayerState::Login)
        .dismissNotice()
        .changeAccount("veteran", "veteran-password")
        .waitSettled(PlayerState::World);
    ASSERT_TRUE(walk.play(*second)) << walk.why();
    EXPECT_TRUE(holdsTheWorldsRecord(walk, "veteran"));
    ASSERT_TRUE(game::LocalPlayerManager::localPlayerInfo());
    EXPECT_EQ(game::LocalPlayerManager::localPlayerInfo()->playerName, "Veteran");
}

} // namespace
} // namespace kv
