#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/KvGameSwc.h"
#include "app/StartRequest.h"
#include "app/StartUrls.h"
#include "base/BaseServices.h"
#include "base/Debugger.h"
#include "base/Environment.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"
#include "shell/ShellEvent.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::ConfigDispatch;
using app::KvGameSwc;

const std::string kServerList = R"({"serverList":[{"sid":"1","host":"127.0.0.1","port":1}]})";
const std::string kRemote = R"({"noticeUrl":"/res/notice.txt","priceConfig":[],"payNotifyUrl":""})";

struct Recorder : app::IStartScreens, app::IStartMusic {
    std::vector<std::string> calls;
    platform::ManualLoop* loop = nullptr;
    void showLoginScene() override { calls.push_back("login@" + std::to_string(loop->now())); }
    void showNotice(const std::string& text) override { calls.push_back("notice:" + text); }
    void setVolumes(double music, double effect) override
    {
        calls.push_back("volumes:" + std::to_string(music).substr(0, 3) + "/" + std::to_string(effect).substr(0, 3));
    }
    void playMusic(std::string_view id, bool, bool) override { calls.push_back("music:" + std::string(id)); }
};

// The demo world's content on a test server, with the templated documents filled in; a module wired to
// recording fakes; an in-memory local storage.
class StartChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.serveFolder(test::sourceDir() / "demo" / "world" / "content");
        server.setBody("/res/data3", kServerList);
        server.setBody("/res/remoteUrl", kRemote);
        recorder.loop = &loop;
        base::Environment::setAppClock([this] { return loop.now(); });
    }
    void TearDown() override
    {
        module.reset();
        base::ResourceManager::clearInstance();
        base::ResourceLoaderContext::setDefaultContext(nullptr);
        // The clock reads this case's loop, which goes with it.
        base::Environment::reset();
    }

    // The case goes on as a new one does: no module, nothing recorded or stored, the served documents reset.
    void startOver()
    {
        TearDown();
        recorder.calls.clear();
        statuses.clear();
        storage.clear();
        dispatch = ConfigDispatch();
        SetUp();
    }

    void makeModule()
    {
        app::KvGameServices services{loop, http};
        services.startEngine = [this](const std::string&, const std::string&, std::int32_t,
                                      std::function<void()> done) {
            recorder.calls.push_back("engine");
            loop.post(std::move(done));
        };
        services.dispatch = &dispatch;
        services.windowSetup = &windowSetup;
        services.preload = preload;
        services.screens = &recorder;
        services.music = &recorder;
        services.userConfig = [this]() -> const rapidjson::Value* {
            return userConfig.IsObject() ? &userConfig : nullptr;
        };
        for (const std::string_view step : app::WindowSetup::kSteps)
            windowSetup.setStep(step, [this, step] { recorder.calls.push_back("setup:" + std::string(step)); });
        module = std::make_shared<KvGameSwc>(std::move(services));
        module->setLoadAndSaveFunction(
            [this](const std::string& path) -> std::optional<shell::Bytes> {
                const auto found = storage.find(path);
                if (found == storage.end())
                    return std::nullopt;
                return found->second;
            },
            [this](std::span<const std::uint8_t> bytes, const std::string& path) {
                storage[path] = shell::Bytes(bytes.begin(), bytes.end());
            },
            server.baseUrl());
        auto config = std::make_shared<rapidjson::Document>();
        config->Parse(R"({"data2url":"/res/data2","serverList":"/res/data3","remoteUrl":"/res/remoteUrl",)"
                      R"("osType":2,"platform":"demo","version":"1.1.2"})");
        config->AddMember("resServerHost", rapidjson::Value(server.baseUrl().c_str(), config->GetAllocator()),
                          config->GetAllocator());
        module->setConfigObject(config);
        module->addEventListener(shell::ShellEvent::SHELL_MESSAGE, [this](scene::Event& event) {
            if (auto* shellEvent = dynamic_cast<shell::ShellEvent*>(&event))
                statuses.push_back(shellEvent->shellMessage.value_or(""));
        });
        module->addEventListener(scene::Event::COMPLETE, [this] { recorder.calls.push_back("complete"); });
    }

    // Moves I/O and the manual clock on, stepMs at a time, until done holds; false after maxMs of manual time.
    bool drive(const std::function<bool()>& done, platform::TimeMs stepMs = 10, platform::TimeMs maxMs = 5000)
    {
        for (platform::TimeMs spent = 0; spent <= maxMs; spent += stepMs) {
            if (done())
                return true;
            loop.runUntil(done, 30);
            if (done())
                return true;
            loop.advance(stepMs);
        }
        return done();
    }
    bool completed() const
    {
        return std::find(recorder.calls.begin(), recorder.calls.end(), "complete") != recorder.calls.end();
    }

    test::HttpTestServer server;
    platform::ManualLoop loop;
    std::shared_ptr<platform::HttpClient> http = std::make_shared<platform::HttpClient>(loop);
    ConfigDispatch dispatch;
    app::WindowSetup windowSetup;
    Recorder recorder;
    rapidjson::Document userConfig;
    std::map<std::string, shell::Bytes> storage;
    std::vector<std::string> statuses;
    std::vector<std::string> preload;
    std::shared_ptr<KvGameSwc> module;
};

