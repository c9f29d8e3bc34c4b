#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

class EventLoop;
class HttpClient;

// Why a request failed. Io: the host, the connection or the reply failed (HTTP status 400 and above included).
// Security: the request was refused before it left (a scheme other than http or https).
struct HttpError {
    enum class Kind { Io, Security };
    Kind kind = Kind::Io;
    std::string text;
    std::int32_t status = 0; // the HTTP status when the host answered, else 0
    // No connection could be made (refused, unreachable): the host is not up, and nothing reached it.
    bool connectFailed = false;
};

// One HTTP GET (or a form POST, with setPostBody before send()). Create it with HttpClient::createRequest, set the
// handlers, then send(). Handlers run on the
// loop thread from the loop's I/O handling, never inside send() or close(). After close() or destruction no
// handler runs; a handler may close or drop its own request.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Bytes received so far and the length the host announced (0 when it announced none).
    std::function<void(std::uint64_t loaded, std::uint64_t total)> onProgress;
    // The reply body, a status below 400. The body may be moved out.
    std::function<void(std::int32_t status, std::vector<std::uint8_t>& body)> onComplete;
    std::function<void(const HttpError& error)> onError;

    // Sent as the body of a form POST (application/x-www-form-urlencoded) instead of a GET; set before send().
    void setPostBody(std::string body)
    {
        m_postBody = std::move(body);
        m_post = true;
    }

    // Starts the transfer. Throws std::invalid_argument for a URL that is not http or https (nothing starts),
    // std::logic_error when sent twice.
    void send();
    // Stops the transfer; harmless when it already finished.
    void close();

    const std::string& url() const { return m_url; }
    bool running() const { return m_running; }
    std::uint64_t bytesLoaded() const { return m_loaded; }
    std::uint64_t bytesTotal() const { return m_total; }

private:
    friend class HttpClient;
    struct Private { };

public:
    HttpRequest(Private, std::weak_ptr<void> client, std::string url);

private:
    std::weak_ptr<void> m_client; // HttpClient::Impl, type-erased to keep curl out of this header
    std::string m_url;
    std::string m_postBody;
    bool m_post = false;
    void* m_easy = nullptr;
    std::vector<std::uint8_t> m_body;
    std::uint64_t m_loaded = 0;
    std::uint64_t m_total = 0;
    std::uint64_t m_serial = 0; // tells a transfer from a later one that reuses the same curl handle address
    bool m_sent = false;
    bool m_running = false;
    bool m_progressPending = false;
    bool m_tooLarge = false;
    bool m_overBudget = false;
    std::uint64_t m_charged = 0; // bytes of the shared budget this body holds
    std::int64_t m_startedAt = 0; // loop time of send()
    std::int64_t m_windowStart = 0;
    std::uint64_t m_windowLoaded = 0;
    bool m_headerTooLarge = false;
    bool m_bodyStarted = false;
    std::uint64_t m_headerBytes = 0;
    std::array<char, 256> m_errorText{}; // curl's error buffer (CURL_ERROR_SIZE)
};

// HTTP GET over libcurl's multi interface, driven by the loop: curl's sockets are watched through the loop's
// asio context and curl's time-outs run on an asio timer, so transfers move whenever the loop polls I/O
// (ManualLoop::runUntil in tests). Only http and https, also for redirects. libcurl is opened when the first
// request is sent; when it cannot be, every request fails with the reason.
class HttpClient {
public:
    struct Options {
        std::int64_t connectTimeoutMs = 15000;
        // A transfer fails when it takes longer than transferTimeoutMs plus the time its announced length
        // takes at transferTimeoutBytesPerSecond (0: no allowance for the length), on the loop's clock.
        std::int64_t transferTimeoutMs = 5 * 60 * 1000;
        std::uint64_t transferTimeoutBytesPerSecond = 4 * 1024;
        // It also fails when, over any rateWindowMs since it started, it received fewer than
        // minBytesPerSecond on average (0: no rate check).
        std::uint64_t minBytesPerSecond = 128;
        std::int64_t rateWindowMs = 30000;
        std::uint64_t maxBodyBytes = 256u * 1024u * 1024u;
        // The bodies of every transfer being received hold at most this much memory together; a transfer
        // that would go past it fails.
        std::uint64_t maxBufferedBytes = 256u * 1024u * 1024u;
        // The header lines of a reply (redirects included) past this size fail the transfer.
        std::uint64_t maxHeaderBytes = 256u * 1024u;
        std::int32_t maxRedirects = 5;
        // The libcurl opened on the first request (a name the dynamic loader finds).
        std::string library = "libcurl.so.4";
    };

    explicit HttpClient(EventLoop& loop);
    HttpClient(EventLoop& loop, Options options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> createRequest(std::string url);
    // Transfers sent and not finished or closed.
    std::size_t runningCount() const;

    // True for "http://..." and "https://..." (scheme in any case) with a host.
    static bool isAllowedUrl(std::string_view url);

    struct Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace kv::platform
