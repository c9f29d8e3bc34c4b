#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/GameClient.h"
#include "net/NetReconnect.h"
#include "tests/net/GameClientTestHost.h"
#include "tests/support/StalledListener.h"

using namespace kv;
using namespace kv::net;
using namespace kv::net::test;
using platform::ManualLoop;

namespace {

template <class T>
NetCommandPtr request(std::int32_t n)
{
    auto message = std::make_shared<T>();
    message->seq = n;
    return message;
}

// Whether the reconnect screen and the connection's box were never up together.
bool oneAtATime(const std::vector<std::string>& seen, std::string& why)
{
    bool screen = false;
    bool box = false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const std::string& call = seen[i];
        if (call == "show reConnectUI")
            screen = true;
        else if (call == "close reConnectUI")
            screen = false;
        else if (call.rfind("box ", 0) == 0)
            box = true;
        else if (call == "close box")
            box = false;
        if (screen && box) {
            why = "screen and box both up at call " + std::to_string(i) + " (" + call + ")";
            return false;
        }
    }
    return true;
}

class NetReconnectTest : public ::testing::Test {
protected:
    NetReconnectTest()
    {
        server.playLogin({"S-1", "S-2", "S-3"});
        // The server never answers the numbered requests: nothing is owed for them.
        for (const std::int32_t code : {700, 701, 702})
            client.netClient().setUnanswered(code);
        client.netClient().addEventListener(NetEvent::CONNECT_FAILURE, [this] { failures.push_back(loop.now()); });
        client.netClient().addEventListener(NetEvent::CONNECT_SUCCESS, [this] { successes.push_back(loop.now()); });
    }

    // Logged in, then the server drops the line.
    void loggedInThenDropped()
    {
        client.connect("alice", "digest");
        ASSERT_TRUE(loop.runUntil([&] { return client.sessionId() == "S-1"; }));
        server.server.drop();
        ASSERT_TRUE(loop.runUntil([&] { return !client.isConnected(); }));
        host.ui.clear();
        host.seen.clear();
        successes.clear();
    }

    void advance(platform::TimeMs ms, std::size_t failuresExpected)
    {
        loop.advance(ms);
        ASSERT_TRUE(loop.runUntil([&] { return failures.size() >= failuresExpected; }));
    }

    ManualLoop loop;
    RecordingHost host;
    FramedServer server{loop};
    GameClient client{loop, "127.0.0.1", server.server.port(), "srv", host.host()};
    std::vector<platform::TimeMs> failures;
    std::vector<platform::TimeMs> successes;
};

} // namespace

TEST_F(NetReconnectTest, KeptRequestsAreResentInOrderAfterTheReLogin)
{
    loggedInThenDropped();
    server.server.pauseListening();
    client.sendNetComamnd(request<SeqA>(1));
    client.sendNetComamnd(request<SeqB>(2));
    client.sendNetComamnd(request<SeqA>(3)); // same code as a kept one: not kept
    client.sendNetComamnd(request<SeqC>(4));
    EXPECT_TRUE(client.reconnection().isConnecting());
    EXPECT_EQ(client.reconnection().keptCount(), 3u);
    ASSERT_TRUE(loop.runUntil([&] { return failures.size() == 1; }));
    // The refused attempt leaves the screen up: more attempts follow.
    EXPECT_EQ(host.ui, std::vector<std::string>{"show reConnectUI popUp center"});

    ASSERT_TRUE(server.server.resumeListening());
    loop.advance(NetReconnect::DELAY);
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<SeqC>().size() == 1; }));
    EXPECT_EQ(successes, std::vector<platform::TimeMs>{10000});
    EXPECT_FALSE(client.reconnection().isConnecting());
    EXPECT_EQ(host.ui.back(), "close reConnectUI 001");

    const auto relogins = server.receivedOf<ReLoginRequest>();
    ASSERT_EQ(relogins.size(), 1u);
    EXPECT_EQ(relogins[0]->user, "alice");
    EXPECT_EQ(relogins[0]->password, "digest");
    EXPECT_EQ(relogins[0]->sessionId, "S-1");
    EXPECT_EQ(relogins[0]->serverId, "srv");
    std::vector<std::int32_t> resent;
    for (const auto& cmd : server.received) {
        if (auto record = std::dynamic_pointer_cast<DIYObject>(cmd); record && cmd->code() >= 700)
            resent.push_back(record->toValue()["seq"].toInt32());
    }
    EXPECT_EQ(resent, (std::vector<std::int32_t>{1, 2, 4}));
    EXPECT_EQ(client.reconnection().keptCount(), 0u);

    // Nothing more happens on the schedule.
    loop.advance(60000);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(host.boxes.empty());
    // Every request was sent once the session was back: nothing to tell.
    EXPECT_TRUE(host.toasts.empty());
}

