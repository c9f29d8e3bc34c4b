#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "net/DIYCodec.h"
#include "net/NetClient.h"
#include "net/NetReconnect.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/social/msg.h"
#include "platform/tcp/TcpSocket.h"
#include "server/GameServer.h"
#include "server/WorldFeature.h"
#include "server/WorldSession.h"
#include "server/WorldState.h"
#include "server/WorldStore.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::WorldState;
using kv::world::WorldStore;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class GameServerTest : public WorldFeatureFixture {
protected:
    // No content: the server as it speaks the protocol.
    GameServerTest()
        : WorldFeatureFixture({.content = false, .fixedClock = true})
    {
    }

    void startWorld(bool createAccounts = true, const std::function<void(GameServer::Config&)>& tweak = {})
    {
        WorldFeatureFixture::startWorld([&](GameServer::Config& config) {
            if (tweak)
                tweak(config);
            config.createAccounts = createAccounts;
        });
    }

    // Logs in and waits for the answer.
    std::shared_ptr<LoginAnswer> login(WorldTestClient& c, const std::string& user, const std::string& password)
    {
        const std::size_t before = c.count<LoginAnswer>();
        c.client.connect(user, base::CryptoUtil::md5Str(password));
        if (!waitFor([&] { return c.count<LoginAnswer>() > before; }))
            return nullptr;
        return c.last<LoginAnswer>();
    }
    std::uint32_t createRole(WorldTestClient& c, const std::string& name, std::uint32_t sex = 0)
    {
        const std::size_t before = c.count<CreateRoleAnswer>();
        c.createRole(name, sex);
        EXPECT_TRUE(waitFor([&] { return c.count<CreateRoleAnswer>() > before; })) << name;
        return c.last<CreateRoleAnswer>() ? c.last<CreateRoleAnswer>()->result : 99;
    }
    // withState: a successful entry, so wait for the notifications behind the answer too.
    std::shared_ptr<EnterWorldAnswer> enterWorld(WorldTestClient& c, bool withState = true)
    {
        const std::size_t before = c.count<EnterWorldAnswer>();
        const std::size_t notified = c.count<PlayerVipCheckNotify>();
        c.enterWorld();
        if (!waitFor([&] {
                return c.count<EnterWorldAnswer>() > before &&
                       (!withState || c.count<PlayerVipCheckNotify>() > notified);
            }))
            return nullptr;
        return c.last<EnterWorldAnswer>();
    }
};

TEST_F(GameServerTest, NewAccountCreatesItsRoleAndEntersTheWorld)
{
    WorldTestClient alice(loop, server->port());
    const auto answer = login(alice, "alice", "secret");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->sessionId.empty());
    EXPECT_FALSE(answer->hasRole);
    EXPECT_EQ(answer->failureReason, "");
    EXPECT_EQ(alice.client.sessionId(), answer->sessionId);

    // Without a role there is no world to enter.
    const auto early = enterWorld(alice, false);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->failureReason, "noRoleOnServer") << "a code the language pack names";
    EXPECT_FALSE(early->playerInfo);

    struct Case {
        std::string name;
        std::uint32_t sex;
        std::uint32_t result;
    };
    const Case refused[] = {
        {"", 0, 1}, // NULL_NAME
        {"a b", 0, 2}, // a space
        {"a_b", 0, 2}, // an underscore
        {"x", 0, 2}, // weight 1
        {"abcdefghijk", 0, 2}, // weight 11
        {"六个汉字太长", 0, 2}, // weight 12
        {"\xe9\xbe\xa1", 0, 2}, // U+9FA1
        {"Alice", 2, 3}, // NULL_SEX
    };
    for (const Case& c : refused)
        EXPECT_EQ(createRole(alice, c.name, c.sex), c.result) << c.name;
    EXPECT_EQ(state->playerCount(), 0u);

    EXPECT_EQ(createRole(alice, "Alice01", 1), 0u);
    EXPECT_EQ(createRole(alice, "Other", 0), 5u); // ACCOUNT_HAS_ROLE

    const auto entered = enterWorld(alice);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->failureReason, "");
    ASSERT_TRUE(entered->playerInfo);
    EXPECT_EQ(entered->playerInfo->playerName, "Alice01");
    EXPECT_EQ(entered->playerInfo->accountId, "alice");
    EXPECT_EQ(entered->playerInfo->sex, 1u);
    EXPECT_EQ(entered->playerInfo->level, 1u);
    EXPECT_FALSE(entered->playerInfo->playerId.empty());
    ASSERT_TRUE(alice.last<ServerTimeNotify>());
    EXPECT_EQ(alice.last<ServerTimeNotify>()->time, kServerTime);
    ASSERT_TRUE(alice.last<PlayerSpCheckNotify>());
    EXPECT_EQ(alice.last<PlayerSpCheckNotify>()->sp, static_cast<std::uint32_t>(entered->playerInfo->sp));
}

