// The upgrade screen walked from the bag: the charge tome's tips lead to the charge, the screen offers the
// bag's two scrolls, and the world levels the skill two levels for their experience and gold; the bar runs its
// legs to the new level. After a world restart a second account finds its own charge and scrolls untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "server/WorldStore.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

constexpr std::int32_t kGold = 500;

// The world's gold and scrolls of the account.
app::PlayerScript::Step holds(test::PlayerWalk& walk, const std::string& user, const std::string& id, std::int32_t gold,
                              std::int64_t insight, std::int64_t wisdom)
{
    return [&walk, user, id, gold, insight, wisdom](app::ClientApp&, std::string& why) {
        const std::int32_t have = walk.state().roleOf(user, walk.serverId())->info.gold;
        const std::int64_t a = walk.itemsOf(id, "scrollInsight"), b = walk.itemsOf(id, "scrollWisdom");
        if (have != gold || a != insight || b != wisdom) {
            why = "the world holds " + std::to_string(have) + " gold, " + std::to_string(a) + " and " +
                  std::to_string(b) + " scrolls";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    };
}

// A text field on the stage shows exactly that text.
app::PlayerScript::Step shows(test::PlayerWalk& walk, std::string text)
{
    return [&walk, text](app::ClientApp&, std::string& why) {
        for (const std::string& shown : walk.visibleTexts())
            if (shown == text)
                return app::PlayerScript::Status::Done;
        why = "\"" + text + "\" is not shown";
        return app::PlayerScript::Status::Failed;
    };
}

// From the town: the bag from the right menu, its second page, the tome's tips and their upgrade button.
void openTheCharge(app::PlayerScript& script)
{
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    script.waitUntil("the right menu on the top bar", [](app::ClientApp& client) {
        return app::PlayerScript::positionOf(client, ui::WindowName::commonTopSprite, "clickImg").has_value();
    });
    script.waitFrames(fps);
    script.tap(ui::WindowName::commonTopSprite, "clickImg").waitFrames(fps);
    script.tap(ui::WindowName::commonTopSprite, "btn_bag").waitForWindow(ui::WindowName::bagUI).waitFrames(fps);
    script.tap(ui::WindowName::bagUI, "bagTab1").waitFrames(fps);
    script.tap(ui::WindowName::bagUI, "bagSlot18").waitForWindow(ui::WindowName::gameTipsUI).waitFrames(fps);
    script.tap(ui::WindowName::gameTipsUI, "upgradeButton").waitForWindow(ui::WindowName::upgradeUI).waitFrames(fps);
}

TEST(UpgradeWalk, TheChargeIsLevelledWithTheBagsScrollsForTheWorldsGold)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string id = walk.addPlayer("sage", "Sage");
    const std::string otherId = walk.addPlayer("second", "Second");
    for (const std::string& player : {id, otherId}) {
        // Past the novice guide, whose mask would keep the right menu from the player's taps.
        walk.state().updateRecord(player, [](net::messages::LocalPlayerInfo& info) {
            info.level = 8;
            info.gold = kGold;
        });
        // The roles were made in the store, not through the world's role creation: their first bag too.
        walk.giveStartingBag(player);
    }
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startLoggingIn("sage");
    openTheCharge(*script);

    // Both scrolls offered and selected: 60 + 80 reach level 3 of the charge for 2 × 40 gold.
    script->screenshot(walk.shotPath("upgrade-skill"))
        .step("the charge's upgrade", test::frameMatchesGolden("items/upgrade-skill.png"));
    script->step("the level", shows(walk, "Lv1/Lv5")).step("the preview", shows(walk, "Lv3"));
    script->step("the cost", shows(walk, "80"));
    script->tap(ui::WindowName::upgradeUI, "buttonUpgrade");
    script->waitUntil("the world's new level", [&walk](app::ClientApp&) {
        return walk.featureOf("sage", "skills").find(R"("10013":[3,10])") != std::string::npos;
    });
    script->step("the world charged the feed", holds(walk, "sage", id, kGold - 80, 5, 1));
    // The first leg (old fill to the end) is under way; two more follow, a second at most each.
    script->waitFrames(fps / 2).screenshot(walk.shotPath("upgrade-skill-legs"));
    script->waitUntil("the new level shown", [&walk](app::ClientApp&) { return walk.showsText("Lv3/Lv5"); });
    script->waitFrames(3 * fps);
    // The scrolls left are offered again, now at level 3's 90 a scroll.
    script->screenshot(walk.shotPath("upgrade-skill-levelled"))
        .step("the levelled charge", test::frameMatchesGolden("items/upgrade-skill-levelled.png"));
    script->step("the new cost", shows(walk, "180")).step("the gold left", shows(walk, "420"));
    script->tap(ui::WindowName::upgradeUI, "buttonBack");
    script->waitUntil("the upgrade screen closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::upgradeUI);
    });

    // The world restarts; back at the login scene a second account finds its own charge at level 1.
    script->then([&walk] { walk.restartWorld(); });
    // The lost connection shows once the player comes back to the client.
    script->comeBackUntil(ui::WindowName::messageBoxUI).tap(ui::WindowName::messageBoxUI, "buttonOK");
    test::PlayerWalk::logIn(*script, "second", true);
    openTheCharge(*script);
    script->screenshot(walk.shotPath("upgrade-skill-second"));
    script->step("the second account's level", shows(walk, "Lv1/Lv5")).step("its cost", shows(walk, "80"));
    script->step("its scrolls and gold", holds(walk, "second", otherId, kGold, 6, 2));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    // What the first player did is the world's, across the restart.
    EXPECT_NE(walk.featureOf("sage", "skills").find(R"("10013":[3,10])"), std::string::npos)
        << walk.featureOf("sage", "skills");
    EXPECT_EQ(walk.itemsOf(id, "scrollInsight"), 5);
    EXPECT_EQ(walk.state().roleOf("sage", walk.serverId())->info.gold, kGold - 80);
}

} // namespace
} // namespace kv
