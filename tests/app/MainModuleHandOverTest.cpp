/*
 * Checks that the main module passes the shell's service objects, its configuration and the
 * application's events on to the managers behind them. The fixture owns the services those
 * managers work with and builds a module from a small JSON configuration; each test then hands in
 * recording fakes, triggers an event and reads back what was recorded. The recorded calls are
 * plain strings in call order, so a test can look at the last one, count them or search them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/KvGameSwc.h"
#include "game/GameContext.h"
#include "platform/EventLoop.h"
#include "platform/http/HttpClient.h"
#include "platform/stage/NativeInput.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/DazManager.h"
#include "shell/services/IPlatformAdapter.h"
#include "shell/services/IPush.h"
#include "shell/services/PlatformManager.h"
#include "shell/services/PushManager.h"
#include "tests/game/TestRunContext.h"
#include "tests/shell/services/ServicesFakes.h"
#include "tests/support/TestRun.h"

namespace kv {
namespace {

// Writes down the calls in order. A platform function is recorded under its own key, which is how
// "ShowPause" shows up in the list; payments and the centre view leave no trace.
class RecordingAdapter : public shell::IPlatformAdapter {
public:
    void init() override { calls.push_back("init"); }
    void login() override { calls.push_back("login"); }
    void exitSDK() override { calls.push_back("exitSDK"); }
    bool pay(double, double, const std::string&, const std::string&, const std::string&, const std::string&,
             const std::string&) override
    {
        return false;
    }
    void showCenterView() override { }
    void doPlatformFunc(const std::string& key, std::any) override { calls.push_back(key); }
    std::vector<std::string> calls;
};

// Does nothing and records nothing: the hand-over test only compares the pointer.
class NullPush : public shell::IPush {
public:
    void stopPush() override { }
    void resumePush() override { }
    void setAlias(const std::string&) override { }
    void setTags(const std::vector<std::string>&) override { }
};

// What the lifecycle reaches of the client, recorded.
class RecordingLifecycle : public shell::LifecycleEnvironment {
public:
    void showRestoreLoadingUI() override { calls.push_back("restore overlay"); }
    // Only the music volume is kept, with the six decimals of std::to_string: 0.5 becomes "music
    // 0.500000".
    void setVolumes(double music, double) override { calls.push_back("music " + std::to_string(music)); }
    bool isInWorld() override { return false; }
    Connection gameConnection() override { return Connection::None; }
    void beginTryConnect() override { }
    bool isGuideMask() override { return false; }
    void showConfirmMessage(const std::string&, const std::string&, std::function<void(bool)>) override
    {
        // The answer callback is dropped, so the question is counted but neither confirmed nor
        // refused.
        calls.push_back("confirm exit");
    }
    std::string getString(const std::string&, const std::string&) override { return {}; }
    void exitApplication(int) override { }
    std::vector<std::string> calls;
};

// The shell's hand-over and the application's events, as the main module passes them on to the services.
class MainModuleHandOverTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them.
    kv::test::UiRun m_run;
    // Each call builds a new module on the fixture's loop. The system number is spliced into the
    // JSON as a number, so module(2) gives "osType":2, while channel "demo" and version "1.1.2"
    // are the same for every test.
    std::shared_ptr<app::KvGameSwc> module(std::int32_t osType)
    {
        app::KvGameServices services{loop, std::make_shared<platform::HttpClient>(loop)};
        // The callback writes into the fixture, so it must not run after the fixture is gone. A
        // rate of 30 and a maximum of 200 are recorded as "30/200".
        services.addDebugViewer = [this](std::int32_t rate, std::int32_t maxTime) {
            viewers.push_back(std::to_string(rate) + "/" + std::to_string(maxTime));
        };
        auto main = std::make_shared<app::KvGameSwc>(std::move(services));
        auto config = std::make_shared<rapidjson::Document>();
        config->Parse((R"({"resServerHost":"http://127.0.0.1:1","serverList":"/res/data3","osType":)" +
                       std::to_string(osType) + R"(,"platform":"demo","version":"1.1.2"})")
                          .c_str());
        main->setConfigObject(config);
        return main;
    }

    platform::ManualLoop loop;
    shell::test::MemoryUserConfig userConfig;
    RecordingLifecycle environment;
    // A reference into the environment, which therefore has to be declared above it; it sees new
    // calls as they are recorded.
    const std::vector<std::string>& lifecycle = environment.calls;
    shell::PlatformService platformService;
    shell::AnalyticsService analytics{&userConfig};
    shell::AppLifecycle daz{environment};
    game::test::TestRunContext run;
    std::vector<std::string> viewers;
};

TEST_F(MainModuleHandOverTest, TheShellsServicesReachTheirManagers)
{
    auto main = module(2);
    auto adapter = std::make_shared<RecordingAdapter>();
    auto collecter = std::make_shared<shell::test::RecordingCollecter>();
    auto push = std::make_shared<NullPush>();
    main->setPlatformAdapter(adapter);
    main->setDataCollecter(collecter);
    main->setPush(push);
    EXPECT_EQ(shell::PlatformManager::platformAdapter(), adapter);
    EXPECT_EQ(shell::DataCollecterManager::collecter(), collecter);
    EXPECT_EQ(shell::PushManager::push(), push);
    // The configuration's channel, version and system are the game context's.
    EXPECT_EQ(game::GameContext::platForm(), "demo");
    EXPECT_EQ(game::GameContext::gameVer(), "1.1.2");
    EXPECT_EQ(game::GameContext::osType(), 2);
}

TEST_F(MainModuleHandOverTest, LifecycleEventsAreForwarded)
{
    auto main = module(2);
    auto adapter = std::make_shared<RecordingAdapter>();
    auto collecter = std::make_shared<shell::test::RecordingCollecter>();
    main->setPlatformAdapter(adapter);
    main->setDataCollecter(collecter);

    main->onDeactive();
    EXPECT_TRUE(shell::DazManager::isSuspend());
    EXPECT_EQ(collecter->calls.back(), "onDeactivate");
    EXPECT_EQ(adapter->calls.back(), "ShowPause");

    main->onActive();
    EXPECT_FALSE(shell::DazManager::isSuspend());
    EXPECT_EQ(collecter->calls.back(), "OnStart demo");

    // Drops the "ShowPause" of the deactivation, so the empty list below speaks for the suspension
    // alone.
    adapter->calls.clear();
    main->onSuspend();
    EXPECT_TRUE(shell::DazManager::isSuspend());
    EXPECT_EQ(collecter->calls.back(), "onDeactivate");
    EXPECT_TRUE(adapter->calls.empty()) << "a suspension shows no pause screen";
    // The lifecycle list is not cleared in between: the two overlays are the total over all three
    // events.
    EXPECT_EQ(std::count(lifecycle.begin(), lifecycle.end(), "restore overlay"), 2);
}

TEST_F(MainModuleHandOverTest, TheBackKeyAsksToLeaveTheGame)
{
    auto main = module(2);
    platform::NativeKey back;
    back.keyCode = shell::DazManager::BACK_KEY;
    // The module marks the caller's own key object as handled, which the test reads back
    // afterwards.
    main->onKeyDown(back);
    EXPECT_TRUE(back.defaultPrevented);
    EXPECT_EQ(std::count(lifecycle.begin(), lifecycle.end(), "confirm exit"), 1);
}

// The two outcomes depend on different inputs: the viewer on the system number, the startGame
// event on the first install. System 2 with a first install therefore reports the event but adds
// no viewer, and system 1 without one does neither.
TEST_F(MainModuleHandOverTest, StartingTheGameReportsTheFirstStartAndAddsTheViewerOnWindows)
{
    struct Case {
        std::int32_t osType;
        bool firstInstall;
        std::vector<std::string> viewers;
        bool startGameEvent;
    };
    for (const Case& c : {Case{0, true, {"30/200"}, true}, Case{1, false, {}, false}, Case{2, true, {}, true}}) {
        SCOPED_TRACE("osType " + std::to_string(c.osType));
        // The list belongs to the fixture and outlives a round; without this the "30/200" of the
        // first case would fail the second, which expects none.
        viewers.clear();
        // A new collecter for each case, so an event reported in an earlier round cannot be found
        // again.
        auto collecter = std::make_shared<shell::test::RecordingCollecter>();
        auto main = module(c.osType);
        main->setDataCollecter(collecter);
        // The analytics service is shared by the rounds, so the flag is set in each one, before
        // the start whose report depends on it.
        analytics.setFirstInstall(c.firstInstall);
        main->startMainGame();
        EXPECT_EQ(viewers, c.viewers);
        const bool reported =
            std::find(collecter->calls.begin(), collecter->calls.end(), "onEvent startGame") != collecter->calls.end();
        EXPECT_EQ(reported, c.startGameEvent);
    }
}

} // namespace
} // namespace kv
