#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/BaseServices.h"
#include "net/GameClient.h"
#include "net/NetReconnect.h"
#include "net/messages/SsKey.h"
#include "net/messages/login/login.h"
#include "platform/Log.h"
#include "tests/net/GameClientTestHost.h"

using namespace kv;
using namespace kv::net;
using namespace kv::net::test;
using platform::ManualLoop;

namespace {

constexpr const char* kDigest = "5f4dcc3b5aa765d61d8327deb882cf99";

// Hands a message to the client as if it had just arrived.
void deliver(GameClient& client, NetCommandPtr cmd)
{
    NetEvent event(NetEvent::COMMAND, std::move(cmd));
    client.netClient().dispatchEvent(event);
}

NetCommandPtr seqA(std::int32_t n)
{
    auto message = std::make_shared<SeqA>();
    message->seq = n;
    return message;
}

struct Calls {
    std::vector<std::string> order;
    GameClient::CommandHandler record(std::string name)
    {
        return [this, name](const NetCommandPtr& cmd) {
            order.push_back(name + std::to_string(std::static_pointer_cast<SeqA>(cmd)->seq));
        };
    }
};

struct Member {
    int calls = 0;
    void onCommand(const NetCommandPtr&) { ++calls; }
};

class GameClientTest : public ::testing::Test {
protected:
    // Every login message draws the same ssKey.
    GameClientTest()
    {
        messages::SsKey::setSource([] { return 0.1319; });
    }
    ~GameClientTest() override { messages::SsKey::setSource({}); }

    base::BaseServices m_base; // holds the source

    ManualLoop loop;
    RecordingHost host;
};

} // namespace

TEST_F(GameClientTest, WelcomeIsAnsweredWithTheLoginAndTheSessionIdIsKept)
{
    platform::LogCapture capture;
    FramedServer server(loop);
    server.playLogin({"S-1", "S-2"});
    GameClient client(loop, "127.0.0.1", server.server.port(), "srv9", host.host());
    std::vector<std::string> seen;
    // Both reach their listeners after the client acted on them.
    client.addCommandEventListener(messages::CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY, [&](const NetCommandPtr&) {
        seen.push_back("welcome, login sent: " + std::to_string(client.isConnected()));
    });
    client.addCommandEventListener(messages::CommandCodeLogin::ACCOUNT_LOGIN_ANSWER, [&](const NetCommandPtr&) {
        seen.push_back("answer, session " + client.sessionId());
    });

    client.connect("alice", kDigest);
    ASSERT_TRUE(loop.runUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"welcome, login sent: 1", "answer, session S-1"}));
    auto logins = server.receivedOf<LoginRequest>();
    ASSERT_EQ(logins.size(), 1u);
    const LoginRequest& login = *logins[0];
    EXPECT_EQ(login.user, "alice");
    EXPECT_EQ(login.password, kDigest);
    EXPECT_EQ(login.serverId, "srv9");
    EXPECT_EQ(login.sessionId, "");
    EXPECT_EQ(login.clientVersion, "1.2.3");
    EXPECT_EQ(login.platId, "7");
    EXPECT_EQ(login.deviceId, "");
    EXPECT_EQ(login.ssKey, 4321); // drawn by the message itself (0.1319 of 32767), not overwritten

    // The next connection's login carries the kept session id.
    server.server.drop();
    ASSERT_TRUE(loop.runUntil([&] { return !client.isConnected(); }));
    client.reconnect();
    ASSERT_TRUE(loop.runUntil([&] { return seen.size() == 4; }));
    logins = server.receivedOf<LoginRequest>();
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1]->sessionId, "S-1");
    EXPECT_EQ(client.sessionId(), "S-2");

    // A new server forgets it.
    client.reInit("127.0.0.1", server.server.port(), "srv10");
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.sessionId(), "");
    client.reconnect();
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<LoginRequest>().size() == 3; }));
    EXPECT_EQ(server.receivedOf<LoginRequest>()[2]->sessionId, "");
    EXPECT_EQ(server.receivedOf<LoginRequest>()[2]->serverId, "srv10");

    for (const auto& line : capture.lines())
        EXPECT_EQ(line.find(kDigest), std::string::npos) << line;
}

