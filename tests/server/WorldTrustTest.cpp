// The world against a client that lies: protocol-level players asking for what the rules do not give
// (stages, upgrades, stamina, GM lines, link counts), copied login frames and floods of connections and
// password guesses. Each case checks that the world refuses or bounds it and that nothing changed.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "net/DIYCodec.h"
#include "net/NetClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/shop/GM.h"
#include "platform/tcp/TcpSocket.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class WorldTrust : public WorldFeatureFixture {
protected:
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        auto c = client<PlayBattleNotify, PassActMapAnswer, PlayerLearnedSkillsCheckNotify, PlayerLearnedSkillNotify,
                        PlayerChangeMatrixAnswer, GM_CommandAnswer>();
        enter<PlayerLearnedSkillsCheckNotify>(*c, user, "R" + user, record);
        return c;
    }

    // A raw connection that logs in with the request objects it is given, as a recorder of frames would.
    struct Raw {
        Raw(platform::EventLoop& loop, std::int32_t port)
            : client(loop, "127.0.0.1", port)
        {
            client.commandSet().addCommandClasses<WelcomeNotify, LoginAnswer>();
            client.addEventListener(net::NetEvent::COMMAND, [this](scene::Event& e) {
                const auto& command = static_cast<net::NetEvent&>(e).command();
                if (std::dynamic_pointer_cast<WelcomeNotify>(command))
                    welcomed = true;
                if (auto answer = std::dynamic_pointer_cast<LoginAnswer>(command))
                    answers.push_back(answer);
            });
            client.connect();
        }
        net::NetClient client;
        bool welcomed = false;
        std::vector<std::shared_ptr<LoginAnswer>> answers;
    };
    // Sends the login on a new connection: the answer's session id ("" when refused), or "no answer".
    std::string loginWith(const LoginRequest& request)
    {
        Raw raw(loop, server->port());
        if (!waitFor([&] { return raw.welcomed; }))
            return "no answer";
        raw.client.sendCommand(request);
        if (!waitFor([&] { return !raw.answers.empty(); }))
            return "no answer";
        return raw.answers.back()->sessionId;
    }
    static LoginRequest loginOf(const std::string& user, const std::string& password)
    {
        LoginRequest request;
        request.user = user;
        request.password = base::CryptoUtil::md5Str(password);
        request.serverId = "1";
        return request;
    }
};

// Stages the campaign does not list or the player has not reached, and stages without the stamina to pay for
// them, are refused and change nothing; a stage fought costs the table's stamina, charged by the world.
TEST_F(WorldTrust, StagePassesFollowTheCampaignAndCostStamina)
{
    auto c = player("walker", [](LocalPlayerInfo& info) { info.sp = 2; });
    const auto pass = [&](const std::string& stage) {
        auto request = std::make_shared<PassActMapRequest>();
        request->actMapCode = stage;
        return ask<PassActMapAnswer>(*c, request);
    };
    struct Case {
        const char* what;
        const char* stage;
        bool fought;
        std::int32_t spAfter;
    };
    const Case cases[] = {
        {"a code the campaign does not list", "NOPE", false, 2},
        {"two stages ahead of the player's", "a0103", false, 2},
        {"the stage after the player's", "a0102", true, 1},
        {"the first stage again, opened", "a0101", true, 0},
        {"the second again, without stamina", "a0102", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::size_t battles = c->count<PlayBattleNotify>();
        const std::int32_t gold = record("walker").gold;
        const auto answer = pass(k.stage);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->actMapCode, k.stage);
        EXPECT_EQ(record("walker").sp, k.spAfter);
        if (!k.fought) {
            EXPECT_FALSE(answer->isPassed);
            EXPECT_EQ(c->count<PlayBattleNotify>(), battles);
            EXPECT_EQ(record("walker").gold, gold);
        } else {
            EXPECT_EQ(c->count<PlayBattleNotify>(), battles + 1);
        }
    }
    ASSERT_TRUE(waitFor([&] { return c->last<PlayerSpCheckNotify>()->sp == 0u; }));
}

