#include "server/ResourceHost.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/files/FileRoot.h"
#include "platform/sdk/PayNotice.h"

namespace kv::world {
namespace {

constexpr std::string_view kTemplates[] = {"/res/data3", "/res/data2", "/res/remoteUrl"};
constexpr std::size_t kMaxFileBytes = 256u * 1024 * 1024;
// What one write of a served file carries.
constexpr std::size_t kSliceBytes = 64 * 1024;
constexpr std::size_t kMaxReportBytes = 4096;

const char* contentType(const std::filesystem::path& file)
{
    const std::string ext = file.extension().string();
    if (ext == ".json")
        return "application/json";
    if (ext == ".txt" || ext.empty())
        return "text/plain; charset=utf-8";
    if (ext == ".xml")
        return "application/xml";
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".mp3")
        return "audio/mpeg";
    return "application/octet-stream";
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool isTemplate(std::string_view path)
{
    for (const std::string_view t : kTemplates) {
        if (path == t)
            return true;
    }
    return false;
}

using Clock = std::function<std::int64_t()>;

// The connections whose workers wait for a request head (its first bytes, or the rest of it), oldest first.
// Past the cap, the oldest is told to give up: connections that trickle their heads, or idle ones, never hold
// more than that many workers, and the others stay free for requests that arrive whole.
class HeadReaders {
public:
    explicit HeadReaders(std::size_t most)
        : m_most(std::max<std::size_t>(1, most))
    {
    }
    void begin(std::atomic<bool>& giveUp)
    {
        const std::lock_guard lock(m_mutex);
        m_readers.remove(&giveUp);
        m_readers.push_back(&giveUp);
        if (m_readers.size() > m_most) {
            m_readers.front()->store(true);
            m_readers.pop_front();
        }
    }
    void end(std::atomic<bool>& giveUp)
    {
        const std::lock_guard lock(m_mutex);
        m_readers.remove(&giveUp);
    }

private:
    std::size_t m_most;
    std::mutex m_mutex;
    std::list<std::atomic<bool>*> m_readers;
};

// A connection as httplib's own stream reads and writes it, with the host's time-outs: reads fail once the
// request's deadline passed (and everything fails from then on, so no answer goes out), a write may wait
// kWriteTimeoutMs for room. Waits are cut into short slices so a stopping host is noticed.
class DeadlineStream final : public httplib::Stream {
public:
    static constexpr std::int64_t kWriteTimeoutMs = 10000;
    static constexpr int kSliceMs = 50;

    DeadlineStream(int fd, const Clock& clock, std::function<bool()> stopping, HeadReaders& readers)
        : m_fd(fd)
        , m_clock(clock)
        , m_stopping(std::move(stopping))
        , m_readers(readers)
    {
    }
    ~DeadlineStream() { m_readers.end(m_giveUp); }

    void startRequest(std::int64_t deadline)
    {
        m_deadline = deadline;
        m_readers.begin(m_giveUp);
    }
    bool expired() const { return m_expired; }
    // Data of the next request is there, or arrives before `until` and the deadline.
    bool waitForRequest(std::int64_t until) { return m_begin < m_end || wait(POLLIN, std::min(until, m_deadline)); }

    bool is_readable() const override { return m_begin < m_end || wait(POLLIN, m_deadline); }
    bool is_writable() const override { return !m_expired && wait(POLLOUT, m_clock() + kWriteTimeoutMs); }

    ssize_t read(char* ptr, std::size_t size) override
    {
        if (m_begin == m_end) {
            if (m_expired || !wait(POLLIN, m_deadline))
                return -1;
            const ssize_t n = ::recv(m_fd, m_buffer.data(), m_buffer.size(), 0);
            if (n <= 0)
                return n;
            m_begin = 0;
            m_end = static_cast<std::size_t>(n);
        }
        const std::size_t count = std::min(size, m_end - m_begin);
        std::memcpy(ptr, m_buffer.data() + m_begin, count);
        m_begin += count;
        return static_cast<ssize_t>(count);
    }

