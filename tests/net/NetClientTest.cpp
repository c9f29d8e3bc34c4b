#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/amf3/AMF3Reader.h"
#include "base/amf3/AMF3Writer.h"
#include "net/AMF3Codec.h"
#include "net/AMF3Command.h"
#include "net/DIYCodec.h"
#include "net/NetClient.h"
#include "platform/Log.h"
#include "tests/net/NetClientTestServer.h"

using namespace kv;
using namespace kv::net;
using namespace kv::net::test;
using platform::ManualLoop;

namespace {

// Records the client's events as text: "connectSuccess", "command:700:1", "connectFailure:<detail>", ...
struct EventLog {
    explicit EventLog(NetClient& client)
    {
        for (auto type :
             {NetEvent::CONNECT_SUCCESS, NetEvent::CONNECT_FAILURE, NetEvent::DISCONNECTED, NetEvent::COMMAND}) {
            client.addEventListener(type, [this](scene::Event& e) {
                auto& event = static_cast<NetEvent&>(e);
                std::string line = event.type();
                if (event.command()) {
                    line += ":" + std::to_string(event.command()->code());
                    if (auto seq = std::dynamic_pointer_cast<DIYObject>(event.command()))
                        line += ":" + seq->toValue()["seq"].toString();
                    commands.push_back(event.command());
                }
                if (!event.detail.empty())
                    detail = event.detail;
                lines.push_back(line);
            });
        }
    }
    std::vector<std::string> lines;
    std::string detail;
    CommandList commands;
};

template <class T>
T seq(std::int32_t n)
{
    T message;
    message.seq = n;
    return message;
}

// A client reading SeqA and SeqB from a framed loopback server, its events logged.
class ConnectedNetClient : public ::testing::Test {
protected:
    ConnectedNetClient() { client.commandSet().addCommandClasses<SeqA, SeqB>(); }
    // Connects, and waits until both ends hold the connection.
    bool connected()
    {
        client.connect();
        return loop.runUntil([&] { return server.server.hasClient() && client.isConnected(); });
    }

    ManualLoop loop;
    FramedServer server{loop};
    NetClient client{loop, "127.0.0.1", server.server.port()};
    EventLog log{client};
};

} // namespace

TEST_F(ConnectedNetClient, OneArrivalWithThreeFramesGivesThreeCommandsInOrderThenTheClose)
{
    ASSERT_TRUE(connected());

    std::vector<std::uint8_t> bytes;
    for (const auto& frame : {server.frameOf(seq<SeqA>(1)), server.frameOf(seq<SeqB>(2)), server.frameOf(seq<SeqA>(3))})
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    server.server.send(bytes);
    server.server.drop();
    ASSERT_TRUE(loop.runUntil([&] { return log.lines.size() == 5; }));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"connectSuccess", "command:700:1", "command:701:2", "command:700:3",
                                                   "disconnected"}));
    EXPECT_FALSE(client.isConnected());
}

TEST(NetClient, RefusedConnectionReportsFailureWithDetail)
{
    ManualLoop loop;
    std::int32_t port = 0;
    {
        FramedServer gone(loop);
        port = gone.server.port();
    }
    platform::LogCapture capture;
    NetClient client(loop, "127.0.0.1", port);
    EventLog log(client);
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return !log.lines.empty(); }));
    EXPECT_EQ(log.lines, std::vector<std::string>{"connectFailure"});
    EXPECT_FALSE(log.detail.empty());
    EXPECT_TRUE(capture.contains("error: " + log.detail));
}

TEST(NetClient, SendBeforeConnectedIsDroppedAndLaterSendsArrive)
{
    ManualLoop loop;
    FramedServer server(loop);
    NetClient client(loop, "127.0.0.1", server.server.port());
    EventLog log(client);
    client.sendCommand(seq<SeqA>(1)); // not even connecting
    client.connect();
    client.sendCommand(seq<SeqA>(2)); // connecting
    ASSERT_TRUE(loop.runUntil([&] { return client.isConnected(); }));
    client.sendCommand(seq<SeqA>(3));
    ASSERT_TRUE(loop.runUntil([&] { return !server.received.empty(); }));
    const auto got = server.receivedOf<SeqA>();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->seq, 3);
}

TEST(NetClient, CodecModeIsCheckedExactly)
{
    ManualLoop loop;
    try {
        NetClient client(loop, "127.0.0.1", 1, "DIY");
        FAIL() << "no error";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.message(), "Invalid command codec mode: DIY");
    }
    NetClient amf3(loop, "127.0.0.1", 1, "amf3");
    EXPECT_NE(dynamic_cast<AMF3Codec*>(&amf3.commandCodec()), nullptr);
}