TEST_F(StartChain, RunsInOrderToTheLoginSceneWithTaggedPointerRequests)
{
    makeModule();
    module->startMainGame();
    ASSERT_TRUE(drive([&] { return completed(); })) << module->statusText();

    const auto& urls = module->requestedUrls();
    ASSERT_EQ(urls.size(), 3u);
    const std::regex tagged("^" + server.baseUrl() + "/res/(data3|data2)\\?[0-9a-z]+$");
    EXPECT_TRUE(std::regex_match(urls[0], tagged) && urls[0].find("/res/data3?") != std::string::npos) << urls[0];
    EXPECT_TRUE(std::regex_match(urls[1], tagged) && urls[1].find("/res/data2?") != std::string::npos) << urls[1];
    EXPECT_EQ(urls[2], server.baseUrl() + "/res/resConfig.json");
    EXPECT_EQ(server.requestCount("/res/remoteUrl"), 1);
    EXPECT_TRUE(module->serverList().IsArray());
    EXPECT_TRUE(module->brokenTables().empty());
    // The stored copy of the resource configuration is made for the next start.
    EXPECT_EQ(storage.count("/res/resConfig.json"), 1u);

    // The engine, the window system's set-up in its order, then the login scene, the notice, the music and
    // "complete"; the notice arrived before the login scene opened.
    std::vector<std::string> expected{"engine"};
    for (const std::string_view step : app::WindowSetup::kSteps)
        expected.push_back("setup:" + std::string(step));
    ASSERT_GE(recorder.calls.size(), expected.size() + 5);
    EXPECT_EQ(std::vector<std::string>(recorder.calls.begin(), recorder.calls.begin() + 7), expected);
    EXPECT_EQ(recorder.calls[7], "volumes:0.5/0.7");
    EXPECT_EQ(recorder.calls[8].rfind("login@", 0), 0u);
    EXPECT_EQ(recorder.calls[9].rfind("notice:", 0), 0u);
    EXPECT_EQ(recorder.calls[10], "music:login");
    EXPECT_EQ(recorder.calls[11], "complete");
    EXPECT_EQ(module->step(), KvGameSwc::Step::Running);
}

TEST_F(StartChain, OpensTheLoginScene500msAfterTheSetUp)
{
    platform::TimeMs setUpAt = -1;
    windowSetup.setStep("touchTips", [&] { setUpAt = loop.now(); });
    makeModule();
    windowSetup.setStep("touchTips", [&] { setUpAt = loop.now(); });
    module->startMainGame();
    ASSERT_TRUE(drive([&] { return setUpAt >= 0; }));
    EXPECT_FALSE(completed());
    // The set-up may have run from a timer inside one of drive's steps, so the clock can stand past it already.
    ASSERT_LT(loop.now() - setUpAt, 499);
    loop.advance(setUpAt + 499 - loop.now());
    EXPECT_FALSE(completed());
    loop.advance(1);
    ASSERT_TRUE(completed());
    const auto login = std::find_if(recorder.calls.begin(), recorder.calls.end(),
                                    [](const std::string& c) { return c.rfind("login@", 0) == 0; });
    ASSERT_NE(login, recorder.calls.end());
    EXPECT_EQ(*login, "login@" + std::to_string(setUpAt + 500));
}

