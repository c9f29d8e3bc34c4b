/*
 * Runs HTTP transfers inside the event loop by driving libcurl's multi interface with asio waits.
 * A sent request goes to Impl::start, which gives it an easy handle; curl then asks through
 * onSocket and onTimer for the readiness and time-outs it needs, and action passes these back to
 * it. The data callbacks collect bytes and set flags, and the request's handlers run once curl has
 * returned. The maps hold raw request pointers, so a request must leave them before it dies.
 * Handlers may close or destroy requests, so loops that call them find each request again by
 * handle and serial.
 */
#include "platform/http/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include <asio.hpp>
#include <curl/curl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/EventLoop.h"
#include "platform/SharedLibrary.h"

namespace kv::platform {

// curl writes its message straight into m_errorText, so a larger buffer size in curl's header
// would let it write past the end.
static_assert(CURL_ERROR_SIZE == 256, "HttpRequest::m_errorText is sized for curl's error buffer");

namespace {

// A long because multi_setopt is variadic and curl reads this option as a long; an int would not
// be converted on the way.
constexpr long kMaxHostConnections = 6;

// libcurl and the libraries it links (some thirty: TLS, Kerberos, LDAP, SSH, IDN and more) are opened when the
// first request is sent, not at the program's start: the first frames need no HTTP.
struct Curl {
    // clang-format off
#define KV_CURL_FUNCTIONS(X) \
    X(global_init) X(multi_init) X(multi_setopt) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) \
    X(multi_socket_action) X(multi_info_read) X(multi_strerror) X(easy_init) X(easy_setopt) X(easy_getinfo) \
    X(easy_cleanup) X(easy_strerror)
    // clang-format on
#define KV_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    // easy_init, for example, becomes a member of the same name with the type of curl_easy_init.
    // decltype does not evaluate its operand, so naming the function here does not link the
    // program to libcurl.
    KV_CURL_FUNCTIONS(KV_CURL_POINTER)
#undef KV_CURL_POINTER
    std::string error; // empty when the library is open and started
};

// Once per library file for the process's life.
const Curl& openCurl(const std::string& file)
{
    // The library and its global start are the process's, whatever run asks. Never destroyed: a client that
    // outlives the statics' destruction may still use it.
    struct Opened {
        // Held through the whole open and global start, so a second caller waits and then finds
        // the finished entry.
        std::mutex mutex;
        std::map<std::string, std::unique_ptr<const Curl>> byFile;
    };
    static auto* opened = new Opened();
    std::lock_guard lock(opened->mutex);
    // A failed open is stored as well, with its error, so later calls for the same file get the
    // same answer without another try. If something throws before the store, the slot stays null
    // and the next call starts afresh.
    std::unique_ptr<const Curl>& slot = opened->byFile[file];
    if (!slot) {
        auto curl = std::make_unique<Curl>();
        SharedLibrary library(file.c_str(), "libcurl");
// Fills each pointer by its exported name: easy_init is looked up as "curl_easy_init".
#define KV_CURL_LOOKUP(name) library.find(curl->name, "curl_" #name);
        KV_CURL_FUNCTIONS(KV_CURL_LOOKUP)
#undef KV_CURL_LOOKUP
        curl->error = library.error();
        // The pointers are called only when the library reports no error; before that some may
        // still be null.
        if (curl->error.empty()) {
            const CURLcode code = curl->global_init(CURL_GLOBAL_DEFAULT);
            if (code != CURLE_OK)
                curl->error = std::string("libcurl does not start: ") + curl->easy_strerror(code);
        }
        slot = std::move(curl);
    }
    // The reference stays good because entries are never erased or replaced; Impl keeps its
    // address in m_curl.
    return *slot;
}

} // namespace