TEST_F(NetReconnectTest, EveryAttemptRefusedGivesUpOnceAfterTheLast)
{
    loggedInThenDropped();
    server.server.pauseListening();
    client.sendNetComamnd(request<SeqA>(1));
    client.sendNetComamnd(request<SeqB>(2));
    client.sendNetComamnd(request<SeqC>(3));
    ASSERT_TRUE(loop.runUntil([&] { return failures.size() == 1; }));
    advance(9000, 1);
    client.sendNetComamnd(request<SeqC>(4)); // during the reconnection: code already kept, schedule unchanged
    advance(1000, 2);
    EXPECT_EQ(host.seen, (std::vector<std::string>{"close box", "show reConnectUI"}))
        << "the screen stays through refused attempts";
    advance(10000, 3);
    EXPECT_EQ(failures, (std::vector<platform::TimeMs>{0, 10000, 20000}));
    EXPECT_EQ(host.boxes, std::vector<std::string>{"LoginScene.beginTryConnect||00"});
    EXPECT_EQ(host.seen, (std::vector<std::string>{"close box", "show reConnectUI", "close reConnectUI",
                                                   "box LoginScene.beginTryConnect"}));
    EXPECT_FALSE(client.reconnection().isConnecting());
    EXPECT_EQ(client.reconnection().keptCount(), 0u);
    loop.advance(60000);
    EXPECT_EQ(failures.size(), 3u);
    EXPECT_EQ(host.boxes.size(), 1u);

    // The next request starts a new reconnection with a fresh count: three attempts again. The box of the
    // last give-up goes as the screen comes.
    host.seen.clear();
    client.sendNetComamnd(request<SeqA>(5));
    ASSERT_TRUE(loop.runUntil([&] { return failures.size() == 4; }));
    EXPECT_EQ(host.seen, (std::vector<std::string>{"close box", "show reConnectUI"}));
    advance(10000, 5);
    advance(10000, 6);
    EXPECT_EQ(host.boxes.size(), 2u);
    std::string why;
    EXPECT_TRUE(oneAtATime(host.seen, why)) << why;
    EXPECT_TRUE(host.toasts.empty());
}

// A full or restarting server may accept the connection and close it before answering the re-login: that
// attempt failed, and the schedule goes on.
TEST_F(NetReconnectTest, AConnectionClosedBeforeTheReLoginIsAnsweredIsRetried)
{
    loggedInThenDropped();
    int closes = 0;
    client.netClient().addEventListener(NetEvent::DISCONNECTED, [&] { ++closes; });
    server.server.setCloseOnAccept(true);
    client.sendNetComamnd(request<SeqA>(1));
    ASSERT_TRUE(loop.runUntil([&] { return closes + failures.size() == 1; }));
    EXPECT_EQ(server.server.acceptedCount(), 2);
    EXPECT_TRUE(client.reconnection().isConnecting());
    EXPECT_EQ(client.reconnection().keptCount(), 1u);

    server.server.setCloseOnAccept(false);
    loop.advance(NetReconnect::DELAY);
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<SeqA>().size() == 1; }));
    EXPECT_EQ(successes, (std::vector<platform::TimeMs>{0, 10000}));
    ASSERT_TRUE(loop.runUntil([&] { return !client.reconnection().isConnecting(); }));
    EXPECT_EQ(client.reconnection().keptCount(), 0u);
    EXPECT_EQ(server.receivedOf<ReLoginRequest>().size(), 1u);
    loop.advance(60000);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(server.receivedOf<SeqA>().size(), 1u);
}

TEST_F(NetReconnectTest, AReLoginThatFailsKeepsTheRequests)
{
    loggedInThenDropped();
    server.reLoginResult = 3;
    client.sendNetComamnd(request<SeqA>(1));
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<ReLoginRequest>().size() == 1; }));
    // The welcome of the new connection is answered too, and its login answer replaces the session id.
    ASSERT_TRUE(loop.runUntil([&] { return client.sessionId() == "S-2"; }));
    loop.advance(100);
    EXPECT_EQ(client.reconnection().keptCount(), 1u);
    EXPECT_TRUE(server.receivedOf<SeqA>().empty());
}

