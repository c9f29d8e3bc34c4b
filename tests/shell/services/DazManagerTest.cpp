/*
 * Checks how application and key events reach AppLifecycle and what DazManager's class-wide calls
 * do with them. Events enter through a NativeApplication and a NativeStage to which the lifecycle
 * is attached; effects leave through a LifecycleEnvironment, which the fixture itself implements
 * as a recorder, or through a platform adapter. The class-wide calls find the lifecycle through
 * the living PlatformService, so that object has to exist before the lifecycle is made. Tests that
 * need several runs, or a lifecycle that ends early, build these objects themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "platform/EventLoop.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/stage/NativeApplication.h"
#include "platform/stage/NativeStage.h"
#include "shell/services/DazManager.h"
#include "shell/services/PlatformManager.h"
#include "tests/shell/services/ServicesFakes.h"
#include "tests/support/TestSupport.h"

namespace kv::shell {
namespace {

// Checked at compile time: stage events carry the platform's key codes, so the handler would miss
// the back key if the two constants parted.
static_assert(DazManager::BACK_KEY == platform::KeyCode::BACK);

// Records what reaches the adapter, and keeps the functions handed to it.
class ExitAdapter : public IPlatformAdapter {
public:
    void init() override { }
    void login() override { }
    void exitSDK() override { calls.push_back("exitSDK"); }
    bool pay(double, double, const std::string&, const std::string&, const std::string&, const std::string&,
             const std::string&) override
    {
        return true;
    }
    void showCenterView() override { }
    void doPlatformFunc(const std::string& key, std::any data) override
    {
        calls.push_back(key);
        // The pointer form of any_cast gives null instead of throwing when the data holds another
        // type, so keys that come without a function are simply recorded. A kept function lets a
        // test play the SDK and call back later.
        if (const auto* fn = std::any_cast<PlatformFunc>(&data))
            funcs[key] = *fn;
    }
    std::vector<std::string> calls;
    std::map<std::string, PlatformFunc> funcs;
};

// A silent environment: answers "nothing" to every question.
class QuietEnvironment : public LifecycleEnvironment {
public:
    void showRestoreLoadingUI() override { }
    void setVolumes(double, double) override { }
    bool isInWorld() override { return false; }
    Connection gameConnection() override { return Connection::None; }
    void beginTryConnect() override { }
    bool isGuideMask() override { return false; }
    void showConfirmMessage(const std::string&, const std::string&, std::function<void(bool)>) override { }
    std::string getString(const std::string&, const std::string&) override { return {}; }
    void exitApplication(int) override { }
};

// The fixture is the lifecycle's environment and records what reaches it.
class DazManagerTest : public ::testing::Test, public LifecycleEnvironment {
protected:
    // Attaching waits for the constructor's body, when the application, the stage and the
    // lifecycle have all been built.
    DazManagerTest() { lifecycle.attach(app, stage); }

    void showRestoreLoadingUI() override { log.push_back("restore"); }
    void setVolumes(double musicVolume, double effectVolume) override
    {
        music = musicVolume;
        effect = effectVolume;
        log.push_back("music " + std::to_string(music));
    }
    bool isInWorld() override { return inWorld; }
    Connection gameConnection() override { return connection; }
    void beginTryConnect() override { ++reconnects; }
    bool isGuideMask() override { return guideMask; }
    void showConfirmMessage(const std::string& text, const std::string& title,
                            std::function<void(bool)> callback) override
    {
        log.push_back("confirm " + text + " " + title);
        // Kept and not called, so the test decides when the player answers and with what.
        confirmCallback = std::move(callback);
    }
    // Gives back the lookup in place of a text, so the log shows which string was asked for:
    // section "Common" with key "confirmExitGame" appears as "Common.confirmExitGame".
    std::string getString(const std::string& section, const std::string& key) override { return section + "." + key; }
    void exitApplication(int code) override { exitCodes.push_back(code); }
    // The answer tells the caller whether a pop-up took the key: with popups at 2 a call leaves 1
    // and returns true, at 0 it returns false and the key is free for its other use.
    bool closeTopPopup() override
    {
        if (popups == 0)
            return false;
        --popups;
        return true;
    }

    // Makes a press unless told otherwise; pass false for a release. Stage handlers mark the event
    // itself, so a test keeps it in a variable and reads defaultPrevented afterwards.
    platform::NativeKey key(std::uint32_t code, bool down = true)
    {
        platform::NativeKey k;
        k.keyCode = code;
        k.down = down;
        return k;
    }

    platform::ManualLoop loop;
    platform::NativeApplication app;
    platform::NativeStage stage{loop, 64, 64, 0, kv::test::recordingSurface};
    // The two volumes differ, so a mix-up of music and effects would show in the results.
    test::MemoryUserConfig config{R"({"sst": {"smv": 0.25, "ssv": 0.75}})"};
    std::vector<std::string> log;
    // A value no test expects as a volume, so "never set" cannot be taken for "set to 0".
    double effect = -1;
    double music = -1;
    bool inWorld = false;
    DazManager::Connection connection = DazManager::Connection::None;
    int reconnects = 0;
    bool guideMask = false;
    // Pop-ups open on the screen.
    int popups = 0;
    std::function<void(bool)> confirmCallback;
    std::vector<int> exitCodes;
    // Has to stand before the lifecycle, which registers itself with the living platform service
    // when it is made. It is optional so that a test can replace it in the middle.
    std::optional<PlatformService> platform{std::in_place};
    AppLifecycle lifecycle{*this, &config};
};

TEST_F(DazManagerTest, SuspendSilencesAndActivationRestoresFromTheUserRecord)
{
    // Starts from a volume that is neither silence nor the record's, so both the drop to 0 and the
    // later 0.25 and 0.75 must have been written by the lifecycle.
    music = effect = 0.9;
    app.deactivate();
    EXPECT_TRUE(DazManager::isSuspend());
    EXPECT_EQ(music, 0);
    EXPECT_EQ(effect, 0);
    // The order counts too: the restore screen is requested before the sound goes off.
    EXPECT_EQ(log, (std::vector<std::string>{"restore", "music 0.000000"}));
    app.activate();
    EXPECT_FALSE(DazManager::isSuspend());
    EXPECT_EQ(music, 0.25);
    EXPECT_EQ(effect, 0.75);
    // A second way into the suspended state, with the same silence as a deactivation.
    app.suspend();
    EXPECT_TRUE(DazManager::isSuspend());
    EXPECT_EQ(music, 0);
}

TEST_F(DazManagerTest, VolumeRule)
{
    struct Case {
        const char* record;
        double music;
        double effect;
    };
    // An isVoiceOpen of true silences both, even with volumes on record. With false or no such
    // flag the sst volumes count, and where sst is missing or not an object, music falls back to
    // 0.5 and effects to 0.7.
    const Case cases[] = {
        {R"({"isVoiceOpen": true, "sst": {"smv": 0.25, "ssv": 0.75}})", 0, 0},
        {R"({"isVoiceOpen": false, "sst": {"smv": 0.25, "ssv": 0.75}})", 0.25, 0.75},
        {"{}", 0.5, 0.7},
        {R"({"sst": "bad"})", 0.5, 0.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        test::MemoryUserConfig record(c.record);
        lifecycle.setUserConfig(&record);
        // Sets both volumes to 0 first, so what is checked after the activation cannot be left
        // over from the row before; the last two rows expect the same numbers.
        app.deactivate();
        app.activate();
        EXPECT_EQ(music, c.music);
        EXPECT_EQ(effect, c.effect);
    }
}

TEST_F(DazManagerTest, ActivationReconnectsOnlyInTheWorldWithTheConnectionDown)
{
    using C = DazManager::Connection;
    struct Case {
        bool inWorld;
        C connection;
        int reconnects;
    };
    // Only Disconnected asks for a new attempt. None, where there is no connection to restore,
    // counts as little as a connection that is up.
    const Case cases[] = {{true, C::Disconnected, 1},
                          {true, C::Connected, 0},
                          {true, C::None, 0},
                          {false, C::Disconnected, 0},
                          {false, C::Connected, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inWorld) + " " + std::to_string(static_cast<int>(c.connection)));
        reconnects = 0;
        inWorld = c.inWorld;
        connection = c.connection;
        app.deactivate();
        EXPECT_EQ(reconnects, 0);
        // Time that passes while the application is inactive adds no attempts of its own: after
        // the activation the count is exactly the row's, 1 or 0.
        loop.advance(60000);
        app.activate();
        EXPECT_EQ(reconnects, c.reconnects);
    }
}

TEST_F(DazManagerTest, BackKeyAsksToLeaveUnlessAGuideMaskIsUp)
{
    struct Case {
        bool adapter;
        bool guideMask;
        int confirms;
        std::vector<std::string> adapterCalls;
    };
    // With an adapter the back key goes to the SDK whether or not the mask is up, hence the same
    // calls in the last two rows. The mask is considered when the SDK calls back, and only then is
    // the question held back.
    const Case cases[] = {
        {false, false, 1, {}},
        {false, true, 0, {}},
        {true, false, 1, {"setPayBackFunc", "setExitCallBackFunc", "setDoExitCallBackFunc", "exitSDK"}},
        {true, true, 0, {"setPayBackFunc", "setExitCallBackFunc", "setDoExitCallBackFunc", "exitSDK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.adapter) + std::to_string(c.guideMask));
        // Ends the previous pass's service together with its adapter, so a row without an adapter
        // really has none.
        platform.emplace();
        // A new run object of the same run: the lifecycle made before it is still the run's.
        platform->setLifecycle(&lifecycle);
        log.clear();
        guideMask = c.guideMask;
        auto adapter = std::make_shared<ExitAdapter>();
        if (c.adapter)
            PlatformManager::setPlatformAdapter(adapter);
        auto back = key(DazManager::BACK_KEY);
        stage.key(back);
        // The press is consumed in all four rows, even where no question follows.
        EXPECT_TRUE(back.defaultPrevented);
        // The SDK's exit flow calls back with the confirmation.
        if (c.adapter)
            adapter->funcs.at("setExitCallBackFunc")();
        EXPECT_EQ(adapter->calls, c.adapterCalls);
        EXPECT_EQ(std::count(log.begin(), log.end(), "confirm Common.confirmExitGame Exit"), c.confirms);
    }
}

// Back and Escape close the topmost pop-up, one a press; back asks to leave only when none is open, Escape never;
// under the guide's mask neither closes anything.
TEST_F(DazManagerTest, BackAndEscapeCloseTheTopPopupFirst)
{
    struct Case {
        std::uint32_t code;
        bool guideMask;
        int popups;
        int popupsAfter;
        bool prevented;
        int confirms;
    };
    // With two pop-ups open, back closes one, leaves one and asks nothing; with none open it asks
    // once. Under the mask back is still consumed although nothing closes, while Escape passes
    // through unmarked, as it does when there is nothing to close. Enter does not touch pop-ups.
    const Case cases[] = {
        {DazManager::BACK_KEY, false, 2, 1, true, 0},      {platform::KeyCode::ESCAPE, false, 1, 0, true, 0},
        {DazManager::BACK_KEY, false, 0, 0, true, 1},      {platform::KeyCode::ESCAPE, false, 0, 0, false, 0},
        {DazManager::BACK_KEY, true, 1, 1, true, 0},       {platform::KeyCode::ESCAPE, true, 1, 1, false, 0},
        {platform::KeyCode::ENTER, false, 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.guideMask ? " under the guide" : "") + " with " +
                     std::to_string(c.popups) + " pop-ups");
        log.clear();
        guideMask = c.guideMask;
        popups = c.popups;
        auto press = key(c.code);
        stage.key(press);
        EXPECT_EQ(popups, c.popupsAfter);
        EXPECT_EQ(press.defaultPrevented, c.prevented);
        EXPECT_EQ(std::count(log.begin(), log.end(), "confirm Common.confirmExitGame Exit"), c.confirms);
    }
}

TEST(DazManagerAttachTest, DetachLeavesOtherHandlersOfTheApplication)
{
    platform::ManualLoop loop;
    platform::NativeApplication app;
    platform::NativeStage stage(loop, 64, 64, 0, kv::test::recordingSurface);
    QuietEnvironment environment;
    PlatformService platformService;
    AppLifecycle lifecycle(environment);
    int activations = 0;
    int deactivations = 0;
    // The test's own handlers sit on the same signals. Their final counts, 1 activation and 2
    // deactivations, include the events sent after the detach, so only the lifecycle's connections
    // were removed.
    app.onActivate.connect([&] { ++activations; });
    app.onDeactivate.connect([&] { ++deactivations; });
    lifecycle.attach(app, stage);
    app.deactivate();
    EXPECT_TRUE(DazManager::isSuspend());
    lifecycle.detach();
    app.activate();
    app.deactivate();
    EXPECT_TRUE(DazManager::isSuspend()); // no longer attached: the activation did not reach it
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(deactivations, 2);
}

// The class-wide calls reach the lifecycle of the run that lives: between runs nothing is suspended and the
// application's events go nowhere, and a run that ends lets go of the application's signals.
TEST(DazManagerAttachTest, TheClassWideCallsReachOnlyTheLivingRunsLifecycle)
{
    platform::ManualLoop loop;
    platform::NativeApplication app;
    platform::NativeStage stage(loop, 64, 64, 0, kv::test::recordingSurface);
    QuietEnvironment environment;
    {
        AppLifecycle orphan(environment);
        orphan.attach(app, stage);
        app.deactivate();
        EXPECT_EQ(DazManager::lifecycle(), nullptr) << "made without the shell's run object, reached by nobody";
        EXPECT_FALSE(DazManager::isSuspend());
        // Being attached and being reachable are separate: the signals do arrive at the orphan,
        // but the class-wide question cannot find it.
        EXPECT_TRUE(orphan.isSuspend());
        app.activate();
    }
    PlatformService platformService;
    {
        AppLifecycle first(environment);
        first.attach(app, stage);
        EXPECT_EQ(DazManager::lifecycle(), &first);
        app.deactivate();
        EXPECT_TRUE(DazManager::isSuspend());
    }
    // The lifecycle ended while still attached to an application that lives on. It has to drop
    // both its place in the platform service and its signal connections, or the events below would
    // call into a destroyed object.
    EXPECT_EQ(DazManager::lifecycle(), nullptr);
    EXPECT_FALSE(DazManager::isSuspend());
    app.activate();
    app.deactivate(); // reaches no ended run
    // Needs no attachment, only a lifecycle to reach; here there is none, so the call does
    // nothing. The same call further down suspends the second lifecycle, which was never attached.
    DazManager::onDazSuspend();
    EXPECT_FALSE(DazManager::isSuspend());
    AppLifecycle second(environment);
    EXPECT_FALSE(DazManager::isSuspend()) << "the second run starts where the first did";
    app.deactivate();
    EXPECT_FALSE(DazManager::isSuspend()) << "the second run was not attached";
    DazManager::onDazSuspend();
    EXPECT_TRUE(DazManager::isSuspend());
}

TEST_F(DazManagerTest, OtherKeysAreIgnored)
{
    for (std::uint32_t code : {27u, 80u, 16777237u}) {
        auto k = key(code);
        stage.key(k);
        EXPECT_FALSE(k.defaultPrevented);
    }
    // A question to the player or a change of volume would have left a line here.
    EXPECT_TRUE(log.empty());
}

TEST_F(DazManagerTest, ConfirmingTheExitReleasesTheSdkAndEndsTheApplication)
{
    auto adapter = std::make_shared<ExitAdapter>();
    DazManager::showConfirmExitGame();
    // Asserted, since calling an empty std::function throws.
    ASSERT_TRUE(confirmCallback);
    confirmCallback(false);
    EXPECT_TRUE(exitCodes.empty());
    // Installed only after the question was shown, yet it gets the calls below: the adapter is
    // looked up when the player answers, not when the question is put.
    PlatformManager::setPlatformAdapter(adapter);
    confirmCallback(true);
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The SDK is told to release before it is told to exit, and the application ends with code 0.
    // The first entry comes from installing the adapter.
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"setPayBackFunc", "release", "exitSDK"}));
}

TEST_F(DazManagerTest, GmKeyIsADebugBuildKeyWithoutAStoreAdapter)
{
#ifdef NDEBUG
    // Follows the build's own NDEBUG, so the test holds in debug and release builds alike.
    const bool debug = false;
#else
    const bool debug = true;
#endif
    // The key acts on its release: the same code with down set is refused in the next line, and so
    // is another code.
    EXPECT_EQ(DazManager::isGmConsoleKey(key(80, false)), debug);
    EXPECT_FALSE(DazManager::isGmConsoleKey(key(80, true)));
    EXPECT_FALSE(DazManager::isGmConsoleKey(key(81, false)));
    // A store adapter switches the key off even in a debug build.
    PlatformManager::setPlatformAdapter(std::make_shared<ExitAdapter>());
    EXPECT_FALSE(DazManager::isGmConsoleKey(key(80, false)));
}

TEST_F(DazManagerTest, CopyResourceIntoStorage)
{
    kv::test::TempDir appDir;
    kv::test::TempDir storage;
    std::filesystem::create_directories(appDir.path() / "res");
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything copies it.
        std::ofstream(appDir.path() / "res/a.txt") << "new";
    }
    platform::Files files(appDir.path(), storage.path());
    // Older content under the same path, so finding "new" later proves that the copy overwrites.
    files.storage().write("res/a.txt", std::vector<std::uint8_t>{'o', 'l', 'd'});
    lifecycle.setFiles(&files);

    struct Case {
        const char* url;
        const char* stored; // null: nothing in storage
    };
    const Case cases[] = {
        {"/res/a.txt", "new"}, {"//res/a.txt", "new"}, {"res/missing.txt", nullptr}, {"../escape.txt", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        DazManager::copyResToStorageDirectory(c.url);
        std::string path = c.url;
        // Storage paths have no leading slash, so the test strips them all before it looks:
        // "//res/a.txt" becomes "res/a.txt".
        while (!path.empty() && path.front() == '/')
            path.erase(0, 1);
        // For a path that climbs out of the root there is no entry to look up, so that row checks
        // only that the call returns.
        if (!platform::FileRoot::isSafe(path))
            continue;
        const auto bytes = files.storage().read(path);
        if (c.stored)
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.stored);
        else
            EXPECT_FALSE(bytes);
    }

    std::vector<std::string> copies;
    lifecycle.setCopyFileFunction(
        [&](const std::string& from, const std::string& to) { copies.push_back(from + ">" + to); });
    DazManager::copyResToStorageDirectory("//x");
    // With a copy function set, one leading slash is dropped, "//x" to "/x", and the same path
    // serves as source and target.
    EXPECT_EQ(copies, std::vector<std::string>{"/x>/x"});
}

} // namespace
} // namespace kv::shell
