/*
 * Runs the HTTP client against a small server in the same process and checks what reaches a
 * request's handlers. Most tests start a request through a shared helper that copies the handlers'
 * results into a record, then turn a hand-driven loop until that record or the server shows the
 * expected state. Bodies sent in held pieces let a test stop a transfer midway, and advancing the
 * loop's clock tests time limits without waiting. The record and the returned request must both
 * stay alive until the result has arrived.
 */
#include "platform/http/HttpClient.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"

using kv::platform::HttpClient;
using kv::platform::HttpError;
using kv::platform::HttpRequest;
using kv::platform::ManualLoop;

namespace {

// What one request reported. Both ending handlers set done, so a wait on it finishes on success or
// failure alike, and error tells the two apart. Status and body are written only on success; a
// failure's status sits inside error.
struct Outcome {
    bool done = false;
    std::int32_t status = 0;
    std::string body;
    std::optional<HttpError> error;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
};

// The handlers hold a reference to out, so out must outlive the request. Keep the returned pointer
// as well: dropping it cancels the transfer, and then done never becomes true.
std::shared_ptr<HttpRequest> fetch(HttpClient& client, const std::string& url, Outcome& out)
{
    auto request = client.createRequest(url);
    request->onProgress = [&out](std::uint64_t loaded, std::uint64_t total) {
        out.progress.emplace_back(loaded, total);
    };
    request->onComplete = [&out](std::int32_t status, std::vector<std::uint8_t>& body) {
        out.done = true;
        out.status = status;
        // The bytes are copied because the body is only lent to the handler by reference.
        out.body.assign(body.begin(), body.end());
    };
    request->onError = [&out](const HttpError& error) {
        out.done = true;
        out.error = error;
    };
    request->send();
    return request;
}

} // namespace

TEST(HttpClient, GetsABodyAndReportsStatusAtLeast400AsFailure)
{
    kv::test::HttpTestServer server;
    server.setBody("/a.txt", "hello");
    ManualLoop loop;
    HttpClient client(loop);

    Outcome ok, missing, teapot;
    auto r1 = fetch(client, server.baseUrl() + "/a.txt", ok);
    auto r2 = fetch(client, server.baseUrl() + "/missing", missing);
    // The path is added while the server is already running, but before the request that asks for
    // it is sent.
    server.setBody("/err", "nope", 500);
    auto r3 = fetch(client, server.baseUrl() + "/err", teapot);
    EXPECT_FALSE(ok.done) << "results arrive from the loop, never inside send()";
    // The three transfers may finish in any order, so the wait covers them all before anything is
    // checked.
    ASSERT_TRUE(loop.runUntil([&] { return ok.done && missing.done && teapot.done; }));

    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");
    EXPECT_FALSE(ok.error);
    ASSERT_TRUE(missing.error);
    // A status of 400 or more arrives through onError with the same kind as a network failure. The
    // status and connectFailed are what tell them apart.
    EXPECT_EQ(missing.error->kind, HttpError::Kind::Io);
    EXPECT_EQ(missing.error->status, 404);
    EXPECT_EQ(missing.error->text, "HTTP status 404");
    EXPECT_FALSE(missing.error->connectFailed) << "the host answered";
    ASSERT_TRUE(teapot.error);
    EXPECT_EQ(teapot.error->status, 500);
    EXPECT_FALSE(r1->running());
    EXPECT_EQ(client.runningCount(), 0u);
}

TEST(HttpClient, RefusesSchemesOtherThanHttp)
{
    // One URL and the verdict expected for it. The table covers an upper-case scheme, an empty
    // host, a space in the path and an empty string.
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1/x", true},  {"HTTPS://host/x", true},
        {"file:///etc/passwd", false}, {"ftp://host/x", false},
        {"http:///x", false},          {"http://host/a b", false},
        {"gopher://host", false},      {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpClient::isAllowedUrl(c.url), c.allowed) << c.url;

    ManualLoop loop;
    HttpClient client(loop);
    auto request = client.createRequest("file:///etc/passwd");
    // A refused URL is reported by an exception from send() itself, not through onError, and the
    // request is never counted as running.
    EXPECT_THROW(request->send(), std::invalid_argument);
    EXPECT_EQ(client.runningCount(), 0u);
}

TEST(HttpClient, ConnectionFailureIsAnIoError)
{
    ManualLoop loop;
    HttpClient client(loop);
    std::string url;
    {
        kv::test::HttpTestServer closed; // take a port, then free it so nobody listens there
        url = closed.baseUrl() + "/x";
    }
    Outcome out;
    auto request = fetch(client, url, out);
    ASSERT_TRUE(loop.runUntil([&] { return out.done; }));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind, HttpError::Kind::Io);
    EXPECT_FALSE(out.error->text.empty());
    EXPECT_TRUE(out.error->connectFailed) << "a refused connection says the host is not up";
}

