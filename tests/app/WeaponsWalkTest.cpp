// The weapons walked from the town: the weapon screen opens by its name, the player wears the second weapon,
// raises its slot and reads its detail, each answered and kept by the world, then fights and sees the player
// switch to the second weapon in the battle; a second account finds only its own weapons.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

// Frames from the second round's counter to the player standing with the axe.
constexpr std::int32_t kSwitchFrames = 40;

TEST(WeaponsWalk, APlayerWearsASecondWeaponRaisesItsSlotAndSwitchesInBattle)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, with the gold of a slot level-up; the first account may use the console.
    const auto record = [](net::messages::LocalPlayerInfo& info) {
        info.level = 10;
        info.gold = 1000;
    };
    walk.addPlayer("striker", "Striker", record);
    walk.addPlayer("plain", "Plain", record);
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startLoggingIn("striker");
    script->waitForWindow(ui::WindowName::headUI).waitFrames(fps);
    // The function bar's weapon button opens the screen.
    script->tap(ui::WindowName::functionBarUI, "weaponButton").waitForWindow(ui::WindowName::weaponBoxUI);
    script->waitFrames(fps);
    script->screenshot(walk.shotPath("weapons"))
        .step("the weapon screen", test::frameMatchesGolden("items/weapons.png"))
        .step("a locked weapon's way to it reads",
              test::textStandsOut(ui::WindowName::weaponBoxUI, "openText_FaZhang"));

    script->tap(ui::WindowName::weaponBoxUI, "cmdZB_JuFu").waitUntil("the world's second slot", [&](app::ClientApp&) {
        return walk.featureOf("striker", "weapons").find(R"("slots":["DaJian","JuFu",""])") != std::string::npos;
    });
    script->waitUntil("the row's unequip button", [](app::ClientApp& client) {
        return app::PlayerScript::positionOf(client, ui::WindowName::weaponBoxUI, "cmdXX_JuFu").has_value();
    });
    script->waitFrames(fps).screenshot(walk.shotPath("weapons-worn"));

    script->tap(ui::WindowName::weaponBoxUI, "cmdUp1").waitUntil("the world's slot level", [&](app::ClientApp&) {
        return walk.featureOf("striker", "weapons").find(R"("slotLevels":[1,2,1])") != std::string::npos;
    });
    script->waitFrames(fps / 2).screenshot(walk.shotPath("weapons-slot-raised"));
    // A row opens the weapon's detail over the screen, which hides until the detail closes.
    const std::string detail(ui::WindowName::WeaponParticularUI);
    script->waitFrames(3 * fps).tap(ui::WindowName::weaponBoxUI, "iconBag_JuFu").waitForWindow(detail).waitFrames(fps);
    script->screenshot(walk.shotPath("weapons-detail"))
        .step("the weapon detail", test::frameMatchesGolden("items/weapons-detail.png"));
    script->tap(detail, "cmdClose").waitUntil("the screen again", [detail](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, detail) &&
               app::PlayerScript::isShown(client, ui::WindowName::weaponBoxUI);
    });
    script->tap(ui::WindowName::weaponBoxUI, "cmdClose");
    script->waitUntil("the screen closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::weaponBoxUI);
    });

    test::PlayerWalk::gmLine(*script, "fight");
    script->waitFrames(90).screenshot(walk.shotPath("weapons-fight-asked"));
    script->setTimeoutFrames(6000);
    // The player fights with the sword first and takes the axe for the second strike, in the second round.
    script->waitForWindow(ui::WindowName::battleUI);
    script->waitFrames(20).screenshot(walk.shotPath("weapons-battle"));
    script->step("the player holds the sword", test::frameMatchesGolden("items/weapons-battle.png"));
    script->waitForText(ui::WindowName::battleUI, "2", "txtRoundCount");
    script->waitFrames(kSwitchFrames)
        .screenshot(walk.shotPath("weapons-switch"))
        .step("the switch", test::frameMatchesGolden("items/weapons-switch.png"));
    script->waitForWindow(ui::WindowName::battleWinLoseUI);
    script->tap(ui::WindowName::battleWinLoseUI, "commonOKButton");
    script->waitUntil("the battle's end", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::battleUI) &&
               !app::PlayerScript::isShown(client, ui::WindowName::battleWinLoseUI);
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    // The world fought the player with both worn weapons, the second taken during the battle.
    const std::string war = walk.featureOf("striker", "battle");
    EXPECT_NE(war.find(R"("useWeapon":["wpDaJian","wpJuFu"])"), std::string::npos) << war;
    EXPECT_NE(war.find(R"("changeWeaponItemCode":"wpJuFu")"), std::string::npos) << war;
    EXPECT_NE(walk.featureOf("plain", "weapons").find(R"("slots":["DaJian","",""])"), std::string::npos)
        << "the other account wears none of the first one's weapons: " << walk.featureOf("plain", "weapons");
}

} // namespace
} // namespace kv