TEST_F(StartChain, AStoredResourceConfigurationSkipsItsRequest)
{
    std::ifstream in(test::sourceDir() / "demo/world/content/res/resConfig.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    storage["/res/resConfig.json"] = shell::Bytes(text.begin(), text.end());
    makeModule();
    module->startMainGame();
    ASSERT_TRUE(drive([&] { return completed(); })) << module->statusText();
    EXPECT_EQ(server.requestCount("/res/resConfig.json"), 0);
    EXPECT_EQ(module->requestedUrls().size(), 2u);
}

// Registrants that record: the tables reach them in table order; an object sent to an "array" registrant
// arrives as null; talentConfig is never handed to anyone; unregistered tables are kept.
TEST_F(StartChain, TablesReachTheirRegistrantsInTableOrder)
{
    server.setBody("/config/effectConfig.inf", R"({"not":"an array"})");
    server.setBody("/config/talentConfig.inf", "this is not JSON");
    std::vector<std::string> seen;
    int nulls = 0;
    for (const auto& row : ConfigDispatch::rows()) {
        if (row.table == "config/store.inf")
            continue;
        ASSERT_TRUE(dispatch.registerTable(row.table, [&, table = std::string(row.table)](const rapidjson::Value* v) {
            seen.push_back(table);
            nulls += v == nullptr;
        }));
    }
    EXPECT_FALSE(dispatch.registerTable("config/talentConfig.inf", [](const rapidjson::Value*) {}));
    makeModule();
    module->startMainGame();
    ASSERT_TRUE(drive([&] { return completed(); })) << module->statusText();
    std::vector<std::string> expected;
    for (const auto& row : ConfigDispatch::rows())
        if (row.table != "config/store.inf")
            expected.emplace_back(row.table);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(nulls, 1); // effectConfig, an object where rows are expected
    EXPECT_TRUE(module->brokenTables().empty());
    ASSERT_NE(dispatch.kept("config/store.inf"), nullptr);
    EXPECT_TRUE(dispatch.kept("config/store.inf")->IsObject());
    EXPECT_EQ(server.requestCount("/config/talentConfig.inf"), 1);
}

// A table that stays broken is fetched again a bounded number of times, then named in a visible error; the
// other tables still reach their owners and the login scene follows.
TEST_F(StartChain, ABrokenTableIsNamedAndTheOthersStillArrive)
{
    server.setBody("/config/skillConfig.inf", "[{\"id\":1,");
    server.setBody("/config/battleConfig.inf", "false");
    std::vector<std::string> seen;
    for (const auto& row : ConfigDispatch::rows())
        dispatch.registerTable(row.table,
                               [&, table = std::string(row.table)](const rapidjson::Value*) { seen.push_back(table); });
    makeModule();
    module->startMainGame();
    ASSERT_TRUE(drive([&] { return completed(); }, 500, 200000)) << module->statusText();
    EXPECT_EQ(module->brokenTables(), (std::vector<std::string>{"config/skillConfig.inf", "config/battleConfig.inf"}));
    EXPECT_EQ(seen.size(), ConfigDispatch::rows().size() - 2);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "config/expeditionConfig.inf"), seen.end());
    EXPECT_NE(module->errorText().find("config/skillConfig.inf"), std::string::npos) << module->errorText();
    EXPECT_NE(module->errorText().find("config/battleConfig.inf"), std::string::npos) << module->errorText();
    // The bag's request, the first fetch again and the bounded retries.
    EXPECT_EQ(server.requestCount("/config/skillConfig.inf"), 2 + app::RetryBackoff::kMaxRetries);
    const bool retried = std::any_of(statuses.begin(), statuses.end(), [](const std::string& s) {
        return s.find("config/battleConfig.inf") != std::string::npos && s.find("秒后重试") != std::string::npos;
    });
    EXPECT_TRUE(retried);
}

