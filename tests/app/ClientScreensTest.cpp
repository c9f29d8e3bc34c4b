// The whole client in-process on Mesa against the local world (its game server on the test's loop, its
// resource host serving the demo content exactly as `scripts/run-world` does), looked at as a player sees it:
// what is drawn on the login screen, the server list, a refusal and in the world. With KV_SCREENS_DIR set,
// each screen is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "app/GameLoginScreens.h"
#include "base/Settings.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/login/LoginList.h"
#include "game/login/LoginScene.h"
#include "game/login/ServerListUI.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"
#include "net/DigestSettings.h"
#include "net/GameClient.h"
#include "net/NetClient.h"
#include "net/messages/social/msg.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/PngWriter.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "server/GameServer.h"
#include "server/ResourceHost.h"
#include "server/WorldState.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageBoxUI.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/notice/NoticeUI.h"

namespace kv {
namespace {

constexpr double kDesignWidth = 1152;

// Every text field on the display list under `root` that draws (visible all the way down), in drawing order;
// `after`, when given, keeps only those drawn after (above) that object and everything in it.
void collectTexts(scene::DisplayObject* object, std::vector<scene::TextField*>& out,
                  const scene::DisplayObject* after = nullptr)
{
    bool seen = after == nullptr;
    std::function<void(scene::DisplayObject*)> walk = [&](scene::DisplayObject* at) {
        if (!at || !at->visible() || at->alpha() <= 0)
            return;
        auto* field = dynamic_cast<scene::TextField*>(at);
        if (field && seen)
            out.push_back(field);
        if (auto* container = dynamic_cast<scene::DisplayObjectContainer*>(at))
            for (std::int32_t i = 0; i < container->numChildren(); ++i)
                walk(container->getChildAt(i));
        if (at == after)
            seen = true;
    };
    walk(object);
}

using test::contrast;
using test::luminance;

class ClientScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string reason;
        m_gpu = platform::GlesContext::createHeadless(16, 16, &reason) != nullptr;
        m_gpuReason = reason;
    }

    // Starts the local world and the client; `createAccounts` false makes every login a refusal.
    void start(bool createAccounts = true)
    {
        ASSERT_EQ(base::Settings::load(test::fixturePath("settings.dev.json")), "");
        net::DigestSettings digest;
        ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
        net::DigestSettings::install(std::move(digest));
        std::filesystem::create_directories(m_dir.path() / "world");
        m_state = std::make_unique<world::WorldState>(m_dir.path() / "world", 64);
        ASSERT_EQ(m_state->load(), "");
        world::GameServer::Config config;
        config.createAccounts = createAccounts;
        config.clockSeconds = [] { return std::int64_t{1700000000}; };
        m_game = std::make_unique<world::GameServer>(m_loop, *m_state, config);
        ASSERT_TRUE(m_game->start()) << m_game->error();
        world::ResourceHost::Config hostConfig;
        hostConfig.content = test::sourceDir() / "demo" / "world" / "content";
        hostConfig.gamePort = m_game->port();
        m_host = std::make_unique<world::ResourceHost>(hostConfig);
        ASSERT_TRUE(m_host->start()) << m_host->error();
        startClient();
    }

    // A client of its own (a new run) against the same world, up to the login scene.
    void startClient()
    {
        m_client.reset();
        const auto demo = test::sourceDir() / "demo";
        const auto appDir = m_dir.path() / "app";
        if (!std::filesystem::exists(appDir)) {
            std::filesystem::create_directories(appDir / "logo");
            for (const char* file : {"config.inf", "diversity.inf", "logo/ruvologo.png"})
                std::filesystem::copy_file(demo / file, appDir / file);
        }
        app::ClientOptions options;
        options.appDir = appDir.string();
        options.storageDir = (m_dir.path() / "storage").string();
        std::filesystem::create_directories(options.storageDir);
        options.headless = true;
        // Paced by the loop's clock, without an end: the test steps the clock and stops the client itself.
        options.resourceUrl = m_host->baseUrl() + "/res/resourceUrl?v=";
        m_client = std::make_unique<app::ClientApp>(m_loop, options);
        m_client->start([](int) {});
        ASSERT_TRUE(runUntil([&] {
            return game::LoginScene::registered() && ui::NoticeUI::noticContent().size() > 0 && ServerListUIShown();
        })) << "the login scene did not open";
        // Let the map's layers arrive and the windows settle.
        runFrames(60);
    }