// An upgrade is paid with items the bag holds, taken from it; an offer the bag cannot cover gives nothing.
TEST_F(WorldTrust, SkillUpgradesTakeOnlyWhatTheBagHolds)
{
    auto c = player("learner");
    struct Case {
        const char* what;
        const char* item;
        std::uint32_t count;
        std::uint32_t level;
        std::uint32_t left; // a new player carries six, each worth 60 to the charge
    };
    const Case cases[] = {
        {"more than the bag holds", "scrollInsight", 7, 1, 6}, {"an item the player never had", "gemFake", 50, 1, 6},
        {"nothing at all", "scrollInsight", 0, 1, 6},          {"one of the six", "scrollInsight", 1, 2, 5},
        {"six of the five left", "scrollInsight", 6, 2, 5},    {"the last five", "scrollInsight", 5, 4, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto request = std::make_shared<PlayerSkillUpgradeRequest>();
        request->skillCode = "10013";
        request->items.set(k.item, k.count);
        const auto answer = ask<PlayerLearnedSkillNotify>(*c, request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->skillLevel, k.level);
        std::uint32_t left = 0;
        state->store().each("SELECT count FROM bag_items WHERE player_id = ? AND item_code = 'scrollInsight'",
                            {record("learner").playerId},
                            [&left](const world::WorldStore::Row& row) { left += row.integer(0); });
        EXPECT_EQ(left, k.left);
    }
}

// GM lines of an account the world does not list are refused, in a debug build too, and give nothing.
TEST_F(WorldTrust, GmLinesOfAnUnlistedAccountAreRefused)
{
    auto c = player("cheat");
    const std::int32_t gold = record("cheat").gold;
    for (const char* line : {"gold 1000000", "fight", "help"}) {
        SCOPED_TRACE(line);
        auto request = std::make_shared<GM_CommandRequest>();
        request->cmdLine = line;
        const auto answer = ask<GM_CommandAnswer>(*c, request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->result, "GM commands are off in this world");
    }
    EXPECT_EQ(c->count<PlayBattleNotify>(), 0u);
    EXPECT_EQ(record("cheat").gold, gold);
}

// A game master is an account the world's settings list with its credential: the name alone gives nothing. A
// stranger who logs in first with the name neither takes the account nor gets its GM lines answered; the game
// master's own login, with the credential's password, does.
TEST_F(WorldTrust, AGameMasterIsTheHolderOfItsCredentialNotOfItsName)
{
    startWorld([](GameServer::Config& config) { config.gameMasters = gameMastersOf({"boss"}, "secret"); });
    EXPECT_EQ(loginWith(loginOf("boss", "pw")), "") << "the name with another password";
    EXPECT_FALSE(state->hasAccount("boss"));
    const auto line = [&](WorldTestClient& c, const char* text) {
        auto request = std::make_shared<GM_CommandRequest>();
        request->cmdLine = text;
        const auto answer = ask<GM_CommandAnswer>(c, request);
        return answer ? answer->result : std::string("no answer");
    };
    auto boss = client<GM_CommandAnswer, PlayerLearnedSkillsCheckNotify>();
    enter<PlayerLearnedSkillsCheckNotify>(*boss, "boss", "Boss", {}, "secret");
    ASSERT_TRUE(state->roleOf("boss", "1"));
    const std::int32_t gold = record("boss").gold;
    EXPECT_EQ(line(*boss, "gold 100"), "ok gold " + std::to_string(gold + 100));
    EXPECT_EQ(record("boss").gold, gold + 100);
    boss.reset();
    EXPECT_EQ(loginWith(loginOf("boss", "pw")), "") << "once the account is the game master's too";
}

// The link count of a saved formation is checked against the link-skill table: no more than the sites make.
TEST_F(WorldTrust, AFormationsLinkCountIsNoMoreThanItsSitesMake)
{
    auto c = player("linker");
    struct Case {
        const char* what;
        std::uint32_t links;
        bool taken;
        std::uint32_t kept;
    };
    // Types 1 and 3 facing each other share a colour: one link, a skill for each end.
    const Case cases[] = {
        {"the most a byte holds", 255, false, 0},
        {"one more than the sites make", 3, false, 0},
        {"what the sites make", 2, true, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto request = std::make_shared<PlayerChangeMatrixRequest>();
        request->matrixType = 2;
        request->matrix.set("0", 1);
        request->matrix.set("2", 3);
        request->junctionCnt = k.links;
        const auto answer = ask<PlayerChangeMatrixAnswer>(*c, request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->isSuccessed, k.taken);
        EXPECT_EQ(record("linker").maxJunctionCnt, k.kept);
    }
}

// A login frame copied off the wire and sent again on another connection does not log in, however many
// logins of the player's own come between, however long after and after a restart; the player's own logins do.
TEST_F(WorldTrust, ACopiedLoginFrameDoesNotLogIn)
{
    // Each login of the player's own draws a key of its own, as the client does.
    const auto own = [](std::int32_t key) {
        LoginRequest request = loginOf("owner", "pw");
        request.ssKey = key;
        return request;
    };
    const LoginRequest captured = own(100);
    EXPECT_NE(loginWith(captured), "");
    EXPECT_EQ(loginWith(captured), "") << "the copy, on a new connection";
    for (std::int32_t key = 101; key <= 110; ++key)
        EXPECT_NE(loginWith(own(key)), "") << "a login of its own, " << key;
    EXPECT_EQ(loginWith(captured), "") << "the copy, after ten logins";
    loop.advance(60 * 60 * 1000);
    EXPECT_EQ(loginWith(captured), "") << "the copy, an hour later";
    startWorld();
    EXPECT_EQ(loginWith(captured), "") << "the copy, after a restart";
    EXPECT_NE(loginWith(own(111)), "") << "a login of its own, after the restart";
}

// Roles are kept on the servers the world lists only: a login to an invented server id is refused, so one
// account cannot hold a role for each made-up id.
TEST_F(WorldTrust, ALoginToAServerTheWorldDoesNotListIsRefused)
{
    struct Case {
        const char* serverId;
        bool listed;
    };
    const Case cases[] = {{"2", false}, {"s1", false}, {"", false}, {"1 ", false}, {"1", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("server id \"") + k.serverId + "\"");
        WorldTestClient c(loop, server->port(), k.serverId);
        c.client.connect("roamer", base::CryptoUtil::md5Str("pw"));
        ASSERT_TRUE(waitFor([&] { return c.count<LoginAnswer>() == 1; }));
        EXPECT_EQ(c.last<LoginAnswer>()->sessionId.empty(), !k.listed);
        EXPECT_EQ(c.last<LoginAnswer>()->failureReason, k.listed ? "" : "unknownServer");
        c.createRole(std::string("Roamer") + (k.listed ? "" : "X"));
        waitFor([&] { return c.count<CreateRoleAnswer>() == 1 || c.disconnected; });
        EXPECT_EQ(state->roleOf("roamer", k.serverId) != nullptr, k.listed);
    }
}

// Forty connections of one address that never log in hold no more than that address's share of waiting
// connections; a player from the same address still logs in and stays.
TEST_F(WorldTrust, IdleConnectionsOfOneAddressDoNotLockOthersOut)
{
    std::vector<std::unique_ptr<platform::TcpSocket>> idle;
    // Opens an idle connection: true once the world welcomed it.
    const auto openIdle = [&] {
        idle.push_back(std::make_unique<platform::TcpSocket>(loop));
        bool got = false;
        idle.back()->onData = [&got](std::span<const std::uint8_t>) { got = true; };
        idle.back()->connect("127.0.0.1", server->port());
        const bool welcomed = waitFor([&] { return got; });
        idle.back()->onData = nullptr;
        return welcomed;
    };
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(openIdle()) << i;
    EXPECT_LE(server->sessionCount(), GameServer::Config{}.maxPendingPerAddress);
    WorldTestClient c(loop, server->port());
    c.client.connect("resident", base::CryptoUtil::md5Str("pw"));
    ASSERT_TRUE(waitFor([&] { return c.count<LoginAnswer>() == 1; }));
    EXPECT_NE(c.last<LoginAnswer>()->sessionId, "");
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(openIdle()) << i;
    EXPECT_FALSE(c.disconnected) << "a flood of new connections closes waiting ones, not players";
    // The idle ones go when their time is up; the player stays.
    loop.advance(GameServer::Config{}.loginTimeoutMs);
    EXPECT_TRUE(waitFor([&] { return server->sessionCount() == 1; }));
    EXPECT_FALSE(c.disconnected);
}

// The caps leave the world to many addresses: filling it takes sixteen addresses of players logged in, or
// thirty-two of connections that never log in, not a handful.
TEST_F(WorldTrust, AFewAddressesCannotFillTheWorld)
{
    const GameServer::Config config;
    EXPECT_GE(config.maxConnections / config.maxConnectionsPerAddress, 16u);
    EXPECT_GE(config.maxConnections / config.maxPendingPerAddress, 32u);
}

// Wrong passwords for one account, over any number of connections: after a few, the next attempts wait,
// longer each time, and are not even checked, the right password included; once the wait is over it logs in.
// The log sums the guesses up once per window instead of one line each.
TEST_F(WorldTrust, WrongPasswordsBackOffPerAccountWithOneLineAWindow)
{
    ASSERT_NE(loginWith(loginOf("victim", "pw")), "");
    log.clear();
    const std::int32_t free = GameServer::Config{}.freeWrongPasswordsPerAccount;
    for (int i = 0; i < free + 1; ++i)
        EXPECT_EQ(loginWith(loginOf("victim", "guess" + std::to_string(i))), "");
    EXPECT_EQ(loginWith(loginOf("victim", "pw")), "") << "the right password waits too";
    for (int i = 0; i < 200; ++i)
        loginWith(loginOf("victim", "more" + std::to_string(i)));
    EXPECT_EQ(loginWith(loginOf("victim", "pw")), "");
    loop.advance(GameServer::Config{}.wrongPasswordLogWindowMs);
    loop.poll();
    const auto summaries = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("wrong passwords") != std::string::npos;
    });
    EXPECT_EQ(summaries, 1);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("login refused"), std::string::npos) << line;
    // The wait after the first extra wrong one is a second: that has long passed, and no guess was checked since.
    EXPECT_NE(loginWith(loginOf("victim", "pw")), "");
}