// curl's sockets are opened here and wrapped in asio descriptors, so readiness comes from the loop's reactor.
// asio's reactor is edge-triggered and curl may leave bytes unread after an action, so before waiting on a
// socket we ask poll() whether it is ready already and, if so, act on it at once.
struct HttpClient::Impl : std::enable_shared_from_this<Impl> {
    // One file descriptor that curl wants watched. m_sockets owns it and wait handlers hold it
    // weakly, so a wait that ends after the socket was dropped finds nothing to act on.
    struct Socket {
        explicit Socket(asio::io_context& io)
            : m_descriptor(io)
        {
        }
        asio::posix::stream_descriptor m_descriptor;
        curl_socket_t m_fd = CURL_SOCKET_BAD;
        // What curl asked for last. Zero makes a wait that still fires end without calling curl.
        int m_what = 0; // CURL_POLL_*
        bool m_owned = false; // opened by us, closed when curl says so
        // Set from waitFor until its handler runs, so that arm never puts a second wait on the
        // same direction.
        bool m_waitingIn = false;
        bool m_waitingOut = false;
        // Runs in a row on readiness found by poll(); capped so that a socket curl never drains cannot keep
        // the loop's poll() busy forever. Past the cap the reactor's wait (and curl's time-outs) take over.
        int m_immediateRuns = 0;
    };

    Impl(EventLoop& loop, Options options)
        : m_loop(loop)
        , m_options(std::move(options))
        , m_timer(loop.io())
        , m_watchdog(loop)
    {
    }
    ~Impl();

    // Opens libcurl and makes the multi handle on the first request; false, with the reason in m_curlError, when
    // either fails.
    bool prepare();
    void action(curl_socket_t fd, int flags);
    void processEvents();
    void arm(const std::shared_ptr<Socket>& socket);
    void waitFor(const std::shared_ptr<Socket>& socket, bool in);
    void start(HttpRequest& request);
    void remove(HttpRequest& request);
    // Takes a transfer out of curl and the lists and gives back its share of the budget.
    void detach(HttpRequest& request);
    // Fails a running transfer from our side (too slow, too long): its error handler runs now.
    void fail(HttpRequest& request, std::string text);
    void checkTimes();
    // Grows the body's room to hold `needed` bytes within the shared budget; false when it cannot.
    bool makeRoom(HttpRequest& request, std::uint64_t needed);

    // curl takes plain function pointers, so these are static and get their object back through
    // the matching DATA option: the Impl for sockets and the timer, the HttpRequest for header and
    // body.
    static curl_socket_t openSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int closeSocket(void* self, curl_socket_t fd);
    static int onSocket(CURL* easy, curl_socket_t fd, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* self);
    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* request);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* request);

    // Kept by reference, so the loop must outlive this object.
    EventLoop& m_loop;
    Options m_options;
    // Null until prepare has opened the library, so code that can meet an unstarted request must
    // not use it unchecked.
    const Curl* m_curl = nullptr;
    std::string m_curlError;
    CURLM* m_multi = nullptr;
    asio::steady_timer m_timer;
    std::unordered_map<curl_socket_t, std::shared_ptr<Socket>> m_sockets;
    // The pointers are not owning. A request takes itself out in close(), which its destructor
    // calls.
    std::unordered_map<CURL*, HttpRequest*> m_transfers;
    // Sent while libcurl could not be opened or started: each fails from the loop, as a transfer would.
    std::vector<HttpRequest*> m_unstarted;
    // Gives each sent request its own number, because curl may reuse a freed handle's address. If
    // a handler closes the request with serial 3 and starts one that gets the same address and
    // serial 4, a loop still holding 3 sees the difference and leaves the new one alone.
    std::uint64_t m_serials = 0;
    std::uint64_t m_buffered = 0; // the sum of the transfers' m_charged
    Timer m_watchdog; // runs while transfers do
};

// m_multi doubles as the mark that all is ready. After a failed multi_init the next request tries
// again, whereas a failure from openCurl is remembered for that library file.
bool HttpClient::Impl::prepare()
{
    if (m_multi)
        return true;
    const Curl& curl = openCurl(m_options.library);
    if (!curl.error.empty()) {
        m_curlError = curl.error;
        return false;
    }
    m_curl = &curl;
    m_multi = m_curl->multi_init();
    if (!m_multi) {
        m_curlError = "curl_multi_init failed";
        return false;
    }
    m_curl->multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
    m_curl->multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    m_curl->multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
    m_curl->multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    // As browsers do: a burst of downloads queues behind a few connections per host instead of opening one
    // each, which a server may refuse or cut short past its own limit.
    m_curl->multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
    return true;
}

