#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/ResourceHost.h"
#include "tests/support/TestSupport.h"

using kv::world::ResourceHost;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kGamePort = 4321;
constexpr const char* kSecret = "SECRET-OUTSIDE-CONTENT";

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A raw loopback connection to the host.
int connectRaw(std::int32_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    // A safety net only: every reply the test waits for comes at once or not at all.
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    return fd;
}

void sendText(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

// Everything until the host closes the connection.
std::string readToEnd(int fd)
{
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    return reply;
}

// One request exactly as written (no client-side normalisation); the status and the body.
std::pair<int, std::string> rawGet(std::int32_t port, const std::string& target)
{
    const int fd = connectRaw(port);
    if (fd < 0)
        return {0, ""};
    sendText(fd, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const std::string reply = readToEnd(fd);
    ::close(fd);
    const int status = reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0;
    const auto bodyAt = reply.find("\r\n\r\n");
    return {status, bodyAt == std::string::npos ? std::string() : reply.substr(bodyAt + 4)};
}

class ResourceHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        content = dir.path() / "content";
        writeFile(content / "res" / "notice.txt", "0123456789abcdefghij");
        writeFile(content / "config" / "idc.json", idc);
        writeFile(content / "res" / "remoteUrl", R"({"noticeUrl":"{{resourceHost}}/res/notice.txt"})");
        writeFile(dir.path() / "outside" / "secret.txt", kSecret);
        fs::create_directory_symlink(dir.path() / "outside", content / "link");
        fs::create_symlink(dir.path() / "outside" / "secret.txt", content / "leak.txt");
        fs::create_symlink(content / "res" / "notice.txt", content / "alias.txt");
        ResourceHost::Config config;
        config.content = content;
        config.gamePort = kGamePort;
        host = std::make_unique<ResourceHost>(config);
        host->onLog = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            log.push_back(line);
        };
        ASSERT_TRUE(host->start()) << host->error();
        client = std::make_unique<httplib::Client>("127.0.0.1", host->port());
    }
    void TearDown() override
    {
        client.reset();
        host.reset();
    }

    kv::test::TempDir dir;
    const std::string idc = R"({"LoginScene":{"ver":")" + std::string(2000, 'v') + "\"}}";
    fs::path content;
    std::unique_ptr<ResourceHost> host;
    std::unique_ptr<httplib::Client> client;
    std::mutex mutex;
    std::vector<std::string> log;
};

} // namespace

TEST_F(ResourceHostTest, TheHostAddressNeedsVersionPlatformAndOsType)
{
    struct Case {
        std::string query;
        int status;
    };
    const Case cases[] = {
        {"?version=1.1.2&platform=p1&osType=1", 200},
        {"?v=2.0&platform=c7&osType=2", 200},
        {"?version=1.1.2&platform=p1&osType=0&x=7", 200},
        {"?version=&platform=p1&osType=1", 400},
        {"?platform=p1&osType=1", 400},
        {"?version=1.1.2&osType=1", 400},
        {"?version=1.1.2&platform=p1", 400},
        {"?version=1.1.2&platform=p1&osType=3", 400},
        {"?version=1.1.2&platform=p1&osType=-1", 400},
    };
    for (const Case& c : cases) {
        const auto reply = client->Get("/res/resourceUrl" + c.query);
        ASSERT_TRUE(reply) << c.query;
        EXPECT_EQ(reply->status, c.status) << c.query;
        if (c.status == 200) {
            EXPECT_EQ(reply->body, host->baseUrl());
        }
    }
}