// Counts the player's sort requests in its saved state and answers each with the count (as a time notice, a
// message the test client decodes); says the count on world entry too.
class SortCounter : public world::WorldFeature {
public:
    std::string_view name() const override { return "sortCounter"; }
    std::vector<net::CommandClass> requests() const override { return {net::CommandClass::of<PlayerBagSortRequest>()}; }
    void handle(world::WorldPlayer& player, const net::NetCommand&) override
    {
        const std::int32_t count = player.state(name()).empty() ? 1 : std::stoi(player.state(name())) + 1;
        player.setState(name(), std::to_string(count));
        player.updateRecord([count](LocalPlayerInfo& info) { info.gold = count; });
        tell(player, count);
    }
    void enterWorld(world::WorldPlayer& player) override
    {
        tell(player, player.state(name()).empty() ? 0 : std::stoi(player.state(name())));
    }
    static void tell(world::WorldPlayer& player, std::int32_t count)
    {
        ServerTimeNotify answer;
        answer.time = count;
        player.send(answer);
    }
};

TEST_F(GameServerTest, AFeatureAnswersItsRequestsAndItsStateSurvivesARestart)
{
    const auto withCounter = [](GameServer::Config& config) {
        config.features = [] {
            std::vector<std::unique_ptr<world::WorldFeature>> features;
            features.push_back(std::make_unique<SortCounter>());
            return features;
        };
    };
    startWorld(true, withCounter);
    {
        WorldTestClient carol(loop, server->port());
        ASSERT_TRUE(login(carol, "carol", "secret"));
        ASSERT_EQ(createRole(carol, "Carol"), 0u);
        ASSERT_TRUE(enterWorld(carol));
        ASSERT_TRUE(waitFor([&] { return carol.last<ServerTimeNotify>()->time == 0; }));
        for (int i = 0; i < 2; ++i)
            carol.client.sendNetComamnd(std::make_shared<PlayerBagSortRequest>());
        ASSERT_TRUE(waitFor([&] { return carol.last<ServerTimeNotify>()->time == 2; }));
    }
    startWorld(true, withCounter);
    const WorldState::Player* player = state->roleOf("carol", "1");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->info.gold, 2);
    WorldTestClient again(loop, server->port());
    ASSERT_TRUE(login(again, "carol", "secret"));
    ASSERT_TRUE(enterWorld(again));
    ASSERT_TRUE(waitFor([&] { return again.count<ServerTimeNotify>() == 2; })); // the entry's clock, then ours
    EXPECT_EQ(again.last<ServerTimeNotify>()->time, 2);
}

TEST_F(GameServerTest, ANameTakenByAnotherPlayerIsRefused)
{
    WorldTestClient a(loop, server->port());
    WorldTestClient b(loop, server->port());
    ASSERT_TRUE(login(a, "a1", "pw"));
    ASSERT_TRUE(login(b, "b1", "pw"));
    EXPECT_EQ(createRole(a, "Same"), 0u);
    EXPECT_EQ(createRole(b, "Same"), 4u); // HAS_ROLE
    EXPECT_EQ(createRole(b, "中文名"), 0u);
}

// Sets up a new role in two writes and fails between them while `failing` holds, as a full disk or a fault of
// one feature would.
class HalfSetUp : public world::WorldFeature {
public:
    explicit HalfSetUp(bool& failing)
        : m_failing(failing)
    {
    }
    std::string_view name() const override { return "halfSetUp"; }
    std::vector<net::CommandClass> requests() const override { return {}; }
    void handle(world::WorldPlayer&, const net::NetCommand&) override { }
    void roleCreated(world::WorldPlayer& player) override
    {
        player.setState(name(), "{\"bag\":1}");
        player.updateRecord([](LocalPlayerInfo& info) { info.gold = 9999; });
        if (m_failing)
            throw world::StoreError("disk full");
    }

private:
    bool& m_failing;
};

