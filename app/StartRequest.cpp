/*
 * Runs one download through repeated attempts until a reply is accepted or the waits run out.
 * start() resets the state and send() makes one attempt; a refused reply, a transfer error and an
 * exception on sending all end in fail(). That method reports the failure and arms the timer that
 * calls send() again.
 */
#include "app/StartRequest.h"

#include <exception>

#include "base/Debugger.h"
#include "platform/http/HttpClient.h"

namespace kv::app {

StartRequest::StartRequest(platform::EventLoop& loop, platform::HttpClient& http, std::string what,
                           std::function<std::string()> makeUrl, Accept accept, Failure failure)
    : m_loop(loop)
    , m_http(http)
    , m_what(std::move(what))
    , m_makeUrl(std::move(makeUrl))
    , m_accept(std::move(accept))
    , m_failure(std::move(failure))
    , m_timer(loop)
{
}

StartRequest::~StartRequest()
{
    *m_alive = false;
    // The timer and the request's callbacks capture this object, so both are shut down here. A
    // failure still queued on the loop holds only a weak pointer to m_alive and lapses.
    m_timer.stop();
    if (m_request)
        m_request->close();
}

void StartRequest::start()
{
    // m_attempts is not reset, so attempts() keeps counting across retries.
    m_backoff.reset();
    m_gaveUp = false;
    m_done = false;
    send();
}

void StartRequest::retry()
{
    // Ignored while attempts are still running, so a second chain is not started beside the first.
    if (m_gaveUp)
        start();
}

void StartRequest::send()
{
    if (m_request)
        m_request->close();
    ++m_attempts;
    // Built anew for each attempt, so the address may differ from one to the next.
    const std::string url = m_makeUrl();
    m_request = m_http.createRequest(url);
    m_request->onComplete = [this](std::int32_t, std::vector<std::uint8_t>& body) {
        std::string refused;
        try {
            refused = m_accept(body);
        } catch (const std::exception& error) {
            // An exception from the accept function counts as a refusal, with its text going to
            // the log.
            refused = error.what();
        }
        if (!refused.empty()) {
            fail(refused, std::string(REPLY_REFUSED));
            return;
        }
        m_done = true;
    };
    m_request->onError = [this](const platform::HttpError& error) {
        fail(error.text, reasonForPlayer(error), error.connectFailed);
    };
    try {
        m_request->send();
    } catch (const std::exception& error) {
        // Refused before it left (not http or https): reported from the loop like any other failure.
        m_loop.post([this, alive = std::weak_ptr<bool>(m_alive), text = std::string(error.what())] {
            if (alive.lock())
                fail(text, std::string(ADDRESS_REFUSED));
        });
    }
}

std::string StartRequest::reasonForPlayer(const platform::HttpError& error)
{
    if (error.kind == platform::HttpError::Kind::Security)
        return std::string(ADDRESS_REFUSED);
    if (error.connectFailed)
        return "无法连接服务器";
    if (error.status >= 400)
        return "服务器返回错误 " + std::to_string(error.status);
    return "网络错误";
}

void StartRequest::fail(const std::string& error, const std::string& shown, bool hostDown)
{
    if (m_done)
        return;
    base::Debugger::log("加载错误了  " + m_what + ": " + error);
    const std::int64_t delay = m_backoff.nextDelay(hostDown);
    // Set before the report, so gaveUp() is already true and retry() works from inside the
    // callback.
    if (delay < 0)
        m_gaveUp = true;
    if (m_failure)
        m_failure(m_what, shown, delay);
    if (delay >= 0)
        m_timer.startOnce(delay, [this] { send(); });
}

} // namespace kv::app