TEST(NetClient, CloseAndReInitRaiseNoEventAndReInitRetargets)
{
    ManualLoop loop;
    FramedServer first(loop);
    FramedServer second(loop);
    NetClient client(loop, "127.0.0.1", first.server.port());
    EventLog log(client);
    client.close(); // not connected: nothing
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return client.isConnected() && first.server.hasClient(); }));
    client.reInit("127.0.0.1", second.server.port());
    EXPECT_FALSE(client.isConnected());
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return client.isConnected() && second.server.hasClient(); }));
    ASSERT_TRUE(loop.runUntil([&] { return !first.server.hasClient(); }));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"connectSuccess", "connectSuccess"}));
}

TEST_F(ConnectedNetClient, TheTailOfADroppedStreamDoesNotSpoilTheNextConnection)
{
    ASSERT_TRUE(connected());
    auto frame = server.frameOf(seq<SeqA>(1));
    server.server.send(std::span(frame).first(frame.size() - 2)); // half a frame, then the line drops
    server.server.drop();
    ASSERT_TRUE(loop.runUntil([&] { return log.lines.size() == 2; }));
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return server.server.hasClient() && client.isConnected(); }));
    server.send(seq<SeqA>(2));
    ASSERT_TRUE(loop.runUntil([&] { return log.lines.size() == 4; }));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"connectSuccess", "disconnected", "connectSuccess", "command:700:2"}));
}

TEST_F(ConnectedNetClient, ABrokenStreamClosesTheConnectionAsAFailure)
{
    ASSERT_TRUE(connected());
    auto bytes = server.frameOf(seq<SeqA>(1));
    // A length field of five groups announcing far more than any frame may hold.
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F})
        bytes.push_back(b);
    server.server.send(bytes);
    ASSERT_TRUE(loop.runUntil([&] { return log.lines.size() == 3; }));
    EXPECT_EQ(log.lines[1], "command:700:1");
    EXPECT_EQ(log.lines[2], "connectFailure");
    EXPECT_FALSE(client.isConnected());
    ASSERT_TRUE(loop.runUntil([&] { return !server.server.hasClient(); }));
}

namespace {

class AMF3Ping : public AMF3Command {
public:
    static constexpr std::string_view kClassPath = "test.amf3.AMF3Ping";
    AMF3Ping()
        : AMF3Command(611)
    {
    }
};

} // namespace

TEST(NetClient, Amf3ModeCarriesValuesCutAcrossArrivals)
{
    ManualLoop loop;
    kv::test::LoopbackGameServer server(loop);
    ASSERT_TRUE(server.start());
    NetClient client(loop, "127.0.0.1", server.port(), "amf3");
    client.commandSet().addCommandClass(CommandClass::of<AMF3Ping>());
    EventLog log(client);
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return server.hasClient() && client.isConnected(); }));

    AMF3Ping ping;
    ping.fields.objectEntries()->set("text", base::Value("hello"));
    client.sendCommand(ping);
    ASSERT_TRUE(loop.runUntil([&] { return !server.received().empty(); }));
    const auto sent = base::AMF3Reader::read(server.received());
    ASSERT_EQ(sent.status, base::AMF3Reader::Status::Complete);
    EXPECT_EQ(sent.value["text"], base::Value("hello"));

    std::vector<std::uint8_t> stream;
    for (int i = 0; i < 3; ++i) {
        base::Value value = base::Value::object();
        value.objectEntries()->set("code", base::Value(611));
        value.objectEntries()->set("n", base::Value(i));
        const auto bytes = base::AMF3Writer::encode(value);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    server.sendChunked(stream, 3, 7);
    ASSERT_TRUE(loop.runUntil([&] { return log.commands.size() == 3; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::static_pointer_cast<AMF3Command>(log.commands[i])->fields["n"], base::Value(i));
}

// Bounded soak: every message in both directions arrives once, in order, whatever the chunking.
TEST(NetClient, SoakTwentyThousandMessagesEachWayLoseAndDuplicateNothing)
{
    constexpr int kCount = 20000;
    ManualLoop loop;
    FramedServer server(loop);
    NetClient client(loop, "127.0.0.1", server.server.port());
    client.commandSet().addCommandClasses<SeqA>();
    std::vector<std::int32_t> clientGot;
    clientGot.reserve(kCount);
    client.addEventListener(NetEvent::COMMAND, [&](scene::Event& e) {
        clientGot.push_back(std::static_pointer_cast<SeqA>(static_cast<NetEvent&>(e).command())->seq);
    });
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return server.server.hasClient() && client.isConnected(); }));

    std::vector<std::uint8_t> stream;
    for (int i = 0; i < kCount; ++i) {
        SeqA message = seq<SeqA>(i);
        message.text = std::string(static_cast<std::size_t>(i % 37), 'x');
        const auto frame = server.frameOf(message);
        stream.insert(stream.end(), frame.begin(), frame.end());
        client.sendCommand(message);
    }
    server.server.sendChunked(stream, 1500, 2024);
    ASSERT_TRUE(loop.runUntil([&] { return clientGot.size() >= kCount && server.received.size() >= kCount; }, 60000));
    ASSERT_EQ(clientGot.size(), static_cast<std::size_t>(kCount));
    ASSERT_EQ(server.received.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(clientGot[i], i);
        ASSERT_EQ(std::static_pointer_cast<SeqA>(server.received[i])->seq, i);
    }
}

