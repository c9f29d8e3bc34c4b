#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace kv::world {

// The local world's resource host: HTTP on loopback (its own threads) serving a content folder the way the
// client asks for it.
//   /res/resourceUrl?version=V&platform=P&osType=N  the host's own address ("v" is taken for "version"; all
//                                                   three are required, osType is 0, 1 or 2)
//   /res/data3, /res/data2, /res/remoteUrl          content files in which {{resourceHost}}, {{gameHost}} and
//                                                   {{gamePort}} are replaced; data3 has a built-in default
//                                                   listing this world's game server
//   anything else                                   a file below the content folder
//   POST /pay/notify                                a payment report, handed to Config::payNotice and
//                                                   answered with what the world made of it, once kept
//   POST /store/order                               the world's store service: a player's order (the
//                                                   report's fields, unsigned), signed with the store's key
//                                                   and handed over as a report; 200 once credited
// Query parameters elsewhere (the client's random cache tag) are ignored. Range requests and gzip are
// answered when asked for. A path that would leave the folder ("..", a link pointing out) is refused (403).
//
// A request must arrive whole (request line and headers) within the header time-out of the host starting to
// wait for it, or the connection is closed unanswered: a sender that trickles its headers holds a worker for
// that long at most, not for as long as it keeps trickling; and only so many connections wait for their heads
// at once (headReaders), the one waiting longest closed for a newer one, so a crowd of them cannot keep the
// workers from requests that arrive whole.
class ResourceHost {
public:
    // What the world made of a payment report: an HTTP status (200 credited, 403 refused, 503 not kept or no
    // answer in time) and a short text.
    struct PayAnswer {
        int status = 503;
        std::string text;
    };
    // Takes a report's form body on the host's thread; `answer` is called once, from any thread, when the world
    // checked the report and committed what it credited (or found it could not).
    using PayReceiver = std::function<void(std::string body, std::function<void(PayAnswer)> answer)>;

    struct Config {
        std::string host = "127.0.0.1";
        std::int32_t port = 0; // 0: a free one
        std::filesystem::path content;
        // The game server listed in data3.
        std::string gameHost = "127.0.0.1";
        std::int32_t gamePort = 0;
        std::int64_t headerTimeoutMs = 10000;
        // Threads serving connections, one connection each at a time.
        std::size_t workers = 32;
        // Connections whose workers may wait for a request head at once (idle, or trickling it); a further one
        // closes the one waiting longest, so slow senders leave the other workers to whole requests.
        std::size_t headReaders = 16;
        // Payment reports POSTed to /pay/notify, their form bodies handed over on the host's threads (the
        // receiver moves them to its own); empty: the address answers 404. The host checks nothing of them, and
        // answers when the receiver does, or after payAnswerMs.
        PayReceiver payNotice;
        std::int64_t payAnswerMs = 10000;
        // The key the store service signs its reports with (the game server's ServerConfig::storeKey); empty:
        // no store, /store/order answers 404.
        std::string storeKey;
        // Milliseconds of the host's clock for its time-outs (tests move it by hand); empty: the steady clock.
        std::function<std::int64_t()> clockMs;
    };

    explicit ResourceHost(Config config);
    ~ResourceHost();
    ResourceHost(const ResourceHost&) = delete;
    ResourceHost& operator=(const ResourceHost&) = delete;

    // Binds and starts serving on its own threads; false with error() on failure.
    bool start();
    void stop();
    std::int32_t port() const { return m_port; }
    // "http://HOST:PORT"
    std::string baseUrl() const;
    const std::string& error() const { return m_error; }
    // Connections a worker is serving right now.
    std::size_t connections() const { return m_connections; }

    // One line per request (method, path, status, size), called on the host's threads; set before start().
    std::function<void(const std::string&)> onLog;

    // The file a decoded URL path names inside the (canonical) content folder; nothing when the path is
    // refused or leaves the folder. Exposed for tests.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& contentRoot,
                                                        std::string_view urlPath);

private:
    void serve(const httplib::Request& request, httplib::Response& response) const;
    void serveResourceUrl(const httplib::Request& request, httplib::Response& response) const;
    // streamable: the answer may be sent in slices (a whole-file request).
    bool serveFile(std::string_view urlPath, httplib::Response& response, bool substitute, bool streamable) const;
    std::string substitute(std::string text) const;
    // Hands the report over and waits for the world's answer (bounded, and cut short when the host stops).
    PayAnswer report(std::string body) const;

    Config m_config;
    std::filesystem::path m_root; // canonical content folder
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::int32_t m_port = 0;
    std::string m_error;
    std::atomic<std::size_t> m_connections = 0;
    std::atomic<bool> m_stopping = false;
};

} // namespace kv::world
