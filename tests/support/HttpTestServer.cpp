/*
 * Answers HTTP requests on one background thread, while the test's thread sets routes and reads
 * counters under a shared mutex. Each accepted connection carries one request: its path is looked
 * up among the set routes, then in the folder, and the reply is either written whole or parked in
 * m_held with only its headers sent. release() posts its work to the server thread and waits, so
 * sockets and write queues of live connections are used on that thread alone. The port is bound at
 * construction, but requests are taken only once startListening() has run.
 */
#include "tests/support/HttpTestServer.h"

#include <deque>
#include <fstream>
#include <future>
#include <sstream>

#include <asio.hpp>

namespace kv::test {

// Lets the header get by with a forward declaration of the asio context.
struct HttpTestServer::Acceptor {
    explicit Acceptor(asio::io_context& io)
        : m_acceptor(io)
    {
    }
    asio::ip::tcp::acceptor m_acceptor;
};

// Owned jointly by its pending handlers and, for a held reply, by m_held; it closes for good when
// the last of them lets go.
struct HttpTestServer::Connection : std::enable_shared_from_this<Connection> {
    explicit Connection(asio::io_context& io)
        : m_socket(io)
    {
    }
    asio::ip::tcp::socket m_socket;
    asio::streambuf m_request;
    std::string m_body;
    bool m_chunked = false;
    std::size_t m_pieceSize = 0;
    // Bytes of m_body already queued, whether or not they have left the socket.
    std::size_t m_sent = 0;

    // One write in flight at a time, so pieces never interleave.
    std::deque<std::pair<std::string, bool>> m_queue;
    bool m_writing = false;

    // Queues the data and starts a write only when none is running; otherwise the running write's
    // handler picks it up. `closeAfter` travels with its data, so the close can't overtake earlier
    // pieces.
    void write(std::string data, bool closeAfter)
    {
        m_queue.emplace_back(std::move(data), closeAfter);
        if (!m_writing)
            writeNext();
    }

    void writeNext()
    {
        if (m_queue.empty()) {
            m_writing = false;
            return;
        }
        m_writing = true;
        // asio doesn't copy the buffer, so the string has to stay in place until the handler pops
        // it. Appending to a deque leaves references to its elements valid, so write() may queue
        // more meanwhile.
        asio::async_write(m_socket, asio::buffer(m_queue.front().first),
                          [self = shared_from_this()](const std::error_code& error, std::size_t) {
                              const bool closeAfter = self->m_queue.front().second;
                              self->m_queue.pop_front();
                              if (error || closeAfter) {
                                  std::error_code ignored;
                                  self->m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
                                  self->m_socket.close(ignored);
                                  self->m_queue.clear();
                                  self->m_writing = false;
                                  return;
                              }
                              self->writeNext();
                          });
    }

    // Sends the next piece; true when the reply is complete.
    bool sendPiece()
    {
        // The last piece is whatever remains, so it may be shorter than the others.
        const std::size_t size = std::min(m_pieceSize, m_body.size() - m_sent);
        std::string out;
        if (m_chunked) {
            std::ostringstream head;
            // A chunk starts with its length in hexadecimal: 26 bytes are announced as "1a".
            head << std::hex << size << "\r\n";
            out = head.str() + m_body.substr(m_sent, size) + "\r\n";
        } else {
            out = m_body.substr(m_sent, size);
        }
        m_sent += size;
        const bool last = m_sent >= m_body.size();
        // A chunk of length zero ends a chunked body; it goes out in the same write as the last
        // piece, before the close.
        if (last && m_chunked)
            out += "0\r\n\r\n";
        write(std::move(out), last);
        return last;
    }
};

HttpTestServer::HttpTestServer(Start start)
    : m_io(std::make_unique<asio::io_context>(1))
{
    m_acceptor = std::make_unique<Acceptor>(*m_io);
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    m_acceptor->m_acceptor.open(endpoint.protocol());
    m_acceptor->m_acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    m_acceptor->m_acceptor.bind(endpoint);
    // Port 0 made the system choose a free one, so the real number is read back here. It is known
    // even in the Refusing mode, where the socket is bound but doesn't listen.
    m_port = m_acceptor->m_acceptor.local_endpoint().port();
    if (start == Start::Listening)
        startListening();
}

void HttpTestServer::startListening()
{
    if (m_thread.joinable())
        return;
    m_acceptor->m_acceptor.listen();
    // An accept has to be pending before the thread starts, as run() returns at once when the
    // context has no work.
    accept();
    m_thread = std::thread([this] { m_io->run(); });
}

HttpTestServer::~HttpTestServer()
{
    // The thread is stopped and joined first, so no handler can touch the held connections or the
    // acceptor while they go. Both need the context, which is destroyed after them.
    m_io->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_held.clear();
    m_acceptor.reset();
}

std::string HttpTestServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void HttpTestServer::serveFolder(const std::filesystem::path& dir)
{
    std::lock_guard lock(m_mutex);
    m_folder = dir;
}

void HttpTestServer::setBody(const std::string& path, std::string body, int status)
{
    std::lock_guard lock(m_mutex);
    // Replaces the whole route, extra headers included, so setExtraHeaders() has to come after
    // this.
    m_routes[path] = Route{std::move(body), status, 0, false, {}};
}

void HttpTestServer::setHeldBody(const std::string& path, std::string body, int pieces, bool chunked)
{
    std::lock_guard lock(m_mutex);
    // At least one piece, because a count of 0 means "sent at once" to handle().
    m_routes[path] = Route{std::move(body), 200, std::max(pieces, 1), chunked, {}};
}

void HttpTestServer::setExtraHeaders(const std::string& path, std::string lines)
{
    std::lock_guard lock(m_mutex);
    m_routes[path].extraHeaders = std::move(lines);
}

int HttpTestServer::requestCount(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_counts.find(path);
    return it == m_counts.end() ? 0 : it->second;
}

int HttpTestServer::totalRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_total;
}

