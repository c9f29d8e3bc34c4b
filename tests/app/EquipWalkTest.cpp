// The equipment screen walked from the town: asked for by name, it opens on the player, a tap on
// a worn item slides the information panel out, the player picks a hero whose equipment the world sends when
// asked (every piece at the end of its line), ranks all its items up for the world's gold, and the comparison pop-up
// shows the world's new figures.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/PlayerScript.h"
#include "base/JSONUtil.h"
#include "net/messages/records/player.h"
#include "server/features/EquipFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"

namespace kv {
namespace {

using app::PlayerState;

constexpr std::int32_t kGold = 5000;
// The hero that does not fight in the starting formation, and its name in the demo's hero table.
constexpr const char* kHero = "m04";
constexpr const char* kHeroName = "玄甲";

// The hero wears only pieces at the end of their lines, which the rank-up needs.
void wearReadySet(test::PlayerWalk& walk, const std::string& id)
{
    std::string ready;
    for (const auto& [kind, code] : world::EquipFeature::STARTING_SET)
        ready += std::string(ready.empty() ? "" : ",") + "\"" + std::to_string(kind) + R"(":{"id":"ready-)" +
                 std::to_string(kind) + R"(","code":")" + code.substr(0, code.size() - 1) + R"(3","level":0})";
    walk.state().setFeatureState(id, "equip", std::string(R"({"hero:)") + kHero + R"(":{)" + ready + "}}");
}

TEST(EquipWalk, TheScreenAskedForByNameRanksAHeroUpForTheWorldsGold)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string id = walk.addPlayer("wearer", "Wearer", [](net::messages::LocalPlayerInfo& info) {
        info.level = 20;
        info.gold = kGold;
    });
    wearReadySet(walk, id);
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startEnteringTown("wearer");

    // The function bar's role button opens the equipment screen.
    script->tap(ui::WindowName::functionBarUI, "roleButton").waitForWindow(ui::WindowName::EquipUI).waitFrames(fps);
    script->screenshot(walk.shotPath("equip"))
        .step("the equipment screen", test::frameMatchesGolden("items/equip.png"));
    script->step("the player's figures as the world keeps them", [&walk](app::ClientApp& client, std::string& why) {
        const auto& info = walk.state().roleOf("wearer", walk.serverId())->info;
        const std::pair<const char*, std::int32_t> figures[] = {
            {"txtHp", info.hp}, {"txtAttack", info.minDamage}, {"txtDefense", info.defense}};
        for (const auto& [child, value] : figures) {
            const auto shown = app::PlayerScript::textOf(client, ui::WindowName::EquipUI, child);
            if (value <= 0 || shown != std::to_string(value)) {
                why = std::string(child) + " shows " + shown.value_or("nothing") + ", the world keeps " +
                      std::to_string(value);
                return app::PlayerScript::Status::Failed;
            }
        }
        return app::PlayerScript::Status::Done;
    });

    script->tap(ui::WindowName::EquipUI, "ringIconAnchor").waitFrames(fps);
    script->screenshot(walk.shotPath("equip-panel"))
        .step("the information panel", test::frameMatchesGolden("items/equip-panel.png"));

    // The hero's equipment is asked for and shown when it arrives.
    script->tap(ui::WindowName::EquipUI, std::string("merBar_") + kHero);
    script->waitUntil("the hero shown", [&walk](app::ClientApp&) { return walk.showsText(kHeroName); });
    script->waitFrames(fps / 2).tap(ui::WindowName::EquipUI, "equipAllUp");
    script->waitUntil("the world's new rank", [&walk](app::ClientApp&) {
        // Every hero starts at rank 1: the one at rank 2 is the one ranked up.
        return walk.featureOf("wearer", "heroes").find(R"("equipRank":2)") != std::string::npos;
    });
    script->waitForWindow(ui::WindowName::fullAttrUI).waitFrames(fps);
    script->step("the world's gold and figures", [&walk](app::ClientApp& client, std::string& why) {
        const std::int32_t gold = walk.state().roleOf("wearer", walk.serverId())->info.gold;
        if (gold != kGold - 200) {
            why = "the world holds " + std::to_string(gold) + " gold";
            return app::PlayerScript::Status::Failed;
        }
        // The rank's hit points on the hero's life before it.
        const auto before = app::PlayerScript::textOf(client, ui::WindowName::fullAttrUI, "txt_l_0");
        const std::string hp = std::to_string(base::JSONUtil::parseIntValue(before.value_or(""), -1000) +
                                              world::EquipFeature::HERO_RANK_HP);
        if (!walk.showsText(hp)) {
            why = "the comparison does not show the new hit points " + hp;
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    script->screenshot(walk.shotPath("equip-rankup"))
        .step("the comparison", test::frameMatchesGolden("items/equip-rankup.png"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

// Rank-up-all for a hero ready for it, without the gold it costs: the world refuses and says why; nothing changes.
TEST(EquipWalk, ARankUpWithoutTheGoldIsToldWhy)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string id = walk.addPlayer("poor", "Poor", [](net::messages::LocalPlayerInfo& info) {
        info.level = 20;
        info.gold = 100;
    });
    wearReadySet(walk, id);
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startEnteringTown("poor");
    script->tap(ui::WindowName::functionBarUI, "roleButton").waitForWindow(ui::WindowName::EquipUI).waitFrames(fps);
    script->tap(ui::WindowName::EquipUI, std::string("merBar_") + kHero);
    script->waitUntil("the hero shown", [&walk](app::ClientApp&) { return walk.showsText(kHeroName); });
    script->waitFrames(fps / 2).tap(ui::WindowName::EquipUI, "equipAllUp");
    script->waitUntil("told of the gold",
                      [&walk](app::ClientApp&) { return walk.showsText("金币不足，无法提升装备品阶"); });
    script->screenshot(walk.shotPath("equip-rankup-refused"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_EQ(walk.state().roleOf("poor", walk.serverId())->info.gold, 100);
    EXPECT_EQ(walk.featureOf("poor", "heroes").find(R"("equipRank":2)"), std::string::npos);
}

} // namespace
} // namespace kv