// A failing document is reported on the status line, retried with growing waits, and once the host answers
// properly the chain completes.
TEST_F(StartChain, RetriesWithGrowingWaitsAndCompletesWhenTheHostComesBack)
{
    struct Case {
        const char* path;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"/res/data3", "", 503},
        {"/res/data2", "{not json", 200},
        {"/res/data2", R"({"resUrl":"//evil.example/res/resConfig.json"})", 200},
        {"/res/resConfig.json", "", 500},
        {"/res/remoteUrl", "", 502},
        {"/config/numberSetting.inf", "", 404},
        {"/config/skillConfig.inf", "[{", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        startOver();
        server.setBody(c.path, c.body, c.status);
        makeModule();
        module->startMainGame();
        // Three failures: waits of 0.5, 1 and 2 seconds, each on the status line.
        ASSERT_TRUE(drive([&] { return statuses.size() >= 3; }, 50, 10000));
        EXPECT_FALSE(completed());
        EXPECT_NE(statuses[0].find("，0.5 秒"), std::string::npos) << statuses[0];
        EXPECT_NE(statuses[1].find("，1 秒"), std::string::npos) << statuses[1];
        EXPECT_NE(statuses[2].find("，2 秒"), std::string::npos) << statuses[2];
        EXPECT_TRUE(module->errorText().empty());
        const int before = server.requestCount(c.path);
        // The host comes back.
        if (std::string(c.path) == "/res/data3")
            server.setBody(c.path, kServerList);
        else if (std::string(c.path) == "/res/remoteUrl")
            server.setBody(c.path, kRemote);
        else if (std::string(c.path) == "/res/data2")
            server.setBody(c.path, R"({"resUrl":"/res/resConfig.json"})");
        else if (std::string(c.path) == "/res/resConfig.json")
            server.setBody(c.path, *std::make_unique<std::string>([] {
                               std::ifstream in(test::sourceDir() / "demo/world/content/res/resConfig.json",
                                                std::ios::binary);
                               return std::string{std::istreambuf_iterator<char>(in), {}};
                           }()));
        else
            server.setBody(c.path, "[]");
        ASSERT_TRUE(drive([&] { return completed(); }, 50, 10000)) << module->statusText();
        EXPECT_GT(server.requestCount(c.path), before);
    }
}

// A hostile host's deeply nested reply is refused with the depth named, never parsed on the machine stack. The
// server list, data2 and the resource configuration are retried like any broken reply; the remote
// configuration is optional, so start-up goes on without it.
TEST_F(StartChain, ADeeplyNestedReplyIsRefusedAndRetried)
{
    const std::string deep = "{\"serverList\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    struct Case {
        const char* path;
        bool retried;
    };
    const Case cases[] = {
        {"/res/data3", true}, {"/res/data2", true}, {"/res/resConfig.json", true}, {"/res/remoteUrl", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        startOver();
        const std::string good =
            std::string(c.path) == "/res/data3"   ? kServerList
            : std::string(c.path) == "/res/data2" ? R"({"resUrl":"/res/resConfig.json"})"
            : std::string(c.path) == "/res/remoteUrl"
                ? kRemote
                : [] {
                      std::ifstream in(test::sourceDir() / "demo/world/content/res/resConfig.json", std::ios::binary);
                      return std::string{std::istreambuf_iterator<char>(in), {}};
                  }();
        server.setBody(c.path, deep);
        platform::LogCapture log;
        makeModule();
        module->startMainGame();
        if (c.retried) {
            ASSERT_TRUE(drive([&] { return !statuses.empty(); }, 50, 10000));
            EXPECT_FALSE(completed());
            EXPECT_NE(statuses[0].find("，0.5 秒"), std::string::npos) << statuses[0];
            server.setBody(c.path, good);
        }
        ASSERT_TRUE(drive([&] { return completed(); }, 50, 10000)) << module->statusText();
        EXPECT_TRUE(log.contains("nested deeper than"));
    }
}

// A host that answers every time with a failure: the attempts are bounded, then the failure is shown by name;
// retry() starts over.
TEST_F(StartChain, AFailingHostEndsInAVisibleErrorAfterBoundedRetries)
{
    server.setBody("/res/data3", "", 503);
    makeModule();
    module->startMainGame();
    ASSERT_TRUE(drive([&] { return !module->errorText().empty(); }, 1000, 200000));
    EXPECT_NE(module->errorText().find("data3"), std::string::npos) << module->errorText();
    EXPECT_EQ(module->requestedUrls().size(), static_cast<std::size_t>(app::RetryBackoff::kMaxRetries + 1));
    // Nothing more is asked once the error shows, until the player retries.
    loop.advance(120000);
    loop.runUntil([] { return false; }, 30);
    EXPECT_EQ(module->requestedUrls().size(), static_cast<std::size_t>(app::RetryBackoff::kMaxRetries + 1));
    module->retry();
    EXPECT_TRUE(module->errorText().empty());
    ASSERT_TRUE(drive([&] { return module->requestedUrls().size() > app::RetryBackoff::kMaxRetries + 1; }));
}

// A host that refuses connections is not up yet: it is asked again for as long as it takes, well past the bound
// of a failing host, with the wait counted down on the status line; once it listens the chain completes.
TEST_F(StartChain, AHostThatIsNotUpYetIsAskedAgainUntilItIs)
{
    test::HttpTestServer later(test::HttpTestServer::Start::Refusing);
    later.serveFolder(test::sourceDir() / "demo" / "world" / "content");
    later.setBody("/res/data3", kServerList);
    later.setBody("/res/remoteUrl", kRemote);
    makeModule();
    auto config = std::make_shared<rapidjson::Document>();
    config->Parse(R"({"data2url":"/res/data2","serverList":"/res/data3","remoteUrl":"/res/remoteUrl","osType":2})");
    config->AddMember("resServerHost", rapidjson::Value(later.baseUrl().c_str(), config->GetAllocator()),
                      config->GetAllocator());
    module->setConfigObject(config);
    module->startMainGame();
    const std::size_t attempts = 2 * app::RetryBackoff::kMaxRetries;
    ASSERT_TRUE(drive([&] { return module->requestedUrls().size() >= attempts; }, 1000, 400000));
    EXPECT_TRUE(module->errorText().empty()) << module->errorText();
    // The longest wait, counted down a second at a time.
    const std::string wait = "，" + std::to_string(app::RetryBackoff::kHostDownMaxDelayMs / 1000) + " 秒后重试";
    const auto counted = std::find_if(statuses.begin(), statuses.end(),
                                      [&](const std::string& s) { return s.find(wait) != std::string::npos; });
    ASSERT_NE(counted, statuses.end());
    ASSERT_NE(counted + 1, statuses.end());
    // In the player's words, not the transfer library's.
    EXPECT_NE(counted->find("(无法连接服务器)"), std::string::npos) << *counted;
    EXPECT_EQ(counted->find("onnect"), std::string::npos) << *counted;
    EXPECT_NE(counted[1].find("data3 失败，" + std::to_string(app::RetryBackoff::kHostDownMaxDelayMs / 1000 - 1) +
                              " 秒后重试"),
              std::string::npos)
        << counted[1];
    later.startListening();
    ASSERT_TRUE(drive([&] { return completed(); }, 1000, 60000)) << module->statusText();
    EXPECT_EQ(later.requestCount("/res/data3"), 1);
}

TEST(StartChainRules, ATransferFailureReadsInChineseWhateverTheTransferSaid)
{
    struct Case {
        const char* what;
        platform::HttpError error;
        std::string shown;
    };
    using Kind = platform::HttpError::Kind;
    const Case cases[] = {
        {"refused", {Kind::Io, "Failed to connect to 127.0.0.1 port 9: Connection refused", 0, true}, "无法连接服务器"},
        {"a status", {Kind::Io, "HTTP status 503", 503, false}, "服务器返回错误 503"},
        {"cut off", {Kind::Io, "Recv failure: Connection reset by peer", 0, false}, "网络错误"},
        {"unsafe", {Kind::Security, "redirect to file://", 0, false}, "地址不被允许"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::StartRequest::reasonForPlayer(c.error), c.shown);
    }
}

TEST(StartChainRules, WordListSplitsAtCrLfOnly)
{
    EXPECT_EQ(KvGameSwc::splitWords("a\r\nb\nc\r\n\rd"), (std::vector<std::string>{"a", "b\nc", "\rd"}));
    EXPECT_EQ(KvGameSwc::splitWords("one\ntwo"), (std::vector<std::string>{"one\ntwo"}));
}

// Only the first fetch runs; a reply that is not JSON leaves no configuration and still completes.
TEST_F(StartChain, RemoteConfigurationIsFetchedOnceAndABadReplyStillCompletes)
{
    server.setBody("/res/remoteUrl", "");
    app::RemoteManager remote(loop, *http);
    int first = 0;
    int second = 0;
    remote.loadRemoteConfig(server.baseUrl() + "/res/remoteUrl", [&] { ++first; });
    remote.loadRemoteConfig(server.baseUrl() + "/res/remoteUrl", [&] { ++second; });
    ASSERT_TRUE(drive([&] { return first > 0; }));
    remote.loadRemoteConfig(server.baseUrl() + "/res/remoteUrl", [&] { ++second; });
    loop.advance(1000);
    loop.runUntil([] { return false; }, 30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server.requestCount("/res/remoteUrl"), 1);
    EXPECT_EQ(remote.remoteConfigObj(), nullptr);
    EXPECT_EQ(remote.noticeUrl(), "");
    EXPECT_EQ(remote.payNotifyUrl(), "");
    EXPECT_EQ(remote.priceConfig(), nullptr);
}

// The milestones go through the debug overlay's log, each followed directly by the elapsed milliseconds.
TEST_F(StartChain, LogsTheMilestonesWithTheirElapsedMilliseconds)
{
    base::BaseServices run;
    base::Debugger overlay(true);
    ASSERT_EQ(base::Debugger::instance(), &overlay);
    makeModule();
    module->startMainGame();
    ASSERT_TRUE(drive([&] { return completed(); }));
    const auto& lines = overlay.texts();
    const std::regex login("^开始初始化登录场景 ([0-9]+)\n$");
    std::smatch match;
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return std::regex_match(line, match, login); });
    ASSERT_NE(found, lines.end());
    std::regex_match(*found, match, login);
    EXPECT_EQ(std::stoll(match[1]), loop.now());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "登录场景显示完 " + std::to_string(loop.now()) + "\n"),
              lines.end());
}