// Stops everything without running any handler. Easy handles leave the multi handle before they
// are freed, and the multi handle is freed after them, the order curl asks for. Requests may live
// on, so their fields are reset to show that they no longer run.
HttpClient::Impl::~Impl()
{
    for (auto& [easy, request] : m_transfers) {
        m_curl->multi_remove_handle(m_multi, easy);
        m_curl->easy_cleanup(easy);
        request->m_easy = nullptr;
        request->m_running = false;
        request->m_charged = 0;
    }
    m_transfers.clear();
    for (HttpRequest* request : m_unstarted)
        request->m_running = false;
    m_unstarted.clear();
    if (m_multi)
        m_curl->multi_cleanup(m_multi); // closes cached connections through closeSocket
    // Comes after the last curl call, since removing handles can still set the timer through
    // onTimer.
    m_timer.cancel();
    // Sockets of ours are closed; those curl made are only released, because the descriptor's
    // destructor would otherwise close a number that is not ours.
    for (auto& [fd, socket] : m_sockets) {
        std::error_code ignored;
        if (socket->m_owned)
            socket->m_descriptor.close(ignored);
        else
            socket->m_descriptor.release();
    }
    m_sockets.clear();
}

// Enters the socket in m_sockets as owned before curl asks to watch it, so onSocket finds it there
// and does not take it for one of curl's own.
curl_socket_t HttpClient::Impl::openSocket(void* self, curlsocktype purpose, curl_sockaddr* address)
{
    auto* impl = static_cast<Impl*>(self);
    if (purpose != CURLSOCKTYPE_IPCXN)
        return CURL_SOCKET_BAD;
    // SOCK_CLOEXEC keeps the connection from leaking into programs this process starts.
    const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd < 0)
        return CURL_SOCKET_BAD;
    auto socket = std::make_shared<Socket>(impl->m_loop.io());
    std::error_code error;
    // Until assign succeeds the descriptor does not own fd, so on failure it is closed by hand.
    socket->m_descriptor.assign(fd, error);
    if (error) {
        ::close(fd);
        return CURL_SOCKET_BAD;
    }
    socket->m_fd = fd;
    socket->m_owned = true;
    impl->m_sockets[fd] = std::move(socket);
    return fd;
}

int HttpClient::Impl::closeSocket(void* self, curl_socket_t fd)
{
    auto* impl = static_cast<Impl*>(self);
    auto it = impl->m_sockets.find(fd);
    if (it == impl->m_sockets.end())
        return ::close(fd);
    std::error_code error;
    // The wait handler that led here may still hold this Socket, so it is marked as wanting
    // nothing before it leaves the map.
    it->second->m_what = 0;
    it->second->m_descriptor.close(error); // pending waits end with operation_aborted
    impl->m_sockets.erase(it);
    return error ? 1 : 0;
}

int HttpClient::Impl::onSocket(CURL*, curl_socket_t fd, int what, void* self, void*)
{
    auto* impl = static_cast<Impl*>(self);
    auto it = impl->m_sockets.find(fd);
    if (what == CURL_POLL_REMOVE) {
        if (it != impl->m_sockets.end()) {
            // An owned socket stays in the map: curl may keep the connection for reuse and ask to
            // watch it again, and it leaves in closeSocket. One that curl made is released without
            // closing, since curl closes it itself.
            it->second->m_what = 0;
            if (!it->second->m_owned) {
                it->second->m_descriptor.release();
                impl->m_sockets.erase(it);
            }
        }
        return 0;
    }
    if (it == impl->m_sockets.end()) {
        // A socket curl made itself (a resolver's wake-up pipe): watch it without owning it.
        auto socket = std::make_shared<Socket>(impl->m_loop.io());
        std::error_code error;
        socket->m_descriptor.assign(fd, error);
        if (error)
            return -1;
        socket->m_fd = fd;
        it = impl->m_sockets.emplace(fd, std::move(socket)).first;
    }
    // Replaces the earlier wish. A wait for a direction no longer wanted is not cancelled; its
    // handler checks m_what and returns.
    it->second->m_what = what;
    impl->arm(it->second);
    return 0;
}