// One address guessing at many accounts is slowed as a whole, and another account's player from that address
// waits with it until the address's wait is over.
TEST_F(WorldTrust, WrongPasswordsBackOffPerAddress)
{
    startWorld([](GameServer::Config& config) { config.freeWrongPasswordsPerAddress = 3; });
    ASSERT_NE(loginWith(loginOf("bystander", "pw")), "");
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(loginWith(loginOf("target" + std::to_string(i), "pw")), "");
        EXPECT_EQ(loginWith(loginOf("target" + std::to_string(i), "wrong")), "");
    }
    EXPECT_EQ(loginWith(loginOf("bystander", "pw")), "");
    loop.advance(1000);
    EXPECT_NE(loginWith(loginOf("bystander", "pw")), "");
}

// A connection of raw frames the test writes many at a time, from any loopback address (127.0.0.1 being the
// usual clients'), reading what the world answers only when asked.
struct RawFrames {
    explicit RawFrames(std::int32_t port, int receiveBuffer = 0, const char* from = nullptr)
        : fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        if (receiveBuffer > 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        if (from) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &source.sin_addr);
            EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof(source)), 0) << from;
        }
        codec.commandSet()->addCommandClasses<WelcomeNotify, LoginAnswer>();
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    ~RawFrames() { ::close(fd); }
    void add(const net::NetCommand& command, std::size_t times = 1)
    {
        const std::vector<std::uint8_t> frame = codec.encode(command).storage();
        for (std::size_t i = 0; i < times; ++i)
            out.insert(out.end(), frame.begin(), frame.end());
    }
    // Writes what was added, the loop running while the socket is full; false once the world closed it or
    // `enough` holds.
    bool flush(platform::ManualLoop& loop, const std::function<bool()>& enough = {})
    {
        while (!out.empty()) {
            if (enough && enough())
                return false;
            const ssize_t sent = ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            if (sent > 0)
                out.erase(out.begin(), out.begin() + sent);
            // The world reads only while the loop runs: a full socket waits for it.
            if (!out.empty())
                loop.poll();
        }
        return true;
    }
    // Reads what arrived; true once the world closed the connection.
    bool read()
    {
        std::uint8_t buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                return true;
            if (n < 0)
                return false;
            if (auto commands = codec.decode(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n))))
                for (const auto& command : *commands)
                    if (auto answer = std::dynamic_pointer_cast<LoginAnswer>(command))
                        answers.push_back(answer);
        }
    }
    int fd;
    net::DIYCodec codec{std::make_shared<net::CommandSet>()};
    std::vector<std::uint8_t> out;
    std::vector<std::shared_ptr<LoginAnswer>> answers;
};