    void TearDown() override
    {
        m_client.reset();
        if (m_host)
            m_host->stop();
        m_game.reset();
    }

    static bool ServerListUIShown()
    {
        return game::ServerListUI::registered() && game::ServerListUI::registered()->parent();
    }

    bool runUntil(const std::function<bool()>& done, int steps = 3000)
    {
        for (int i = 0; i < steps && !done(); ++i) {
            m_loop.runUntil([] { return false; }, 2);
            m_loop.advance(34);
        }
        return done();
    }
    void runFrames(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_loop.runUntil([] { return false; }, 2);
            m_loop.advance(34);
        }
    }

    // The last frame as the player sees it; written to KV_SCREENS_DIR/<name>.png when that is set.
    platform::PixelBuffer frame(const std::string& name)
    {
        scene::SceneGraph* graph = m_client->sceneGraph();
        EXPECT_TRUE(graph && graph->contextValid());
        platform::PixelBuffer pixels = graph->stage()->drawToBitmapData(false);
        m_client->stage()->compositeOverlays(pixels);
        if (const char* dir = std::getenv("KV_SCREENS_DIR"))
            platform::writePng((std::filesystem::path(dir) / (name + ".png")).string(), pixels, nullptr);
        m_scale = pixels.width / kDesignWidth;
        return pixels;
    }

    // A tap (press and release) at the middle of `object` as the platform reports it.
    void tap(const scene::DisplayObject& object)
    {
        const scene::Rectangle bounds = object.getBounds(nullptr);
        const double scale = m_client->stage()->stageWidth() / kDesignWidth;
        platform::NativeTouch touch;
        touch.primary = true;
        touch.x = (bounds.x + bounds.width / 2) * scale;
        touch.y = (bounds.y + bounds.height / 2) * scale;
        // As the platform reports it in its input mode: touch points, or the mouse.
        const bool touches = platform::NativeStage::multitouchInput();
        touch.id = touches ? 1 : 0;
        touch.kind = touches ? platform::NativeTouch::Kind::TouchBegin : platform::NativeTouch::Kind::MouseDown;
        m_client->stage()->touch(touch);
        runFrames(2);
        touch.kind = touches ? platform::NativeTouch::Kind::TouchEnd : platform::NativeTouch::Kind::MouseUp;
        m_client->stage()->touch(touch);
        runFrames(2);
    }

    scene::DisplayObjectContainer* root() const { return engine::KvEng::instance().rootScene(); }

    std::uint32_t pixelAt(const platform::PixelBuffer& pixels, double designX, double designY) const
    {
        return pixels.pixel(static_cast<std::int32_t>(designX * m_scale), static_cast<std::int32_t>(designY * m_scale));
    }

    bool m_gpu = false;
    std::string m_gpuReason;
    test::TempDir m_dir;
    platform::ManualLoop m_loop;
    std::unique_ptr<world::WorldState> m_state;
    std::unique_ptr<world::GameServer> m_game;
    std::unique_ptr<world::ResourceHost> m_host;
    std::unique_ptr<app::ClientApp> m_client;
    double m_scale = 1;
};