// A layer that takes the player back to the login: a refused re-login goes to it once, with nothing kept for a
// session the server no longer has.
TEST_F(NetReconnectTest, AReLoginRefusedGoesToTheSessionHookAndDropsTheRequests)
{
    struct Session : IGameClientSession {
        void sessionRefused() override { ++refusals; }
        int refusals = 0;
    } session;
    GameClientHost withSession = host.host();
    withSession.session = &session;
    GameClient other{loop, "127.0.0.1", server.server.port(), "srv", withSession};
    other.netClient().setUnanswered(700);
    other.connect("alice", "digest");
    ASSERT_TRUE(loop.runUntil([&] { return !other.sessionId().empty(); }));
    server.server.drop();
    ASSERT_TRUE(loop.runUntil([&] { return !other.isConnected(); }));
    server.reLoginResult = 3;
    other.sendNetComamnd(request<SeqA>(1));
    ASSERT_TRUE(loop.runUntil([&] { return session.refusals > 0; }));
    EXPECT_EQ(session.refusals, 1);
    EXPECT_EQ(other.reconnection().keptCount(), 0u);
    EXPECT_FALSE(other.reconnection().isConnecting());
    loop.advance(NetReconnect::DELAY * 3);
    loop.poll();
    EXPECT_EQ(session.refusals, 1);
    EXPECT_TRUE(server.receivedOf<SeqA>().empty());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(NetReconnectTest, ActivationInTheWorldReconnectsWithoutKeepingAnything)
{
    loggedInThenDropped();
    client.reconnection().onActivate(false);
    EXPECT_FALSE(client.reconnection().isConnecting());
    client.reconnection().onActivate(true);
    EXPECT_TRUE(client.reconnection().isConnecting());
    EXPECT_EQ(client.reconnection().keptCount(), 0u);
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<ReLoginRequest>().size() == 1; }));
    // Running until the re-login is answered.
    ASSERT_TRUE(loop.runUntil([&] { return !client.reconnection().isConnecting(); }));
    client.reconnection().onActivate(true); // connected: nothing
    EXPECT_FALSE(client.reconnection().isConnecting());
}

// The last attempt may hang until its time-out: the give-up waits for it rather than cutting it short.
TEST_F(NetReconnectTest, TheGiveUpWaitsForTheLastAttemptToEnd)
{
    // A listening socket that never accepts, its queue of one already taken: attempts hang.
    const kv::test::StalledListener stalled;
    ASSERT_TRUE(stalled.ok());
    client.reInit("127.0.0.1", stalled.port(), "srv");
    client.connect("alice", "digest");
    ASSERT_TRUE(loop.runUntil([&] { return client.isConnected(); }));
    client.close();

    client.sendNetComamnd(request<SeqA>(1));
    loop.advance(20000);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(client.reconnection().isConnecting());
    loop.advance(platform::TimeMs{NetClient::CONNECT_TIMEOUT_MS} - 1);
    EXPECT_TRUE(host.boxes.empty());
    loop.advance(1);
    EXPECT_EQ(failures, std::vector<platform::TimeMs>{30000});
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_FALSE(client.reconnection().isConnecting());
}

// Each game client has its own reconnection: a second client neither takes over the first one's nor
// leaves a dangling one behind when it goes.
TEST_F(NetReconnectTest, EachGameClientOwnsItsReconnection)
{
    server.server.pauseListening();
    {
        GameClient other(loop, "127.0.0.1", server.server.port(), "srv", host.host());
        other.sendNetComamnd(request<SeqA>(1));
        EXPECT_TRUE(other.reconnection().isConnecting());
        EXPECT_EQ(other.reconnection().keptCount(), 1u);
        EXPECT_FALSE(client.reconnection().isConnecting());
        EXPECT_EQ(client.reconnection().keptCount(), 0u);
    }
    // The destroyed client's timer is gone with it; this one still reconnects on its own.
    client.sendNetComamnd(request<SeqB>(2));
    EXPECT_TRUE(client.reconnection().isConnecting());
    loop.advance(2 * NetReconnect::DELAY);
    ASSERT_TRUE(loop.runUntil([&] { return !client.reconnection().isConnecting(); }));
    EXPECT_EQ(host.boxes.size(), 1u);
}