// Owners that share a class (the game context and the creation window both wait for the creation answer) each
// register it; only another class under a code already taken is an error worth a log line.
TEST_F(GameClientTest, RegisteringAClassAgainIsSilentAndAnotherClassUnderItsCodeIsNamed)
{
    GameClient client(loop, "127.0.0.1", 1, "s", host.host());
    platform::LogCapture log;
    client.regNetCommand<messages::CreateRoleAnswer>();
    client.regNetCommand<messages::CreateRoleAnswer, SeqA>();
    client.regNetCommand<messages::WelcomeNotify>(); // the client's own
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
    client.regNetCommand<SeqMessage<messages::CommandCodeLogin::CREATE_ROLE_ANSWER>>();
    EXPECT_TRUE(log.contains("[class SeqMessage] already exists: 0x21")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(std::dynamic_pointer_cast<messages::CreateRoleAnswer>(
        client.netClient().commandSet().newCommandClass(messages::CommandCodeLogin::CREATE_ROLE_ANSWER)));
}

TEST_F(GameClientTest, ListenersRunInPriorityOrderOnceEach)
{
    GameClient client(loop, "127.0.0.1", 1, "s", host.host());
    Calls calls;
    client.addCommandEventListener(700, calls.record("A"));
    client.addCommandEventListener(700, calls.record("B"), 0);
    client.addCommandEventListener(700, calls.record("C"), 1);
    Member member;
    client.addCommandEventListener(700, &member, &Member::onCommand);
    client.addCommandEventListener(700, &member, &Member::onCommand, 0); // already there: ignored
    deliver(client, seqA(1));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"B1", "C1", "A1"}));
    EXPECT_EQ(member.calls, 1);

    client.removeCommandEventListener(700, &member, &Member::onCommand);
    client.removeCommandEventListener(700, &member, &Member::onCommand); // not there: nothing
    client.removeCommandEventListener(999, &member, &Member::onCommand);
    deliver(client, seqA(2));
    EXPECT_EQ(member.calls, 1);
    deliver(client, seqA(3)); // no listener for some codes: dropped
    auto other = std::make_shared<SeqB>();
    deliver(client, other);
}

TEST_F(GameClientTest, ChangesDuringADispatchFollowTheSnapshotRule)
{
    GameClient client(loop, "127.0.0.1", 1, "s", host.host());
    Calls calls;
    scene::ListenerKey self, victim;
    bool changed = false;
    // First: removes itself, removes "victim" further back, and adds "late" at the front and at the end.
    self = client.addCommandEventListener(700, [&](const NetCommandPtr& cmd) {
        calls.record("self")(cmd);
        if (changed)
            return;
        changed = true;
        client.removeCommandEventListener(700, self);
        client.removeCommandEventListener(700, victim);
        client.addCommandEventListener(700, calls.record("front"), 0);
        client.addCommandEventListener(700, calls.record("back"));
    });
    client.addCommandEventListener(700, calls.record("next"));
    victim = client.addCommandEventListener(700, calls.record("victim"));

    deliver(client, seqA(1));
    // The one behind a self-removing listener still runs; the removed one does not; additions wait.
    EXPECT_EQ(calls.order, (std::vector<std::string>{"self1", "next1"}));
    calls.order.clear();
    deliver(client, seqA(2));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"front2", "next2", "back2"}));
}

// A listener that has a message delivered during its call (a loopback, a filter replaying one) starts a dispatch
// inside the running one: each follows the rule on its own list, and changes made in the inner one count for
// the rest of the outer one.
TEST_F(GameClientTest, ADispatchInsideADispatchKeepsBothSnapshots)
{
    GameClient client(loop, "127.0.0.1", 1, "s", host.host());
    Calls calls;
    scene::ListenerKey last;
    client.addCommandEventListener(700, [&](const NetCommandPtr& cmd) {
        calls.record("outer")(cmd);
        if (std::static_pointer_cast<SeqA>(cmd)->seq == 1)
            deliver(client, seqA(2));
    });
    client.addCommandEventListener(700, [&](const NetCommandPtr& cmd) {
        calls.record("mid")(cmd);
        if (std::static_pointer_cast<SeqA>(cmd)->seq != 2)
            return;
        client.removeCommandEventListener(700, last);
        client.addCommandEventListener(700, calls.record("added"));
    });
    last = client.addCommandEventListener(700, calls.record("last"));

    deliver(client, seqA(1));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"outer1", "outer2", "mid2", "mid1"}));
    calls.order.clear();
    deliver(client, seqA(3));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"outer3", "mid3", "added3"}));
}

TEST_F(GameClientTest, AThrowingListenerIsLoggedAndTheOthersStillRun)
{
    GameClient client(loop, "127.0.0.1", 1, "s", host.host());
    Calls calls;
    client.addCommandEventListener(700, [](const NetCommandPtr&) { throw std::runtime_error("boom"); });
    client.addCommandEventListener(700, calls.record("after"));
    platform::LogCapture capture;
    deliver(client, seqA(1));
    deliver(client, seqA(2));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"after1", "after2"}));
    EXPECT_TRUE(capture.contains("command listener error, code = 700: boom"));
}

namespace {

// A second class under SeqA's code, as a feature that registered the wrong class would have it.
class OtherSeqA : public DIYCommand {
    KV_MESSAGE(OtherSeqA, "test.net.OtherSeqA", 700, (std::int32_t, seq, "int"))
};

struct Window {
    std::vector<std::string>* seen = nullptr;
    CommandSubscription play;
    void onA(const SeqA& message) { seen->push_back("window" + std::to_string(message.seq)); }
    void onB(const SeqB& message) { seen->push_back("windowB" + std::to_string(message.seq)); }
};

// A handler of another class than the one listened to does not compile.
template <class M, class Handler>
concept Listenable = requires(GameClient& client, Window* window, Handler handler)
{
    client.on<M>(window, handler);
};
static_assert(Listenable<SeqA, void (Window::*)(const SeqA&)>);
static_assert(!Listenable<SeqA, void (Window::*)(const SeqB&)>);
static_assert(!Listenable<messages::LoginAnswer, void (Window::*)(const SeqA&)>);
template <class M, class F>
concept ListenableBy = requires(GameClient& client, F fn)
{
    client.on<M>(fn);
};
static_assert(ListenableBy<SeqA, void (*)(const SeqA&)>);
static_assert(!ListenableBy<SeqA, void (*)(const SeqB&)>);

} // namespace