TEST_F(ResourceHostTest, TheServerListNamesTheWorldsGameServerWhateverTheCacheTag)
{
    for (const std::string tag : {"", "?1x9zq3", "?k2"}) {
        const auto reply = client->Get("/res/data3" + tag);
        ASSERT_TRUE(reply && reply->status == 200) << tag;
        rapidjson::Document doc;
        doc.Parse(reply->body.c_str());
        ASSERT_FALSE(doc.HasParseError()) << reply->body;
        const auto& list = doc["serverList"];
        ASSERT_TRUE(list.IsArray() && list.Size() == 1);
        EXPECT_EQ(std::string(list[0]["host"].GetString()), "127.0.0.1");
        EXPECT_EQ(list[0]["port"].GetInt(), kGamePort);
        EXPECT_TRUE(list[0]["sid"].IsString());
    }
    // Content documents get the host's own address filled in.
    const auto remote = client->Get("/res/remoteUrl?abc");
    ASSERT_TRUE(remote && remote->status == 200);
    EXPECT_EQ(remote->body, R"({"noticeUrl":")" + host->baseUrl() + R"(/res/notice.txt"})");
    // A missing file is "not found".
    const auto missing = client->Get("/res/data2");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(ResourceHostTest, RangesAreAnsweredWithTheirBytes)
{
    const auto part = client->Get("/res/notice.txt", {{"Range", "bytes=2-5"}});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, "2345");
    EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 2-5/20");
    const auto tail = client->Get("/res/notice.txt", {{"Range", "bytes=-3"}});
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->status, 206);
    EXPECT_EQ(tail->body, "hij");
    const auto whole = client->Get("/res/notice.txt");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, "0123456789abcdefghij");
    const auto beyond = client->Get("/res/notice.txt", {{"Range", "bytes=100-200"}});
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->status, 416);
}

// A package is sent in slices: whole, byte for byte, in one answer of its size, and by range as before.
TEST_F(ResourceHostTest, LargePackagesArriveWhole)
{
    std::string package;
    for (std::size_t i = 0; package.size() < 300 * 1024 + 7; ++i)
        package += static_cast<char>(i * 7919 % 251);
    writeFile(content / "ui" / "big.atf", package);
    const auto whole = client->Get("/ui/big.atf");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->get_header_value("Content-Length"), std::to_string(package.size()));
    EXPECT_TRUE(whole->body == package);
    const auto part = client->Get("/ui/big.atf", {{"Range", "bytes=200000-200009"}});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, package.substr(200000, 10));
    const auto beyond = client->Get("/ui/big.atf", {{"Range", "bytes=900000-900001"}});
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->status, 416);
    // The connection goes on after a streamed answer.
    const auto next = client->Get("/res/notice.txt");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "0123456789abcdefghij");
}