// A server that falls silent while a request waits for its answer is treated like a lost connection: the
// reconnection starts at once, logs in again and carries on, and the player sees the reconnect window.
TEST_F(NetReconnectTest, AServerSilentAfterTheLoginIsReconnected)
{
    using SeqD = SeqMessage<703>; // answered by nobody
    client.netClient().setAnswerTimeout(5000);
    client.connect("alice", "digest");
    ASSERT_TRUE(loop.runUntil([&] { return client.sessionId() == "S-1"; }));
    host.ui.clear();
    client.sendNetComamnd(request<SeqD>(1));
    EXPECT_EQ(client.netClient().owedAnswers(), 1);
    loop.advance(4999);
    EXPECT_TRUE(client.isConnected());
    EXPECT_TRUE(failures.empty());

    loop.advance(1);
    EXPECT_EQ(failures, std::vector<platform::TimeMs>{5000});
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<ReLoginRequest>().size() == 1; }));
    EXPECT_EQ(server.receivedOf<ReLoginRequest>()[0]->sessionId, "S-1");
    ASSERT_TRUE(loop.runUntil([&] { return !client.reconnection().isConnecting(); }));
    EXPECT_EQ(host.ui, (std::vector<std::string>{"close reConnectUI 000", "show reConnectUI popUp center",
                                                 "close reConnectUI 001"}));
    EXPECT_TRUE(client.isConnected());
    EXPECT_TRUE(host.boxes.empty());
}

// A frame over the 16 MiB limit ends the connection as a broken stream: the player sees the reconnect screen
// and a line that says why, the session comes back, and the frames after it are read again.
TEST_F(NetReconnectTest, AFrameOverTheLimitShowsTheReconnectScreenWithItsReason)
{
    bool broken = false;
    std::string detail;
    client.netClient().addEventListener(NetEvent::CONNECT_FAILURE, [&](scene::Event& e) {
        broken = static_cast<NetEvent&>(e).streamBroken;
        detail = static_cast<NetEvent&>(e).detail;
    });
    client.connect("alice", "digest");
    ASSERT_TRUE(loop.runUntil([&] { return client.sessionId() == "S-1"; }));
    host.ui.clear();
    // The length field of a 16 MiB + 1 frame, and nothing more: the client refuses it before any body.
    const std::uint32_t length = 16u * 1024 * 1024 + 1;
    std::vector<std::uint8_t> head;
    for (std::uint32_t rest = length; rest != 0; rest >>= 7)
        head.push_back(static_cast<std::uint8_t>((rest & 0x7F) | (rest >= 0x80 ? 0x80 : 0)));
    ASSERT_TRUE(server.server.send(head));
    ASSERT_TRUE(loop.runUntil([&] { return failures.size() == 1; }));
    EXPECT_TRUE(broken);
    EXPECT_NE(detail.find("above the limit"), std::string::npos) << detail;
    EXPECT_EQ(host.toasts, std::vector<std::string>{"LoginScene.streamRefused"});
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<ReLoginRequest>().size() == 1; }));
    ASSERT_TRUE(loop.runUntil([&] { return !client.reconnection().isConnecting(); }));
    EXPECT_EQ(host.ui, (std::vector<std::string>{"close reConnectUI 000", "show reConnectUI popUp center",
                                                 "close reConnectUI 001"}));
    EXPECT_TRUE(client.isConnected());
}

// Before a login there is no session to bring back: the silent server is a failed attempt, nothing more.
TEST_F(NetReconnectTest, AServerSilentBeforeTheLoginIsAFailedAttempt)
{
    FramedServer mute(loop); // accepts and never greets
    client.reInit("127.0.0.1", mute.server.port(), "srv");
    client.netClient().setAnswerTimeout(5000);
    client.connect("alice", "digest");
    ASSERT_TRUE(loop.runUntil([&] { return successes.size() == 1; }));
    loop.advance(5000);
    EXPECT_EQ(failures, std::vector<platform::TimeMs>{5000});
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(client.reconnection().isConnecting());
    loop.advance(60000);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(mute.server.acceptedCount(), 1);
}