std::shared_ptr<PassActMapRequest> unknownStage()
{
    auto request = std::make_shared<PassActMapRequest>();
    request->actMapCode = "noSuchStage";
    return request;
}

// A burst of requests on one connection is handled a share a turn: another player's request, sent after the
// whole burst reached the world, is answered long before the burst is.
TEST_F(WorldTrust, ABurstOnOneConnectionDoesNotHoldAnotherPlayersAnswer)
{
    constexpr std::size_t kBurst = 2000;
    // The log lines of the refused stages tell how far the burst went: every one of them is written.
    startWorld([](GameServer::Config& config) {
        config.clockSeconds = [] { return kServerTime; };
        config.playerLinesPerWindow = 2 * kBurst;
    });
    player("flood").reset();
    auto other = player("other");
    const auto handled = [this] {
        return std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("stage noSuchStage refused") != std::string::npos;
        });
    };
    RawFrames flood(server->port());
    flood.add(loginOf("flood", "pw"));
    flood.add(*unknownStage(), kBurst);
    ASSERT_TRUE(flood.flush(loop));
    // Read when the answer arrives: the loop runs the whole burst before a wait could look.
    std::ptrdiff_t handledThen = -1;
    other->client.addCommandEventListener(PassActMapAnswer().code(),
                                          [&](const net::NetCommandPtr&) { handledThen = handled(); });
    other->client.sendNetComamnd(unknownStage());
    ASSERT_TRUE(waitFor([&] { return handledThen >= 0; }));
    EXPECT_LT(handledThen, static_cast<std::ptrdiff_t>(kBurst / 2)) << "the other player waited for the burst";
    ASSERT_TRUE(waitFor([&] { return handled() == static_cast<std::ptrdiff_t>(kBurst) + 1; })) << "each in turn";
}

