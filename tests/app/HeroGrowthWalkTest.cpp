// The hero growth panels walked from the town: the third hero's detail, the fit tab; the player feeds its two
// cards (the world rolls and raises the growth, the gain floats), stars it up with the full bar (the world
// charges the gold; the comparison follows), then ranks it up on the rank-up tab (the balls fly, the world turns
// it into its second version); a restart of the world and the client keeps all of it.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "server/WorldBag.h"
#include "server/WorldStore.h"
#include "server/features/HeroRosterFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

constexpr std::int32_t kGold = 5000;
// The second star of the third hero costs the table's entry 1.
constexpr std::int32_t kStarGold = 3000;
constexpr std::uint32_t kFitCell = 10;
constexpr std::uint32_t kRankUpCell = 11;

// The hero record of type 3 the world saved: its id, and the number after `key`; -1 when there is none.
struct Saved {
    std::string id;
    double growth = -1;
    std::int32_t stars = -1;
};

Saved saved(test::PlayerWalk& walk)
{
    Saved out;
    const auto* role = walk.state().roleOf("grower", walk.serverId());
    if (!role || !role->features.contains(std::string(world::HeroRosterFeature::NAME)))
        return out;
    const std::string& text = role->features.at(std::string(world::HeroRosterFeature::NAME));
    for (const char* id : {"m03_2", "m03"}) {
        const auto at = text.find("\"id\":\"" + std::string(id) + "\"");
        if (at == std::string::npos)
            continue;
        out.id = id;
        const auto number = [&](const std::string& key) {
            const auto value = text.find("\"" + key + "\":", at);
            return value == std::string::npos ? -1.0 : std::stod(text.substr(value + key.size() + 3));
        };
        out.growth = number("growth");
        out.stars = static_cast<std::int32_t>(number("starNum"));
        return out;
    }
    return out;
}

TEST(HeroGrowthWalk, APlayerFeedsStarsUpAndRanksUpAHero)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would keep the menu from the player's taps.
    const std::string playerId = walk.addPlayer("grower", "Grower", [](net::messages::LocalPlayerInfo& info) {
        info.level = 8;
        info.gold = kGold;
    });
    // The role was made in the store, not through the world's role creation: its first bag too, and the hero
    // cards the player has gathered since (two of the third hero's, one of its second version).
    world::Bag bag = world::WorldBag::starting(playerId);
    bag[kFitCell] = {playerId + "-fit", "m03", 2, 0};
    bag[kRankUpCell] = {playerId + "-rank", "m03_2", 1, 0};
    for (const auto& [cell, item] : bag)
        walk.state().store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                                 {playerId, std::int64_t{cell}, item.itemId, item.itemCode, std::int64_t{item.count},
                                  std::int64_t{item.level}});
    walk.startClient();
    auto script = walk.script();
    const std::int32_t fps = test::PlayerWalk::kFps;
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("grower", "grower-password");
    script->waitSettled(PlayerState::World);
    test::PlayerWalk::openHero(*script, "hero3");
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btn_combining").waitFrames(fps * 2);
    script->screenshot(walk.shotPath("fit"));
    script->step("the fit panel", test::frameMatchesGolden("heroes/growth-fit.png"));
    script->step("the card's chance", walk.shows("100%"));
    script->step("the growth", walk.shows("0/80"));

    // The first card: the world rolls, the growth rises, the gain floats.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btnFit");
    script->waitUntil("the world's first fit", [&walk](app::ClientApp&) { return saved(walk).growth == 40; });
    script->waitFrames(fps * 26 / 10).screenshot(walk.shotPath("fit-gain"));
    script->step("the gain", walk.shows("+40"));
    script->step("the risen growth", walk.shows("40/80"));
    script->waitFrames(fps);
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btnFit");
    script->waitUntil("the world's second fit", [&walk](app::ClientApp&) { return saved(walk).growth == 80; });
    script->waitFrames(fps * 4);
    script->screenshot(walk.shotPath("fit-full"));
    script->step("the full bar", test::frameMatchesGolden("heroes/growth-full.png"));

    // The full bar buys the second star; the comparison opens on the eyes page.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btnUpStar")
        .waitForWindow(ui::WindowName::confirmBoxUI)
        .waitFrames(fps);
    script->step("the star's price", walk.shows("花费 " + std::to_string(kStarGold) + " 金币为英雄升星？"));
    script->tap(ui::WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the world's star-up", [&walk](app::ClientApp&) { return saved(walk).stars == 2; });
    script->waitForWindow(ui::WindowName::fullAttrUI).waitFrames(fps);
    script->screenshot(walk.shotPath("star-comparison"));
    script->tap(ui::WindowName::fullAttrUI, "uiImage").waitUntil("the comparison closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::fullAttrUI);
    });

    // The rank-up tab: the card of the second version; the balls fly and the world ranks the hero up.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btn_rankUp").waitFrames(fps * 2);
    // The ranks by their quality names, in the colours they are drawn in: green, then blue.
    script->step("the ranks' names", walk.shows("绿色")).step("the next rank's name", walk.shows("蓝色"));
    script->screenshot(walk.shotPath("rank-up"));
    script->step("the rank-up panel", test::frameMatchesGolden("heroes/growth-rankup.png"));
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btn_up").waitFrames(fps / 2);
    script->screenshot(walk.shotPath("rank-up-balls"));
    script->waitUntil("the world's rank-up", [&walk](app::ClientApp&) { return saved(walk).id == "m03_2"; });
    script->waitForWindow(ui::WindowName::fullAttrUI).waitFrames(fps);
    script->screenshot(walk.shotPath("rank-comparison"));
    script->tap(ui::WindowName::fullAttrUI, "uiImage").waitUntil("the comparison closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::fullAttrUI);
    });
    script->waitFrames(fps).screenshot(walk.shotPath("ranked-up"));
    script->tap(ui::WindowName::mercenaryNewInfoUI, "closeButton")
        .waitForWindow(ui::WindowName::mercenaryNewUI)
        .waitFrames(fps * 2);
    script->screenshot(walk.shotPath("roster-after"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const auto* role = walk.state().roleOf("grower", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.gold, kGold - kStarGold);

    walk.stopClient();
    walk.restartWorld();
    const Saved kept = saved(walk);
    EXPECT_EQ(kept.id, "m03_2");
    EXPECT_EQ(kept.growth, 80);
    EXPECT_EQ(kept.stars, 2);
    walk.startClient();
    auto again = walk.script();
    again->waitFor(PlayerState::Login).dismissNotice().changeAccount("grower", "grower-password");
    again->waitSettled(PlayerState::World);
    test::PlayerWalk::openHero(*again, "hero3");
    again->tap(ui::WindowName::mercenaryNewInfoUI, "btn_combining").waitFrames(fps * 2);
    again->screenshot(walk.shotPath("fit-after-restart"));
    again->step("the kept growth", walk.shows("80/120"));
    ASSERT_TRUE(walk.play(*again)) << walk.why();
}

} // namespace
} // namespace kv