// Preloaded art is for later: one the host lacks is logged (not checked here) and start-up reaches the login
// scene, while the art that is there arrives in the registry.
TEST_F(StartChain, AMissingPreloadedAtlasIsLoggedAndTheLoginSceneStillOpens)
{
    server.setBody("/ui/Common/common.atf", "gone", 404);
    preload = {"ui/Common/common.atf", "ui/Common/common.atf.xml"};
    makeModule();
    module->startMainGame();
    ASSERT_TRUE(drive([&] { return completed(); })) << module->statusText();
    EXPECT_TRUE(module->errorText().empty());
    auto* manager = base::ResourceManager::instance();
    EXPECT_FALSE(manager->isResourceLoaded("ui/Common/common.atf"));
    EXPECT_TRUE(manager->isResourceLoaded("ui/Common/common.atf.xml"));
}

TEST(StartChainRules, ConfigurationNumbersReadAsTheirText)
{
    platform::ManualLoop loop;
    auto http = std::make_shared<platform::HttpClient>(loop);
    auto module = std::make_shared<KvGameSwc>(app::KvGameServices{loop, http});
    auto config = std::make_shared<rapidjson::Document>();
    config->Parse(R"({"version":1.5,"osType":"3","resServerHost":null})");
    module->setConfigObject(config);
    EXPECT_EQ(module->gameVer(), "1.5");
    EXPECT_EQ(module->osType(), 3);
    EXPECT_EQ(module->gameHost(), "");
}