// A client that sends requests and reads none of the answers is closed once its answers waiting to be sent
// pass the bound, with one line, instead of making the world keep them without end.
TEST_F(WorldTrust, AClientThatReadsNothingIsClosedPastItsPendingOutput)
{
    startWorld([](GameServer::Config& config) {
        config.clockSeconds = [] { return kServerTime; };
        config.maxPendingOutputBytes = 16 * 1024;
        // The bound on waiting requests is another case.
        config.maxQueuedRequests = 1u << 20;
    });
    player("sink").reset();
    const auto closed = [&] {
        return std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("reads too slowly") != std::string::npos;
        });
    };
    RawFrames sink(server->port(), 4096);
    sink.add(loginOf("sink", "pw"));
    for (int round = 0; round < 1000 && closed() == 0; ++round) {
        // A world entry answers with the whole of the player's state.
        sink.add(EnterWorldRequest(), 10);
        sink.flush(loop, [&] { return closed() > 0; });
        loop.poll();
    }
    EXPECT_EQ(closed(), 1);
    ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
    EXPECT_EQ(closed(), 1) << "one line";
}

// Guesses at an account's password from other addresses slow those addresses down, not the owner: the right
// password from an address the account logged in from before still gets in, while from a stranger it waits.
TEST_F(WorldTrust, AGuessingStormFromElsewhereDoesNotLockTheOwnerOut)
{
    ASSERT_NE(loginWith(loginOf("owner", "pw")), "");
    int guesses = 0;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) {
        RawFrames guesser(server->port(), 0, from);
        // A connection's logins are few: the world closes it after them.
        for (int i = 0; i <= GameServer::Config{}.loginsPerConnection; ++i)
            guesser.add(loginOf("owner", "guess" + std::to_string(guesses++)));
        ASSERT_TRUE(guesser.flush(loop));
        ASSERT_TRUE(waitFor([&] { return guesser.read(); })) << from;
    }
    RawFrames stranger(server->port(), 0, "127.0.0.6");
    stranger.add(loginOf("owner", "pw"));
    ASSERT_TRUE(stranger.flush(loop));
    ASSERT_TRUE(waitFor([&] { return stranger.read() || !stranger.answers.empty(); }));
    ASSERT_EQ(stranger.answers.size(), 1u);
    EXPECT_EQ(stranger.answers[0]->sessionId, "") << "a stranger's right password waits with the guesses";
    EXPECT_NE(loginWith(loginOf("owner", "pw")), "") << "the owner, from their own address, gets in";
}

