// The hero's equipment walked from the town: in the first hero's detail the player taps the ring, the evolve
// panel slides out and forges it (the world takes the gold and the stones); the next rank's stones are short, and
// tapping them lists where they are found; a source row leads to its elite stage and back. The second hero wears only
// pieces at the end of their lines: its rank-up-all raises the equipment rank and shows the comparison. A restart of
// the world keeps the pieces and the rank.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/WindowName.h"

namespace kv {
namespace {

using app::PlayerState;

constexpr std::int32_t kGold = 5000;
constexpr std::int64_t kStones = 3;
// The ring's first evolve: three stones and 300 gold; the second hero's rank 2 costs 200.
constexpr std::int32_t kForgeGold = 300;
constexpr std::int32_t kRankGold = 200;

std::int64_t stonesOf(test::PlayerWalk& walk, const std::string& playerId) { return walk.itemsOf(playerId, "stoneUp"); }

// The world keeps the ring of `user` (player `id`) evolved; `frames` later it has taken the evolve's gold and all
// the stones.
void ringEvolved(test::PlayerWalk& walk, app::PlayerScript& script, const std::string& user, const std::string& id,
                 std::int32_t frames)
{
    script.waitUntil("the world's evolved ring", [&walk, user](app::ClientApp&) {
        return walk.featureOf(user, "equip").find(R"("code":"ring2")") != std::string::npos;
    });
    script.waitFrames(frames);
    script.step("the world took the gold and the stones", [&walk, user, id](app::ClientApp&, std::string& why) {
        const std::int32_t gold = walk.state().roleOf(user, walk.serverId())->info.gold;
        if (gold != kGold - kForgeGold || stonesOf(walk, id) != 0) {
            why = "the world holds " + std::to_string(gold) + " gold and " + std::to_string(stonesOf(walk, id)) +
                  " stones";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
}

// What a hero wears: the ring of `ring`, the other five kinds of `others`.
std::string wornSet(const std::string& owner, const std::string& ring, const std::string& others)
{
    std::string set = "\"hero:" + owner + "\":{";
    const char* kinds[] = {"11", "12", "13", "14", "15", "16"};
    const char* names[] = {"ring", "earring", "torque", "hat", "shoes", "cloth"};
    for (int i = 0; i < 6; ++i) {
        set += std::string(i ? "," : "") + "\"" + kinds[i] + "\":{\"id\":\"" + owner + "-piece-" + kinds[i] +
               "\",\"code\":\"" + names[i] + (i == 0 ? ring : others) + "\",\"level\":0}";
    }
    return set + "}";
}

// An account of level 20 with the gold of these walks; its player id.
std::string levelTwenty(test::PlayerWalk& walk, const std::string& user, const std::string& role)
{
    return walk.addPlayer(user, role, [](net::messages::LocalPlayerInfo& info) {
        info.level = 20;
        info.gold = kGold;
    });
}

TEST(HeroEquipWalk, APieceIsForgedItsShortStonesShowTheirSourcesAndAReadyHeroRanksUp)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string id = levelTwenty(walk, "forger", "Forger");
    walk.state().store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                             {id, std::int64_t{20}, id + "-stones", std::string("stoneUp"), kStones, std::int64_t{0}});
    walk.state().setFeatureState(id, "equip", "{" + wornSet("m01", "1", "3") + "," + wornSet("m02", "3", "3") + "}");
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startEnteringTown("forger");
    test::PlayerWalk::openHero(*script, "hero1");

    // The ring's evolve: its rule, the next rank's piece with its stars, the three stones held.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "L_merEquipAnchor1").waitFrames(fps);
    script->screenshot(walk.shotPath("evolve-panel"))
        .step("the evolve panel", test::frameMatchesGolden("heroes/evolve-panel.png"));
    // The stones held and needed read against what they are drawn on.
    script->step("the stones held read", test::textStandsOut(ui::WindowName::mercenaryNewInfoUI, "haveMateria0"))
        .step("the stones needed read", test::textStandsOut(ui::WindowName::mercenaryNewInfoUI, "needMateria0"));
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btnEvole");
    ringEvolved(walk, *script, "forger", id, fps);
    script->screenshot(walk.shotPath("evolve-next"));

    // The next rank needs three stones again: none are left, and the stone tells where it is found.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "MaterialItem0")
        .waitForWindow(ui::WindowName::goodsDetailUI)
        .waitFrames(fps);
    script->waitUntil("the stone's sources", [&walk](app::ClientApp&) {
        return walk.showsText("绿野小径·精英") && walk.showsText("林间空地·精英") && walk.showsText("灰岩山口·精英");
    });
    script->screenshot(walk.shotPath("sources")).step("the sources", test::frameMatchesGolden("heroes/sources.png"));
    for (const char* child : {"nameText", "getText", "areaText", "actText"})
        script->step(std::string("the sources' ") + child + " reads",
                     test::textStandsOut(ui::WindowName::goodsDetailUI, child));
    script->tap(ui::WindowName::goodsDetailUI, "buttonBack");
    script->waitUntil("the sources closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::goodsDetailUI);
    });

    // The second hero's pieces are all ready: one tap ranks its equipment up.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "closeButton")
        .waitForWindow(ui::WindowName::mercenaryNewUI)
        .waitFrames(fps);
    script->tap(ui::WindowName::mercenaryNewUI, "hero2")
        .waitForWindow(ui::WindowName::mercenaryNewInfoUI)
        .waitFrames(fps * 2);
    script->tap(ui::WindowName::mercenaryNewInfoUI, "equipAllUp");
    script->waitUntil("the world's new rank", [&walk](app::ClientApp&) {
        const std::string heroes = walk.featureOf("forger", "heroes");
        const auto at = heroes.find(R"("id":"m02")");
        return at != std::string::npos && heroes.find(R"("equipRank":2)", at) != std::string::npos;
    });
    script->waitForWindow(ui::WindowName::fullAttrUI).waitFrames(fps);
    script->step("the world's gold", [&walk](app::ClientApp&, std::string& why) {
        const std::int32_t gold = walk.state().roleOf("forger", walk.serverId())->info.gold;
        if (gold == kGold - kForgeGold - kRankGold)
            return app::PlayerScript::Status::Done;
        why = "the world holds " + std::to_string(gold) + " gold";
        return app::PlayerScript::Status::Failed;
    });
    script->screenshot(walk.shotPath("rank-up-all"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    walk.stopClient();
    walk.restartWorld();
    const std::string kept = walk.featureOf("forger", "equip");
    EXPECT_NE(kept.find(R"("code":"ring2")"), std::string::npos) << kept;
    EXPECT_NE(kept.find(R"("code":"hat3")"), std::string::npos) << kept;
    const std::string heroes = walk.featureOf("forger", "heroes");
    EXPECT_NE(heroes.find(R"("equipRank":2)", heroes.find(R"("id":"m02")")), std::string::npos) << heroes;
}

// The road of an item source: the ring's evolve is three stones short, the stone's first source row sends the
// player to the world map at its elite stage with the finger on it, the stage opens, and closing the map brings
// the first hero back with the evolve panel of the same ring.
TEST(HeroEquipWalk, AShortStonesSourceLeadsToItsEliteStageAndBackToTheSameEvolvePanel)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string id = levelTwenty(walk, "seeker", "Seeker");
    // The first level map is passed: its elite stage, the stone's first source, is open.
    walk.state().setFeatureState(id, "campaign",
                                 R"({"open":6,"at":"a0201","day":0,"today":0,"fetched":[],)"
                                 R"("canFetch":["lm0101"]})");
    walk.startClient();
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    const std::string map(ui::WindowName::VoskWorldMapUI);
    const std::string elite(ui::WindowName::eliteUI);
    // The evolve panel beside the hero, at the first ring's rule.
    const auto evolvePanelOfRing = [](app::ClientApp& client) {
        return app::PlayerScript::positionOf(client, ui::WindowName::mercenaryNewInfoUI, "btnEvole") &&
               app::PlayerScript::reads(client, ui::WindowName::mercenaryNewInfoUI, "旧戒指");
    };
    auto script = walk.script();
    test::PlayerWalk::enterTown(*script, "seeker");
    test::PlayerWalk::openHero(*script, "hero1");
    script->tap(ui::WindowName::mercenaryNewInfoUI, "L_merEquipAnchor1")
        .waitUntil("the ring's evolve panel", evolvePanelOfRing);
    script->waitFrames(fps).screenshot(walk.shotPath("source-evolve"));

    // No stone is held: the stone lists its sources, and the first sends the player to its stage.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "MaterialItem0")
        .waitForWindow(ui::WindowName::goodsDetailUI)
        .waitFrames(fps);
    script->waitUntil("the stone's sources", [&walk](app::ClientApp&) { return walk.showsText("绿野小径·精英"); });
    script->tap(ui::WindowName::goodsDetailUI, "e01").waitForWindow(map);
    script->waitUntil("only the world map left", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::goodsDetailUI) &&
               !app::PlayerScript::isShown(client, ui::WindowName::mercenaryNewInfoUI);
    });
    script->waitForText(map, "绿野", "areaName").waitFrames(fps * 2);
    script->screenshot(walk.shotPath("source-worldmap"));
    script->tap(map, "e01").waitForWindow(elite).waitFrames(fps * 2);
    script->waitForText(elite, "绿野小径·精英", "txtActName");
    script->screenshot(walk.shotPath("source-elite"));
    script->tap(elite, "backButton").waitUntil("the elite stage closed", [elite](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, elite);
    });

