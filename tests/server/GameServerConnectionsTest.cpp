#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "net/DIYCodec.h"
#include "net/NetClient.h"
#include "net/NetReconnect.h"
#include "platform/tcp/TcpSocket.h"
#include "server/GameServer.h"
#include "server/WorldState.h"
#include "server/WorldStore.h"
#include "tests/server/GameServerFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::WorldState;
using kv::world::WorldStore;
using kv::world::test::GameServerTest;
using kv::world::test::WorldTestClient;

namespace {

TEST_F(GameServerTest, AClientSendingGarbageIsDroppedWhileAnotherCarriesOn)
{
    WorldTestClient good(loop, server->port());
    ASSERT_TRUE(login(good, "erin", "pw"));
    ASSERT_EQ(createRole(good, "Erin"), 0u);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"a length field over five bytes", std::vector<std::uint8_t>(8, 0xFF)},
        {"a length below the header", {0x02, 0x00, 0x01}},
        {"a frame longer than any request", {0xFF, 0xFF, 0xFF, 0x7F}},
        // A well-formed world entry before any login.
        {"a request before the login", {0x04, 0x01, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        platform::TcpSocket bad(loop);
        bool closed = false;
        bad.onConnect = [&] { bad.write(c.bytes); };
        bad.onClose = [&] { closed = true; };
        bad.onError = [&](const std::string&) { closed = true; };
        bad.connect("127.0.0.1", server->port());
        EXPECT_TRUE(waitFor([&] { return closed; })) << c.what;
    }
    EXPECT_TRUE(waitFor([&] { return server->sessionCount() == 1; }));
    EXPECT_FALSE(good.disconnected);
    const auto entered = enterWorld(good);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->playerInfo->playerName, "Erin");
}

TEST_F(GameServerTest, AConnectionThatNeverLogsInIsClosedInTime)
{
    WorldTestClient player(loop, server->port());
    ASSERT_TRUE(login(player, "gina", "pw"));
    platform::TcpSocket idle(loop);
    bool welcomed = false;
    bool closed = false;
    idle.onData = [&](std::span<const std::uint8_t>) { welcomed = true; };
    idle.onClose = [&] { closed = true; };
    idle.connect("127.0.0.1", server->port());
    ASSERT_TRUE(waitFor([&] { return welcomed; }));
    loop.advance(GameServer::Config{}.loginTimeoutMs - 1);
    EXPECT_FALSE(closed);
    loop.advance(1);
    EXPECT_TRUE(waitFor([&] { return closed; }));
    // The logged-in player stays.
    EXPECT_FALSE(player.disconnected);
    EXPECT_TRUE(waitFor([&] { return server->sessionCount() == 1; }));
}

TEST_F(GameServerTest, ALoggedInClientThatFallsSilentIsClosedAndEachRequestGivesItTime)
{
    const platform::TimeMs idle = GameServer::Config{}.idleTimeoutMs;
    WorldTestClient player(loop, server->port());
    ASSERT_TRUE(login(player, "jo", "pw"));
    loop.advance(idle - 1);
    ASSERT_TRUE(enterWorld(player, false));
    loop.advance(idle - 1);
    EXPECT_FALSE(player.disconnected);
    loop.advance(1);
    EXPECT_TRUE(waitFor([&] { return player.disconnected; }));
    EXPECT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
}

