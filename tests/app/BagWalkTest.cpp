// The bag walked from the town: the right menu opens it; the player drags an item to another cell, sorts,
// buys locked cells for gold, opens a gift bag and sells a stack through the quantity picker, each answered
// and kept by the world; after a world restart a second account finds its own bag.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "app/PlayerScript.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "server/WorldStore.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/WindowName.h"

namespace kv {
namespace {

using app::PlayerState;
using ui::WindowName;
using Cells = test::PlayerWalk::BagCells;

std::int32_t worldGold(test::PlayerWalk& walk, const std::string& user)
{
    const auto* role = walk.state().roleOf(user, walk.serverId());
    return role ? role->info.gold : -1;
}

bool holds(const Cells& cells, std::int64_t cell, const std::string& code, std::int64_t count = -1)
{
    const auto found = cells.find(cell);
    return found != cells.end() && found->second.first == code && (count < 0 || found->second.second == count);
}

// The bag's page as the player sees it against the golden of that moment, each moment checked against the
// world's cells first.
app::PlayerScript::Step bagShows(const std::string& moment)
{
    return test::frameMatchesGolden("items/bag-" + moment + ".png");
}

TEST(BagWalk, APlayerMovesSortsBuysCellsOpensAGiftAndSellsAStack)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would keep the right menu from the player's taps.
    const auto record = [](net::messages::LocalPlayerInfo& info) {
        info.level = 8;
        info.gold = 1000;
    };
    const std::string playerId = walk.addPlayer("bagger", "Bagger", record);
    const std::string otherId = walk.addPlayer("other", "Other", record);
    // The roles were made in the store, not through the world's role creation: their first bag too.
    walk.giveStartingBag(playerId);
    walk.giveStartingBag(otherId);
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startLoggingIn("bagger");
    script->waitUntil("the right menu on the top bar", [](app::ClientApp& client) {
        return app::PlayerScript::positionOf(client, WindowName::commonTopSprite, "clickImg").has_value();
    });
    script->waitFrames(fps);
    script->tap(WindowName::commonTopSprite, "clickImg").waitFrames(fps);
    script->tap(WindowName::commonTopSprite, "btn_bag").waitForWindow(WindowName::bagUI).waitFrames(fps);
    script->screenshot(walk.shotPath("bag")).step("the bag", test::frameMatchesGolden("items/bag.png"));

    // A drag from the first cell to an empty one of the page.
    script->drag(WindowName::bagUI, "bagSlot0", "bagSlot10").waitUntil("the world's move", [&](app::ClientApp&) {
        const Cells cells = walk.bagCells(playerId);
        return holds(cells, 10, "potionRed", 5) && !cells.contains(0);
    });
    script->waitFrames(fps).screenshot(walk.shotPath("bag-moved")).step("the bag as moved", bagShows("moved"));

    // Sorting packs the cells by item code: the gift bag comes fourth, the iron ore seventh.
    script->tap(WindowName::bagUI, "buttonSort").waitUntil("the world's sort", [&](app::ClientApp&) {
        const Cells cells = walk.bagCells(playerId);
        return !cells.empty() && cells.rbegin()->first + 1 == static_cast<std::int64_t>(cells.size()) &&
               holds(cells, 3, "giftBag") && holds(cells, 6, "oreIron", 20);
    });
    script->waitFrames(fps).screenshot(walk.shotPath("bag-sorted")).step("the bag as sorted", bagShows("sorted"));

    // The third page holds the first locked cells: two of them for 50 and 60 gold.
    script->tap(WindowName::bagUI, "bagTab2").waitFrames(fps).screenshot(walk.shotPath("bag-third-page"));
    script->tap(WindowName::bagUI, "bagSlot41").waitForWindow(WindowName::confirmBoxUI).waitFrames(fps);
    script->screenshot(walk.shotPath("bag-buy-cells")).tap(WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the world's cells and gold", [&](app::ClientApp&) {
        const auto* role = walk.state().roleOf("bagger", walk.serverId());
        return worldGold(walk, "bagger") == 890 && role && role->features.contains("bag") &&
               role->features.at("bag").find("\"open\":42") != std::string::npos;
    });
    script->waitFrames(fps).screenshot(walk.shotPath("bag-cells-bought"));

    // The gift bag: its tips, then use.
    script->tap(WindowName::bagUI, "bagTab0").waitFrames(fps);
    script->tap(WindowName::bagUI, "bagSlot3").waitForWindow(WindowName::gameTipsUI).waitFrames(fps);
    script->screenshot(walk.shotPath("gift-tips")).tap(WindowName::gameTipsUI, "useButton");
    script->waitUntil("the gift's contents", [&](app::ClientApp&) {
        const Cells cells = walk.bagCells(playerId);
        return holds(cells, 3, "giftBag", 1) && holds(cells, 6, "oreIron", 21) && holds(cells, 9, "potionRed", 7);
    });
    // What the box gave pops in as a row of cards over the bag; a tap closes them.
    script->waitForWindow(WindowName::ItemAddNewUI).waitFrames(fps).screenshot(walk.shotPath("gift-cards"));
    script->step("the gained cards", test::frameMatchesGolden("gains/row.png"));
    script->tap(WindowName::ItemAddNewUI, "btnOK").waitUntil("the cards closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, WindowName::ItemAddNewUI);
    });
    script->waitFrames(fps).screenshot(walk.shotPath("gift-opened"));

    // The iron ore sold whole through the picker.
    script->tap(WindowName::bagUI, "bagSlot6").waitForWindow(WindowName::gameTipsUI).waitFrames(fps);
    script->tap(WindowName::gameTipsUI, "sellButton").waitForWindow(WindowName::batchUI).waitFrames(fps);
    script->screenshot(walk.shotPath("sell-picker"))
        .step("the picker", test::frameMatchesGolden("items/sell-picker.png"));
    script->tap(WindowName::batchUI, "cmdButton").waitUntil("the world's sale", [&](app::ClientApp&) {
        return !walk.bagCells(playerId).contains(6) && worldGold(walk, "bagger") == 890 + 21 * 4;
    });
    script->waitFrames(fps).screenshot(walk.shotPath("sold")).step("the bag after the sale", bagShows("sold"));

    // The world restarts; back at the login scene a second account finds its own bag.
    script->then([&walk] { walk.restartWorld(); });
    // The lost connection shows once the player comes back to the client.
    script->comeBackUntil(WindowName::messageBoxUI).tap(WindowName::messageBoxUI, "buttonOK");
    test::PlayerWalk::logIn(*script, "other", true);
    script->waitUntil("the right menu on the top bar", [](app::ClientApp& client) {
        return app::PlayerScript::positionOf(client, WindowName::commonTopSprite, "clickImg").has_value();
    });
    script->waitFrames(fps);
    script->tap(WindowName::commonTopSprite, "clickImg").waitFrames(fps);
    script->tap(WindowName::commonTopSprite, "btn_bag").waitForWindow(WindowName::bagUI).waitFrames(fps);
    script->screenshot(walk.shotPath("other-bag")).step("the second account's bag", bagShows("other"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    // What the first player did is the world's, across the restart.
    const Cells kept = walk.bagCells(playerId);
    EXPECT_TRUE(holds(kept, 9, "potionRed", 7));
    EXPECT_FALSE(kept.contains(6));
    EXPECT_EQ(worldGold(walk, "bagger"), 974);
    EXPECT_TRUE(holds(walk.bagCells(otherId), 0, "potionRed", 5));
}

} // namespace
} // namespace kv
