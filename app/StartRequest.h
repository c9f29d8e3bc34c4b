#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/RetryBackoff.h"
#include "platform/EventLoop.h"

namespace kv::platform {
class HttpClient;
class HttpRequest;
struct HttpError;
} // namespace kv::platform

namespace kv::app {

// One start-up download that never stalls silently: each failure (I/O, or a reply the caller refuses) is
// reported with the wait before the next attempt, the waits grow (RetryBackoff), and when they are used up the
// failure is reported as final; retry() starts over. A host that takes no connection is asked again without end.
class StartRequest {
public:
    // Returns "" when the reply is accepted, else why not (the attempt then counts as failed).
    using Accept = std::function<std::string(std::vector<std::uint8_t>& body)>;
    // A failed attempt: what failed and why, in the player's words; delayMs until the next, or -1 when no more
    // follow.
    using Failure = std::function<void(const std::string& what, const std::string& error, std::int64_t delayMs)>;

    StartRequest(platform::EventLoop& loop, platform::HttpClient& http, std::string what,
                 std::function<std::string()> makeUrl, Accept accept, Failure failure);
    ~StartRequest();
    StartRequest(const StartRequest&) = delete;
    StartRequest& operator=(const StartRequest&) = delete;

    void start();
    // After the final failure: the same request again, with a fresh back-off.
    void retry();
    const std::string& what() const { return m_what; }
    int attempts() const { return m_attempts; }
    bool gaveUp() const { return m_gaveUp; }
    // The status line's words for a failed transfer: the player reads Chinese, the transfer's own text is logged.
    static std::string reasonForPlayer(const platform::HttpError& error);
    static constexpr std::string_view REPLY_REFUSED = "服务器返回的内容无法读取";
    static constexpr std::string_view ADDRESS_REFUSED = "地址不被允许";

private:
    void send();
    void fail(const std::string& error, const std::string& shown, bool hostDown = false);

    platform::EventLoop& m_loop;
    platform::HttpClient& m_http;
    std::string m_what;
    std::function<std::string()> m_makeUrl;
    Accept m_accept;
    Failure m_failure;
    std::shared_ptr<platform::HttpRequest> m_request;
    platform::Timer m_timer;
    RetryBackoff m_backoff;
    int m_attempts = 0;
    bool m_gaveUp = false;
    bool m_done = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kv::app