    using httplib::Stream::write;
    ssize_t write(const char* ptr, std::size_t size) override
    {
        // The head is read: the answer goes out whatever else waits.
        m_readers.end(m_giveUp);
        if (!is_writable())
            return -1;
        return ::send(m_fd, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return m_fd; }

private:
    // Waits for the event until the clock reaches `until`; past the request's deadline the stream is spent.
    bool wait(short events, std::int64_t until) const
    {
        for (;;) {
            if (m_stopping())
                return false;
            // Told to make room while still reading a head: the stream is spent, as past its deadline.
            if (events == POLLIN && m_giveUp.load())
                m_expired = true;
            const std::int64_t now = m_clock();
            if (now >= m_deadline && events == POLLIN)
                m_expired = true;
            if (m_expired || now >= until)
                return false;
            pollfd entry{m_fd, events, 0};
            const int slice = static_cast<int>(std::min<std::int64_t>(kSliceMs, until - now));
            const int ready = ::poll(&entry, 1, slice);
            // What arrives after the deadline does not count.
            if (ready > 0 && events == POLLIN && m_clock() >= m_deadline)
                m_expired = true;
            else if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
    }

    template <class Query>
    void address(Query query, std::string& ip, int& port) const
    {
        sockaddr_storage storage{};
        socklen_t length = sizeof(storage);
        if (query(m_fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
            return;
        char text[INET6_ADDRSTRLEN] = {};
        if (storage.ss_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&storage);
            ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text));
            port = ntohs(v4->sin_port);
        } else if (storage.ss_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&storage);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof(text));
            port = ntohs(v6->sin6_port);
        }
        ip = text;
    }

    int m_fd;
    const Clock& m_clock;
    std::function<bool()> m_stopping;
    HeadReaders& m_readers;
    std::atomic<bool> m_giveUp = false;
    std::int64_t m_deadline = 0;
    mutable bool m_expired = false;
    std::array<char, 4096> m_buffer{};
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

// httplib's server with its connection loop replaced: the same requests, answered by the same routing, but
// each read from a DeadlineStream (httplib alone bounds each read, not the whole request head).
class DeadlineServer final : public httplib::Server {
public:
    DeadlineServer(Clock clock, std::int64_t headerTimeoutMs, std::size_t headReaders,
                   std::atomic<std::size_t>& connections)
        : m_clock(std::move(clock))
        , m_headerTimeoutMs(headerTimeoutMs)
        , m_readers(headReaders)
        , m_connections(connections)
    {
    }

private:
    bool process_and_close_socket(socket_t sock) override
    {
        DeadlineStream stream(
            sock, m_clock, [this] { return svr_sock_ == INVALID_SOCKET; }, m_readers);
        std::int64_t start = m_clock();
        // Counted after the clock is read: whoever sees the connection counted sees its deadline set.
        ++m_connections;
        bool ok = false;
        for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
            stream.startRequest(start + m_headerTimeoutMs);
            if (!stream.waitForRequest(start + keep_alive_timeout_sec_ * 1000))
                break;
            bool closedByClient = false;
            ok = process_request(stream, left == 1, closedByClient, nullptr);
            if (!ok || closedByClient || stream.expired())
                break;
            start = m_clock();
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        --m_connections;
        return ok;
    }