// The budget of new accounts is each address's: one address that spent it leaves the others theirs.
TEST_F(WorldTrust, NewAccountsAreBudgetedPerAddress)
{
    startWorld([](GameServer::Config& config) {
        config.clockSeconds = [] { return kServerTime; };
        config.newAccountsPerMinute = 2;
    });
    const auto create = [&](const std::string& user, const char* from) {
        RawFrames raw(server->port(), 0, from);
        raw.add(loginOf(user, "pw"));
        EXPECT_TRUE(raw.flush(loop));
        EXPECT_TRUE(waitFor([&] { return raw.read() || !raw.answers.empty(); }));
        return !raw.answers.empty() && !raw.answers[0]->sessionId.empty();
    };
    EXPECT_TRUE(create("made1", "127.0.0.2"));
    EXPECT_TRUE(create("made2", "127.0.0.2"));
    EXPECT_FALSE(create("made3", "127.0.0.2")) << "the address spent its minute's budget";
    EXPECT_TRUE(create("elsewhere", "127.0.0.3"));
    EXPECT_TRUE(create("local", "127.0.0.1"));
    EXPECT_FALSE(state->hasAccount("made3"));
}

// Connections that never log in, from as many addresses as fill the world, do not keep a player out: a new
// connection in a full world takes the place of the oldest that has not logged in.
TEST_F(WorldTrust, IdleConnectionsOfManyAddressesDoNotFillTheWorld)
{
    startWorld([](GameServer::Config& config) {
        config.clockSeconds = [] { return kServerTime; };
        config.maxConnections = 8;
    });
    std::vector<std::unique_ptr<RawFrames>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<RawFrames>(server->port(), 0, ("127.0.0." + std::to_string(10 + i)).c_str()));
        ASSERT_TRUE(waitFor([&] { return server->sessionCount() == idle.size(); })) << i;
    }
    EXPECT_NE(loginWith(loginOf("resident", "pw")), "");
    EXPECT_TRUE(waitFor([&] { return idle.front()->read(); })) << "the oldest idle one made room";
}

// Connections that come and go in the ordinary way are counted, one line a window, not a line each.
TEST_F(WorldTrust, ConnectionChurnIsLoggedAsCountsPerWindow)
{
    log.clear();
    constexpr std::size_t kConnections = 50;
    for (std::size_t i = 0; i < kConnections; ++i) {
        RawFrames passer(server->port());
        ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 1; })) << i;
        ::shutdown(passer.fd, SHUT_RDWR);
        ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; })) << i;
    }
    EXPECT_TRUE(log.empty()) << log.front();
    loop.advance(GameServer::Config{}.churnLogWindowMs);
    loop.poll();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "50 connections opened and 50 ended in the last 10 s");
}

// A client repeating refused requests: the first refusal of a kind and a few of a player's lines as they stand,
// the rest one summary line a window.
TEST_F(WorldTrust, RefusedRequestsAreLoggedAsCountsPerWindow)
{
    startWorld([](GameServer::Config& config) {
        config.clockSeconds = [] { return kServerTime; };
        config.playerLinesPerWindow = 5;
    });
    auto c = player("repeater");
    const std::string id = state->roleOf("repeater", "1")->info.playerId;
    log.clear();
    constexpr int kRequests = 40;
    for (int i = 0; i < kRequests; ++i) {
        // One role an account: each is refused.
        c->createRole("Again");
        auto pass = std::make_shared<PassActMapRequest>();
        pass->actMapCode = "NOPE";
        c->client.sendNetComamnd(pass);
    }
    ASSERT_TRUE(waitFor([&] { return c->count<PassActMapAnswer>() == kRequests; }));
    ASSERT_TRUE(waitFor([&] { return c->count<CreateRoleAnswer>() == kRequests + 1; }));
    const auto lines = [&](const std::string& part) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_EQ(lines("role refused"), 1);
    const auto playerLines = lines("player " + id + ": ");
    EXPECT_EQ(playerLines, 5);
    EXPECT_EQ(lines("not logged one by one"), 0);
    loop.advance(GameServer::Config{}.refusalLogWindowMs);
    loop.poll();
    ASSERT_EQ(lines("not logged one by one"), 1);
    EXPECT_EQ(lines("not logged one by one in the last 10 s: role " + std::to_string(kRequests - 1) +
                    ", players' lines " + std::to_string(kRequests - playerLines)),
              1);

    // A new window logs the first ones again.
    c->createRole("Again");
    ASSERT_TRUE(waitFor([&] { return c->count<CreateRoleAnswer>() == kRequests + 2; }));
    EXPECT_EQ(lines("role refused"), 2);
}

} // namespace