TEST(HttpClient, ReportsProgressOfASlowBody)
{
    // The same body is sent with and without an announced length, because the total reported to
    // onProgress depends on it.
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        kv::test::HttpTestServer server;
        // 3000 bytes in 3 pieces makes 1000 bytes for each release.
        server.setHeldBody("/slow", std::string(3000, 'x'), 3, chunked);
        ManualLoop loop;
        HttpClient client(loop);
        Outcome out;
        auto request = fetch(client, server.baseUrl() + "/slow", out);
        // Waits until the server is holding the response, so that the first release has a transfer
        // to act on.
        ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
        // Only two of the three pieces go out here, which leaves the transfer unfinished for the
        // checks below. One piece may arrive in several reads, so the wait looks for the running
        // sum, 1000 and then 2000, rather than for a number of calls. Testing the size first also
        // keeps back() off an empty vector.
        for (std::size_t piece = 1; piece <= 2; ++piece) {
            server.release();
            ASSERT_TRUE(loop.runUntil(
                [&] { return out.progress.size() >= piece && out.progress.back().first == 1000 * piece; }));
            EXPECT_EQ(request->bytesLoaded(), 1000 * piece);
        }
        // A chunked response announces no length, and its total is reported as 0.
        EXPECT_EQ(out.progress.back().second, chunked ? 0u : 3000u);
        EXPECT_FALSE(out.done);
        server.release();
        ASSERT_TRUE(loop.runUntil([&] { return out.done; }));
        EXPECT_EQ(out.body.size(), 3000u);
    }
}

TEST(HttpClient, ClosedOrDroppedRequestsCallNothing)
{
    kv::test::HttpTestServer server;
    server.setHeldBody("/slow", "abcdef", 2, false);
    ManualLoop loop;
    HttpClient client(loop);
    Outcome closed, dropped;
    auto request = fetch(client, server.baseUrl() + "/slow", closed);
    fetch(client, server.baseUrl() + "/slow", dropped); // the returned request dies here
    // Two fetches were made but just one response is held: the dropped request is gone before the
    // loop first turns.
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
    request->close();
    // close() takes the request off the count at once, without a turn of the loop.
    EXPECT_EQ(client.runningCount(), 0u);
    server.release();
    server.release();
    // The condition can never hold, so the loop runs until its limit of 50 is used up. This gives
    // a stray handler the chance to run, and the result is of no interest.
    loop.runUntil([] { return false; }, 50);
    EXPECT_FALSE(closed.done);
    EXPECT_TRUE(closed.progress.empty());
    EXPECT_FALSE(dropped.done);
}

// libcurl is opened on the first request; without it every request fails from the loop with the reason, and the
// program goes on.
TEST(HttpClient, WithoutLibcurlEveryRequestFailsWithTheReason)
{
    ManualLoop loop;
    HttpClient::Options options;
    // A library name that cannot be found makes the load fail, whether or not the machine has
    // libcurl.
    options.library = "libkv-no-such-curl.so.4";
    HttpClient client(loop, options);
    Outcome first, second, closed;
    auto r1 = fetch(client, "http://127.0.0.1:9/a", first);
    auto r2 = fetch(client, "http://127.0.0.1:9/b", second);
    auto r3 = fetch(client, "http://127.0.0.1:9/c", closed);
    EXPECT_FALSE(first.done) << "results arrive from the loop, never inside send()";
    // Requests that are bound to fail still count as running until their error is delivered.
    // Closing one of the three leaves two, and that one gets no error.
    EXPECT_EQ(client.runningCount(), 3u);
    r3->close();
    EXPECT_EQ(client.runningCount(), 2u);
    ASSERT_TRUE(loop.runUntil([&] { return first.done && second.done; }));
    for (const Outcome* out : {&first, &second}) {
        ASSERT_TRUE(out->error);
        EXPECT_EQ(out->error->kind, HttpError::Kind::Io);
        EXPECT_NE(out->error->text.find("cannot open libcurl"), std::string::npos) << out->error->text;
        EXPECT_NE(out->error->text.find("libkv-no-such-curl.so.4"), std::string::npos) << out->error->text;
        EXPECT_FALSE(out->error->connectFailed) << "nothing was tried";
    }
    EXPECT_FALSE(closed.done);
    EXPECT_FALSE(r1->running());
    EXPECT_EQ(client.runningCount(), 0u);

    // A request sent later fails the same way.
    Outcome later;
    auto r4 = fetch(client, "http://127.0.0.1:9/d", later);
    ASSERT_TRUE(loop.runUntil([&] { return later.done; }));
    ASSERT_TRUE(later.error);
    // The reason is the same for a request sent after the first failures were delivered.
    EXPECT_EQ(later.error->text, first.error->text);
}