TEST(StartChainRules, Urls)
{
    using app::StartUrls;
    EXPECT_EQ(StartUrls::resolve("http://h:1", "/res/data2"), "http://h:1/res/data2");
    EXPECT_EQ(StartUrls::resolve("http://h:1/", "res/data2"), "http://h:1/res/data2");
    EXPECT_EQ(StartUrls::resolve("http://h:1", "http://other/x"), "http://other/x");
    EXPECT_EQ(StartUrls::resolve("http://h:1", "HTTPS://other/x"), "HTTPS://other/x");
    EXPECT_EQ(StartUrls::resolve("http://h:1", "Http://other/x"), "Http://other/x");
    for (const char* bad :
         {"http://evil/x", "//evil/x", "/res/../../etc/passwd", "a@b/c", "..", "/res/", "c:\\x", "/res/a?b", ""})
        EXPECT_FALSE(StartUrls::safeResUrl(bad)) << bad;
    for (const char* good : {"/res/resConfig.json", "res/v2/resConfig.json"})
        EXPECT_EQ(StartUrls::safeResUrl(good).value_or(""), good);
    EXPECT_EQ(StartUrls::randomTag(0), "0");
    EXPECT_EQ(StartUrls::randomTag(0.5), "hra0hr"); // floor(0.5 * 2147483647) = 1073741823
    EXPECT_EQ(StartUrls::randomTag(0.999999999), "zik0zg");
    EXPECT_EQ(StartUrls::withTag("http://h/res/data3", "abc"), "http://h/res/data3?abc");
    EXPECT_EQ(StartUrls::withTag("http://h/res/data3?x=1", "abc"), "http://h/res/data3?x=1&abc");
}

} // namespace
} // namespace kv
