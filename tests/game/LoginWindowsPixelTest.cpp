// The login scene and the server list built from their layouts without any atlas or common skin (their plain
// look), drawn on headless Mesa at half the design size and compared with stored images (2/255 per channel).
// After a deliberate change, or once the skins exist, regenerate and look at them:
//   KV_UPDATE_GOLDEN=1 build/test/tests/game_tests --gtest_filter='LoginWindowsPixel*'
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/login/LoginScene.h"
#include "game/login/ServerListUI.h"
#include "scene/display/Stage.h"
#include "tests/game/LoginWindowsTestSupport.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"

namespace kv::game::test {
namespace {

constexpr int kWidth = 576;
constexpr int kHeight = 384;

struct NoViews : ILoginViews {
    void showReconnect() override { }
    void closeReconnect() override { }
    void showFailure(const std::string&) override { }
    void closeLoginScene() override { }
    void showResReady() override { }
    void reAddMainScene() override { }
    void showCreateRolePlot() override { }
};

TEST(LoginWindowsPixel, TheLoginSceneAndTheServerListInTheirPlainLook)
{
    kv::test::GpuScene gpu;
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    kv::test::UiRun caseRun;
    LoginWindowsFixture fixture;
    fixture.setUp();
    kv::test::TestUiEnvironment uiEnvironment;
    uiEnvironment.font = "mini";
    // The text input stand-in shows the background the conversion made for it (no system font here).
    uiEnvironment.kit.textInput = [](const ui::KitControlFactories::Input& input) {
        auto box = std::make_shared<scene::Sprite>();
        box->addChild(input.background);
        return box;
    };
    {
        rapidjson::Document servers;
        std::string json = "[";
        for (int i = 0; i < 25; ++i)
            json += std::string(i ? "," : "") + R"({"sid":")" + std::to_string(i) + R"(","serverIndex":)" +
                    std::to_string(i + 1) + R"(,"name":"WORLD )" + std::to_string(i + 1) +
                    R"(","host":"127.0.0.1","port":7000})";
        ASSERT_EQ(base::JSONUtil::parse(servers, json + "]"), "");
        GameContext::initServerList(servers);

        auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x203040);
        auto root = std::make_shared<scene::Sprite>();
        root->setScaleX(0.5);
        root->setScaleY(0.5);
        stage->addChild(root);

        NoViews views;
        auto scene = ui::KvUIBase::create<LoginScene>(views, nullptr);
        // The list finds the scene (its chosen server) in the registry, as on the login road.
        ui::KvUIManager::regUI(LoginScene::REG_UI_NAME, scene);
        root->addChild(scene);
        EXPECT_TRUE(kv::test::matchesGolden(stage->drawToBitmapData(false), "game/loginScene.png"));
        root->removeChildren(0, -1, false);

        auto list = ui::KvUIBase::create<ServerListUI>();
        list->serverPanel()->setVisible(true);
        list->setX(576);
        list->setY(384);
        root->addChild(list);
        EXPECT_TRUE(kv::test::matchesGolden(stage->drawToBitmapData(false), "game/serverList.png"));
        root->removeChildren(0, -1, false);
        list->destory();
        scene->destory();
    }
    fixture.tearDown();
}

} // namespace
} // namespace kv::game::test