// Keeps the one timer curl asks for: each call replaces the last, and a negative value means none.
// Even a time-out of 0 goes through the loop, because curl must not be entered again from its own
// callback.
int HttpClient::Impl::onTimer(CURLM*, long timeoutMs, void* self)
{
    auto* impl = static_cast<Impl*>(self);
    impl->m_timer.cancel();
    if (timeoutMs < 0)
        return 0;
    impl->m_timer.expires_after(std::chrono::milliseconds(timeoutMs));
    impl->m_timer.async_wait([weak = impl->weak_from_this()](const std::error_code& error) {
        if (error)
            return;
        if (auto impl = weak.lock())
            impl->action(CURL_SOCKET_TIMEOUT, 0);
    });
    return 0;
}

// CURL_POLL_INOUT has both bits set, so it starts a read wait and a write wait; if the read wait
// is already pending, only the write wait is added.
void HttpClient::Impl::arm(const std::shared_ptr<Socket>& socket)
{
    if ((socket->m_what & CURL_POLL_IN) && !socket->m_waitingIn)
        waitFor(socket, true);
    if ((socket->m_what & CURL_POLL_OUT) && !socket->m_waitingOut)
        waitFor(socket, false);
}

void HttpClient::Impl::waitFor(const std::shared_ptr<Socket>& socket, bool in)
{
    (in ? socket->m_waitingIn : socket->m_waitingOut) = true;
    // Both pointers are weak, so a pending wait keeps nothing alive. Once locked they hold the
    // Impl and the Socket through the action, even if a request's handler destroys the client.
    auto handler = [weakImpl = weak_from_this(), weakSocket = std::weak_ptr(socket), in](const std::error_code& error) {
        auto socket = weakSocket.lock();
        auto impl = weakImpl.lock();
        if (!socket || !impl)
            return;
        (in ? socket->m_waitingIn : socket->m_waitingOut) = false;
        // The waiting flag is already cleared here, so returning without a new wait is fine: the
        // next onSocket call that wants this direction arms it again.
        if (error || !(socket->m_what & (in ? CURL_POLL_IN : CURL_POLL_OUT)))
            return;
        impl->action(socket->m_fd, in ? CURL_CSELECT_IN : CURL_CSELECT_OUT);
        // The action may have closed the socket or changed what curl wants.
        auto it = impl->m_sockets.find(socket->m_fd);
        // Comparing the object matters as well as the number. If descriptor 12 was closed and a
        // new connection got 12 again, the map holds another Socket, which its own onSocket call
        // has armed.
        if (it != impl->m_sockets.end() && it->second == socket)
            impl->arm(socket);
    };
    pollfd probe{socket->m_fd, static_cast<short>(in ? POLLIN : POLLOUT), 0};
    // A zero time-out makes poll return at once, and errors or hang-ups count as ready too, so
    // curl gets to see them. The count is shared by both directions: after 64 immediate runs the
    // next wait goes to the reactor.
    if (socket->m_immediateRuns < 64 && ::poll(&probe, 1, 0) > 0) {
        ++socket->m_immediateRuns;
        // Posted, not called, because waitFor may be running inside curl's socket callback, where
        // calling curl again is not allowed.
        asio::post(m_loop.io(), [handler]() mutable { handler(std::error_code()); });
        return;
    }
    socket->m_descriptor.async_wait(
        in ? asio::posix::descriptor_base::wait_read : asio::posix::descriptor_base::wait_write,
        [weakSocket = std::weak_ptr(socket), handler](const std::error_code& error) mutable {
            // The reactor has answered, so the socket may use the immediate path again.
            if (auto socket = weakSocket.lock())
                socket->m_immediateRuns = 0;
            handler(error);
        });
}

// Adds up all header bytes of the transfer, including those of replies that redirect. Returning 0
// for a line that is not empty makes curl abort, and the flag lets processEvents name the real
// cause.
std::size_t HttpClient::Impl::onHeader(char*, std::size_t size, std::size_t count, void* user)
{
    auto* request = static_cast<HttpRequest*>(user);
    // The lock lasts for this line only; the raw pointer stays good because action holds the Impl
    // while curl runs.
    auto* impl = static_cast<Impl*>(request->m_client.lock().get());
    request->m_headerBytes += size * count;
    if (!impl || request->m_headerBytes > impl->m_options.maxHeaderBytes) {
        request->m_headerTooLarge = true;
        return 0;
    }
    return size * count;
}

