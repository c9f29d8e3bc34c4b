#include <gtest/gtest.h>

#include "platform/overlay/NativeClip.h"
#include "platform/overlay/NativeText.h"
#include "shell/LoginGameCompleteEvent.h"
#include "shell/PhoneShellStore.h"
#include "shell/ShellEvent.h"
#include "shell/ShellMessageBox.h"
#include "shell/services/IDataCollecter.h"
#include "shell/services/IPlatformAdapter.h"
#include "shell/services/PlatformAdapterEvents.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/services/ServicesFakes.h"

namespace kv::shell::test {
namespace {

TEST(ShellMessageBox, ClickCallsBackOnceWithItsArgumentsAndLeavesTheStage)
{
    platform::NativeOverlay overlay;
    overlay.setStageSize(2048, 1536);
    std::vector<std::vector<std::any>> calls;
    auto box =
        ShellMessageBox::getNewMessageBox("text", [&](const std::vector<std::any>& args) { calls.push_back(args); },
                                          {std::any(1), std::any(std::string("a"))});
    EXPECT_EQ(box->txtContent->text(), "text");
    overlay.root().addChild(box);
    EXPECT_DOUBLE_EQ(box->scaleX(), 2048.0 / 1152);
    EXPECT_DOUBLE_EQ(box->scaleY(), 2.0);
    EXPECT_DOUBLE_EQ(box->x(), 1024);
    EXPECT_DOUBLE_EQ(box->y(), 768);
    box->buttonOK->click();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(std::any_cast<int>(calls[0][0]), 1);
    EXPECT_EQ(std::any_cast<std::string>(calls[0][1]), "a");
    EXPECT_FALSE(box->parent());
    box->closeBox();
    EXPECT_EQ(calls.size(), 1u) << "a second close finds no callback";

    auto silent = ShellMessageBox::getNewMessageBox("x", nullptr);
    overlay.root().addChild(silent);
    silent->closeBox();
    EXPECT_FALSE(silent->parent());
}

TEST(ShellEvent, DefaultsToShellMessageWithNoText)
{
    ShellEvent event;
    EXPECT_EQ(event.type(), "shellMessage");
    EXPECT_FALSE(event.shellMessage);
    EXPECT_EQ(ExitEvent().type(), "PlatformAdapter.event.ExitEvent");
    EXPECT_EQ(LoginGameCompleteEvent(LoginGameCompleteEvent::LOGIN_GAME_COMPLETE).type(), "kvgame.LoginGameComplete");
}

class RecordingAdapter : public IPlatformAdapter {
public:
    std::vector<std::string> calls;
    void init() override { calls.push_back("init"); }
    void login() override { calls.push_back("login"); }
    void exitSDK() override { calls.push_back("exitSDK"); }
    bool pay(double, double, const std::string&, const std::string&, const std::string&, const std::string&,
             const std::string&) override
    {
        calls.push_back("pay");
        return true;
    }
    void showCenterView() override { calls.push_back("showCenterView"); }
    void doPlatformFunc(const std::string& key, std::any data) override
    {
        const auto* text = std::any_cast<std::string>(&data);
        calls.push_back(key + (text ? "=" + *text : ""));
    }
};

class RecordingCollector : public test::SilentCollecter {
public:
    std::vector<std::string> starts;
    void OnStart(const std::string& channel) override { starts.push_back(channel); }
};

TEST(PhoneShellStore, DrivesTheStoreAdapterAndAsksForARestartOnItsExitEvent)
{
    for (const std::string version : {"2.0", ""}) {
        kv::test::TempDir app;
        kv::test::TempDir storage;
        platform::ManualLoop loop;
        platform::HttpClient http{loop};
        kv::test::HttpTestServer server;
        server.setBody("/res/resourceUrl", "http://res.example/");
        platform::NativeOverlay overlay;
        overlay.setStageSize(1136, 640);
        writeFile(app.path() / "config.inf", R"({"resourceUrl": ")" + server.baseUrl() +
                                                 R"(/res/resourceUrl?v=", "version": ")" + version +
                                                 R"(", "platform": "c7", "osType": 1})");
        writeFile(app.path() / "diversity.inf",
                  R"({"loading": "L", "checkUnZip": "C", "unziping": "U", "unzipdetail": "D", "entering": "E"})");
        platform::FileRoot appRoot(app.path(), false);
        platform::FileRoot storageRoot(storage.path(), true);
        auto adapter = std::make_shared<RecordingAdapter>();
        auto collector = std::make_shared<RecordingCollector>();
        auto main = std::make_shared<RecordingMain>();
        auto shell = PhoneShellStore::create(
            ShellServices{loop, appRoot, storageRoot, http, overlay}, [&] { return main; }, adapter, collector);
        overlay.root().addChild(shell);
        EXPECT_DOUBLE_EQ(shell->logoMc()->scaleX(), 1136.0 / 1152);
        EXPECT_DOUBLE_EQ(shell->logoMc()->scaleY(), 640.0 / 768);
        EXPECT_EQ(collector->starts, std::vector<std::string>{"c7"});
        EXPECT_EQ(adapter->calls,
                  version.empty() ? std::vector<std::string>{} : std::vector<std::string>{"setVersion=2.0"});
        adapter->calls.clear();
        EXPECT_EQ(shell->osType(), ShellOSEnum::IOS);
        for (int i = 0; i < 106; ++i)
            overlay.advanceTime(1.0 / 30);
        ASSERT_TRUE(loop.runUntil([&] { return !shell->resourceServerUrl().empty(); }));
        for (int i = 0; i < 5 && !shell->mainSwf(); ++i)
            loop.advance(1);
        EXPECT_EQ(adapter->calls, std::vector<std::string>{"init"});
        LoginGameCompleteEvent login(LoginGameCompleteEvent::LOGIN_GAME_COMPLETE);
        main->dispatchEvent(login);
        main->dispatchEventWith(scene::Event::COMPLETE);
        EXPECT_EQ(adapter->calls, (std::vector<std::string>{"init", "login"}));
        ExitEvent exit;
        adapter->dispatchEvent(exit);
        ASSERT_EQ(overlay.root().numChildren(), 2u);
        auto box = std::dynamic_pointer_cast<ShellMessageBox>(overlay.root().getChildAt(1));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->txtContent->text(), "登录成功,请重新启动游戏");
        box->buttonOK->click();
        EXPECT_EQ(adapter->calls.back(), "exitGame");
        EXPECT_EQ(overlay.root().numChildren(), 1u);
    }
}

} // namespace
} // namespace kv::shell::test
