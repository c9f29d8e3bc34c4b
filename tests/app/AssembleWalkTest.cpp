// The assemble screen walked from the equipment panel: the player levels the worn ring with the bag's stones
// (the bar runs to the level the world gives) and goes back; the world charges and consumes the feed.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

constexpr std::int32_t kGold = 5000;
constexpr std::int64_t kStones = 8;

std::int64_t stonesOf(test::PlayerWalk& walk, const std::string& playerId) { return walk.itemsOf(playerId, "stoneUp"); }

app::PlayerScript::Step holds(test::PlayerWalk& walk, const std::string& user, const std::string& id, std::int32_t gold,
                              std::int64_t stones, const std::string& worn)
{
    return [&walk, user, id, gold, stones, worn](app::ClientApp&, std::string& why) {
        const std::int32_t have = walk.state().roleOf(user, walk.serverId())->info.gold;
        if (have != gold) {
            why = "the world holds " + std::to_string(have) + " gold";
            return app::PlayerScript::Status::Failed;
        }
        if (stonesOf(walk, id) != stones) {
            why = "the bag holds " + std::to_string(stonesOf(walk, id)) + " stones";
            return app::PlayerScript::Status::Failed;
        }
        if (walk.featureOf(user, "equip").find(worn) == std::string::npos) {
            why = "the role wears " + walk.featureOf(user, "equip");
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    };
}

TEST(AssembleWalk, TheWornRingIsLevelledForTheWorldsGoldAndStones)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string id = walk.addPlayer("smith", "Smith", [](net::messages::LocalPlayerInfo& info) {
        info.level = 20;
        info.gold = kGold;
    });
    walk.state().store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                             {id, std::int64_t{20}, id + "-stones", std::string("stoneUp"), kStones, std::int64_t{0}});
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startEnteringTown("smith");

    // The town shows no function bar yet; the console's client word asks for the equipment screen meanwhile.
    const std::string console(ui::WindowName::GmconsoleUI);
    script->key('P').waitForWindow(console).tap(console, "textimport").clearInput().type("showUI EquipUI true");
    script->tap(console, "sendButton").waitForWindow(ui::WindowName::EquipUI).waitFrames(fps);
    script->tap(ui::WindowName::EquipUI, "ringIconAnchor").waitFrames(fps);

    // Level: five of the eight stones are offered and selected; the world gives level 1 for 50 gold.
    script->tap(ui::WindowName::EquipUI, "upgradeButton").waitForWindow(ui::WindowName::AssembleUI).waitFrames(fps);
    script->screenshot(walk.shotPath("assemble-upgrade"))
        .step("the upgrade mode", test::frameMatchesGolden("items/assemble-upgrade.png"));
    script->tap(ui::WindowName::AssembleUI, "buttonUpgrade");
    script->waitUntil("the world's new level", [&walk](app::ClientApp&) {
        return walk.featureOf("smith", "equip").find(R"("code":"ring1","level":1)") != std::string::npos;
    });
    script->waitUntil("the new level shown", [&walk](app::ClientApp&) { return walk.showsText("1/5"); });
    // The bar runs to the end of level 0 and on into level 1: two legs of at most two seconds.
    script->waitFrames(5 * fps);
    script->step("the world charged the feed", holds(walk, "smith", id, kGold - 50, kStones - 5, R"("level":1)"));
    script->screenshot(walk.shotPath("assemble-levelled"));

    // Back to the panel once the request's one-second hold is over; the panel shows the world's level.
    script->tap(ui::WindowName::AssembleUI, "commonButtonBack");
    script->waitUntil("the assemble screen closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::AssembleUI);
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

} // namespace
} // namespace kv
