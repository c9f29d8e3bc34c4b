#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace asio {
class io_context;
}

namespace kv::test {

// An HTTP/1.1 server on 127.0.0.1 (ephemeral port) running on its own thread, for loader and HTTP tests.
// It answers GET with files below a folder or bodies set by the test, 404 otherwise, and "Connection: close".
// A held route sends its headers and then one piece of the body per release() call, so a test decides
// exactly when bytes arrive. Counters are safe to read from the test's thread.
class HttpTestServer {
public:
    // Refusing: the port is taken but connections to it are refused (a host not up yet) until startListening().
    enum class Start { Listening, Refusing };

    explicit HttpTestServer(Start start = Start::Listening);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    std::uint16_t port() const { return m_port; }
    // "http://127.0.0.1:PORT"
    std::string baseUrl() const;
    // Takes connections from now on (once; the server of the default constructor already does).
    void startListening();

    // Files below dir answer "/<relative path>".
    void serveFolder(const std::filesystem::path& dir);
    void setBody(const std::string& path, std::string body, int status = 200);
    // The body goes out in `pieces` parts, the first at the first release() after the request arrived.
    // chunked: chunked transfer encoding (no announced length); otherwise Content-Length is sent.
    void setHeldBody(const std::string& path, std::string body, int pieces, bool chunked);
    // Header lines ("Name: value\r\n" each) added to the reply of a route set before.
    void setExtraHeaders(const std::string& path, std::string lines);

    // Sends the next piece of every held reply in progress. Returns the number of replies that got one.
    int release();

    // Requests received for a path, and for every path.
    int requestCount(const std::string& path) const;
    int totalRequests() const;
    // Held replies whose last piece has not gone out yet.
    int heldOpen() const;

    struct Connection;

private:
    struct Route {
        std::string body;
        int status = 200;
        int pieces = 0; // 0: sent at once
        bool chunked = false;
        std::string extraHeaders;
    };
    friend struct Connection;
    void accept();
    void handle(const std::shared_ptr<Connection>& connection, const std::string& path);

    std::unique_ptr<asio::io_context> m_io;
    struct Acceptor;
    std::unique_ptr<Acceptor> m_acceptor;
    std::thread m_thread;
    std::uint16_t m_port = 0;

    mutable std::mutex m_mutex;
    std::filesystem::path m_folder;
    std::map<std::string, Route> m_routes;
    std::map<std::string, int> m_counts;
    std::vector<std::shared_ptr<Connection>> m_held;
    int m_total = 0;
};

} // namespace kv::test