    Clock m_clock;
    std::int64_t m_headerTimeoutMs;
    HeadReaders m_readers;
    std::atomic<std::size_t>& m_connections;
};

} // namespace

ResourceHost::ResourceHost(Config config)
    : m_config(std::move(config))
{
}

ResourceHost::~ResourceHost() { stop(); }

std::string ResourceHost::baseUrl() const
{
    // Listening on every address: the loopback one reaches it from this machine.
    const bool any = m_config.host == "0.0.0.0" || m_config.host == "::";
    const std::string host = any                                            ? "127.0.0.1"
                             : m_config.host.find(':') != std::string::npos ? "[" + m_config.host + "]"
                                                                            : m_config.host;
    return "http://" + host + ":" + std::to_string(m_port);
}

bool ResourceHost::start()
{
    m_stopping = false;
    std::error_code ec;
    m_root = std::filesystem::canonical(m_config.content, ec);
    if (ec || !std::filesystem::is_directory(m_root)) {
        m_error = "the content folder does not exist: " + m_config.content.string();
        return false;
    }
    Clock clock = m_config.clockMs;
    if (!clock) {
        clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    m_server = std::make_unique<DeadlineServer>(std::move(clock), m_config.headerTimeoutMs, m_config.headReaders,
                                                m_connections);
    m_server->new_task_queue = [workers = std::max<std::size_t>(1, m_config.workers)] {
        return new httplib::ThreadPool(workers);
    };
    m_server->Get(R"(/.*)",
                  [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); });
    if (m_config.payNotice) {
        m_server->Post("/pay/notify", [this](const httplib::Request& request, httplib::Response& response) {
            // Reports are small; a larger body is no report.
            if (request.body.size() > kMaxReportBytes) {
                response.status = 413;
                return;
            }
            const PayAnswer answer = report(request.body);
            response.status = answer.status;
            response.set_content(answer.text + "\n", "text/plain; charset=utf-8");
        });
        if (!m_config.storeKey.empty()) {
            m_server->Post("/store/order", [this](const httplib::Request& request, httplib::Response& response) {
                std::optional<platform::PayNotice> order =
                    request.body.size() > kMaxReportBytes ? std::nullopt : platform::PayNotice::parse(request.body);
                if (!order) {
                    response.status = 400;
                    response.set_content("not an order\n", "text/plain; charset=utf-8");
                    return;
                }
                // The store signs what it sells; whatever signature the order came with is not the store's.
                order->sign = platform::PayNotice::signatureOf(m_config.storeKey, *order);
                const PayAnswer answer = report(order->toBody());
                // Paid only once the world credited it (now or before); the client then hears the credit from
                // the world, not from the store.
                response.status = answer.status == 200 ? 200 : 402;
                response.set_content(answer.text + "\n", "text/plain; charset=utf-8");
            });
        }
        m_server->set_payload_max_length(64 * 1024);
    }
    // A client fetching a bag of resources keeps its connection. Headers and body are separate writes: without
    // TCP_NODELAY the body waits for the peer's delayed acknowledgement (40 ms a request on Linux).
    m_server->set_keep_alive_max_count(100);
    m_server->set_tcp_nodelay(true);
    m_server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (onLog)
            onLog(request.method + " " + request.path + " " + std::to_string(response.status) + " " +
                  std::to_string(response.content_provider_ ? response.content_length_ : response.body.size()) +
                  " bytes");
    });
    if (m_config.port == 0) {
        const int port = m_server->bind_to_any_port(m_config.host);
        if (port <= 0) {
            m_error = "cannot bind " + m_config.host;
            return false;
        }
        m_port = port;
    } else {
        if (!m_server->bind_to_port(m_config.host, m_config.port)) {
            m_error = "cannot bind " + m_config.host + ":" + std::to_string(m_config.port);
            return false;
        }
        m_port = m_config.port;
    }
    // The socket listens from here on: requests queue until the thread accepts them.
    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    return true;
}