TEST(HttpClient, AHandlerMayStartAnotherRequest)
{
    kv::test::HttpTestServer server;
    server.setBody("/a", "1");
    server.setBody("/b", "2");
    ManualLoop loop;
    HttpClient client(loop);
    Outcome second;
    // Declared outside the handler, because the second request would be cancelled if its only
    // pointer went away when the handler returned.
    std::shared_ptr<HttpRequest> next;
    auto first = client.createRequest(server.baseUrl() + "/a");
    first->onComplete = [&](std::int32_t, std::vector<std::uint8_t>&) {
        // The handler belongs to the request being dropped, and the next line still uses its
        // captures. The client therefore has to keep the function alive until it returns.
        first.reset(); // dropping the running handler's own request is allowed
        next = fetch(client, server.baseUrl() + "/b", second);
    };
    first->send();
    ASSERT_TRUE(loop.runUntil([&] { return second.done; }));
    EXPECT_EQ(second.body, "2");
}

// The other tests drive the loop by hand. Here run() blocks until stop() is called, so both
// handlers and the timeout have to call it.
TEST(HttpClient, RunsOnTheRealLoop)
{
    kv::test::HttpTestServer server;
    // Large enough that curl's socket stays readable across many actions in a row.
    server.setBody("/a", std::string(3000000, 'z'));
    kv::platform::RealLoop loop;
    HttpClient client(loop);
    Outcome out;
    auto request = client.createRequest(server.baseUrl() + "/a");
    request->onComplete = [&](std::int32_t status, std::vector<std::uint8_t>& body) {
        out.done = true;
        out.status = status;
        out.body.assign(body.begin(), body.end());
        loop.stop();
    };
    // Unlike the shared helper, this handler leaves done false. An error and a timeout therefore
    // both fail the check after run().
    request->onError = [&](const HttpError& error) {
        out.error = error;
        loop.stop();
    };
    request->send();
    loop.setTimeout(10000, [&] { loop.stop(); }); // a hang fails the test instead of the run
    loop.run();
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.body.size(), 3000000u);
}

TEST(HttpClient, ATruncatedOrOversizedBodyIsAnErrorNeverASuccess)
{
    ManualLoop loop;
    HttpClient client(loop);
    Outcome cut;
    // Lives outside the block so that the request is still there when the server is destroyed.
    std::shared_ptr<HttpRequest> request;
    {
        kv::test::HttpTestServer server;
        server.setHeldBody("/cut", std::string(2000, 'c'), 2, false);
        request = fetch(client, server.baseUrl() + "/cut", cut);
        ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
        server.release();
        // Exactly one of the two 1000-byte pieces must have arrived, so that the connection breaks
        // in the middle of the body and not before it.
        ASSERT_TRUE(loop.runUntil([&] { return request->bytesLoaded() == 1000; }));
    } // the server goes away with half the body sent
    ASSERT_TRUE(loop.runUntil([&] { return cut.done; }));
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->kind, HttpError::Kind::Io);

    kv::test::HttpTestServer server;
    server.setBody("/big", std::string(100, 'b'));
    HttpClient::Options options;
    // The body of 100 bytes is ten times this limit.
    options.maxBodyBytes = 10;
    // A second client on the same loop, since the limits are given to a client when it is made.
    HttpClient small(loop, options);
    Outcome big;
    auto bigRequest = fetch(small, server.baseUrl() + "/big", big);
    ASSERT_TRUE(loop.runUntil([&] { return big.done; }));
    ASSERT_TRUE(big.error);
    // Only onComplete fills the body, so an empty one shows that no part of the oversized data was
    // handed over as a success.
    EXPECT_TRUE(big.body.empty());
}