TEST_F(GameServerTest, TwentyClientsAtOnceEachGetTheirOwnPlayer)
{
    constexpr int kClients = 20;
    std::vector<std::unique_ptr<WorldTestClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<WorldTestClient>(loop, server->port()));
        clients.back()->client.connect("user" + std::to_string(i), base::CryptoUtil::md5Str("pw" + std::to_string(i)));
    }
    auto all = [&](auto pred) {
        return waitFor([&] {
            for (const auto& c : clients) {
                if (!pred(*c))
                    return false;
            }
            return true;
        });
    };
    ASSERT_TRUE(all([](WorldTestClient& c) { return c.count<LoginAnswer>() == 1; }));
    for (int i = 0; i < kClients; ++i)
        clients[i]->createRole("Player" + std::to_string(i));
    ASSERT_TRUE(all([](WorldTestClient& c) { return c.count<CreateRoleAnswer>() == 1; }));
    for (auto& c : clients) {
        EXPECT_EQ(c->last<CreateRoleAnswer>()->result, 0u);
        c->enterWorld();
    }
    ASSERT_TRUE(all([](WorldTestClient& c) { return c.count<PlayerVipCheckNotify>() == 1; }));
    std::set<std::string> ids;
    for (int i = 0; i < kClients; ++i) {
        const auto entered = clients[i]->last<EnterWorldAnswer>();
        ASSERT_TRUE(entered && entered->playerInfo);
        EXPECT_EQ(entered->playerInfo->playerName, "Player" + std::to_string(i));
        EXPECT_EQ(entered->playerInfo->accountId, "user" + std::to_string(i));
        ids.insert(entered->playerInfo->playerId);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kClients));
    EXPECT_EQ(state->playerCount(), static_cast<std::size_t>(kClients));
    EXPECT_EQ(server->sessionCount(), static_cast<std::size_t>(kClients));
}