std::size_t HttpClient::Impl::onWrite(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* request = static_cast<HttpRequest*>(user);
    // Set before any check, so that processEvents can tell a failure in the body from one in the
    // header.
    request->m_bodyStarted = true;
    auto* impl = static_cast<Impl*>(request->m_client.lock().get());
    const std::size_t bytes = size * count;
    const std::uint64_t limit = impl ? impl->m_options.maxBodyBytes : 0;
    // Checked before storing: with a limit of 1000 and 900 bytes held, a chunk of 200 is refused
    // whole. This also covers replies that announce no length.
    if (request->m_body.size() + bytes > limit) {
        request->m_tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (!impl) {
        request->m_overBudget = true;
        return CURL_WRITEFUNC_ERROR;
    }
    auto* easy = static_cast<CURL*>(request->m_easy);
    // Zero stands for an unknown length, so curl is asked again on each chunk until it gives a
    // positive one. onProgress receives the same zero as its total.
    if (request->m_total == 0) {
        curl_off_t length = -1;
        if (impl->m_curl->easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            request->m_total = static_cast<std::uint64_t>(length);
    }
    if (!impl->makeRoom(*request, request->m_body.size() + bytes)) {
        request->m_overBudget = true;
        return CURL_WRITEFUNC_ERROR;
    }
    request->m_body.insert(request->m_body.end(), data, data + bytes);
    request->m_loaded += bytes;
    long status = 0;
    impl->m_curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Bodies of error replies are not delivered, so they report no progress. Being a flag, it
    // joins several chunks of one action into one progress call.
    if (status < 400)
        request->m_progressPending = true;
    return bytes;
}

// Budget is charged by capacity, not by bytes used. The caller has already checked `needed`
// against maxBodyBytes, so capping `wanted` at that limit never takes it below `needed`.
bool HttpClient::Impl::makeRoom(HttpRequest& request, std::uint64_t needed)
{
    std::vector<std::uint8_t>& body = request.m_body;
    if (needed <= body.capacity())
        return true;
    // The announced length at once when it fits, else doubling; the exact need when nothing more fits.
    const std::uint64_t limit = m_options.maxBodyBytes;
    // With no announced length, a first chunk of 5000 bytes reserves 16384; when 20000 are needed,
    // doubling gives 32768. An announced 100000 is reserved at once.
    std::uint64_t wanted = std::max<std::uint64_t>({needed, body.capacity() * 2, 16 * 1024});
    if (request.m_total >= needed)
        wanted = request.m_total;
    wanted = std::min(wanted, limit);
    // This request's own charge is left out because the new capacity replaces it. With 70000
    // buffered, 20000 of it ours, others hold 50000; under a budget of 100000, a wish for 60000
    // falls back to a need of 45000, which fits.
    const std::uint64_t others = m_buffered - request.m_charged;
    if (others + wanted > m_options.maxBufferedBytes)
        wanted = needed;
    if (others + wanted > m_options.maxBufferedBytes)
        return false;
    // Turned into a plain false because this runs below curl's write callback, and an exception
    // must not pass through C code.
    try {
        body.reserve(static_cast<std::size_t>(wanted));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // reserve may give more than was asked, so the charge uses the real capacity.
    m_buffered = others + body.capacity();
    request.m_charged = body.capacity();
    return true;
}

// Must run outside curl's callbacks, since it removes the handle. It also serves requests that
// never started: their m_easy is null, and m_curl may be null too. The body is left in place, no
// longer counted in the budget, for the caller to move or drop.
void HttpClient::Impl::detach(HttpRequest& request)
{
    auto* easy = static_cast<CURL*>(request.m_easy);
    if (easy) {
        m_transfers.erase(easy);
        m_curl->multi_remove_handle(m_multi, easy);
        m_curl->easy_cleanup(easy);
    }
    request.m_easy = nullptr;
    request.m_running = false;
    m_buffered -= request.m_charged;
    request.m_charged = 0;
    if (m_transfers.empty())
        m_watchdog.stop();
}

void HttpClient::Impl::fail(HttpRequest& request, std::string text)
{
    detach(request);
    request.m_body = {};
    // Moved into a local because the handler may destroy the request; from the call on, nothing of
    // the request is touched.
    auto onError = std::move(request.onError);
    request.onComplete = nullptr;
    request.onProgress = nullptr;
    HttpError error;
    error.text = std::move(text);
    if (onError)
        m_loop.runTurn("http error", [&] { onError(error); });
}

void HttpClient::Impl::checkTimes()
{
    auto keepAlive = shared_from_this(); // a handler may destroy the HttpClient
    // A copy, because handlers can add or remove transfers and so spoil an iterator over the map.
    std::vector<std::pair<CURL*, std::uint64_t>> running;
    for (auto& [easy, request] : m_transfers)
        running.emplace_back(easy, request->m_serial);
    for (const auto& [easy, serial] : running) {
        auto it = m_transfers.find(easy);
        if (it == m_transfers.end() || it->second->m_serial != serial)
            continue;
        HttpRequest& request = *it->second;
        const TimeMs now = m_loop.now();
        // A known length earns extra time. With a base of 60000 ms and 100000 bytes/s, an
        // announced 5000000 bytes adds 50000 ms, for a limit of 110000.
        std::int64_t limit = m_options.transferTimeoutMs;
        if (request.m_total > 0 && m_options.transferTimeoutBytesPerSecond > 0)
            limit += static_cast<std::int64_t>(
                std::min<std::uint64_t>(request.m_total * 1000 / m_options.transferTimeoutBytesPerSecond, INT32_MAX));
        if (now - request.m_startedAt > limit) {
            fail(request, "transfer took longer than its limit of " + std::to_string(limit) + " ms");
            continue;
        }
        const TimeMs window = now - request.m_windowStart;
        if (m_options.minBytesPerSecond == 0 || window < m_options.rateWindowMs)
            continue;
        const std::uint64_t received = request.m_loaded - request.m_windowLoaded;
        // Multiplied out to avoid rounding: at a minimum of 100 bytes/s, a window of 10200 ms
        // needs 1020 bytes, so 1000 received (1000000 < 1020000) fails.
        if (received * 1000 < m_options.minBytesPerSecond * static_cast<std::uint64_t>(window)) {
            fail(request, "transfer too slow: " + std::to_string(received) + " bytes in " + std::to_string(window) +
                              " ms, below " + std::to_string(m_options.minBytesPerSecond) + " bytes/s");
            continue;
        }
        // Each window is judged alone, so a stall after a fast start is still noticed. The first
        // begins in start(), so time spent before the first byte counts.
        request.m_windowStart = now;
        request.m_windowLoaded = request.m_loaded;
    }
}

void HttpClient::Impl::action(curl_socket_t fd, int flags)
{
    auto keepAlive = shared_from_this(); // a handler may destroy the HttpClient
    int running = 0;
    m_curl->multi_socket_action(m_multi, fd, flags, &running);
    processEvents();
}

void HttpClient::Impl::processEvents()
{
    // Copied out because curl's message does not survive the removal of its handle.
    struct Done {
        CURL* easy;
        std::uint64_t serial;
        CURLcode result;
    };
    std::vector<Done> done;
    int left = 0;
    // The queue is emptied before any handler runs, since handlers may add or remove transfers in
    // the same multi handle.
    while (CURLMsg* message = m_curl->multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto it = m_transfers.find(message->easy_handle);
        if (it != m_transfers.end())
            done.push_back({message->easy_handle, it->second->m_serial, message->data.result});
    }

    // Progress first, then completions. Handlers may close or drop any request, so each one is looked up again.
    std::vector<std::pair<CURL*, std::uint64_t>> progressing;
    for (auto& [easy, request] : m_transfers) {
        if (request->m_progressPending)
            progressing.emplace_back(easy, request->m_serial);
    }
    for (const auto& [easy, serial] : progressing) {
        auto it = m_transfers.find(easy);
        if (it == m_transfers.end() || it->second->m_serial != serial)
            continue;
        HttpRequest& request = *it->second;
        request.m_progressPending = false;
        // Copied, not moved: later chunks need it again, and a handler that closes its own request
        // clears the member while the copy is still running.
        if (auto handler = request.onProgress)
            m_loop.runTurn("http progress", [&] { handler(request.m_loaded, request.m_total); });
    }

    for (const Done& item : done) {
        auto it = m_transfers.find(item.easy);
        if (it == m_transfers.end() || it->second->m_serial != item.serial)
            continue;
        HttpRequest& request = *it->second;
        long status = 0;
        // Read before detach, which frees the easy handle.
        m_curl->easy_getinfo(item.easy, CURLINFO_RESPONSE_CODE, &status);
        detach(request);

        // All the handlers need is moved into locals first, so either one may destroy the request
        // or send another.
        std::vector<std::uint8_t> body = std::move(request.m_body);
        request.m_body.clear();
        auto onComplete = std::move(request.onComplete);
        auto onError = std::move(request.onError);
        request.onProgress = nullptr;
        HttpError error;
        error.status = static_cast<std::int32_t>(status);
        if (item.result != CURLE_OK) {
            error.connectFailed = item.result == CURLE_COULDNT_CONNECT;
            // curl reports a header line over its own limit as running out of memory.
            const bool headerTooLarge =
                request.m_headerTooLarge || (item.result == CURLE_OUT_OF_MEMORY && !request.m_bodyStarted);
            // Our own refusals come first, because curl would report them merely as a failed
            // write. Next comes the detailed text in the error buffer, then curl's general text
            // for the code.
            error.text = request.m_tooLarge
                             ? "reply larger than the limit of " + std::to_string(m_options.maxBodyBytes) + " bytes"
                         : request.m_overBudget ? "replies being received at once would hold more than " +
                                                      std::to_string(m_options.maxBufferedBytes) + " bytes"
                         : headerTooLarge ? "response header too large (the limit is " +
                                                std::to_string(m_options.maxHeaderBytes) + " bytes)"
                         : request.m_errorText[0] ? std::string(request.m_errorText.data())
                                                  : std::string(m_curl->easy_strerror(item.result));
            if (onError)
                m_loop.runTurn("http error", [&] { onError(error); });
        } else if (status >= 400) {
            // To curl a 404 is a transfer that succeeded, so error statuses are sorted out here;
            // their body is dropped.
            error.text = "HTTP status " + std::to_string(status);
            if (onError)
                m_loop.runTurn("http error", [&] { onError(error); });
        } else if (onComplete) {
            m_loop.runTurn("http reply", [&] { onComplete(static_cast<std::int32_t>(status), body); });
        }
    }
}

void HttpClient::Impl::start(HttpRequest& request)
{
    if (!prepare()) {
        request.m_running = true;
        request.m_serial = ++m_serials;
        m_unstarted.push_back(&request);
        // Captures the serial, not the request, which may be gone by the time this runs. Posting
        // also means onError never runs inside send().
        m_loop.post([weak = weak_from_this(), serial = request.m_serial] {
            auto impl = weak.lock(); // held: the handler may destroy the HttpClient
            if (!impl)
                return;
            auto it = std::find_if(impl->m_unstarted.begin(), impl->m_unstarted.end(),
                                   [serial](const HttpRequest* unstarted) { return unstarted->m_serial == serial; });
            if (it == impl->m_unstarted.end())
                return; // closed since
            HttpRequest& request = **it;
            impl->m_unstarted.erase(it);
            impl->fail(request, impl->m_curlError);
        });
        return;
    }
    CURL* easy = m_curl->easy_init();
    if (!easy)
        throw std::runtime_error("curl_easy_init failed");
    m_curl->easy_setopt(easy, CURLOPT_URL, request.m_url.c_str());
    m_curl->easy_setopt(easy, CURLOPT_PRIVATE, &request);
    m_curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    m_curl->easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    m_curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    m_curl->easy_setopt(easy, CURLOPT_HEADERDATA, &request);
    // curl keeps this pointer for the life of the handle; it stays good because the request's
    // destructor frees the handle first.
    m_curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, request.m_errorText.data());
    m_curl->easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Impl::openSocket);
    m_curl->easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    m_curl->easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Impl::closeSocket);
    m_curl->easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    // isAllowedUrl sees only the first address, so redirects are held to the same two schemes
    // here.
    m_curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    m_curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    m_curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    m_curl->easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(m_options.maxRedirects));
    m_curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_options.connectTimeoutMs));
    // Lets curl give up early when the announced length is too large; onWrite checks what really
    // arrives.
    m_curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.maxBodyBytes));
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    m_curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (request.m_post) {
        // The body stays in the request, which outlives its transfer.
        m_curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.m_postBody.size()));
        // curl does not copy these bytes. With the size set explicitly it does not look for a
        // terminating zero, so a body containing zero bytes is sent whole.
        m_curl->easy_setopt(easy, CURLOPT_POSTFIELDS, request.m_postBody.c_str());
    }
    request.m_easy = easy;
    request.m_serial = ++m_serials;
    request.m_running = true;
    request.m_startedAt = m_loop.now();
    request.m_windowStart = request.m_startedAt;
    m_transfers[easy] = &request;
    if (!m_watchdog.running()) {
        // Checks four times within the shorter limit, but between 10 and 1000 ms apart: 8000 gives
        // 2000, cut to 1000, and 20 gives 5, raised to 10.
        const std::int64_t shortest = std::min(m_options.transferTimeoutMs, m_options.rateWindowMs);
        m_watchdog.startRepeating(static_cast<double>(std::clamp<std::int64_t>(shortest / 4, 10, 1000)),
                                  [this] { checkTimes(); });
    }
    const CURLMcode code = m_curl->multi_add_handle(m_multi, easy);
    // Undoes the registration before throwing. m_sent stays true, so the request cannot be sent
    // again.
    if (code != CURLM_OK) {
        m_transfers.erase(easy);
        m_curl->easy_cleanup(easy);
        request.m_easy = nullptr;
        request.m_running = false;
        if (m_transfers.empty())
            m_watchdog.stop();
        throw std::runtime_error(std::string("cannot start the request: ") + m_curl->multi_strerror(code));
    }
}