TEST(HttpClient, TestServerServesAFolder)
{
    kv::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "res");
    std::ofstream(dir.path() / "res" / "x.bin", std::ios::binary) << "folder file";
    kv::test::HttpTestServer server;
    // The folder is served from the root: "res/x.bin" on disk is asked for as "/x.bin".
    server.serveFolder(dir.path() / "res");
    ManualLoop loop;
    HttpClient client(loop);
    Outcome file, missing;
    auto r1 = fetch(client, server.baseUrl() + "/x.bin", file);
    auto r2 = fetch(client, server.baseUrl() + "/y.bin", missing);
    ASSERT_TRUE(loop.runUntil([&] { return file.done && missing.done; }));
    EXPECT_EQ(file.body, "folder file");
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->status, 404);
    EXPECT_EQ(server.requestCount("/x.bin"), 1);
}

TEST(HttpClient, AThrowingReplyHandlerIsLoggedAndOtherTransfersGoOn)
{
    kv::test::HttpTestServer server;
    server.setBody("/a", "first");
    server.setBody("/b", "second");
    ManualLoop loop;
    HttpClient client(loop);
    kv::platform::LogCapture log;
    auto thrower = client.createRequest(server.baseUrl() + "/a");
    // Set before the throw, because nothing after the throw runs and the wait below needs a sign
    // that the handler was reached.
    bool threw = false;
    thrower->onComplete = [&](std::int32_t, std::vector<std::uint8_t>&) {
        threw = true;
        throw std::runtime_error("handler failed");
    };
    thrower->send();
    // That this wait returns at all shows the exception does not escape through the loop.
    ASSERT_TRUE(loop.runUntil([&] { return threw; }));
    Outcome later;
    auto request = fetch(client, server.baseUrl() + "/b", later);
    ASSERT_TRUE(loop.runUntil([&] { return later.done; }));
    EXPECT_EQ(later.body, "second");
    EXPECT_TRUE(log.contains("http reply")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("handler failed"));
    // The request whose handler threw must be taken off the count like the others.
    EXPECT_EQ(client.runningCount(), 0u);
}

TEST(HttpClient, AnOversizedResponseHeaderIsNamedAsSuch)
{
    kv::test::HttpTestServer server;
    server.setBody("/one-line", "x");
    // Two ways to make a header too large: here a single line with 1048576 bytes of filler, below
    // 400 lines of a little over 1000 bytes each, more than 400000 in sum though no line is long.
    // Both must give the same message.
    server.setExtraHeaders("/one-line", "X-Big: " + std::string(1024 * 1024, 'a') + "\r\n");
    server.setBody("/many-lines", "x");
    std::string lines;
    for (int i = 0; i < 400; ++i)
        lines += "X-Line-" + std::to_string(i) + ": " + std::string(1000, 'b') + "\r\n";
    server.setExtraHeaders("/many-lines", lines);
    ManualLoop loop;
    HttpClient client(loop);
    Outcome one, many;
    auto r1 = fetch(client, server.baseUrl() + "/one-line", one);
    auto r2 = fetch(client, server.baseUrl() + "/many-lines", many);
    ASSERT_TRUE(loop.runUntil([&] { return one.done && many.done; }));
    for (const Outcome* out : {&one, &many}) {
        ASSERT_TRUE(out->error);
        EXPECT_NE(out->error->text.find("response header too large"), std::string::npos) << out->error->text;
    }
}

namespace {

// Sends the next held piece and waits until it arrived, without moving the loop's clock.
void releaseOne(kv::test::HttpTestServer& server, ManualLoop& loop, const HttpRequest& request)
{
    // Read before the release, so that the wait measures only what this piece adds.
    const std::uint64_t before = request.bytesLoaded();
    server.release();
    // The assertion leaves only this helper. The calling test is marked as failed but goes on.
    ASSERT_TRUE(loop.runUntil([&] { return request.bytesLoaded() > before; }));
}

} // namespace

TEST(HttpClient, ATransferBelowTheMinimumRateOverAWindowFails)
{
    kv::test::HttpTestServer server;
    server.setHeldBody("/slow", std::string(1000, 's'), 100, false); // 10 bytes a piece
    server.setHeldBody("/steady", std::string(1000, 't'), 100, false);
    ManualLoop loop;
    HttpClient::Options options;
    options.minBytesPerSecond = 100;
    options.rateWindowMs = 1000;
    HttpClient client(loop, options);

    Outcome slow;
    auto request = fetch(client, server.baseUrl() + "/slow", slow);
    // The response must be under way before the clock moves, since the hand-driven clock stands
    // still while the loop waits for the network.
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
    releaseOne(server, loop, *request);
    // 999 ms is one short of the window, so the rate must not be judged yet. The next millisecond
    // completes it.
    loop.advance(999);
    EXPECT_FALSE(slow.done);
    loop.advance(1); // 10 bytes in a second, below 100 bytes/s
    // No further turn of the loop is needed: the failure is delivered while the clock is being
    // advanced.
    ASSERT_TRUE(slow.done);
    ASSERT_TRUE(slow.error);
    EXPECT_NE(slow.error->text.find("too slow"), std::string::npos) << slow.error->text;
    EXPECT_EQ(client.runningCount(), 0u) << "the connection is given back";

    // 20 bytes every 100 ms (200 bytes/s) passes window after window.
    Outcome steady;
    auto steadyRequest = fetch(client, server.baseUrl() + "/steady", steady);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 2; })); // the server still holds "/slow"
    // 30 rounds of 100 ms span three full windows. They send 60 of the 100 pieces, 600 of 1000
    // bytes, so the transfer cannot have ended by completing.
    for (int i = 0; i < 30; ++i) {
        releaseOne(server, loop, *steadyRequest);
        releaseOne(server, loop, *steadyRequest);
        loop.advance(100);
        ASSERT_FALSE(steady.done) << (steady.error ? steady.error->text : "");
    }
}

