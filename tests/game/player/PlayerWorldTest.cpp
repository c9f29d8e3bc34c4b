/*
 * Runs the player state managers against a world server inside the test process, over a game
 * client connection. The fixture starts the world, lets the managers subscribe to the client, and
 * pumps the event loop until the data sent on entering has arrived. The case then enters with two
 * accounts in turn on the same client and checks that nothing of the first player is visible to
 * the second.
 */
#include <gtest/gtest.h>

#include "base/CryptoUtil.h"
#include "base/Environment.h"
#include "game/GameContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/records/player.h"
#include "platform/EventLoop.h"
#include "tests/game/TestRunContext.h"
#include "tests/game/TestWorld.h"

namespace kv::game {
namespace {

using namespace net::messages;

// The player state managers on a game client logged in to the local world in this process.
class PlayerWorldTest : public ::testing::Test {
protected:
    // Starts from cleared player state and environment, whatever ran before. If an ASSERT fails
    // here, gtest skips the test body but still runs TearDown.
    void SetUp() override
    {
        reset();
        m_world = std::make_unique<test::TestWorld>(m_loop);
        ASSERT_TRUE(m_world->started()) << m_world->server().error();
        client = m_world->gameClient();
        ASSERT_NE(client, nullptr);
        // A window that listens to the variable snapshot from the start reads the updated variables.
        client->addCommandEventListener(CommandCodeVars::PLAYER_DYNAMIC_VAR_CHECK_NOTIFY, [this](const auto&) {
            // This listener is registered before DynamicVarManager::init runs below, yet it must
            // already read the new values. The variables therefore have to be updated before the
            // notification reaches its listeners.
            seenByWindow = DynamicVarManager::playerVar().getStrVar("$playerId");
        });
        ConditionManager::init();
        DynamicVarManager::init();
        LocalPlayerManager::init();
        CountDownManager::init(*client, nullptr);
    }
    void TearDown() override
    {
        // The world goes first, while the run and this fixture, which the listener captured, still
        // exist. client must not be used after this line.
        m_world.reset();
        m_run.end();
        reset();
    }
    static void reset()
    {
        LocalPlayerManager::clearLocalPlayerInfo();
        base::Environment::reset();
    }

    // Logs in (a new account), creates the character and enters the world.
    void enterAs(const std::string& user, const std::string& name)
    {
        GameContext::createGameClient("127.0.0.1", m_world->server().port(), "1", 843);
        // A fatal failure inside newRole only leaves newRole, so this macro passes it on and stops
        // enterAs too.
        ASSERT_NO_FATAL_FAILURE(test::TestWorld::newRole(*client, m_loop, user, name));
        client->sendNetComamnd(std::make_shared<EnterWorldRequest>());
        // The player record, the counters and the variable snapshot are waited for together,
        // because having one does not mean the others are there.
        ASSERT_TRUE(m_loop.runUntil([&] {
            return LocalPlayerManager::localPlayerInfo() && PeriodCounterManager::hasCounterMap() &&
                   !seenByWindow.empty();
        }));
    }

    platform::ManualLoop m_loop;
    test::TestRunContext m_run;
    std::unique_ptr<test::TestWorld> m_world;
    net::GameClient* client = nullptr;
    std::string seenByWindow;
};

TEST_F(PlayerWorldTest, EachAccountSeesOnlyItsOwnPlayer)
{
    enterAs("alice", "Alice01");
    // This record is still read after the player state is cleared, to compare the two player ids.
    const auto alice = LocalPlayerManager::localPlayerInfo();
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->playerName, "Alice01");
    EXPECT_EQ(alice->accountId, "alice");
    EXPECT_EQ(alice->level, 1u);
    EXPECT_EQ(alice->gold, 500);
    EXPECT_EQ(alice->sp, 100);
    EXPECT_TRUE(LocalPlayerManager::hasServerTime());
    EXPECT_EQ(seenByWindow, alice->playerId);
    EXPECT_NE(PeriodCounterManager::getCounter("$buySp"), nullptr);
    // A price equal to the whole balance of 500 counts as affordable.
    EXPECT_TRUE(LocalPlayerManager::checkPlayerGold(500, false));
    // State of alice's own making: a local countdown and a variable.
    CountDownManager::setItemCD("$chat", 60000);
    DynamicVarManager::playerVar().addIntVar("aliceTask", 3);

    // Back to the login scene, then the second account.
    LocalPlayerManager::clearLocalPlayerInfo();
    client->close();
    EXPECT_EQ(LocalPlayerManager::localPlayerInfo(), nullptr);
    // Needed before the second login: with alice's id still here, the wait in enterAs would take
    // the variable snapshot as already received.
    seenByWindow.clear();
    enterAs("bob", "Bob01");
    const auto bob = LocalPlayerManager::localPlayerInfo();
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->playerName, "Bob01");
    EXPECT_EQ(bob->accountId, "bob");
    EXPECT_NE(bob->playerId, alice->playerId);
    EXPECT_EQ(seenByWindow, bob->playerId);
    // The countdown and the variable were set locally, so the server sends nothing to overwrite
    // them. Only clearing the player state can remove them, and a variable that is not set reads
    // 0.
    EXPECT_FALSE(CountDownManager::checkItemCD("$chat"));
    EXPECT_EQ(DynamicVarManager::playerVar().getIntVar("aliceTask"), 0);
    EXPECT_EQ(DynamicVarManager::playerVar().getStrVar("$playerId"), bob->playerId);
}

} // namespace
} // namespace kv::game
