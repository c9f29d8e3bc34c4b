// The hero roster walked from the town: the right menu's heroes button, lit by the hero that is ready to be
// summoned, opens the roster; the player summons that hero for its gold, which the world charges, and the
// summon is still there after a restart of the world and the client.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "server/features/HeroRosterFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

constexpr std::int32_t kGold = 5000;
// The demo table's summon of a hero type 5 costs its first star's gold.
constexpr std::int32_t kSummonGold = 1000;

std::int32_t starsOf(test::PlayerWalk& walk, const std::string& user, const std::string& id)
{
    const auto* role = walk.state().roleOf(user, walk.serverId());
    if (!role || !role->features.contains(std::string(world::HeroRosterFeature::NAME)))
        return -1;
    const std::string& saved = role->features.at(std::string(world::HeroRosterFeature::NAME));
    const std::string key = "\"id\":\"" + id + "\"";
    const auto at = saved.find(key);
    if (at == std::string::npos)
        return -1;
    const auto stars = saved.find("\"starNum\":", at);
    return stars == std::string::npos ? -1 : std::stoi(saved.substr(stars + 10));
}

TEST(HeroesWalk, APlayerSummonsTheReadyHeroFromTheRoster)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would keep the menu from the player's taps.
    walk.addPlayer("summoner", "Summoner", [](net::messages::LocalPlayerInfo& info) {
        info.level = 8;
        info.gold = kGold;
    });
    auto script = walk.startLoggingIn("summoner");
    script->waitFrames(test::PlayerWalk::kFps * 3).screenshot(walk.shotPath("town"));
    script->tap(ui::WindowName::commonTopSprite, "clickImg").waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("menu-badge"));
    // The heroes button carries the red dot: a hero is ready to be summoned.
    script->step("the heroes badge", test::frameMatchesGolden("heroes/menu-badge.png"));
    script->tap(ui::WindowName::commonTopSprite, "btn_mercenary").waitForWindow(ui::WindowName::mercenaryNewUI);
    script->waitFrames(test::PlayerWalk::kFps * 2).screenshot(walk.shotPath("roster"));
    script->step("the roster", test::frameMatchesGolden("heroes/roster.png"));
    script->step("the ready hero's hint", [&walk](app::ClientApp&, std::string& why) {
        const std::string text = "可以招募";
        if (walk.showsText(text))
            return app::PlayerScript::Status::Done;
        why = "the roster does not show \"" + text + "\"";
        return app::PlayerScript::Status::Failed;
    });
    script->tap(ui::WindowName::mercenaryNewUI, "hero5")
        .waitForWindow(ui::WindowName::confirmBoxUI)
        .waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("summon-confirm"));
    script->step("the summon's cost", [&walk](app::ClientApp&, std::string& why) {
        const std::string text = "花费 " + std::to_string(kSummonGold) + " 金币招募这个英雄？";
        if (walk.showsText(text))
            return app::PlayerScript::Status::Done;
        why = "the box does not show \"" + text + "\"";
        return app::PlayerScript::Status::Failed;
    });
    // Cancelled, the offer asks nothing of the world; offered again, it is taken.
    script->tap(ui::WindowName::confirmBoxUI, "buttonNo").waitFrames(test::PlayerWalk::kFps);
    script->step("nothing asked", [&walk](app::ClientApp&, std::string& why) {
        for (const std::string& line : walk.worldLog())
            if (line.find("star") != std::string::npos) {
                why = "the world heard: " + line;
                return app::PlayerScript::Status::Failed;
            }
        if (starsOf(walk, "summoner", "m05") == 0)
            return app::PlayerScript::Status::Done;
        why = "the hero changed without a summon";
        return app::PlayerScript::Status::Failed;
    });
    script->tap(ui::WindowName::mercenaryNewUI, "hero5")
        .waitForWindow(ui::WindowName::confirmBoxUI)
        .waitFrames(test::PlayerWalk::kFps);
    script->tap(ui::WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the world's summon", [&walk](app::ClientApp&) { return starsOf(walk, "summoner", "m05") == 1; });
    // The reveal: the light burst and the portrait, a tap, the model with OK; then the star comparison.
    script->waitForWindow(ui::WindowName::mercenaryAddUI).waitFrames(test::PlayerWalk::kFps / 2);
    script->screenshot(walk.shotPath("reveal-light"));
    script->waitFrames(test::PlayerWalk::kFps * 2).screenshot(walk.shotPath("reveal-portrait"));
    script->step("the reveal", test::frameMatchesGolden("gains/reveal.png"));
    script->tap(ui::WindowName::mercenaryAddUI, "mcPoint").waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("reveal-model"));
    script->tap(ui::WindowName::mercenaryAddUI, "cmdOK")
        .waitForWindow(ui::WindowName::fullAttrUI)
        .waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("comparison"));
    script->step("the comparison", test::frameMatchesGolden("gains/comparison.png"));
    script->step("the star comparison's labels", [&walk](app::ClientApp&, std::string& why) {
        // The demo language pack's power, life and healing.
        for (const char* text : {"战力", "生命", "治疗"}) {
            if (!walk.showsText(text)) {
                why = "the comparison does not show \"" + std::string(text) + "\"";
                return app::PlayerScript::Status::Failed;
            }
        }
        return app::PlayerScript::Status::Done;
    });
    script->step("the comparison's figures", [&walk](app::ClientApp& client, std::string& why) {
        const auto figures = test::heroFiguresOf(walk, "summoner", "m05");
        if (!figures) {
            why = "the world keeps no hero m05";
            return app::PlayerScript::Status::Failed;
        }
        // The rows in their order: life, physical and magic attack, physical and magic defence, healing.
        const std::int32_t after[] = {figures->hp,           figures->physicalAttack,
                                      figures->magicAttack,  figures->physicalDefense,
                                      figures->magicDefense, figures->treatmentValue};
        for (std::size_t i = 0; i < std::size(after); ++i) {
            const auto shown =
                app::PlayerScript::textOf(client, ui::WindowName::fullAttrUI, "txt_r_" + std::to_string(i));
            if (after[i] <= 0 || shown != std::to_string(after[i])) {
                why = "row " + std::to_string(i) + " shows " + shown.value_or("nothing") + " after, the world counts " +
                      std::to_string(after[i]);
                return app::PlayerScript::Status::Failed;
            }
        }
        // The summoned hero stands above the hero it was.
        const auto before = app::PlayerScript::textOf(client, ui::WindowName::fullAttrUI, "txt_l_0");
        if (!before || before == std::to_string(figures->hp)) {
            why = "the life before is " + before.value_or("not shown") + ", the same as after";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    script->tap(ui::WindowName::fullAttrUI, "uiImage").waitUntil("the comparison closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::fullAttrUI) &&
               !app::PlayerScript::isShown(client, ui::WindowName::mercenaryAddUI);
    });
    script->waitFrames(test::PlayerWalk::kFps * 2).screenshot(walk.shotPath("summoned"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const auto* role = walk.state().roleOf("summoner", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.gold, kGold - kSummonGold);

    // A restart of the world and the client keeps the summon.
    walk.stopClient();
    walk.restartWorld();
    EXPECT_EQ(starsOf(walk, "summoner", "m05"), 1);
    walk.startClient();
    auto again = walk.script();
    test::PlayerWalk::logIn(*again, "summoner", true);
    test::PlayerWalk::openRoster(*again);
    again->screenshot(walk.shotPath("roster-after-restart"));
    again->step("the roster after the restart", test::frameMatchesGolden("heroes/roster-summoned.png"));
    ASSERT_TRUE(walk.play(*again)) << walk.why();
}

} // namespace
} // namespace kv
