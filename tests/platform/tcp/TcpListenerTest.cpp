#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/tcp/TcpListener.h"
#include "platform/tcp/TcpSocket.h"

using namespace kv::platform;

namespace {

// A blocking loopback connection: the kernel completes it into the listener's backlog, accepted or not.
int connectTo(std::int32_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Uses up every file descriptor the process may open, until destroyed.
class DescriptorsExhausted {
public:
    DescriptorsExhausted()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        int highest = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        rlimit lowered = m_saved;
        lowered.rlim_cur = static_cast<rlim_t>(highest) + 8;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_fillers.push_back(fd);
    }
    ~DescriptorsExhausted()
    {
        for (const int fd : m_fillers)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }

private:
    rlimit m_saved{};
    std::vector<int> m_fillers;
};

} // namespace

// At the descriptor limit every accept fails at once. The listener must not spin on the error (re-arming at
// once, logging each failure): it waits, doubling the wait, logs the streak once, and accepts the waiting
// connection when descriptors are free again.
TEST(TcpListener, AcceptFailuresBackOffInsteadOfSpinning)
{
    ManualLoop loop;
    TcpListener listener(loop);
    std::vector<std::unique_ptr<TcpSocket>> accepted;
    listener.onAccept = [&](std::unique_ptr<TcpSocket> socket) { accepted.push_back(std::move(socket)); };
    ASSERT_TRUE(listener.listen());

    // Stops a listener that spins, so the test ends and fails instead of hanging.
    std::size_t acceptLines = 0;
    struct SinkBack {
        LogSink previous;
        ~SinkBack() { setLogSink(previous); }
    } sinkBack{setLogSink([&](LogLevel, std::string_view line) {
        if (line.rfind("accept:", 0) == 0 && ++acceptLines == 1000)
            listener.close();
    })};

    // One connection accepted as usual first: the sanitizers' first checks of these paths need descriptors.
    const int first = connectTo(listener.port());
    ASSERT_GE(first, 0);
    ASSERT_TRUE(loop.runUntil([&] { return accepted.size() == 1; }));
    const int client = connectTo(listener.port());
    ASSERT_GE(client, 0);
    // Checked once descriptors are back: reporting a failure needs some.
    std::vector<std::uint64_t> failed;
    std::size_t acceptedMeanwhile = 0;
    {
        DescriptorsExhausted exhausted;
        loop.poll();
        failed.push_back(listener.failedAccepts());
        loop.advance(TcpListener::FIRST_RETRY_MS * (1 + 2 + 4 + 8) - 1);
        failed.push_back(listener.failedAccepts());
        loop.advance(1);
        failed.push_back(listener.failedAccepts());
        loop.advance(TcpListener::LOG_EVERY_MS);
        failed.push_back(listener.failedAccepts());
        acceptedMeanwhile = accepted.size();
    }
    ASSERT_EQ(failed.size(), 4u);
    EXPECT_EQ(failed[0], 1u);
    EXPECT_EQ(failed[1], 4u);
    EXPECT_EQ(failed[2], 5u);
    // From here on once a second at most.
    EXPECT_LE(failed[3], 5u + TcpListener::LOG_EVERY_MS / TcpListener::MAX_RETRY_MS + 1);
    EXPECT_EQ(acceptedMeanwhile, 1u);
    EXPECT_TRUE(listener.listening());
    EXPECT_LE(acceptLines, 2u);

    loop.advance(TcpListener::MAX_RETRY_MS);
    EXPECT_TRUE(loop.runUntil([&] { return accepted.size() == 2; }));
    EXPECT_EQ(listener.failedAccepts(), 0u);
    ::close(client);
    ::close(first);
}

// The peer's address, as the game server counts connections by it.
TEST(TcpListener, AnAcceptedSocketKnowsItsPeersAddress)
{
    ManualLoop loop;
    TcpListener listener(loop);
    std::unique_ptr<TcpSocket> peer;
    listener.onAccept = [&](std::unique_ptr<TcpSocket> socket) { peer = std::move(socket); };
    ASSERT_TRUE(listener.listen());
    TcpSocket client(loop);
    client.connect("127.0.0.1", listener.port());
    ASSERT_TRUE(loop.runUntil([&] { return peer != nullptr; }));
    EXPECT_EQ(peer->remoteAddress(), "127.0.0.1");
    EXPECT_EQ(TcpSocket(loop).remoteAddress(), "");
}
