#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "platform/gpu/GlesContext.h"
#include "platform/image/Image.h"
#include "tests/app/PlayerWalk.h"
#include "tests/app/WindowPixels.h"
#include "tests/support/XvfbDisplay.h"

namespace kv {
namespace {

using app::PlayerState;

std::shared_ptr<platform::Image> readPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    return platform::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), error);
}

// The share of pixels of the screen's window within a few steps of the screenshot's, every channel.
double sharedPixels(const platform::PixelBuffer& screen, const platform::Image& shot)
{
    if (screen.width != shot.width || screen.height != shot.height || screen.rgba.size() != shot.pixels.size())
        return 0;
    std::size_t same = 0;
    for (std::size_t i = 0; i + 3 < screen.rgba.size(); i += 4) {
        bool close = true;
        for (std::size_t c = 0; c < 3; ++c)
            close = close && std::abs(int{screen.rgba[i + c]} - int{shot.pixels[i + c]}) <= 2;
        same += close ? 1 : 0;
    }
    return static_cast<double>(same) / static_cast<double>(screen.rgba.size() / 4);
}

// A new player in a real window: the client in an SDL window on an X display (a private Xvfb when none is
// set), every tap, key and letter sent to the X server as a mouse and a keyboard send theirs, and taken by the
// client from its window's event queue. The player logs in, types a role name, creates the role and enters
// the world.
TEST(WindowWalk, ANewPlayerInARealWindowCreatesARoleAndEntersTheWorld)
{
    tests::XvfbDisplay display;
    KV_GPU_OR_SKIP(display.available(), display.reason());
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    ASSERT_TRUE(walk.startClientInWindow(reason)) << reason;

    auto script = walk.script();
    script->waitFor(PlayerState::Login)
        .dismissNotice()
        .screenshot(walk.shotPath("window-login"))
        .typeAccount("windowed", "Window-Password");
    script->waitSettled(PlayerState::CreateRole)
        .tap(ui::WindowName::createRoleUI, "txtName")
        .clearInput()
        .type("Glass7")
        .screenshot(walk.shotPath("window-create-role"))
        .tap(ui::WindowName::createRoleUI, "buttonRegister");
    // The frames went to the window itself: a grab of the X screen shows the town the client drew.
    const std::string world = walk.shotPath("window-world");
    double shared = 0;
    script->waitSettled(PlayerState::World).screenshot(world).then([&world, &shared] {
        const auto shot = readPng(world);
        ASSERT_TRUE(shot);
        shared = sharedPixels(tests::screenWindowPixels(shot->width, shot->height), *shot);
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    // The town's walkers move between the screenshot and the grab; the rest of the picture is the same.
    EXPECT_GT(shared, 0.9);
    // What was typed arrived letter for letter: the account, its password, the role's name.
    bool created = false;
    for (const std::string& line : walk.worldLog())
        created = created || line.find("new account windowed ") != std::string::npos;
    EXPECT_TRUE(created);
    EXPECT_EQ(walk.state().login("windowed", base::CryptoUtil::md5Str("Window-Password"), false),
              world::WorldState::Login::Accepted);
    const world::WorldState::Player* role = walk.state().roleOf("windowed", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.playerName, "Glass7");
}

} // namespace
} // namespace kv