// The login screen: the map's sky and hills behind the windows, the game's emblem, framed account fields, the
// notice in its window, and no word that did not come from the language pack.
TEST_F(ClientScreens, TheLoginScreenIsDrawnFromTheContentAndTheLanguagePack)
{
    KV_GPU_OR_SKIP(m_gpu, m_gpuReason);
    start();
    auto notice =
        std::dynamic_pointer_cast<ui::NoticeUI>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::NoticeUI));
    ASSERT_TRUE(notice) << "the notice window is registered with the login scene";
    ASSERT_TRUE(notice->parent()) << "and shown over it";
    ASSERT_TRUE(notice->content() && notice->closebutton()) << "built from its layout";
    EXPECT_EQ(notice->content()->text(), ui::NoticeUI::noticContent());
    EXPECT_NE(notice->content()->text().find("欢迎"), std::string::npos);
    EXPECT_NE(notice->closebutton()->label(), "");
    const platform::PixelBuffer withNotice = frame("login-notice");
    // The notice's text is dark on its light inner panel.
    const scene::Rectangle text = notice->content()->getBounds(nullptr);
    EXPECT_GE(contrast(ui::NoticeUI::CONTENT_COLOR << 8, pixelAt(withNotice, text.x + 2, text.y + text.height - 4)),
              4.5);

    // Closing the notice clicks.
    tap(*notice->closebutton());
    EXPECT_FALSE(notice->parent());
    EXPECT_NE(engine::GameSoundManager::getEffectSound("effectSound/ui/clickButton.mp3"), nullptr)
        << "a button pressed plays the click sound";
    const platform::PixelBuffer login = frame("login");

    // Not a black screen: the sky at the top, darker hills at the bottom.
    const std::uint32_t sky = pixelAt(login, 600, 300);
    const std::uint32_t hills = pixelAt(login, 600, 760);
    EXPECT_GT(luminance(sky), 0.05) << std::hex << sky;
    EXPECT_NE(sky >> 8, hills >> 8);

    // Each account field sits in a frame: the frame's edge differs from the map around it.
    game::LoginScene* scene = game::LoginScene::registered().get();
    for (const kit::TextInput* field : {scene->inputUser(), scene->inputPassword()}) {
        ASSERT_TRUE(field && field->visible());
        const scene::Rectangle bounds = field->getBounds(nullptr);
        const double y = bounds.y + 20;
        const std::uint32_t edge = pixelAt(login, bounds.x - 6, y);
        const std::uint32_t outside = pixelAt(login, bounds.x - 40, y);
        EXPECT_GT(contrast(edge, outside), 1.5) << std::hex << edge << " " << outside;
    }

    // A second run in the same process draws its map too: nothing of the first run's textures is kept.
    startClient();
    const platform::PixelBuffer again = frame("login-second-run");
    EXPECT_EQ(pixelAt(again, 600, 20) >> 8, pixelAt(withNotice, 600, 20) >> 8) << "the sky of the second run";

    std::vector<scene::TextField*> texts;
    collectTexts(root(), texts);
    for (const scene::TextField* field : texts)
        EXPECT_EQ(std::find_if(field->text().begin(), field->text().end(),
                               [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }),
                  field->text().end())
            << "a text not from the language pack: " << field->text();
}

// The server list opened from the bar: its rows stay inside the list's panel, and nothing outside the window
// draws over the panel.
TEST_F(ClientScreens, TheServerListPanelHoldsItsRowsAndNothingDrawsOverIt)
{
    KV_GPU_OR_SKIP(m_gpu, m_gpuReason);
    start();
    if (auto notice = ui::KvUIManager::getRegedUIInstance(ui::WindowName::NoticeUI); notice && notice->parent())
        ui::KvUIManager::closeUI(notice);
    game::ServerListUI* list = game::ServerListUI::registered().get();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->textNmae());
    tap(*list->textNmae());
    ASSERT_TRUE(list->serverPanel()->visible()) << "a tap on the bar opens the list";
    frame("server-list");

    const scene::Rectangle panel = list->serverPanel()->getBounds(nullptr);
    game::LoginList* rows = list->qflist();
    ASSERT_TRUE(rows && rows->numRows() > 0);
    for (std::int32_t i = 0; i < rows->numRows(); ++i) {
        const scene::Rectangle row = rows->rowAt(i)->getBounds(nullptr);
        EXPECT_GE(row.x, panel.x) << "row " << i;
        EXPECT_LE(row.x + row.width, panel.x + panel.width) << "row " << i << " sticks out";
    }
    std::vector<scene::TextField*> texts;
    collectTexts(root(), texts, list);
    for (const scene::TextField* field : texts) {
        if (field->text().empty())
            continue;
        const scene::Rectangle bounds = field->getBounds(nullptr);
        const bool overlaps = bounds.x < panel.x + panel.width && panel.x < bounds.x + bounds.width &&
                              bounds.y < panel.y + panel.height && panel.y < bounds.y + bounds.height;
        EXPECT_FALSE(overlaps) << "\"" << field->text() << "\" draws over the server list";
    }
}