TEST(HttpClient, ATransferOverItsTotalTimeFailsWithAnAllowanceForItsLength)
{
    kv::test::HttpTestServer server;
    server.setHeldBody("/long", std::string(1000, 'l'), 100, false);
    ManualLoop loop;
    HttpClient::Options options;
    // With no minimum rate, these 100 bytes a second can only fail on the total time.
    options.minBytesPerSecond = 0;
    // The limit is 5000 ms plus 1000 bytes / 100 bytes per second = 10000 ms, together the 15000
    // ms named in the error.
    options.transferTimeoutMs = 5000;
    options.transferTimeoutBytesPerSecond = 100; // 1000 announced bytes: 10 s more
    HttpClient client(loop, options);
    Outcome out;
    auto request = fetch(client, server.baseUrl() + "/long", out);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
    releaseOne(server, loop, *request);
    // The allowance depends on the announced length, which is known once the first piece is in.
    EXPECT_EQ(request->bytesTotal(), 1000u);
    // Brings the clock to 15000 ms, the limit itself, where the transfer must still be alive. By
    // then 16 of the 100 pieces are sent, so it is far from complete.
    for (int second = 0; second < 15; ++second) {
        loop.advance(1000);
        releaseOne(server, loop, *request);
    }
    EXPECT_FALSE(out.done) << (out.error ? out.error->text : "");
    // At 16000 ms the limit is passed.
    loop.advance(1000);
    ASSERT_TRUE(out.done);
    ASSERT_TRUE(out.error);
    EXPECT_NE(out.error->text.find("longer than its limit of 15000 ms"), std::string::npos) << out.error->text;
    EXPECT_EQ(client.runningCount(), 0u);
    EXPECT_EQ(loop.pendingTimers(), 0u) << "no watchdog without transfers";
}

TEST(HttpClient, TransfersAtOnceShareOneMemoryBudget)
{
    kv::test::HttpTestServer server;
    server.setHeldBody("/a", std::string(2000, 'a'), 2, false);
    server.setHeldBody("/b", std::string(2000, 'b'), 2, false);
    server.setBody("/c", std::string(2000, 'c'));
    ManualLoop loop;
    HttpClient::Options options;
    // Room for one body of 2000 bytes but not for two, which would need 4000.
    options.maxBufferedBytes = 2500;
    HttpClient client(loop, options);
    Outcome a, b, c;
    auto ra = fetch(client, server.baseUrl() + "/a", a);
    auto rb = fetch(client, server.baseUrl() + "/b", b);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 2; }));
    server.release(); // 1000 bytes each: one body takes its announced 2000, the other does not fit
    ASSERT_TRUE(loop.runUntil([&] { return a.done || b.done; }));
    // Which body claims the budget first depends on the order of arrival, so the roles are
    // assigned after the fact.
    Outcome& refused = a.done ? a : b;
    Outcome& kept = a.done ? b : a;
    ASSERT_TRUE(refused.error);
    EXPECT_NE(refused.error->text.find("more than 2500 bytes"), std::string::npos) << refused.error->text;
    server.release();
    ASSERT_TRUE(loop.runUntil([&] { return kept.done; }));
    EXPECT_EQ(kept.body.size(), 2000u);
    EXPECT_FALSE(kept.error);

    // The first two request objects are still held here. The budget is given back when a transfer
    // ends, not when its request is destroyed.
    auto rc = fetch(client, server.baseUrl() + "/c", c); // the budget is free again
    ASSERT_TRUE(loop.runUntil([&] { return c.done; }));
    EXPECT_EQ(c.body.size(), 2000u);
}