int HttpTestServer::heldOpen() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_held.size());
}

// Blocks until the server thread has done the work, so the server must be listening and the call
// must not come from that thread. The count includes replies that got their last piece.
int HttpTestServer::release()
{
    std::promise<int> result;
    asio::post(*m_io, [this, &result] {
        std::vector<std::shared_ptr<Connection>> held;
        {
            // The lock is held only for the copy. Connections join m_held on this same thread, so
            // none can be added between the copy and the swap below and be lost.
            std::lock_guard lock(m_mutex);
            held = m_held;
        }
        std::vector<std::shared_ptr<Connection>> open;
        for (auto& connection : held) {
            if (!connection->sendPiece())
                open.push_back(connection);
        }
        std::lock_guard lock(m_mutex);
        m_held = std::move(open);
        result.set_value(static_cast<int>(held.size()));
    });
    return result.get_future().get();
}

void HttpTestServer::accept()
{
    auto connection = std::make_shared<Connection>(*m_io);
    m_acceptor->m_acceptor.async_accept(connection->m_socket, [this, connection](const std::error_code& error) {
        // A failed accept ends the chain, as the next one is only started below.
        if (error)
            return;
        // Reads up to the blank line after the headers; a request body isn't waited for.
        asio::async_read_until(connection->m_socket, connection->m_request, "\r\n\r\n",
                               [this, connection](const std::error_code& readError, std::size_t) {
                                   if (readError)
                                       return;
                                   std::istream in(&connection->m_request);
                                   std::string method, target;
                                   in >> method >> target;
                                   handle(connection, target);
                               });
        accept();
    });
}

void HttpTestServer::handle(const std::shared_ptr<Connection>& connection, const std::string& target)
{
    // The query is cut off, so "/a?x=1" is counted and looked up as "/a".
    const std::string path = target.substr(0, target.find('?'));
    Route route;
    bool found = false;
    {
        std::lock_guard lock(m_mutex);
        ++m_total;
        ++m_counts[path];
        if (auto it = m_routes.find(path); it != m_routes.end()) {
            route = it->second;
            found = true;
        } else if (!m_folder.empty() && path.find("..") == std::string::npos && path.size() > 1) {
            // The leading slash has to go: joining an absolute path would replace the folder
            // instead of extending it.
            std::ifstream file(m_folder / path.substr(1), std::ios::binary);
            if (file) {
                // In one block: a character at a time costs more than the walks' frames, unoptimised.
                std::ostringstream whole;
                whole << file.rdbuf();
                route.body = std::move(whole).str();
                found = true;
            }
        }
    }
    if (!found)
        route = Route{"not found", 404, 0, false, {}};

    std::string head = "HTTP/1.1 " + std::to_string(route.status) + (route.status < 400 ? " OK" : " Error") +
                       "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
    if (route.chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    head += route.extraHeaders + "\r\n";

    if (route.pieces == 0) {
        connection->write(head + route.body, true);
        return;
    }
    connection->m_body = std::move(route.body);
    connection->m_chunked = route.chunked;
    // Rounds up so the body fits into the asked number of pieces: 10 bytes in 3 pieces gives a
    // size of 4, sent as 4, 4 and 2. A body shorter than the count takes fewer releases.
    connection->m_pieceSize = std::max<std::size_t>(1, (connection->m_body.size() + route.pieces - 1) / route.pieces);
    connection->write(head, false);
    std::lock_guard lock(m_mutex);
    m_held.push_back(connection);
}

} // namespace kv::test