// A refused login: the window system's message box with the reason in legible dark ink and a captioned
// button, and the reason nowhere else once the box is closed.
TEST_F(ClientScreens, ARefusalShowsInTheMessageBoxAndGoesWithIt)
{
    KV_GPU_OR_SKIP(m_gpu, m_gpuReason);
    start(false);
    if (auto notice = ui::KvUIManager::getRegedUIInstance(ui::WindowName::NoticeUI); notice && notice->parent())
        ui::KvUIManager::closeUI(notice);
    game::LoginScene* scene = game::LoginScene::registered().get();
    scene->inputUser()->setText("stranger");
    scene->inputPassword()->setText("secret");
    scene->onClickLogin();
    ASSERT_TRUE(runUntil([&] { return m_client->loginScreens()->failureBox() != nullptr; }));
    runFrames(10);
    auto box = m_client->loginScreens()->failureBox();
    ASSERT_TRUE(box->txtContent() && box->buttonOK());
    const std::string reason = box->txtContent()->text();
    EXPECT_NE(reason, "");
    EXPECT_NE(box->buttonOK()->label(), "") << "the OK button has its caption";
    const platform::PixelBuffer pixels = frame("login-refused");
    // The text's ink against the panel behind it: the darkest and lightest pixels over the text's box.
    const scene::Rectangle bounds = box->txtContent()->getBounds(nullptr);
    std::uint32_t darkest = 0xFFFFFFFF;
    std::uint32_t lightest = 0;
    for (double y = bounds.y + 2; y < bounds.y + bounds.height - 2; y += 1 / m_scale)
        for (double x = bounds.x + 2; x < bounds.x + bounds.width - 2; x += 1 / m_scale) {
            const std::uint32_t p = pixelAt(pixels, x, y);
            if (luminance(p) < luminance(darkest))
                darkest = p;
            if (luminance(p) > luminance(lightest))
                lightest = p;
        }
    EXPECT_GE(contrast(darkest, lightest), 4.5) << std::hex << darkest << " on " << lightest;

    tap(*box->buttonOK());
    EXPECT_EQ(m_client->loginScreens()->failureBox(), nullptr);
    std::vector<scene::TextField*> texts;
    collectTexts(root(), texts);
    for (const scene::TextField* field : texts)
        EXPECT_EQ(field->text().find(reason), std::string::npos) << "the reason stays on screen";
}

// Once the world has let the player in, its prompt notifications show as the sliding toast with the language
// pack's text.
TEST_F(ClientScreens, APromptOfTheWorldShowsAsAToastOnceLoggedIn)
{
    KV_GPU_OR_SKIP(m_gpu, m_gpuReason);
    start();
    if (auto notice = ui::KvUIManager::getRegedUIInstance(ui::WindowName::NoticeUI); notice && notice->parent())
        ui::KvUIManager::closeUI(notice);
    game::LoginScene* scene = game::LoginScene::registered().get();
    scene->inputUser()->setText("newcomer");
    scene->inputPassword()->setText("secret1");
    scene->onClickLogin();
    // An accepted login closes the login scene and starts the managers.
    ASSERT_TRUE(runUntil([] { return game::LoginScene::registered() == nullptr; }));
    runFrames(30);
    frame("create-role");
    net::GameClient* client = game::GameContext::gameClient();
    ASSERT_TRUE(client);
    for (const std::int32_t code : {6144, 6146, 6297})
        EXPECT_NE(client->netClient().commandSet().find(code), nullptr) << code << " is decoded";

    auto prompt = std::make_shared<net::messages::PlayerReceiveSysPromptNotify>();
    prompt->promptIndex = 1;
    net::NetEvent event(net::NetEvent::COMMAND, prompt);
    client->netClient().dispatchEvent(event);
    auto toast = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
        ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->parent()) << "the toast is shown";
    ASSERT_TRUE(toast->textmsgframe());
    EXPECT_EQ(toast->textmsgframe()->text(), "欢迎来到本地世界");
    runFrames(10);
    frame("toast");
}

} // namespace
} // namespace kv