// A request without an easy handle can only be waiting in m_unstarted. Once it is erased, its
// posted job finds no matching serial and does nothing.
void HttpClient::Impl::remove(HttpRequest& request)
{
    if (request.m_easy)
        detach(request);
    else
        std::erase(m_unstarted, &request);
}

// --- HttpRequest ---

HttpRequest::HttpRequest(Private, std::weak_ptr<void> client, std::string url)
    : m_client(std::move(client))
    , m_url(std::move(url))
{
}

// Takes the raw pointers to this object out of curl and the client's lists before the memory goes.
HttpRequest::~HttpRequest() { close(); }

void HttpRequest::send()
{
    if (m_sent)
        throw std::logic_error("request already sent: " + m_url);
    auto client = std::static_pointer_cast<HttpClient::Impl>(m_client.lock());
    if (!client)
        throw std::logic_error("the HTTP client is gone");
    if (!HttpClient::isAllowedUrl(m_url))
        throw std::invalid_argument("refused URL (only http and https): " + m_url);
    // Set after the checks, so a request refused by them does not count as sent.
    m_sent = true;
    client->start(*this);
}

// May be called repeatedly and from the request's own handlers, which run from a local copy.
// Handlers are cleared first, so none starts afterwards, even for a request that is not running.
void HttpRequest::close()
{
    onProgress = nullptr;
    onComplete = nullptr;
    onError = nullptr;
    if (!m_running)
        return;
    if (auto client = std::static_pointer_cast<HttpClient::Impl>(m_client.lock()))
        client->remove(*this);
    // Needed when the client is already gone and remove could not reset these.
    m_running = false;
    m_easy = nullptr;
}

