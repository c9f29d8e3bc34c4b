/*
 * Runs TcpSocket against a loopback listener on a ManualLoop: the connections are real, while time
 * passes only as a test advances the loop's clock. Nothing is delivered until the loop runs, so
 * tests act, step the loop with runUntil() until a Probe or socket shows the result, then compare.
 * The loop is declared first in each test and so outlives the sockets built on it. A Probe takes
 * over a socket's handlers, so a test that wants its own handler assigns it after the Probe is
 * made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/tcp/TcpListener.h"
#include "platform/tcp/TcpSocket.h"
#include "tests/support/StalledListener.h"

using namespace kv::platform;

namespace {

// Records every event of a socket.
struct Probe {
    // The handlers capture this, so a Probe must stay at one address, and the loop must not run
    // its socket once the Probe is gone.
    explicit Probe(TcpSocket& socket)
    {
        socket.onConnect = [this] { events.push_back("connect"); };
        socket.onData = [this](std::span<const std::uint8_t> bytes) { data.append(bytes.begin(), bytes.end()); };
        socket.onClose = [this] { events.push_back("close"); };
        // The parameter hides the member of the same name, hence this->detail.
        socket.onError = [this](const std::string& detail) { events.push_back("error"), this->detail = detail; };
    }
    // Reads are left out of this list, so comparisons do not depend on how TCP splits the data.
    std::vector<std::string> events;
    // All reads joined: TCP may merge or cut writes, so only the whole stream can be compared.
    std::string data;
    std::string detail;
};

// A listener that keeps every accepted socket and echoes nothing.
struct Server {
    explicit Server(EventLoop& loop)
        : listener(loop)
    {
        listener.onAccept = [this](std::unique_ptr<TcpSocket> socket) {
            // Bound before the move below, which leaves socket null; the TcpSocket itself keeps
            // its address when its pointer moves.
            probes.push_back(std::make_unique<Probe>(*socket));
            peers.push_back(std::move(socket));
        };
        // EXPECT, since gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(listener.listen()) << listener.error();
    }
    TcpListener listener;
    std::vector<std::unique_ptr<TcpSocket>> peers;
    // probes[i] watches peers[i]. Held by pointer, so growth of the vector does not move a Probe
    // its handlers point to.
    std::vector<std::unique_ptr<Probe>> probes;
};

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

} // namespace

TEST(TcpSocket, ExchangesDataBothWaysInWriteOrder)
{
    ManualLoop loop;
    Server server(loop);
    TcpSocket client(loop);
    Probe probe(client);
    // Refused, not queued: otherwise these bytes would lead the stream compared below.
    EXPECT_FALSE(client.write(bytesOf("too early")));
    client.connect("127.0.0.1", server.listener.port());
    EXPECT_EQ(client.state(), TcpSocket::State::Connecting);
    // The client's connect and the server's accept are separate events and may come in either
    // order, so both are awaited.
    ASSERT_TRUE(loop.runUntil([&] { return client.connected() && server.peers.size() == 1; }));
    EXPECT_EQ(probe.events, std::vector<std::string>{"connect"});

    // Many writes queue behind the one in flight and arrive whole and in order.
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        // The letters repeat every 26 chunks, so the number appended next tells chunk 1 from chunk
        // 27. In all 200 × 7919 + 490 digits = 1584290 bytes are sent.
        std::string chunk(7919, static_cast<char>('a' + i % 26));
        chunk += std::to_string(i);
        expected += chunk;
        ASSERT_TRUE(client.write(bytesOf(chunk)));
    }
    EXPECT_GT(client.pendingWriteBytes(), 0u);
    // Waits on the length alone, so bytes out of order fail the comparison below instead of
    // running the wait out.
    ASSERT_TRUE(loop.runUntil([&] { return server.probes[0]->data.size() == expected.size(); }));
    EXPECT_EQ(server.probes[0]->data, expected);
    EXPECT_EQ(client.pendingWriteBytes(), 0u);

    server.peers[0]->write(bytesOf("hello back"));
    ASSERT_TRUE(loop.runUntil([&] { return probe.data == "hello back"; }));
}

TEST(TcpSocket, PeerCloseIsReportedOnceAndEndsTheSession)
{
    ManualLoop loop;
    Server server(loop);
    TcpSocket client(loop);
    Probe probe(client);
    client.connect("127.0.0.1", server.listener.port());
    ASSERT_TRUE(loop.runUntil([&] { return server.peers.size() == 1; }));
    server.peers[0]->write(bytesOf("last words"));
    // The data is awaited before the close, so this test does not depend on what close() does with
    // bytes still queued.
    ASSERT_TRUE(loop.runUntil([&] { return probe.data == "last words"; }));
    server.peers[0]->close();
    // Ends on whatever follows "connect", an error included; the exact list below then tells which
    // it was.
    ASSERT_TRUE(loop.runUntil([&] { return !probe.events.empty() && probe.events.back() != "connect"; }));
    EXPECT_EQ(probe.events, (std::vector<std::string>{"connect", "close"}));
    EXPECT_EQ(client.state(), TcpSocket::State::Closed);
    EXPECT_FALSE(client.write(bytesOf("after close")));
    // Gives any timer left over from the session the chance to report a second end.
    loop.advance(100000);
    EXPECT_EQ(probe.events.size(), 2u);
}

TEST(TcpSocket, CloseAfterWritesDeliversTheQueuedBytesThenTheEnd)
{
    ManualLoop loop;
    Server server(loop);
    TcpSocket client(loop);
    Probe probe(client);
    client.connect("127.0.0.1", server.listener.port());
    ASSERT_TRUE(loop.runUntil([&] { return client.connected() && server.peers.size() == 1; }));
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        const std::string chunk(7919, static_cast<char>('a' + i % 26));
        expected += chunk;
        ASSERT_TRUE(server.peers[0]->write(bytesOf(chunk)));
    }
    server.peers[0]->closeAfterWrites();
    // Closed at once for the caller, although the 50 × 7919 = 395950 bytes may still be on their
    // way out.
    EXPECT_EQ(server.peers[0]->state(), TcpSocket::State::Closed);
    EXPECT_FALSE(server.peers[0]->write(bytesOf("after close")));
    // The second event is the end of the stream; had it overtaken the data, the comparison below
    // would find bytes missing.
    ASSERT_TRUE(loop.runUntil([&] { return probe.events.size() == 2; }));
    EXPECT_EQ(probe.data, expected);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"connect", "close"}));
    // The closed side hears nothing more, not even the peer's end.
    EXPECT_EQ(server.probes[0]->events, std::vector<std::string>{});
}

TEST(TcpSocket, RefusedConnectionIsAnErrorWithDetail)
{
    ManualLoop loop;
    std::int32_t port = 0;
    {
        // Lends a port number the system has just given out; the listener is destroyed with this
        // scope, so connecting there is refused.
        TcpListener closed(loop);
        ASSERT_TRUE(closed.listen());
        port = closed.port();
    }
    TcpSocket client(loop);
    Probe probe(client);
    client.connect("127.0.0.1", port);
    ASSERT_TRUE(loop.runUntil([&] { return !probe.events.empty(); }));
    EXPECT_EQ(probe.events, std::vector<std::string>{"error"});
    EXPECT_NE(probe.detail.find("connect: "), std::string::npos) << probe.detail;
    EXPECT_EQ(client.state(), TcpSocket::State::Closed);
}

TEST(TcpSocket, BadAddressesFailThroughTheLoop)
{
    ManualLoop loop;
    TcpSocket client(loop);
    Probe probe(client);
    // Above 65535: cut to 16 bits it would become 4464, a valid port nobody asked for.
    client.connect("127.0.0.1", 70000);
    EXPECT_TRUE(probe.events.empty()); // never from inside connect()
    loop.poll();
    EXPECT_EQ(probe.events, std::vector<std::string>{"error"});
    EXPECT_EQ(probe.detail, "connect: invalid port");
}

TEST(TcpSocket, ConnectTimesOutOnTheLoopClock)
{
    ManualLoop loop;
    // A listening socket that never accepts, with a backlog of one: once its queue is full the kernel drops
    // further handshakes, so the second attempt stays pending until the time-out.
    const kv::test::StalledListener stalled;
    ASSERT_TRUE(stalled.ok());
    const int port = stalled.port();

    TcpSocket first(loop);
    Probe firstProbe(first);
    // Completed by the kernel into the queue, so the client sees a connect although nobody accepts
    // it.
    first.connect("127.0.0.1", port);
    ASSERT_TRUE(loop.runUntil([&] { return !firstProbe.events.empty(); }));
    ASSERT_EQ(firstProbe.events, std::vector<std::string>{"connect"});

    TcpSocket second(loop);
    Probe probe(second);
    // A time-out of 3000, checked on both sides of its edge: still connecting at 2999, failed at
    // 3000.
    second.connect("127.0.0.1", port, 3000);
    loop.advance(2999);
    EXPECT_TRUE(probe.events.empty());
    EXPECT_EQ(second.state(), TcpSocket::State::Connecting);
    loop.advance(1);
    EXPECT_EQ(probe.events, std::vector<std::string>{"error"});
    EXPECT_EQ(probe.detail, "connect: timed out");
    loop.advance(100000);
    EXPECT_EQ(probe.events.size(), 1u);
}

TEST(TcpSocket, NoHandlerRunsAfterCloseOrDestruction)
{
    ManualLoop loop;
    Server server(loop);

    // Closed while connecting: the connect completion and the time-out are both swallowed.
    TcpSocket early(loop);
    Probe earlyProbe(early);
    early.connect("127.0.0.1", server.listener.port(), 1000);
    early.close();

    // Closed from inside its own data handler, with more data already on the way.
    TcpSocket reader(loop);
    // Made before onData is replaced, or the Probe would overwrite the test's handler.
    Probe readerProbe(reader);
    int dataCalls = 0;
    reader.onData = [&](std::span<const std::uint8_t>) {
        ++dataCalls;
        reader.close();
    };
    reader.connect("127.0.0.1", server.listener.port());

    // Destroyed from inside its connect handler.
    auto doomed = std::make_unique<TcpSocket>(loop);
    int doomedCalls = 0;
    doomed->onConnect = [&] {
        ++doomedCalls;
        // Destroys the socket while its own handler is running; the handler touches nothing after
        // this.
        doomed.reset();
    };
    // Counted together with the connect, so any call after the destruction would make the count 2.
    doomed->onError = [&](const std::string&) { ++doomedCalls; };
    doomed->connect("127.0.0.1", server.listener.port());

    // At least two, because the kernel may have completed the connection of early as well before
    // it was closed.
    ASSERT_TRUE(loop.runUntil([&] { return server.peers.size() >= 2 && !doomed; }));
    EXPECT_EQ(doomedCalls, 1);
    ASSERT_TRUE(loop.runUntil([&] { return reader.connected(); }));
    // The order of accepts does not say which peer belongs to reader, so every one is written to.
    for (auto& peer : server.peers) {
        peer->write(bytesOf("one"));
        peer->write(bytesOf("two"));
        peer->close();
    }
    ASSERT_TRUE(loop.runUntil([&] { return dataCalls == 1; }));
    // Well past the 1000 time-out of early, which must stay silent.
    loop.advance(5000);
    EXPECT_EQ(dataCalls, 1);
    EXPECT_TRUE(earlyProbe.events.empty());
    EXPECT_EQ(readerProbe.events, std::vector<std::string>{"connect"});
}

TEST(TcpSocket, HostNamesAreResolvedAndEachAddressIsTried)
{
    ManualLoop loop;
    Server server(loop);
    TcpSocket client(loop);
    Probe probe(client);
    // "localhost" may name ::1 first, where nothing listens: the next address is tried.
    client.connect("localhost", server.listener.port());
    // Stops at the first event, so an error reported for one address before the next is tried
    // would fail the test.
    ASSERT_TRUE(loop.runUntil([&] { return !probe.events.empty(); }));
    EXPECT_EQ(probe.events, std::vector<std::string>{"connect"}) << probe.detail;
}

TEST(TcpSocket, AThrowingHandlerIsLoggedAndLaterDataStillArrives)
{
    ManualLoop loop;
    Server server(loop);
    TcpSocket client(loop);
    Probe probe(client);
    int reads = 0;
    client.onData = [&](std::span<const std::uint8_t> bytes) {
        // Appended before the throw, so the bytes of the failing read count in the "onetwo"
        // awaited below.
        probe.data.append(bytes.begin(), bytes.end());
        if (++reads == 1)
            throw std::runtime_error("bad frame");
    };
    LogCapture log;
    client.connect("127.0.0.1", server.listener.port());
    ASSERT_TRUE(loop.runUntil([&] { return server.peers.size() == 1; }));
    server.peers[0]->write(bytesOf("one"));
    // Without this wait both writes could arrive in one read, and no read after the throw would be
    // tested.
    ASSERT_TRUE(loop.runUntil([&] { return reads == 1; }));
    server.peers[0]->write(bytesOf("two"));
    ASSERT_TRUE(loop.runUntil([&] { return probe.data == "onetwo"; }));
    EXPECT_TRUE(client.connected());
    EXPECT_TRUE(log.contains("tcp read")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("bad frame"));
}