TEST_F(GameClientTest, TypedListenersRegisterTheClassAndGetTheMessageAsIt)
{
    GameClient client(loop, "127.0.0.1", 1, "s", host.host());
    std::vector<std::string> seen;
    Window window{&seen, {}};
    window.play = client.on<SeqA>(&window, &Window::onA);
    CommandSubscription first =
        client.on<SeqA>([&](const SeqA& message) { seen.push_back("first" + std::to_string(message.seq)); }, 0);
    CommandSubscription b = client.on<SeqB>(&window, &Window::onB);
    // Decodable now: the one call registered the classes under their codes.
    ASSERT_NE(client.netClient().commandSet().find(700), nullptr);
    EXPECT_EQ(client.netClient().commandSet().find(701)->classPath, SeqB::kClassPath);

    deliver(client, seqA(1));
    auto otherCode = std::make_shared<SeqB>();
    otherCode->seq = 2;
    deliver(client, otherCode);
    EXPECT_EQ(seen, (std::vector<std::string>{"first1", "window1", "windowB2"}));
    EXPECT_TRUE(window.play);
}

TEST_F(GameClientTest, ATypedListenerEndsWithItsSubscription)
{
    std::vector<std::string> seen;
    GameClient client(loop, "127.0.0.1", 1, "s", host.host());
    auto window = std::make_unique<Window>(Window{&seen, {}});
    window->play = client.on<SeqA>(window.get(), &Window::onA);
    // The same object and handler twice is one listener, kept while either subscription is.
    CommandSubscription again = client.on<SeqA>(window.get(), &Window::onA);
    deliver(client, seqA(1));
    window->play.reset();
    deliver(client, seqA(2));
    again = client.on<SeqB>(window.get(), &Window::onB); // assigning over it lets the first go
    deliver(client, seqA(3));
    EXPECT_EQ(seen, (std::vector<std::string>{"window1", "window2"}));

    // A closed window hears nothing (a call into it would be a use after free under the sanitizers).
    window->play = client.on<SeqA>(window.get(), &Window::onA);
    window.reset();
    again.reset();
    deliver(client, seqA(4));
    EXPECT_EQ(seen.size(), 2u);

    // A listener that drops itself during its call finishes it; later messages do not reach it.
    CommandSubscription once;
    once = client.on<SeqA>([&](const SeqA& message) {
        once.reset();
        seen.push_back("once" + std::to_string(message.seq));
    });
    deliver(client, seqA(5));
    deliver(client, seqA(6));
    EXPECT_EQ(seen.back(), "once5");
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(GameClientTest, ASubscriptionMayOutliveItsClient)
{
    CommandSubscription kept;
    {
        GameClient client(loop, "127.0.0.1", 1, "s", host.host());
        kept = client.on<SeqA>([](const SeqA&) {});
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(kept);
    kept.reset();
}

TEST_F(GameClientTest, AMessageOfAnotherClassUnderTheCodeIsNamedNotMiscast)
{
    GameClient client(loop, "127.0.0.1", 1, "s", host.host());
    int calls = 0;
    CommandSubscription a = client.on<SeqA>([&](const SeqA&) { ++calls; });
    platform::LogCapture log;
    CommandSubscription other = client.on<OtherSeqA>([&](const OtherSeqA&) { calls += 100; });
    deliver(client, seqA(1));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains("command 700 is not a test.net.OtherSeqA: its listener is skipped"))
        << ::testing::PrintToString(log.lines());
}

TEST_F(GameClientTest, SendingWhileConnectedGoesOutAtOnce)
{
    FramedServer server(loop);
    GameClient client(loop, "127.0.0.1", server.server.port(), "s", host.host());
    client.connect("bob", kDigest);
    ASSERT_TRUE(loop.runUntil([&] { return client.isConnected(); }));
    client.sendNetComamnd(seqA(5));
    ASSERT_TRUE(loop.runUntil([&] { return server.receivedOf<SeqA>().size() == 1; }));
    EXPECT_EQ(server.receivedOf<SeqA>()[0]->seq, 5);
    EXPECT_EQ(client.reconnection().keptCount(), 0u);
    EXPECT_FALSE(client.reconnection().isConnecting());

    // A failure or a close only closes the reconnecting indicator.
    server.server.drop();
    ASSERT_TRUE(loop.runUntil([&] { return !client.isConnected(); }));
    EXPECT_EQ(host.ui, std::vector<std::string>{"close reConnectUI 000"});
}
