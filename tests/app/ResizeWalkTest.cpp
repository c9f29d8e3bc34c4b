#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

struct Size {
    const char* name;
    std::int32_t width;
    std::int32_t height;
};
// 16:9, 4:3 and 2.4:1, each after a window of another shape.
constexpr Size kSizes[] = {{"16x9", 1280, 720}, {"4x3", 1024, 768}, {"2.4x1", 1200, 500}};

struct Part {
    std::string_view window;
    const char* child;
};

// Each part lies wholly inside the window as it is now.
PlayerScript::Step insideTheWindow(std::vector<Part> parts)
{
    return [parts = std::move(parts)](app::ClientApp& client, std::string& reason) {
        const double width = client.stage()->stageWidth();
        const double height = client.stage()->stageHeight();
        for (const Part& part : parts) {
            const auto bounds = PlayerScript::boundsOf(client, part.window, part.child);
            if (!bounds) {
                reason = std::string(part.window) + "." + part.child + " is not on the screen";
                return PlayerScript::Status::Failed;
            }
            if (bounds->x < 0 || bounds->y < 0 || bounds->x + bounds->width > width + 0.5 ||
                bounds->y + bounds->height > height + 0.5) {
                reason = std::string(part.window) + "." + part.child + " at (" + std::to_string(bounds->x) + ", " +
                         std::to_string(bounds->y) + ", " + std::to_string(bounds->width) + " x " +
                         std::to_string(bounds->height) + ") leaves the " + std::to_string(width) + " x " +
                         std::to_string(height) + " window";
                return PlayerScript::Status::Failed;
            }
        }
        return PlayerScript::Status::Done;
    };
}

// The player resizes the window at the login scene and in the town: what the layout placed at the edges of what
// is visible follows the new edges, and nothing the player needs leaves the window.
TEST(ResizeWalk, TheLoginSceneAndTheTownFitEachNewWindowSize)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice();
    for (const Size& size : kSizes) {
        script->resizeWindow(size.width, size.height)
            .waitFrames(2)
            .step(std::string("the login scene at ") + size.name,
                  insideTheWindow(
                      {{ui::WindowName::serveceListUI, "BTN_begin"}, {ui::WindowName::serveceListUI, "bg_lastBg1"}}))
            .step(std::string("the login scene's picture at ") + size.name,
                  test::frameMatchesGolden(std::string("app/resize/login-") + size.name + ".png"));
    }
    script->resizeWindow(1152, 768).waitFrames(2);
    // Past the novice guide, whose mask would take the taps on the top bar.
    walk.addAccount("stretcher", "stretcher-password", "Stretcher");
    walk.state().updateRecord(walk.state().roleOf("stretcher", walk.serverId())->info.playerId,
                              [](net::messages::LocalPlayerInfo& info) { info.level = 10; });
    script->typeAccount("stretcher", "stretcher-password");
    script->waitSettled(PlayerState::World)
        .waitForWindow(ui::WindowName::headUI)
        .waitUntil("the top bar", [](app::ClientApp& client) {
            return PlayerScript::positionOf(client, ui::WindowName::commonTopSprite, "button_Coin").has_value();
        });
    for (const Size& size : kSizes) {
        script->resizeWindow(size.width, size.height)
            .waitFrames(test::PlayerWalk::kFps)
            .step(std::string("the town's bars at ") + size.name,
                  insideTheWindow({{ui::WindowName::commonTopSprite, "button_Coin"},
                                   {ui::WindowName::commonTopSprite, "button_Diamond"},
                                   {ui::WindowName::commonTopSprite, "spButton"},
                                   {ui::WindowName::headUI, "inputName"}}))
            .screenshot(walk.shotPath(std::string("resize-town-") + size.name))
            .step(std::string("the town at ") + size.name,
                  test::frameMatchesGolden(std::string("app/resize/town-") + size.name + ".png"));
    }
    // The "+" beside gold and premium currency is drawn over its button: a tap on it reaches the button, which
    // answers: gold's opens the exchange, premium currency's the VIP window.
    script->tap(ui::WindowName::commonTopSprite, "button_coin").waitForWindow(ui::WindowName::coinToDiamondUI);
    script->tap(ui::WindowName::coinToDiamondUI, "closebutton")
        .waitUntil("the exchange closed", [](app::ClientApp& client) {
            return !PlayerScript::isShown(client, ui::WindowName::coinToDiamondUI);
        });
    script->tap(ui::WindowName::commonTopSprite, "button_diamond").waitForWindow(ui::WindowName::VipChargeUI);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

} // namespace
} // namespace kv