TEST_F(GameServerTest, ARoleWhoseSetUpFailsLeavesNothingHalfMade)
{
    bool failing = true;
    const auto withHalfSetUp = [&failing](GameServer::Config& config) {
        config.features = [&failing] {
            std::vector<std::unique_ptr<world::WorldFeature>> features;
            features.push_back(std::make_unique<HalfSetUp>(failing));
            return features;
        };
    };
    startWorld(true, withHalfSetUp);
    WorldTestClient dave(loop, server->port());
    dave.record<PlayerReceiveSysPromptNotify>();
    ASSERT_TRUE(login(dave, "dave", "pw"));
    dave.createRole("Dave");
    ASSERT_TRUE(waitFor([&] { return dave.count<PlayerReceiveSysPromptNotify>() == 1; }));
    EXPECT_EQ(dave.last<PlayerReceiveSysPromptNotify>()->promptIndex, world::WorldSession::PROMPT_NOT_KEPT);
    EXPECT_EQ(dave.count<CreateRoleAnswer>(), 0u) << "no creation acknowledged";
    EXPECT_EQ(state->playerCount(), 0u);
    EXPECT_FALSE(state->roleOf("dave", "1"));
    EXPECT_FALSE(state->nameTaken("Dave"));
    EXPECT_EQ(state->store().integer("SELECT COUNT(*) FROM feature_rows"), 0);

    // Nothing of the failed attempt turns up kept after the next write, or in the next player's id.
    failing = false;
    EXPECT_EQ(createRole(dave, "Dave"), 0u);
    const WorldState::Player* made = state->roleOf("dave", "1");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->info.playerId, "100001");
    startWorld(true, withHalfSetUp);
    EXPECT_EQ(state->playerCount(), 1u);
    ASSERT_TRUE(state->roleOf("dave", "1"));
    EXPECT_EQ(state->roleOf("dave", "1")->info.gold, 9999);
}

TEST_F(GameServerTest, TheSameAccountLogsInAgainAndFindsItsRole)
{
    WorldTestClient first(loop, server->port());
    const auto created = login(first, "bob", "pw1");
    ASSERT_TRUE(created);
    ASSERT_EQ(createRole(first, "Bob"), 0u);

    // A second login of the account: its role is there, and the older connection is closed.
    WorldTestClient second(loop, server->port());
    const auto again = login(second, "bob", "pw1");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->hasRole);
    EXPECT_NE(again->sessionId, created->sessionId);
    EXPECT_TRUE(waitFor([&] { return first.disconnected; }));
    ASSERT_TRUE(enterWorld(second));
    EXPECT_EQ(second.last<EnterWorldAnswer>()->playerInfo->playerName, "Bob");

    // A wrong password is refused with a reason and no session.
    WorldTestClient intruder(loop, server->port());
    const auto refused = login(intruder, "bob", "guess");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->sessionId, "");
    EXPECT_NE(refused->failureReason, "");
    EXPECT_EQ(state->accountCount(), 1u);
}

TEST_F(GameServerTest, WithoutNewAccountsOnlyKnownOnesLogIn)
{
    {
        WorldTestClient known(loop, server->port());
        ASSERT_TRUE(login(known, "hal", "pw"));
    }
    startWorld(false);
    WorldTestClient stranger(loop, server->port());
    const auto refused = login(stranger, "ivy", "pw");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->sessionId, "");
    EXPECT_EQ(state->accountCount(), 1u);
    // An unknown account and a wrong password get the same code: the answer does not tell which exist.
    WorldTestClient guesser(loop, server->port());
    const auto wrong = login(guesser, "hal", "guess");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(refused->failureReason, "wrongAccountOrPassword");
    EXPECT_EQ(wrong->failureReason, refused->failureReason);
    WorldTestClient known(loop, server->port());
    const auto accepted = login(known, "hal", "pw");
    ASSERT_TRUE(accepted);
    EXPECT_NE(accepted->sessionId, "");
}

TEST_F(GameServerTest, ReLoginNeedsTheCurrentSessionId)
{
    WorldTestClient owner(loop, server->port());
    const auto answer = login(owner, "carol", "pw");
    ASSERT_TRUE(answer);
    const std::string digest = base::CryptoUtil::md5Str("pw");

    struct Case {
        std::string sessionId;
        std::string password;
        std::uint32_t result;
    };
    const Case cases[] = {{"wrong-session", digest, 1},
                          {answer->sessionId, base::CryptoUtil::md5Str("x"), 1},
                          {answer->sessionId, digest, 0}};
    for (const Case& c : cases) {
        // The request a reconnecting client sends, on a connection of its own.
        net::NetClient raw(loop, "127.0.0.1", server->port());
        raw.commandSet().addCommandClasses<WelcomeNotify, ReLoginAnswer>();
        std::vector<net::NetCommandPtr> got;
        raw.addEventListener(net::NetEvent::COMMAND,
                             [&](scene::Event& e) { got.push_back(static_cast<net::NetEvent&>(e).command()); });
        raw.connect();
        ASSERT_TRUE(waitFor([&] { return !got.empty(); }));
        ASSERT_TRUE(std::dynamic_pointer_cast<WelcomeNotify>(got[0]));
        EXPECT_FALSE(std::static_pointer_cast<WelcomeNotify>(got[0])->key.empty());
        ReLoginRequest request;
        request.user = "carol";
        request.password = c.password;
        request.serverId = "1";
        request.sessionId = c.sessionId;
        raw.sendCommand(request);
        ASSERT_TRUE(waitFor([&] { return got.size() == 2; }));
        const auto relogin = std::dynamic_pointer_cast<ReLoginAnswer>(got[1]);
        ASSERT_TRUE(relogin);
        EXPECT_EQ(relogin->result, c.result) << c.sessionId;
    }
}

