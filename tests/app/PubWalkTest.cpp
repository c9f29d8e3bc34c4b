// Stamina and the card pub walked from the town: the top bar's stamina opens the stamina window, the player buys
// stamina and closes it; the card-pub building opens the pub, the player selects the gold page and resolves
// its two stacks of hero cards, confirming twice; the world charges, pays the beer, takes the cards and keeps
// it all across a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

std::int64_t cardCells(test::PlayerWalk& walk, const std::string& playerId)
{
    std::int64_t n = 0;
    walk.state().store().each("SELECT COUNT(*) FROM bag_items WHERE player_id = ? AND item_code = 'cardKnight'",
                              {playerId}, [&n](const world::WorldStore::Row& row) { n = row.integer(0); });
    return n;
}

TEST(PubWalk, APlayerBuysStaminaThenResolvesHeroCardsIntoBeer)
{
    KV_WALK_NEEDS_GPU();
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    test::PlayerWalk walk;
    // Past the novice guide and at the pub's level, tired, with premium currency and two stacks of knight cards.
    const std::string playerId = walk.addPlayer("brewer", "Brewer", [](net::messages::LocalPlayerInfo& info) {
        info.level = 20;
        info.money = 200;
        info.sp = 40;
        info.spInSlot = 40;
        info.vipLevel = 0;
    });
    for (const auto& [cell, count] : {std::pair{7, 1}, std::pair{20, 2}})
        walk.state().store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                                 {playerId, std::int64_t{cell}, "knight" + std::to_string(cell), "cardKnight",
                                  std::int64_t{count}, std::int64_t{0}});
    auto script = walk.startLoggingIn("brewer");
    // The login bonus pops up for a player of that level: closed first.
    test::PlayerWalk::closeLoginBonus(*script);
    script->waitForWindow(ui::WindowName::headUI).waitFrames(fps).screenshot(walk.shotPath("town"));

    script->tap(ui::WindowName::commonTopSprite, "spButton").waitForWindow(ui::WindowName::playerSpUI).waitFrames(fps);
    script->screenshot(walk.shotPath("stamina"));
    script->step("the stamina window", test::frameMatchesGolden("pub/stamina.png"));
    script->tap(ui::WindowName::playerSpUI, "buttonBuy");
    script->waitUntil("the world sells stamina", [&](app::ClientApp&) {
        return walk.logged("stamina: bought 60 for 10") && walk.record("brewer").money == 190;
    });
    script->waitUntil("the window shows one purchase fewer", [&](app::ClientApp&) {
        // The demo language pack's purchases left today.
        return walk.showsText("今天剩余次数：2/3") && walk.showsText("20");
    });
    script->waitFrames(fps).screenshot(walk.shotPath("stamina-bought"));
    script->tap(ui::WindowName::playerSpUI, "buttonClose").waitFrames(fps);

    // The pub stands past the town's right edge: the player drags the town along first.
    const std::string town(app::PlayerScript::kTown);
    script
        ->drag(town, std::string(hud::MainMapFuncationTypeList::RANKING),
               std::string(hud::MainMapFuncationTypeList::GO), 12)
        .waitFrames(fps)
        .screenshot(walk.shotPath("town-dragged"));
    script->tap(town, std::string(hud::MainMapFuncationTypeList::MERANALYZE))
        .waitForWindow(ui::WindowName::merAnalyzeUI);
    script->waitFrames(fps).screenshot(walk.shotPath("pub"));
    script->tap(ui::WindowName::merAnalyzeUI, "pubTab5").waitFrames(fps);
    script->tap(ui::WindowName::merAnalyzeUI, "btnSelect").waitFrames(fps);
    script->waitUntil("the page's beer", [&](app::ClientApp&) { return walk.showsText("60"); });
    script->screenshot(walk.shotPath("pub-selected"));
    script->step("the card pub", test::frameMatchesGolden("pub/pub-selected.png"));
    script->tap(ui::WindowName::merAnalyzeUI, "btnAna").waitForWindow(ui::WindowName::confirmBoxUI).waitFrames(fps);
    script->screenshot(walk.shotPath("pub-confirm"));
    script->tap(ui::WindowName::confirmBoxUI, "buttonYes").waitFrames(fps).waitForWindow(ui::WindowName::confirmBoxUI);
    script->screenshot(walk.shotPath("pub-confirm-rank"));
    script->tap(ui::WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the world pays the beer",
                      [&](app::ClientApp&) { return walk.logged("card pub: 2 stacks resolved for 60 beer"); });
    script->waitUntil("the top bar shows the beer", [](app::ClientApp& client) {
        return app::PlayerScript::textOf(client, ui::WindowName::commonTopSprite, "txtComonm") ==
               std::optional<std::string>("60");
    });
    // The pub's page no longer holds the cards.
    script->waitFrames(fps).screenshot(walk.shotPath("pub-resolved"));
    script->step("the resolved pub", test::frameMatchesGolden("pub/pub-resolved.png"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    EXPECT_EQ(walk.record("brewer").sp, 100);
    EXPECT_EQ(walk.record("brewer").beer, 60);
    EXPECT_EQ(cardCells(walk, playerId), 0);
    walk.restartWorld();
    EXPECT_EQ(walk.record("brewer").money, 190);
    EXPECT_EQ(walk.record("brewer").sp, 100);
    EXPECT_EQ(walk.record("brewer").beer, 60);
    EXPECT_EQ(cardCells(walk, playerId), 0);
    const auto* role = walk.state().roleOf("brewer", walk.serverId());
    const auto stamina = role->features.find("stamina");
    ASSERT_NE(stamina, role->features.end());
    EXPECT_NE(stamina->second.find("\"buys\":1"), std::string::npos) << stamina->second;
}

} // namespace
} // namespace kv
