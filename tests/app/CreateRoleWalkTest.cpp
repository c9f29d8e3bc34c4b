#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "game/createrole/CreateRoleUI.h"
#include "net/messages/records/player.h"
#include "platform/image/Image.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kCreate(game::CreateRoleUI::REG_UI_NAME);

// The pixel of the screenshot at native stage pixel (x, y).
std::uint32_t pixelAt(const platform::Image& image, double x, double y)
{
    const auto px = static_cast<std::int32_t>(x);
    const auto py = static_cast<std::int32_t>(y);
    if (px < 0 || py < 0 || px >= image.width || py >= image.height)
        return 0;
    const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) + px) * 4;
    return std::uint32_t{image.pixels[at]} << 16 | std::uint32_t{image.pixels[at + 1]} << 8 | image.pixels[at + 2];
}

// A new player on character creation: the window's own pictures, every control inside the screen, the name
// prompt dark on a light field, and the random-name button filling in a name the world then takes.
TEST(CreateRoleWalk, EveryControlIsDrawnFromTheAtlasOnScreenAndTheRandomNameButtonFillsTheName)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    // The login scene drawn from its atlas, under the server's notice.
    script->waitSettled(PlayerState::Login)
        .screenshot(walk.shotPath("login-scene"))
        .step("the login scene's pictures", test::frameMatchesGolden("app/create-role/login.png"));
    script->dismissNotice().typeAccount("newcomer", "newcomer-password");
    const std::string shot = walk.shotPath("create-role-window");
    script->waitSettled(PlayerState::CreateRole)
        .screenshot(shot)
        // Its buttons and bars are the window's pictures, no plain stand-ins; the backdrop is stretched over
        // the screen from half the design size: smooth, no blocky stars or moon.
        .step("the window's pictures", test::frameMatchesGolden("app/create-role/window.png"));
    std::optional<std::string> prompt;
    struct Control {
        const char* name;
        std::optional<scene::Rectangle> bounds;
    };
    std::vector<Control> controls{
        {"txtName", {}}, {"buttonName", {}}, {"buttonRegister", {}}, {"bg_1", {}}, {"bg_2", {}}};
    script->step("the controls on the screen", [&](app::ClientApp& client, std::string&) {
        for (Control& control : controls)
            control.bounds = PlayerScript::boundsOf(client, kCreate, control.name);
        prompt = PlayerScript::textOf(client, kCreate, "txtName");
        return PlayerScript::Status::Done;
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    std::ifstream in(shot, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto image = platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), error);
    ASSERT_TRUE(image) << error;
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        ASSERT_TRUE(control.bounds) << "not on the screen";
        const scene::Rectangle& bounds = *control.bounds;
        EXPECT_GT(bounds.width, 0);
        EXPECT_GE(bounds.x, 0);
        EXPECT_GE(bounds.y, 0);
        EXPECT_LE(bounds.x + bounds.width, image->width + 0.5);
        EXPECT_LE(bounds.y + bounds.height, image->height + 0.5);
    }
    // The field right of the prompt's last character: light, so the dark brown prompt reads on it.
    const scene::Rectangle field = *controls[4].bounds;
    const std::uint32_t light = pixelAt(*image, field.x + field.width * 0.95, field.y + field.height / 2);
    for (int shift : {16, 8, 0})
        EXPECT_GT((light >> shift) & 0xFF, 0xB0u) << std::hex << "the name field is 0x" << light;

    const std::string enterName = "请输入名字";
    EXPECT_EQ(prompt, enterName);
    std::string drawn;
    auto press = walk.script();
    press->tap(kCreate, "buttonName").waitFrames(2).step("the drawn name", [&](app::ClientApp& client, std::string&) {
        drawn = PlayerScript::textOf(client, kCreate, "txtName").value_or("");
        return PlayerScript::Status::Done;
    });
    // The drawn name is one the world takes.
    press->tap(kCreate, "buttonRegister").waitFor(PlayerState::World);
    ASSERT_TRUE(walk.play(*press)) << walk.why();
    EXPECT_NE(drawn, enterName);
    EXPECT_FALSE(drawn.empty());
    const world::WorldState::Player* role = walk.state().roleOf("newcomer", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.playerName, drawn);
}

// "Change account" empties the fields and leaves the start button at hand: the new account goes straight on.
TEST(CreateRoleWalk, AfterChangingTheAccountTheStartButtonIsThere)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login)
        .dismissNotice()
        .tap(ui::WindowName::loginScene, "changeUser")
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
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("longname", "longname-password");
    script->waitSettled(PlayerState::CreateRole)
        .tap(ui::WindowName::createRoleUI, "txtName")
        .clearInput()
        .type("Abcdefghijk")
        .tap(ui::WindowName::createRoleUI, "buttonRegister")
        .waitFrames(3)
        .screenshot(walk.shotPath("name-too-long"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_TRUE(walk.showsText("名字太长"));
    EXPECT_EQ(walk.state().roleOf("longname", walk.serverId()), nullptr);
}

} // namespace
} // namespace kv