TEST_F(GameServerTest, StateSurvivesARestartOfTheWorld)
{
    std::string playerId;
    {
        WorldTestClient dave(loop, server->port());
        ASSERT_TRUE(login(dave, "dave", "hunter2"));
        ASSERT_EQ(createRole(dave, "Dave"), 0u);
        const auto entered = enterWorld(dave);
        ASSERT_TRUE(entered);
        playerId = entered->playerInfo->playerId;
        auto save = std::make_shared<WorldClientSaveConfigRequest>();
        save->config = R"({"isVoiceOpen":true})";
        dave.client.sendNetComamnd(save);
        ASSERT_TRUE(enterWorld(dave)); // requests are handled in order: the config is stored by now
        EXPECT_EQ(dave.last<EnterWorldAnswer>()->clientConfig, save->config);
    }
    // The files hold no password digest, only a salted key.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(state->file().string() + suffix, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(file.find(base::CryptoUtil::md5Str("hunter2")), std::string::npos) << suffix;
    }
    EXPECT_EQ(state->account("dave")->salt.size(), 32u);

    startWorld();
    EXPECT_EQ(state->accountCount(), 1u);
    WorldTestClient again(loop, server->port());
    const auto answer = login(again, "dave", "hunter2");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->hasRole);
    const auto entered = enterWorld(again);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->playerInfo->playerId, playerId);
    EXPECT_EQ(entered->playerInfo->playerName, "Dave");
    EXPECT_EQ(entered->clientConfig, R"({"isVoiceOpen":true})");
    WorldTestClient wrong(loop, server->port());
    EXPECT_EQ(login(wrong, "dave", "hunter3")->sessionId, "");
}

TEST_F(GameServerTest, SellingFromTheBagPaysGoldAndKeepsTheRestAcrossARestart)
{
    auto sell = [this](WorldTestClient& c, std::uint32_t cell, std::uint32_t num) {
        const std::size_t before = c.count<PlayerBagItemCheckNotify>();
        auto request = std::make_shared<PlayerSellItemRequest>();
        request->itemIndex = cell;
        request->itemNum = num;
        c.client.sendNetComamnd(request);
        EXPECT_TRUE(waitFor([&] { return c.count<PlayerBagItemCheckNotify>() > before; }));
        return c.lastBag();
    };
    auto cellOf = [](const std::shared_ptr<PlayerBagItemCheckNotify>& notify, std::uint32_t cell) {
        for (const auto& item : notify->items)
            if (item && item->bagIndex == cell)
                return item->itemInfo;
        return std::shared_ptr<GameItemInfo>();
    };
    {
        WorldTestClient erin(loop, server->port());
        ASSERT_TRUE(login(erin, "erin", "pw"));
        ASSERT_EQ(createRole(erin, "Erin"), 0u);
        ASSERT_TRUE(enterWorld(erin));
        ASSERT_TRUE(waitFor([&] { return erin.count<PlayerBagItemCheckNotify>() > 0; }));
        const auto start = cellOf(erin.lastBag(), 12);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->itemCount, 8u);

        const auto sold = sell(erin, 12, 5);
        EXPECT_EQ(sold->bagIndex, 1u);
        ASSERT_TRUE(cellOf(sold, 12));
        EXPECT_EQ(cellOf(sold, 12)->itemCount, 3u);
        ASSERT_TRUE(waitFor([&] { return erin.count<PlayerGoldCheckNotify>() > 0; }));
        EXPECT_EQ(erin.last<PlayerGoldCheckNotify>()->goldChange, 125);
        EXPECT_EQ(erin.last<PlayerGoldCheckNotify>()->gold, 625);

        // More than the cell holds, an item the shop does not buy and an empty cell change nothing.
        for (const auto& [cell, num] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{{12, 4}, {2, 1}, {30, 1}})
            sell(erin, cell, num);
        EXPECT_EQ(erin.count<PlayerGoldCheckNotify>(), 1u);
        EXPECT_FALSE(cellOf(erin.lastBag(), 30));

        // Selling the rest empties the cell.
        EXPECT_FALSE(cellOf(sell(erin, 12, 3), 12));
    }
    startWorld();
    WorldTestClient again(loop, server->port());
    ASSERT_TRUE(login(again, "erin", "pw"));
    ASSERT_TRUE(enterWorld(again));
    ASSERT_TRUE(waitFor([&] { return again.count<PlayerBagItemCheckNotify>() > 0; }));
    const auto bag = again.lastBag();
    EXPECT_FALSE(cellOf(bag, 12));
    ASSERT_TRUE(cellOf(bag, 4));
    EXPECT_EQ(cellOf(bag, 4)->itemCount, 12u);
    EXPECT_EQ(again.last<EnterWorldAnswer>()->playerInfo->gold, 700);
}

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

