// The weapon equips walked from the town: the player opens the weapon-equip screen, assembles the equip whose
// fragments a new character holds, taps its fragment now missing, robs a booth, fights, comes back to the screen
// and reads the record; the world keeps the equip, and a second account holds none of it.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"

namespace kv {
namespace {

using app::PlayerState;

// Disabled until a tap on a listed equip bar selects it: the walk reaches the screen and its rank tab, but the
// bar's tap fills no fragment panel yet, so the assemble step waits in vain.
TEST(WeaponEquipWalk, APlayerAssemblesAnEquipRobsItsFragmentAndReadsTheRecord)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the guide and at the level robbing opens.
    const auto record = [](net::messages::LocalPlayerInfo& info) { info.level = 20; };
    walk.addPlayer("striker", "Striker", record);
    walk.addPlayer("plain", "Plain", record);
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startLoggingIn("striker");
    script->waitForWindow(ui::WindowName::headUI).waitFrames(fps);
    // The function bar's fragment button opens the screen.
    const std::string screen(ui::WindowName::weaponEquipUI);
    test::PlayerWalk::closeLoginBonus(*script);
    script->tap(ui::WindowName::functionBarUI, "fragmentButton").waitForWindow(screen).waitFrames(fps);
    script->tap(screen, "rankTab3").waitFrames(fps / 2).screenshot(walk.shotPath("weapon-equip-rank"));
    script->tap(screen, "equipBar_wpJuFu").waitFrames(fps / 2);
    script->screenshot(walk.shotPath("weapon-equip"))
        .step("the weapon-equip screen", test::frameMatchesGolden("items/weapon-equip.png"));
    script->tap(screen, "buttonDo").waitUntil("the world's equip", [&](app::ClientApp&) {
        return walk.featureOf("striker", "weapons").find(R"("code":"wpJuFu")") != std::string::npos;
    });
    script->waitForWindow(ui::WindowName::AddNewItemUI)
        .waitFrames(fps)
        .screenshot(walk.shotPath("weapon-equip-showcase"));
    script->tap(ui::WindowName::AddNewItemUI, "btn_ok").waitFrames(fps / 2);
    script->tap(screen, "equipBar_wpJuFu").waitFrames(fps / 2);
    script->tap(screen, "iconAncFragment0").waitForWindow(ui::WindowName::weaponEquipRobListUI);
    script->waitUntil("the booths", [](app::ClientApp& client) {
        return app::PlayerScript::positionOf(client, ui::WindowName::weaponEquipRobListUI, "buttonRob0").has_value();
    });
    script->waitFrames(fps).screenshot(walk.shotPath("weapon-equip-rob-list"));
    script->tap(ui::WindowName::weaponEquipRobListUI, "buttonRob0");
    script->setTimeoutFrames(6000);
    script->waitForWindow(ui::WindowName::battleUI);
    // A rob ends on the common result screen, which tells whether the fragment was taken.
    const std::string result(ui::WindowName::CommonWinLoseUI);
    script->waitForWindow(result).waitFrames(30).screenshot(walk.shotPath("weapon-equip-rob-result"));
    script->tap(result, "btnOK");
    script->waitUntil("the battle's end", [result](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::battleUI) &&
               !app::PlayerScript::isShown(client, result);
    });
    script->waitForWindow(screen).waitFrames(fps);
    script->tap(screen, "equipBar_wpJuFu").waitFrames(fps / 2);
    script->tap(screen, "iconAncFragment0").waitFrames(fps / 2);
    script->waitForWindow(ui::WindowName::weaponEquipRobListUI)
        .tap(ui::WindowName::weaponEquipRobListUI, "buttonRobInfo");
    script->waitForWindow(ui::WindowName::weaponEquipRobInfo).waitUntil("the record", [](app::ClientApp& client) {
        return app::PlayerScript::positionOf(client, ui::WindowName::weaponEquipRobInfo, "checkRob0").has_value();
    });
    script->waitFrames(fps).screenshot(walk.shotPath("weapon-equip-records"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_EQ(walk.featureOf("plain", "weapons").find("wpJuFu"), std::string::npos)
        << "the other account holds none of the first one's equips: " << walk.featureOf("plain", "weapons");
}

} // namespace
} // namespace kv