ResourceHost::PayAnswer ResourceHost::report(std::string body) const
{
    struct Waiting {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<PayAnswer> answer;
    };
    // Shared: an answer that comes after the wait gave up finds it still there.
    auto waiting = std::make_shared<Waiting>();
    m_config.payNotice(std::move(body), [waiting](PayAnswer answer) {
        const std::lock_guard lock(waiting->mutex);
        waiting->answer = std::move(answer);
        waiting->done.notify_all();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_config.payAnswerMs);
    std::unique_lock lock(waiting->mutex);
    while (!waiting->answer && !m_stopping && std::chrono::steady_clock::now() < deadline)
        waiting->done.wait_for(lock, std::chrono::milliseconds(50));
    if (waiting->answer)
        return *waiting->answer;
    return {503, "the world did not answer"};
}

void ResourceHost::stop()
{
    m_stopping = true;
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
}

std::optional<std::filesystem::path> ResourceHost::resolve(const std::filesystem::path& contentRoot,
                                                           std::string_view urlPath)
{
    const std::optional<std::string> relative = platform::FileRoot::normalise(urlPath);
    if (!relative)
        return std::nullopt;
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::canonical(contentRoot / *relative, ec);
    if (ec)
        return std::nullopt;
    // A link inside the folder may point anywhere: what counts is where the file really is.
    const std::filesystem::path inside = file.lexically_relative(contentRoot);
    if (inside.empty() || *inside.begin() == "..")
        return std::nullopt;
    return file;
}

void ResourceHost::serve(const httplib::Request& request, httplib::Response& response) const
{
    if (request.path == "/res/resourceUrl") {
        serveResourceUrl(request, response);
        return;
    }
    const bool substituted = isTemplate(request.path);
    if (serveFile(request.path, response, substituted, !request.has_header("Range")))
        return;
    if (response.status == 404 && request.path == "/res/data3") {
        response.status = 200;
        response.set_content(substitute(R"({"serverList":[{"sid":"1","serverIndex":1,"name":"Local world",)"
                                        R"("host":"{{gameHost}}","port":{{gamePort}},"polPort":{{gamePort}},)"
                                        R"("status":4}]})"),
                             "application/json");
    }
}

void ResourceHost::serveResourceUrl(const httplib::Request& request, httplib::Response& response) const
{
    const std::string version =
        request.has_param("version") ? request.get_param_value("version") : request.get_param_value("v");
    const std::string platform = request.get_param_value("platform");
    const std::string osType = request.get_param_value("osType");
    std::string problem;
    if (version.empty())
        problem = "the version is missing";
    else if (platform.empty())
        problem = "the platform is missing";
    else if (osType != "0" && osType != "1" && osType != "2")
        problem = "osType must be 0, 1 or 2";
    if (!problem.empty()) {
        response.status = 400;
        response.set_content(problem + "\n", "text/plain; charset=utf-8");
        return;
    }
    response.set_content(baseUrl(), "text/plain; charset=utf-8");
}

bool ResourceHost::serveFile(std::string_view urlPath, httplib::Response& response, bool substituted,
                             bool streamable) const
{
    const std::optional<std::string> relative = platform::FileRoot::normalise(urlPath);
    const std::optional<std::filesystem::path> file = relative ? resolve(m_root, urlPath) : std::nullopt;
    if (!file) {
        std::error_code ec;
        // A well-formed path that is simply not there is "not found"; one that escapes is refused.
        const bool missing = relative && !std::filesystem::exists(m_root / *relative, ec) &&
                             !std::filesystem::is_symlink(m_root / *relative, ec);
        const bool root = !relative && urlPath.find_first_not_of("/.") == std::string_view::npos;
        response.status = missing || root ? 404 : 403;
        response.set_content(missing || root ? "not found\n" : "refused\n", "text/plain; charset=utf-8");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec) || std::filesystem::file_size(*file, ec) > kMaxFileBytes) {
        response.status = 404;
        response.set_content("not found\n", "text/plain; charset=utf-8");
        return false;
    }
    auto in = std::make_shared<std::ifstream>(*file, std::ios::binary);
    const std::uintmax_t size = std::filesystem::file_size(*file, ec);
    // A package is sent in slices as the socket takes them: read whole, its size would stay in the serving
    // thread's allocator pool after the answer, for each of the host's threads. Text stays whole for its gzip,
    // and a range request for its checks.
    const std::string_view type = contentType(*file);
    const bool binary = type.find("text/") == std::string_view::npos && type.find("json") == std::string_view::npos &&
                        type.find("xml") == std::string_view::npos;
    if (streamable && binary && !substituted && size >= kSliceBytes && *in) {
        response.set_content_provider(
            static_cast<std::size_t>(size), std::string(type),
            [in, size](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (offset >= size)
                    return false;
                char slice[kSliceBytes];
                in->seekg(static_cast<std::streamoff>(offset));
                in->read(slice, static_cast<std::streamsize>(std::min(length, sizeof(slice))));
                return in->gcount() > 0 && sink.write(slice, static_cast<std::size_t>(in->gcount()));
            });
        return true;
    }
    // In one read of the size the file has (a character at a time cost the walks more than their frames).
    std::string body(static_cast<std::size_t>(size), '\0');
    in->read(body.data(), static_cast<std::streamsize>(body.size()));
    body.resize(static_cast<std::size_t>(in->gcount()));
    if (in->bad()) {
        response.status = 500;
        response.set_content("read error\n", "text/plain; charset=utf-8");
        return false;
    }
    response.set_content(substituted ? substitute(std::move(body)) : std::move(body), contentType(*file));
    return true;
}

std::string ResourceHost::substitute(std::string text) const
{
    replaceAll(text, "{{resourceHost}}", baseUrl());
    replaceAll(text, "{{gameHost}}", m_config.gameHost);
    replaceAll(text, "{{gamePort}}", std::to_string(m_config.gamePort));
    return text;
}

} // namespace kv::world