TEST_F(GameServerTest, TheLogNamesAccountsButNeverSecrets)
{
    WorldTestClient c(loop, server->port());
    const auto answer = login(c, "frank", "topsecret");
    ASSERT_TRUE(answer);
    bool named = false;
    for (const std::string& line : log) {
        named = named || line.find("frank") != std::string::npos;
        EXPECT_EQ(line.find(base::CryptoUtil::md5Str("topsecret")), std::string::npos) << line;
        EXPECT_EQ(line.find(answer->sessionId), std::string::npos) << line;
    }
    EXPECT_TRUE(named);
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

// A player who left, or a login that failed, leaves nothing of the account in the world's memory; the store
// keeps the player for the next entry.
TEST_F(GameServerTest, PlayersWhoLeftAreForgotten)
{
    ASSERT_EQ(state->login("jay", base::CryptoUtil::md5Str("pw"), true), WorldState::Login::Created);
    state->forgetAccount("jay");
    {
        WorldTestClient ivy(loop, server->port());
        ASSERT_TRUE(login(ivy, "ivy", "pw"));
        ASSERT_EQ(createRole(ivy, "Ivy"), 0u);
        ASSERT_TRUE(enterWorld(ivy));
        EXPECT_EQ(state->cachedPlayers(), 1u);
        WorldTestClient wrong(loop, server->port());
        const auto refused = login(wrong, "jay", "not his password");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->failureReason, "wrongAccountOrPassword");
    }
    ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
    EXPECT_EQ(state->cachedPlayers(), 0u);
    EXPECT_EQ(state->cachedAccounts(), 0u);
    WorldTestClient again(loop, server->port());
    ASSERT_TRUE(login(again, "ivy", "pw"));
    const auto entered = enterWorld(again);
    ASSERT_TRUE(entered && entered->playerInfo);
    EXPECT_EQ(entered->playerInfo->playerName, "Ivy");
}

// A server renewed in place is as a new one on the same port: no session, session id or password back-off of
// before holds, and the store keeps what was committed.
TEST_F(GameServerTest, ARenewedServerIsAsANewOne)
{
    std::string sessionId;
    {
        WorldTestClient kim(loop, server->port());
        ASSERT_TRUE(login(kim, "kim", "pw"));
        ASSERT_EQ(createRole(kim, "Kim"), 0u);
        sessionId = kim.client.sessionId();
        // Past the account's free wrong passwords: the next attempt waits.
        for (int i = 0; i <= GameServer::Config{}.freeWrongPasswordsPerAccount; ++i) {
            WorldTestClient guess(loop, server->port());
            ASSERT_TRUE(login(guess, "kim", "guess"));
        }
        WorldTestClient held(loop, server->port());
        ASSERT_EQ(login(held, "kim", "pw")->failureReason, "wrongAccountOrPassword") << "the account waits";
    }
    ASSERT_FALSE(sessionId.empty());
    const std::int32_t port = server->port();
    server->renew();
    EXPECT_EQ(server->sessionCount(), 0u);
    EXPECT_EQ(server->sessionIdOf("kim"), "");
    EXPECT_EQ(server->port(), port);
    WorldTestClient back(loop, server->port());
    const auto answer = login(back, "kim", "pw");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->failureReason, "");
    EXPECT_TRUE(answer->hasRole);
    EXPECT_NE(answer->sessionId, sessionId);
    const auto entered = enterWorld(back);
    ASSERT_TRUE(entered && entered->playerInfo);
    EXPECT_EQ(entered->playerInfo->playerName, "Kim");
}

} // namespace
