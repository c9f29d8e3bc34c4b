// The equipment-and-bag screen walked from the equipment screen: its growth button opens it on the player; the
// player drags an item to another cell, drags a worn ring out, buys six locked cells for the world's gold and
// sorts, each change the world's and shown as the world keeps it; a second account finds its
// own bag and its own worn items.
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

namespace kv {
namespace {

using app::PlayerState;
using Cells = std::map<std::int64_t, std::pair<std::string, std::int64_t>>;

constexpr std::int32_t kGold = 5000;

Cells worldCells(test::PlayerWalk& walk, const std::string& playerId)
{
    Cells cells;
    walk.state().store().each("SELECT cell, item_code, count FROM bag_items WHERE player_id = ?", {playerId},
                              [&cells](const world::WorldStore::Row& row) {
                                  cells[row.integer(0)] = {row.text(1), row.integer(2)};
                              });
    return cells;
}

bool holdsCode(const Cells& cells, const std::string& code)
{
    for (const auto& [cell, item] : cells)
        if (item.first == code)
            return true;
    return false;
}

// The screen as the player sees it: its cells (items, open and locked ones) and the worn items, against the
// golden of that moment, each moment checked against the world's cells first.
app::PlayerScript::Step screenShows(const std::string& moment)
{
    return test::frameMatchesGolden("items/equip-bag-" + moment + ".png");
}

TEST(EquipBagWalk, FromTheEquipmentScreenThePlayerMovesTakesOffBuysCellsAndSorts)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string playerId = walk.addPlayer("packer", "Packer");
    const std::string secondId = walk.addPlayer("second", "Second");
    for (const std::string& id : {playerId, secondId}) {
        walk.state().updateRecord(id, [](net::messages::LocalPlayerInfo& info) {
            info.level = 20;
            info.gold = kGold;
        });
        // The roles were made in the store, not through the world's role creation: their first bag too.
        walk.giveStartingBag(id);
    }
    walk.startClient();
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.script();
    test::PlayerWalk::enterTown(*script, "packer");

    // The function bar's role button opens the equipment screen.
    script->tap(ui::WindowName::functionBarUI, "roleButton").waitForWindow(ui::WindowName::EquipUI).waitFrames(fps);
    script->tap(ui::WindowName::EquipUI, "buttongrowup").waitForWindow(ui::WindowName::equipBagUI).waitFrames(fps);
    script->screenshot(walk.shotPath("equip-bag"))
        .step("the equipment-and-bag screen", test::frameMatchesGolden("items/equip-bag.png"));