// A world that stops answering mid-session (its process stopped, its connections open): the request's answer
// times out, the reconnection's own attempts connect and hang in turn, and the give-up's box stands alone: no
// new reconnection starts over it. Once the world answers again, the next request brings the session back.
TEST_F(NetReconnectTest, AWorldThatStaysSilentGivesUpOnceWithTheBoxAlone)
{
    using SeqD = SeqMessage<703>; // answered by nobody
    client.netClient().setAnswerTimeout(5000);
    client.connect("alice", "digest");
    ASSERT_TRUE(loop.runUntil([&] { return client.sessionId() == "S-1"; }));
    host.seen.clear();
    server.greet = false;
    client.sendNetComamnd(request<SeqD>(1));
    loop.advance(5000); // the request's answer times out: the reconnection starts
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<ReLoginRequest>().size() == 1; }));
    // Each attempt connects (the world's listener still accepts) and waits for a re-login answer that never
    // comes.
    for (int i = 0; i < 60 && client.reconnection().isConnecting(); ++i) {
        loop.advance(1000);
        loop.runUntil([&] { return client.isConnected(); }, 50);
    }
    ASSERT_FALSE(client.reconnection().isConnecting());
    EXPECT_EQ(server.receivedOf<ReLoginRequest>().size(), 3u);
    EXPECT_EQ(host.boxes, std::vector<std::string>{"LoginScene.beginTryConnect||00"});
    EXPECT_EQ(host.seen.back(), "box LoginScene.beginTryConnect");
    loop.advance(60000);
    loop.poll();
    EXPECT_FALSE(client.reconnection().isConnecting()) << "a reconnection started over the give-up's box";
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.seen.back(), "box LoginScene.beginTryConnect");

    // The world answers again; the player's next request is kept, sent after the re-login, and nothing is told
    // of the request the box already covered.
    server.greet = true;
    client.sendNetComamnd(request<SeqA>(2));
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<SeqA>().size() == 1; }));
    EXPECT_FALSE(client.reconnection().isConnecting());
    std::string why;
    EXPECT_TRUE(oneAtATime(host.seen, why)) << why;
    EXPECT_TRUE(host.toasts.empty());
}

// The world answers again while the reconnection waits for its re-login: the session is back, the request
// that went unanswered is not sent again (the world may have acted on it), and the player is told once.
TEST_F(NetReconnectTest, ARequestLostUnansweredIsToldOnceTheSessionIsBack)
{
    using SeqD = SeqMessage<703>;
    client.netClient().setAnswerTimeout(5000);
    client.connect("alice", "digest");
    ASSERT_TRUE(loop.runUntil([&] { return client.sessionId() == "S-1"; }));
    server.greet = false;
    client.sendNetComamnd(request<SeqD>(1));
    loop.advance(5000);
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<ReLoginRequest>().size() == 1; }));
    EXPECT_TRUE(client.reconnection().hasLostAnswers());
    client.sendNetComamnd(request<SeqA>(2)); // during the reconnection: kept
    EXPECT_TRUE(host.toasts.empty());

    // What the world held for the new connection goes out: its welcome, then the re-login's answer.
    server.greet = true;
    WelcomeNotify welcome;
    welcome.key = "k";
    ASSERT_TRUE(server.send(welcome));
    ReLoginAnswer accepted;
    accepted.result = 0;
    ASSERT_TRUE(server.send(accepted));
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<SeqA>().size() == 1; }));
    EXPECT_EQ(host.toasts, std::vector<std::string>{"LoginScene.answerLost"});
    EXPECT_FALSE(client.reconnection().hasLostAnswers());
    EXPECT_TRUE(host.boxes.empty());
    loop.advance(60000);
    loop.poll();
    EXPECT_EQ(host.toasts.size(), 1u);
}

// Which endings of a logged-in connection count as lost answers: only one that left a request unanswered.
TEST_F(NetReconnectTest, OnlyAConnectionEndingWithAnAnswerOwedLosesOne)
{
    using SeqD = SeqMessage<703>;
    struct Case {
        const char* name;
        bool owed;
        bool lost;
    };
    for (const Case& c : {Case{"idle", false, false}, Case{"waiting for an answer", true, true}}) {
        SCOPED_TRACE(c.name);
        ManualLoop caseLoop;
        RecordingHost caseHost;
        FramedServer caseServer{caseLoop};
        caseServer.playLogin({"S-1", "S-2"});
        GameClient caseClient{caseLoop, "127.0.0.1", caseServer.server.port(), "srv", caseHost.host()};
        caseClient.connect("alice", "digest");
        ASSERT_TRUE(caseLoop.runUntil([&] { return caseClient.sessionId() == "S-1"; }));
        if (c.owed)
            caseClient.sendNetComamnd(request<SeqD>(1));
        caseServer.server.drop();
        ASSERT_TRUE(caseLoop.runUntil([&] { return !caseClient.isConnected(); }));
        EXPECT_EQ(caseClient.reconnection().hasLostAnswers(), c.lost);
    }
}