    // Closing the map leads back to the hero and the evolve panel of the same ring, not to the campaign.
    script->tap(map, "cmdClose")
        .waitForWindow(ui::WindowName::mercenaryNewInfoUI)
        .waitUntil("the ring's evolve panel again", evolvePanelOfRing);
    script->waitFrames(fps * 2);
    script->step("the same hero, and no campaign screen", [](app::ClientApp& client, std::string& why) {
        if (!app::PlayerScript::reads(client, ui::WindowName::mercenaryNewInfoUI, "苍狼") ||
            app::PlayerScript::isShown(client, ui::WindowName::actMapUI) ||
            app::PlayerScript::isShown(client, ui::WindowName::VoskWorldMapUI)) {
            why = "the screen reads " +
                  app::PlayerScript::textOf(client, ui::WindowName::mercenaryNewInfoUI).value_or("nothing");
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    script->screenshot(walk.shotPath("source-back"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

// The equipment screen's panel opens the assemble screen in its evolve mode for the worn ring (not at the end of
// its line), and the world evolves it into the next rank's ring for the rule's gold and stones.
TEST(HeroEquipWalk, TheEquipmentPanelEvolvesTheWornRingThroughTheAssembleScreen)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string id = levelTwenty(walk, "smith", "Smith");
    walk.state().store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, ?, ?, ?)",
                             {id, std::int64_t{20}, id + "-stones", std::string("stoneUp"), kStones, std::int64_t{0}});
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.startEnteringTown("smith");
    script->tap(ui::WindowName::functionBarUI, "roleButton").waitForWindow(ui::WindowName::EquipUI).waitFrames(fps);
    script->tap(ui::WindowName::EquipUI, "ringIconAnchor").waitFrames(fps);
    script->tap(ui::WindowName::EquipUI, "evolveButton").waitForWindow(ui::WindowName::AssembleUI).waitFrames(fps * 2);
    script->screenshot(walk.shotPath("assemble-evolve"))
        .step("the evolve mode", test::frameMatchesGolden("items/assemble-evolve.png"));
    script->tap(ui::WindowName::AssembleUI, "buttonEvolve");
    ringEvolved(walk, *script, "smith", id, fps * 7);
    script->screenshot(walk.shotPath("assemble-evolved"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

} // namespace
} // namespace kv