    // The attribute button opens the panel of ten attributes beside the bag and closes it again.
    script->tap(ui::WindowName::equipBagUI, "attrButton")
        .waitForWindow(ui::WindowName::attrDetailUI)
        .waitFrames(fps / 2);
    script->screenshot(walk.shotPath("equip-bag-attributes")).tap(ui::WindowName::equipBagUI, "attrButton");
    script->waitUntil("the attribute panel closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::attrDetailUI);
    });
    // A badge opens the title panel; its back button closes it.
    script->tap(ui::WindowName::equipBagUI, "successTouch_1")
        .waitForWindow(ui::WindowName::SucessUI)
        .waitFrames(fps / 2);
    script->screenshot(walk.shotPath("equip-bag-titles"))
        .step("the title's text reads", test::textStandsOut(ui::WindowName::SucessUI, "txtIntr_0"))
        .step("the next title's text reads", test::textStandsOut(ui::WindowName::SucessUI, "txtIntr_1"))
        .tap(ui::WindowName::SucessUI, "buttonBack");
    script->waitUntil("the title panel closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::SucessUI);
    });

    // An item dragged to an empty cell of the page.
    script->drag(ui::WindowName::equipBagUI, "equipBagSlot0", "equipBagSlot10")
        .waitUntil("the world's move", [&](app::ClientApp&) {
            const Cells cells = worldCells(walk, playerId);
            return cells.contains(10) && cells.at(10).first == "potionRed" && !cells.contains(0);
        });
    script->waitFrames(fps).step("the cells as moved", screenShows("moved"));

    // The worn ring dragged out: the world takes it off into a free cell.
    script->drag(ui::WindowName::equipBagUI, "ringIconAnchor", "equipBagSlot11")
        .waitUntil("the world's take-off",
                   [&](app::ClientApp&) { return holdsCode(worldCells(walk, playerId), "ring1"); });
    script->waitFrames(fps).step("the ring in the bag and its slot empty with its picture", screenShows("took-off"));
    script->screenshot(walk.shotPath("equip-bag-took-off"));

    // The world opens forty cells at the start: the six after them, up to the forty-sixth on the fourth page,
    // for the world's gold (50, 60, 80 and then 100 each).
    script->tap(ui::WindowName::equipBagUI, "equipBagTab3").waitFrames(fps);
    script->tap(ui::WindowName::equipBagUI, "equipBagSlot45")
        .waitForWindow(ui::WindowName::confirmBoxUI)
        .waitFrames(fps);
    script->step("the price the world charges", [&walk](app::ClientApp&, std::string& why) {
        if (walk.showsText("490"))
            return app::PlayerScript::Status::Done;
        why = "the box does not ask for 490 gold";
        return app::PlayerScript::Status::Failed;
    });
    script->screenshot(walk.shotPath("equip-bag-buy")).tap(ui::WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the world's cells and gold", [&](app::ClientApp&) {
        const auto* role = walk.state().roleOf("packer", walk.serverId());
        return role && role->info.gold == kGold - 490 &&
               walk.featureOf("packer", "bag").find("\"open\":46") != std::string::npos;
    });
    script->waitFrames(fps)
        .step("six cells opened", screenShows("bought"))
        .screenshot(walk.shotPath("equip-bag-bought"));

    // Sorting packs the cells from the first.
    script->tap(ui::WindowName::equipBagUI, "equipBagTab0").waitFrames(fps);
    script->tap(ui::WindowName::equipBagUI, "buttonSort").waitUntil("the world's sort", [&](app::ClientApp&) {
        const Cells cells = worldCells(walk, playerId);
        return !cells.empty() && cells.rbegin()->first + 1 == static_cast<std::int64_t>(cells.size());
    });
    script->waitFrames(fps)
        .step("the cells as sorted", screenShows("sorted"))
        .screenshot(walk.shotPath("equip-bag-sorted"));
    script->tap(ui::WindowName::equipBagUI, "buttonBack").waitUntil("the screen closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::equipBagUI);
    });

    // The world restarts; back at the login scene a second account sees its own bag and its ring worn.
    script->then([&walk] { walk.restartWorld(); });
    // The lost connection shows once the player comes back to the client.
    script->comeBackUntil(ui::WindowName::messageBoxUI).tap(ui::WindowName::messageBoxUI, "buttonOK");
    test::PlayerWalk::logIn(*script, "second", true);
    script->waitForWindow(ui::WindowName::headUI).waitFrames(fps);
    script->waitUntil("the second account's own bag and ring in the world", [&walk, secondId](app::ClientApp&) {
        const Cells cells = worldCells(walk, secondId);
        return !cells.empty() && !holdsCode(cells, "ring1");
    });
    // The login bonus greets the second account as it greeted the first.
    test::PlayerWalk::closeLoginBonus(*script);
    // Its equipment screen is its own: its name, and the growth button opens its bag.
    script->tap(ui::WindowName::functionBarUI, "roleButton")
        .waitForWindow(ui::WindowName::EquipUI)
        .waitForText(ui::WindowName::EquipUI, "Second", "txtNameBG_");
    script->tap(ui::WindowName::EquipUI, "buttongrowup").waitForWindow(ui::WindowName::equipBagUI).waitFrames(fps);
    script->screenshot(walk.shotPath("equip-bag-second"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    // What the first player did is the world's.
    const Cells kept = worldCells(walk, playerId);
    EXPECT_TRUE(holdsCode(kept, "ring1"));
    EXPECT_NE(walk.featureOf("packer", "bag").find("\"open\":46"), std::string::npos);
}

} // namespace
} // namespace kv