// The give-up box of the reconnection.
struct RecordingMessageBox : net::IGameClientMessageBox {
    void showMessageBox(const std::string& text, const std::string&, bool, bool) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// The world drops a player's connection in the middle of a frame and refuses the reconnection's first attempts;
// the client reconnects on its schedule, logs in again and carries on as the same player, nothing lost or
// answered twice. Refusing every attempt makes it give up, and the next request starts over.
TEST_F(GameServerTest, AReconnectionAfterACutMidFrameCarriesTheSessionOn)
{
    struct Case {
        const char* what;
        std::int32_t refused;
        bool givesUp;
    };
    const Case cases[] = {
        {"the first attempt gets in", 0, false},
        {"the first attempt is refused, the retry gets in", 1, false},
        {"only the last attempt gets in", 2, false},
        {"every attempt is refused", 3, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string user = "cut" + std::to_string(n++);
        RecordingMessageBox box;
        net::GameClientHost host = WorldTestClient::host();
        host.messageBox = &box;
        WorldTestClient player(loop, server->port(), "1", host);
        net::NetReconnect& reconnection = player.client.reconnection();
        ASSERT_TRUE(login(player, user, "pw"));
        ASSERT_EQ(createRole(player, "P" + user), 0u);
        const auto entered = enterWorld(player);
        ASSERT_TRUE(entered && entered->playerInfo);
        const std::size_t players = state->playerCount();
        const std::size_t answers = player.count<EnterWorldAnswer>();

        server->cutMidFrame(user);
        player.enterWorld();
        ASSERT_TRUE(waitFor([&] { return player.disconnected; }));
        EXPECT_FALSE(player.client.isConnected());
        // Half a frame arrived and is held, not decoded.
        const auto& codec = static_cast<net::DIYCodec&>(player.client.netClient().commandCodec());
        EXPECT_GT(codec.receiveBuffer().bytesAvailable(), 0u);
        EXPECT_EQ(player.count<EnterWorldAnswer>(), answers);

        server->refuseConnections(c.refused);
        const int ended = player.connectionsEnded;
        player.enterWorld(); // finds the connection down: kept, and the first attempt starts at once
        EXPECT_TRUE(reconnection.isConnecting());
        for (std::int32_t attempt = 0; attempt < c.refused; ++attempt) {
            ASSERT_TRUE(waitFor([&] { return player.connectionsEnded > ended + attempt; })) << attempt;
            EXPECT_EQ(player.count<EnterWorldAnswer>(), answers);
            EXPECT_EQ(player.count<ReLoginAnswer>(), 0u);
            if (attempt < net::NetReconnect::TIMES)
                loop.advance(net::NetReconnect::DELAY);
        }
        if (c.givesUp) {
            EXPECT_FALSE(reconnection.isConnecting());
            EXPECT_EQ(reconnection.keptCount(), 0u);
            EXPECT_EQ(box.shown.size(), 1u);
            player.enterWorld(); // a new request starts a new reconnection
        }
        ASSERT_TRUE(waitFor([&] {
            return player.count<EnterWorldAnswer>() == answers + 1 && player.count<PlayerVipCheckNotify>() > answers;
        }));
        EXPECT_FALSE(reconnection.isConnecting());
        EXPECT_EQ(reconnection.keptCount(), 0u);
        ASSERT_EQ(player.count<ReLoginAnswer>(), 1u);
        EXPECT_EQ(player.last<ReLoginAnswer>()->result, 0u);

        // A request on the new connection gets one answer. The role request behind it is answered after any
        // duplicate could have been, and finds the account's role in place.
        ASSERT_TRUE(enterWorld(player));
        EXPECT_EQ(createRole(player, "Another"), 5u); // ACCOUNT_HAS_ROLE
        EXPECT_EQ(player.count<EnterWorldAnswer>(), answers + 2);
        for (const auto& cmd : player.received) {
            if (const auto answer = std::dynamic_pointer_cast<EnterWorldAnswer>(cmd)) {
                ASSERT_TRUE(answer->playerInfo);
                EXPECT_EQ(answer->playerInfo->playerId, entered->playerInfo->playerId);
            }
        }
        EXPECT_EQ(state->playerCount(), players);
        EXPECT_EQ(box.shown.size(), c.givesUp ? 1u : 0u);
        // The cut and refused connections are gone; only the player's own session is left.
        EXPECT_TRUE(waitFor([&] { return server->sessionCount() == 1; }));
    }
}

// Connections past the world's cap (full of players), or past the cap of one address, are closed at once,
// unwelcomed; a flood of them is one log line, not one each. A place freed by a closed session is taken again.
TEST_F(GameServerTest, ConnectionsAreCappedInAllAndPerAddress)
{
    struct Case {
        const char* what;
        std::size_t all;
        std::size_t perAddress;
        bool players; // the first two log in
        const char* logged;
    };
    const Case cases[] = {
        {"the world is full", 2, 10, true, "connection refused: the world is full"},
        {"one address holds its share", 10, 2, false, "connection refused: too many connections from 127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWorld(true, [&](GameServer::Config& config) {
            config.maxConnections = c.all;
            config.maxConnectionsPerAddress = c.perAddress;
        });
        log.clear();
        struct Peer {
            explicit Peer(platform::EventLoop& loop)
                : socket(loop)
            {
                socket.onData = [this](std::span<const std::uint8_t>) { welcomed = true; };
                socket.onClose = [this] { closed = true; };
                socket.onError = [this](const std::string&) { closed = true; };
            }
            platform::TcpSocket socket;
            bool welcomed = false;
            bool closed = false;
        };
        std::vector<std::unique_ptr<Peer>> peers;
        auto open = [&] {
            peers.push_back(std::make_unique<Peer>(loop));
            peers.back()->socket.connect("127.0.0.1", server->port());
            Peer& peer = *peers.back();
            EXPECT_TRUE(waitFor([&] { return peer.welcomed || peer.closed; }));
            return peer.welcomed && !peer.closed;
        };
        std::vector<std::unique_ptr<WorldTestClient>> players;
        for (int i = 0; i < 2; ++i) {
            if (!c.players) {
                EXPECT_TRUE(open());
                continue;
            }
            players.push_back(std::make_unique<WorldTestClient>(loop, server->port()));
            const auto answer = login(*players.back(), "capped" + std::to_string(i), "pw");
            EXPECT_TRUE(answer && !answer->sessionId.empty()) << i;
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(open()) << i;
        EXPECT_EQ(server->sessionCount(), 2u);
        EXPECT_EQ(std::count(log.begin(), log.end(), c.logged), 1);

        if (c.players)
            players[0].reset();
        else
            peers[0]->socket.close();
        ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 1; }));
        EXPECT_TRUE(open());
    }
}