// The server accepts and then sends a frame's header and its body a little at a time (4 MB at once, then one
// byte at a time, each well inside the time-out): the whole answer is owed within the answer time-out, so the
// connection fails when it passes, counted from the connection, with a detail that says so.
TEST(NetClient, AServerDrippingAFrameTimesOutAtTheWholeAnswersTime)
{
    constexpr platform::TimeMs kTimeout = 30000;
    constexpr platform::TimeMs kDrip = 9000;
    ManualLoop loop;
    FramedServer server(loop);
    NetClient client(loop, "127.0.0.1", server.server.port());
    client.setAnswerTimeout(kTimeout);
    EventLog log(client);
    platform::LogCapture capture;
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return server.server.hasClient() && client.isConnected(); }));

    // The length field of a frame just under the largest the client takes.
    std::vector<std::uint8_t> head;
    std::uint32_t length = 16u * 1024 * 1024 - 8;
    for (; length >= 0x80; length >>= 7)
        head.push_back(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
    head.push_back(static_cast<std::uint8_t>(length));
    const auto& codec = static_cast<DIYCodec&>(client.commandCodec());
    std::size_t sent = head.size();
    server.server.send(head);
    ASSERT_TRUE(loop.runUntil([&] { return codec.receiveBuffer().bytesAvailable() >= sent; }));
    loop.advance(kDrip);
    const std::vector<std::uint8_t> part(4u * 1024 * 1024, 0x5A);
    sent += part.size();
    server.server.send(part);
    ASSERT_TRUE(loop.runUntil([&] { return codec.receiveBuffer().bytesAvailable() >= sent; }));
    for (int i = 0; i < 2; ++i) {
        loop.advance(kDrip);
        server.server.send(std::vector<std::uint8_t>{0x5A});
        ++sent;
        ASSERT_TRUE(loop.runUntil([&] { return codec.receiveBuffer().bytesAvailable() >= sent; }));
    }
    loop.advance(kTimeout - 3 * kDrip - 1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"connectSuccess"});
    EXPECT_TRUE(client.isConnected());

    loop.advance(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"connectSuccess", "connectFailure"}));
    EXPECT_EQ(log.detail, "no answer from the server in 30000 ms");
    EXPECT_TRUE(capture.contains("error: no answer from the server in 30000 ms"));
    EXPECT_FALSE(client.isConnected());
    EXPECT_TRUE(loop.runUntil([&] { return !server.server.hasClient(); }));
}

// Only an owed answer is waited for: the greeting after a connect and an answer per request sent, each
// message settling one. An idle connection, or one whose requests need no answer, stays open.
TEST(NetClient, OnlyOwedAnswersAreTimed)
{
    constexpr platform::TimeMs kTimeout = 5000;
    ManualLoop loop;
    FramedServer server(loop);
    server.greet = true;
    NetClient client(loop, "127.0.0.1", server.server.port());
    client.commandSet().addCommandClasses<WelcomeNotify, SeqA>();
    client.setAnswerTimeout(kTimeout);
    client.setUnanswered(701); // SeqB
    EventLog log(client);
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return log.lines.size() == 2; })); // connected, welcomed
    EXPECT_EQ(client.owedAnswers(), 0);
    loop.advance(10 * kTimeout);
    client.sendCommand(seq<SeqB>(1)); // needs no answer
    ASSERT_TRUE(loop.runUntil([&] { return server.received.size() == 1; }));
    loop.advance(10 * kTimeout);
    EXPECT_TRUE(client.isConnected());

    // Two requests: one answer leaves the second owed, with the clock of the first.
    // The wait the player sees runs the same way: from the oldest owed answer, again from each message.
    EXPECT_EQ(client.answerWaitMs(), 0);
    client.sendCommand(seq<SeqA>(2));
    loop.advance(kTimeout / 2);
    client.sendCommand(seq<SeqA>(3));
    EXPECT_EQ(client.answerWaitMs(), kTimeout / 2);
    ASSERT_TRUE(loop.runUntil([&] { return server.received.size() == 3; }));
    server.send(seq<SeqA>(2));
    ASSERT_TRUE(loop.runUntil([&] { return log.lines.size() == 3; }));
    EXPECT_EQ(client.owedAnswers(), 1);
    EXPECT_EQ(client.answerWaitMs(), 0);
    loop.advance(kTimeout - 1);
    EXPECT_EQ(client.answerWaitMs(), kTimeout - 1);
    EXPECT_TRUE(client.isConnected());
    loop.advance(1);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(log.lines.back(), "connectFailure");
    EXPECT_EQ(client.owedAnswers(), 0);

    // A client closed by its owner owes nothing and reports nothing later.
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return log.lines.size() == 6; }));
    client.sendCommand(seq<SeqA>(4));
    client.close();
    loop.advance(10 * kTimeout);
    EXPECT_EQ(log.lines.size(), 6u);
}
