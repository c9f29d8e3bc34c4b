/*
 * Serves a content folder over HTTP from a background thread, filling in host and port
 * placeholders in a few chosen paths. start() fixes the real folder and binds the port before the
 * thread runs; after that each request goes through serve(), which either computes the answer or
 * has serveFile() resolve the path and read the file. Relative paths are normalised and then
 * compared with the real folder after links are followed. stop() ends the thread before the server
 * object goes away.
 */
#include "tools/world/ResourceHost.h"

#include <httplib.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/files/FileRoot.h"

namespace kv::world {
namespace {

// Placeholders are replaced only in these paths; other files go out byte for byte.
constexpr std::string_view kTemplates[] = {"/res/data3", "/res/data2", "/res/remoteUrl"};
// 256 MiB, or 268435456 bytes. serveFile reads a file whole into memory, so this bounds what one
// response can hold.
constexpr std::size_t kMaxFileBytes = 256u * 1024 * 1024;

// The comparison is case-sensitive: "a.png" is an image, while "a.PNG" falls through to the
// generic binary type.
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

// The search resumes after the inserted text, so a replacement that contains the token is not
// expanded again and the loop ends. The token must not be empty, since an empty one matches at
// every position.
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

} // namespace

ResourceHost::ResourceHost(Config config)
    : m_config(std::move(config))
{
}

// A std::thread destroyed while still joinable terminates the program, so the thread has to be
// joined here.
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
    std::error_code ec;
    // The root must be canonical because resolve() compares it, name by name, with the canonical
    // path of a file. A root reached through a link would otherwise make its own files look as if
    // they were outside.
    m_root = std::filesystem::canonical(m_config.content, ec);
    if (ec || !std::filesystem::is_directory(m_root)) {
        m_error = "the content folder does not exist: " + m_config.content.string();
        return false;
    }
    m_server = std::make_unique<httplib::Server>();
    // One pattern takes every GET path, and serve() does the routing. The handler and the logger
    // run on the library's threads, so onLog must cope with being called away from the thread that
    // started the host.
    m_server->Get(R"(/.*)",
                  [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); });
    // A client fetching a bag of resources keeps its connection. Headers and body are separate writes: without
    // TCP_NODELAY the body waits for the peer's delayed acknowledgement (40 ms a request on Linux).
    m_server->set_keep_alive_max_count(100);
    m_server->set_tcp_nodelay(true);
    m_server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (onLog)
            onLog(request.method + " " + request.path + " " + std::to_string(response.status) + " " +
                  std::to_string(response.body.size()) + " bytes");
    });
    // Port 0 lets the system choose; the number it picked is kept in m_port so that baseUrl() can
    // announce it.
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

// The thread uses a raw pointer to the server, hence the order: ask it to stop, join, then
// destroy. A second call finds no server and no joinable thread, and does nothing.
void ResourceHost::stop()
{
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
}

// Turns a URL path into the real path of an existing entry under contentRoot, or nothing. The root
// must already be canonical. The result can be a folder, so the caller still has to check for a
// regular file.
std::optional<std::filesystem::path> ResourceHost::resolve(const std::filesystem::path& contentRoot,
                                                           std::string_view urlPath)
{
    const std::optional<std::string> relative = platform::FileRoot::normalise(urlPath);
    if (!relative)
        return std::nullopt;
    std::error_code ec;
    // Follows links and fails when the target does not exist, so a missing file ends here too.
    const std::filesystem::path file = std::filesystem::canonical(contentRoot / *relative, ec);
    if (ec)
        return std::nullopt;
    // A link inside the folder may point anywhere: what counts is where the file really is.
    const std::filesystem::path inside = file.lexically_relative(contentRoot);
    // With root /srv/content, a link to /srv/other/a.png gives ../other/a.png, whose first part is
    // "..", and is refused. Comparing the whole part keeps a file named "..a" available.
    if (inside.empty() || *inside.begin() == "..")
        return std::nullopt;
    return file;
}

void ResourceHost::serve(const httplib::Request& request, httplib::Response& response) const
{
    // Comes before the file lookup, so a file of this name in the content folder is not used.
    if (request.path == "/res/resourceUrl") {
        serveResourceUrl(request, response);
        return;
    }
    const bool substituted = isTemplate(request.path);
    if (serveFile(request.path, response, substituted))
        return;
    // Only an absent server list gets the built-in one; a refused path or a read error keeps its
    // own status. The port placeholders stand outside quotes, so they become JSON numbers.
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
    // A "version" parameter wins over "v" even when it is empty, and the request is then answered
    // as lacking a version.
    const std::string version =
        request.has_param("version") ? request.get_param_value("version") : request.get_param_value("v");
    const std::string platform = request.get_param_value("platform");
    const std::string osType = request.get_param_value("osType");
    std::string problem;
    // The chain stops at the first problem, so a request with several is told about one at a time.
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

// Returns true when the file was served. Otherwise it has already filled in the error response,
// and serve() reads its status to decide on the fallback.
bool ResourceHost::serveFile(std::string_view urlPath, httplib::Response& response, bool substituted) const
{
    const std::optional<std::string> relative = platform::FileRoot::normalise(urlPath);
    const std::optional<std::filesystem::path> file = relative ? resolve(m_root, urlPath) : std::nullopt;
    if (!file) {
        std::error_code ec;
        // A well-formed path that is simply not there is "not found"; one that escapes is refused.
        const bool missing = relative && !std::filesystem::exists(m_root / *relative, ec) &&
                             !std::filesystem::is_symlink(m_root / *relative, ec);
        // A path of only slashes and dots, such as "/", names no file; when normalise rejects it,
        // the answer is 404 and not 403. A link whose target is gone does not count as missing
        // above, because is_symlink looks at the link itself, so it gets 403.
        const bool root = !relative && urlPath.find_first_not_of("/.") == std::string_view::npos;
        response.status = missing || root ? 404 : 403;
        response.set_content(missing || root ? "not found\n" : "refused\n", "text/plain; charset=utf-8");
        return false;
    }
    std::error_code ec;
    // Folders and oversized files are reported as absent.
    if (!std::filesystem::is_regular_file(*file, ec) || std::filesystem::file_size(*file, ec) > kMaxFileBytes) {
        response.status = 404;
        response.set_content("not found\n", "text/plain; charset=utf-8");
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        response.status = 500;
        response.set_content("read error\n", "text/plain; charset=utf-8");
        return false;
    }
    response.set_content(substituted ? substitute(std::move(body)) : std::move(body), contentType(*file));
    return true;
}

// The passes run in this order over the whole text, so a later pass also sees what an earlier one
// inserted.
std::string ResourceHost::substitute(std::string text) const
{
    replaceAll(text, "{{resourceHost}}", baseUrl());
    replaceAll(text, "{{gameHost}}", m_config.gameHost);
    replaceAll(text, "{{gamePort}}", std::to_string(m_config.gamePort));
    return text;
}

} // namespace kv::world
