#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "app/PlayerScript.h"
#include "game/createrole/CreateRoleUI.h"
#include "game/login/LoginScene.h"
#include "kit/TextInput.h"
#include "platform/gpu/GlesContext.h"
#include "platform/image/Image.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Stage.h"
#include "tests/app/PlayerWalk.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"

namespace kv {
namespace {

using app::PlayerState;

game::CreateRoleUI* createRoleWindow()
{
    return dynamic_cast<game::CreateRoleUI*>(
        ui::KvUIManager::getRegedUIInstance(game::CreateRoleUI::REG_UI_NAME).get());
}

// The pixel of the screenshot under the stage point (x, y).
std::uint32_t pixelAt(const platform::Image& image, scene::SceneGraph& graph, double x, double y)
{
    const scene::Rectangle& view = graph.viewPort();
    const auto px = static_cast<std::int32_t>(view.x + x * view.width / graph.stageWidth());
    const auto py = static_cast<std::int32_t>(view.y + y * view.height / graph.stageHeight());
    if (px < 0 || py < 0 || px >= image.width || py >= image.height)
        return 0;
    const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + px) * 4;
    return std::uint32_t{image.pixels[at]} << 16 | std::uint32_t{image.pixels[at + 1]} << 8 | image.pixels[at + 2];
}

// A new player on character creation: the window's own pictures, every control inside the screen, the name
// prompt dark on a light field, and the random-name button filling in a name.
TEST(CreateRoleWalk, EveryControlIsDrawnFromTheAtlasOnScreenAndTheRandomNameButtonFillsTheName)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    bool loginAtlas = false;
    script->waitFor(PlayerState::Login).waitUntil("the login scene's atlas", [&](app::ClientApp&) {
        loginAtlas = ui::UITextureCache::getUITextureByRes(game::LoginScene::UI_RES) != nullptr;
        return true;
    });
    script->dismissNotice().typeAccount("newcomer", "newcomer-password");
    const std::string shot = walk.shotPath("create-role-window");
    // The backdrop is stretched over the screen from half the design size: smooth, no blocky stars or moon.
    script->waitSettled(PlayerState::CreateRole)
        .screenshot(shot)
        .step("the creation screen", test::frameMatchesGolden("app/create-role.png"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(loginAtlas) << game::LoginScene::UI_RES << " gave no texture";

    game::CreateRoleUI* window = createRoleWindow();
    ASSERT_NE(window, nullptr);
    scene::SceneGraph* graph = walk.client().sceneGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_NE(dynamic_cast<ui::KvImageButton*>(window->buttonName()), nullptr) << "the random-name button is plain";
    EXPECT_NE(dynamic_cast<ui::KvImageButton*>(window->buttonRegister()), nullptr) << "the create button is plain";
    const struct {
        const char* name;
        scene::DisplayObject* control;
    } controls[] = {{"txtName", window->txtName()},
                    {"buttonName", window->buttonName()},
                    {"buttonRegister", window->buttonRegister()},
                    {"bg_1", window->bg1()},
                    {"bg_2", window->bg2()}};
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        ASSERT_NE(control, nullptr);
        const scene::Rectangle bounds = control->getBounds(graph->stage());
        EXPECT_GT(bounds.width, 0);
        EXPECT_GE(bounds.x, 0);
        EXPECT_GE(bounds.y, 0);
        EXPECT_LE(bounds.x + bounds.width, graph->stageWidth() + 0.5);
        EXPECT_LE(bounds.y + bounds.height, graph->stageHeight() + 0.5);
    }

    std::ifstream in(shot, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto image = platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), error);
    ASSERT_TRUE(image) << error;
    // The field right of the prompt's last character: light, so the dark brown prompt reads on it.
    const scene::Rectangle field = window->bg2()->getBounds(graph->stage());
    const std::uint32_t light = pixelAt(*image, *graph, field.x + field.width - 10, field.y + field.height / 2);
    for (int shift : {16, 8, 0})
        EXPECT_GT((light >> shift) & 0xFF, 0xB0u) << std::hex << "the name field is 0x" << light;

    const std::string prompt = ui::DiversityManager::getString("CreateRolePage", "enterName");
    ASSERT_FALSE(prompt.empty());
    EXPECT_EQ(window->nameText(), prompt);
    auto press = walk.script();
    press->tap("createRoleUI", "buttonName").waitFrames(2);
    ASSERT_TRUE(walk.play(*press)) << walk.why();
    const std::string drawn = window->nameText();
    EXPECT_NE(drawn, prompt);
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(window->checkName(drawn)) << drawn;
}

// "Change account" empties the fields and leaves the start button at hand: the new account goes straight on.
TEST(CreateRoleWalk, AfterChangingTheAccountTheStartButtonIsThere)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login)
        .dismissNotice()
        .tap("loginScene", "changeUser")
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("changed-account"))
        .typeAccount("switcher", "switcher-password");
    script->waitSettled(PlayerState::CreateRole);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_NE(walk.state().account("switcher"), nullptr);
}

// A name one character too long is refused on the spot, and the player reads why.
TEST(CreateRoleWalk, ANameTooLongShowsTheRefusal)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("longname", "longname-password");
    script->waitSettled(PlayerState::CreateRole)
        .tap("createRoleUI", "txtName")
        .clearInput()
        .type("Abcdefghijk")
        .tap("createRoleUI", "buttonRegister")
        .waitFrames(3)
        .screenshot(walk.shotPath("name-too-long"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const std::string refusal = ui::DiversityManager::getString("MessageTitle", "RoleNameMost");
    ASSERT_FALSE(refusal.empty());
    EXPECT_TRUE(walk.showsText(refusal));
    EXPECT_EQ(walk.state().roleOf("longname", walk.serverId()), nullptr);
}

} // namespace
} // namespace kv
