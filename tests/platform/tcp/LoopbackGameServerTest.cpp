/*
 * Tests a game server that runs inside the test process by connecting a real TcpSocket to it over
 * 127.0.0.1. Client and server share one ManualLoop, so runUntil waits for socket events and
 * advance moves the clock for delayed replies. The server cuts incoming bytes into frames by a
 * rule the test supplies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/tcp/TcpSocket.h"
#include "tests/support/LoopbackGameServer.h"

using namespace kv::platform;
using kv::test::LoopbackGameServer;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

} // namespace

TEST(LoopbackGameServer, CutsFramesRepliesLaterAndDrops)
{
    ManualLoop loop;
    LoopbackGameServer server(loop);
    ASSERT_TRUE(server.start());
    // Frames of the test: one length byte, then the body.
    std::vector<std::string> frames;
    server.setFraming(
        [](std::span<const std::uint8_t> buffered) -> std::size_t {
            // Gives the size of the first whole frame, or 0 while more bytes are needed. With 2,
            // a, b in front it is 1 + 2 = 3. With 3, d there are 2 bytes of 4, so they stay
            // buffered. The empty check comes first because buffered[0] needs a byte.
            return buffered.empty() || buffered.size() < 1u + buffered[0] ? 0 : 1u + buffered[0];
        },
        [&](std::span<const std::uint8_t> frame) {
            frames.emplace_back(frame.begin() + 1, frame.end());
            server.sendLater(1000, bytesOf("re:" + frames.back()));
        });

    TcpSocket client(loop);
    std::string got;
    bool closed = false;
    client.onData = [&](std::span<const std::uint8_t> bytes) { got.append(bytes.begin(), bytes.end()); };
    client.onClose = [&] { closed = true; };
    client.connect("127.0.0.1", server.port());
    ASSERT_TRUE(loop.runUntil([&] { return client.connected() && server.hasClient(); }));
    // The literals are split because a hex escape takes in every hex digit after it, so "\x02ab"
    // would be read as one escape.
    client.write(bytesOf(std::string("\x02") + "ab" + "\x01" + "c" + "\x03" + "d"));
    // Seven bytes are 3 + 2 + 2, the unfinished frame included.
    ASSERT_TRUE(loop.runUntil([&] { return server.received().size() == 7; }));
    EXPECT_EQ(frames, (std::vector<std::string>{"ab", "c"}));

    loop.advance(999);
    EXPECT_TRUE(got.empty());
    loop.advance(1);
    // The clock only releases the replies; their bytes still have to cross the socket, so the loop
    // runs until both are in.
    ASSERT_TRUE(loop.runUntil([&] { return got == "re:abre:c"; }));

    server.drop();
    ASSERT_TRUE(loop.runUntil([&] { return closed; }));
    EXPECT_FALSE(server.hasClient());
}

TEST(LoopbackGameServer, RefusesByClosingOrByNotListening)
{
    ManualLoop loop;
    LoopbackGameServer server(loop);
    ASSERT_TRUE(server.start());
    TcpSocket client(loop);
    std::vector<std::string> events;
    client.onConnect = [&] { events.push_back("connect"); };
    client.onClose = [&] { events.push_back("close"); };
    client.onError = [&](const std::string&) { events.push_back("error"); };

    server.setCloseOnAccept(true);
    client.connect("127.0.0.1", server.port());
    ASSERT_TRUE(loop.runUntil([&] { return events.size() == 2; }));
    // The connection is made before the server closes it, so the client sees a connect first and
    // no error.
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "close"}));

    events.clear();
    server.pauseListening();
    client.connect("127.0.0.1", server.port());
    ASSERT_TRUE(loop.runUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"error"});

    events.clear();
    server.setCloseOnAccept(false);
    ASSERT_TRUE(server.resumeListening());
    client.connect("127.0.0.1", server.port());
    ASSERT_TRUE(loop.runUntil([&] { return server.hasClient() && !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    // The attempt made while the server was not listening never reached accept, so only the first
    // and the last count.
    EXPECT_EQ(server.acceptedCount(), 2);
}