// --- HttpClient ---

HttpClient::HttpClient(EventLoop& loop)
    : HttpClient(loop, Options{})
{
}

HttpClient::HttpClient(EventLoop& loop, Options options)
    : m_impl(std::make_shared<Impl>(loop, std::move(options)))
{
}

// If a handler destroys the client, the running action or checkTimes still holds the Impl until it
// ends.
HttpClient::~HttpClient() = default;

// The request holds the client weakly, so it may outlive it; send() then throws.
std::shared_ptr<HttpRequest> HttpClient::createRequest(std::string url)
{
    return std::make_shared<HttpRequest>(HttpRequest::Private{}, std::weak_ptr<void>(m_impl), std::move(url));
}

std::size_t HttpClient::runningCount() const { return m_impl->m_transfers.size() + m_impl->m_unstarted.size(); }

bool HttpClient::isAllowedUrl(std::string_view url)
{
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            // Only the URL is lowered, so prefixes must be given in lower case. The cast matters
            // because tolower is undefined for negative values.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        }
        return true;
    };
    std::size_t hostStart = 0;
    if (startsWithNoCase("http://"))
        hostStart = 7;
    else if (startsWithNoCase("https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/')
        return false;
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f)
            return false; // control characters and spaces would be sent or cut by curl
    }
    return true;
}

} // namespace kv::platform