// One connection logging in over and over: one new account, then a refusal that says why, and the
// connection is closed after a few attempts, each of which costs a key derivation.
TEST_F(GameServerTest, OneConnectionCreatesOneAccountAndTriesAFewLogins)
{
    net::NetClient raw(loop, "127.0.0.1", server->port());
    raw.commandSet().addCommandClasses<WelcomeNotify, LoginAnswer>();
    std::vector<std::shared_ptr<LoginAnswer>> answers;
    bool closed = false;
    raw.addEventListener(net::NetEvent::COMMAND, [&](scene::Event& e) {
        if (auto answer = std::dynamic_pointer_cast<LoginAnswer>(static_cast<net::NetEvent&>(e).command()))
            answers.push_back(answer);
    });
    raw.addEventListener(net::NetEvent::DISCONNECTED, [&] { closed = true; });
    raw.connect();
    ASSERT_TRUE(waitFor([&] { return raw.isConnected(); }));
    const int limit = GameServer::Config{}.loginsPerConnection;
    auto loginAs = [&](int i) {
        LoginRequest request;
        request.user = "flood" + std::to_string(i);
        request.password = base::CryptoUtil::md5Str("pw");
        request.serverId = "1";
        raw.sendCommand(request);
    };
    for (int i = 0; i < limit; ++i)
        loginAs(i);
    ASSERT_TRUE(waitFor([&] { return answers.size() == static_cast<std::size_t>(limit); }));
    loginAs(limit);
    ASSERT_TRUE(waitFor([&] { return closed; }));
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(limit));
    EXPECT_NE(answers[0]->sessionId, "");
    for (int i = 1; i < limit; ++i) {
        EXPECT_EQ(answers[i]->sessionId, "") << i;
        EXPECT_EQ(answers[i]->failureReason, "noNewAccounts") << i;
    }
    EXPECT_EQ(state->accountCount(), 1u);
}

// The world as a whole creates so many accounts a minute; known accounts still log in, and the next minute
// takes new ones again.
TEST_F(GameServerTest, NewAccountsPerMinuteAreLimitedForTheWholeWorld)
{
    startWorld(true, [](GameServer::Config& config) { config.newAccountsPerMinute = 2; });
    auto loginAs = [&](const std::string& user) {
        WorldTestClient c(loop, server->port());
        const auto answer = login(c, user, "pw");
        return answer ? answer->sessionId.empty() ? answer->failureReason : std::string("in") : "no answer";
    };
    EXPECT_EQ(loginAs("m1"), "in");
    loop.advance(30000);
    EXPECT_EQ(loginAs("m2"), "in");
    EXPECT_EQ(loginAs("m3"), "noNewAccounts");
    EXPECT_EQ(loginAs("m1"), "in");
    loop.advance(30000); // the first creation is a minute old
    EXPECT_EQ(loginAs("m3"), "in");
    EXPECT_EQ(loginAs("m4"), "noNewAccounts");
    EXPECT_EQ(state->accountCount(), 3u);
}

// An answer never acknowledges what is not written yet: when the client reads its login answer, the account
// is committed (another reader of the file sees it).
TEST_F(GameServerTest, AnAnswerGoesOutAfterTheWriteItDependsOn)
{
    WorldTestClient c(loop, server->port());
    bool checked = false;
    c.client.addCommandEventListener(CommandCodeLogin::ACCOUNT_LOGIN_ANSWER, [&](const net::NetCommandPtr&) {
        // A reader of its own: a second world would not start on the folder.
        WorldStore reader;
        ASSERT_EQ(reader.open(dir.path() / WorldState::kFileName), "");
        EXPECT_EQ(reader.integer("SELECT COUNT(*) FROM accounts WHERE name = 'holly'"), 1);
        EXPECT_FALSE(state->dirty());
        checked = true;
    });
    ASSERT_TRUE(login(c, "holly", "pw"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(state->writes(), 1u);
    EXPECT_EQ(createRole(c, "Holly"), 0u);
    EXPECT_EQ(state->writes(), 2u);
    EXPECT_TRUE(state->roleOf("holly", "1"));
}

} // namespace