TEST_F(ResourceHostTest, TextIsGzippedOnlyWhenTheClientAsks)
{
    const auto zipped = client->Get("/config/idc.json", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(zipped && zipped->status == 200);
    EXPECT_EQ(zipped->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(zipped->body, idc); // the client inflated it
    EXPECT_EQ(zipped->get_header_value("Content-Type"), "application/json");
    const auto plain = client->Get("/config/idc.json", {{"Accept-Encoding", "identity"}});
    ASSERT_TRUE(plain && plain->status == 200);
    EXPECT_FALSE(plain->has_header("Content-Encoding"));
    EXPECT_EQ(plain->body, zipped->body);
}

TEST_F(ResourceHostTest, PathsOutsideTheContentFolderAreRefused)
{
    const std::string targets[] = {
        "/../outside/secret.txt",
        "/res/../../outside/secret.txt",
        "/res/%2e%2e/%2e%2e/outside/secret.txt",
        "/res/%2E%2E%2F%2E%2E%2Foutside%2Fsecret.txt",
        "/link/secret.txt", // a folder link pointing out
        "/leak.txt", // a file link pointing out
        "/res\\..\\..\\outside\\secret.txt",
        "/%00",
        "//" + (dir.path() / "outside" / "secret.txt").string(),
        "/c:/x",
    };
    for (const std::string& target : targets) {
        const auto [status, body] = rawGet(host->port(), target);
        EXPECT_EQ(status, 403) << target;
        EXPECT_EQ(body.find(kSecret), std::string::npos) << target;
    }
    // A link that stays inside is followed; a folder is not a file.
    EXPECT_EQ(rawGet(host->port(), "/alias.txt"), std::make_pair(200, std::string("0123456789abcdefghij")));
    EXPECT_EQ(rawGet(host->port(), "/res").first, 404);
    EXPECT_EQ(rawGet(host->port(), "/").first, 404);
}

TEST_F(ResourceHostTest, EveryRequestIsLoggedWithoutItsQuery)
{
    ASSERT_TRUE(client->Get("/res/notice.txt?tag123"));
    ASSERT_TRUE(client->Get("/nothing-here"));
    client.reset();
    host->stop(); // a request's line follows its reply: stopping waits for it
    std::lock_guard lock(mutex);
    // Each request had its own connection, so the lines may come in either order.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"GET /nothing-here 404 10 bytes", "GET /res/notice.txt 200 20 bytes"}));
}

namespace {

// `count` connections that each sent a request's first line and a header of it, and no end of its head.
std::vector<int> slowSenders(std::int32_t port, int count)
{
    std::vector<int> slow;
    for (int i = 0; i < count; ++i) {
        slow.push_back(connectRaw(port));
        EXPECT_GE(slow.back(), 0);
        sendText(slow.back(), "GET /res/notice.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    return slow;
}

// Real threads serve the host: waits for them on real time, bounded like the loop's runUntil.
bool waitUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return done();
}

} // namespace

// A request whose headers trickle in is cut at the header time-out of the host's clock, unanswered, however
// much keeps arriving; one that arrives whole in time is answered. Slow senders cannot keep the workers.
TEST(ResourceHostDeadline, HeadersNotCompleteInTimeAreClosedUnanswered)
{
    kv::test::TempDir dir;
    writeFile(dir.path() / "res" / "notice.txt", "notice");
    std::atomic<std::int64_t> now = 0;
    ResourceHost::Config config;
    config.content = dir.path();
    config.headerTimeoutMs = 10000;
    config.workers = 2;
    config.clockMs = [&now] { return now.load(); };
    ResourceHost host(config);
    ASSERT_TRUE(host.start()) << host.error();

    const std::vector<int> slow = slowSenders(host.port(), 2);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(waitUntil([&] { return host.connections() == 2; }));
    now += 9999;
    for (const int fd : slow)
        sendText(fd, "X-Slow: 1\r\n");
    // Both workers are held: a third connection waits for one.
    const int waiting = connectRaw(host.port());
    ASSERT_GE(waiting, 0);
    sendText(waiting, "GET /res/notice.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");

    now += 1;
    for (const int fd : slow) {
        sendText(fd, "Connection: close\r\n\r\n");
        EXPECT_EQ(readToEnd(fd), "");
        ::close(fd);
    }
    const std::string answered = readToEnd(waiting);
    ::close(waiting);
    EXPECT_EQ(answered.rfind("HTTP/1.1 200", 0), 0u) << answered;
    EXPECT_NE(answered.find("\r\n\r\nnotice"), std::string::npos);
    EXPECT_TRUE(waitUntil([&] { return host.connections() == 0; }));
}

// A crowd of connections trickling their heads holds no more than its share of the workers: the one waiting
// longest is closed for a newer one, and requests that arrive whole are answered while the crowd trickles on,
// with no time-out on the host's clock.
TEST(ResourceHostDeadline, ACrowdOfSlowSendersLeavesWorkersForWholeRequests)
{
    kv::test::TempDir dir;
    writeFile(dir.path() / "res" / "notice.txt", "notice");
    ResourceHost::Config config;
    config.content = dir.path();
    config.workers = 4;
    config.headReaders = 2;
    config.clockMs = [] { return std::int64_t{0}; };
    ResourceHost host(config);
    ASSERT_TRUE(host.start()) << host.error();

    const std::vector<int> slow = slowSenders(host.port(), 16);
    ASSERT_FALSE(HasFailure());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const int whole = connectRaw(host.port());
        ASSERT_GE(whole, 0);
        sendText(whole, "GET /res/notice.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        const std::string answered = readToEnd(whole);
        ::close(whole);
        EXPECT_EQ(answered.rfind("HTTP/1.1 200", 0), 0u) << answered;
    }
    for (const int fd : slow)
        ::close(fd);
    EXPECT_TRUE(waitUntil([&] { return host.connections() == 0; }));
}
