// The hero detail walked from the town: the roster's row of an owned hero opens its detail; the player levels
// the hero up (two quick taps, one level, the gold charged by the world and the risen attributes floating),
// raises a skill in the skills tab and opens the attribute list; a restart of the world and the client keeps
// both.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "server/features/HeroRosterFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

constexpr std::int32_t kGold = 5000;
// A level-up from level 1 costs "gold1"'s entry 1; the skill's first raise costs "skillUpGoldCost"'s entry 0.
constexpr std::int32_t kLevelUpGold = 100;
constexpr std::int32_t kSkillGold = 100;

// A number the world saved for the hero after `key`, -1 when there is none.
std::int32_t savedNumber(test::PlayerWalk& walk, const std::string& user, const std::string& id, const std::string& key)
{
    const auto* role = walk.state().roleOf(user, walk.serverId());
    if (!role || !role->features.contains(std::string(world::HeroRosterFeature::NAME)))
        return -1;
    const std::string& saved = role->features.at(std::string(world::HeroRosterFeature::NAME));
    const auto at = saved.find("\"id\":\"" + id + "\"");
    if (at == std::string::npos)
        return -1;
    const auto value = saved.find(key, at);
    return value == std::string::npos ? -1 : std::stoi(saved.substr(value + key.size()));
}

std::int32_t levelOf(test::PlayerWalk& walk) { return savedNumber(walk, "hero", "m01", "\"level\":"); }
std::int32_t skillOf(test::PlayerWalk& walk) { return savedNumber(walk, "hero", "m01", "\"hs01\":"); }

TEST(HeroDetailWalk, APlayerLevelsAHeroAndASkillFromItsDetail)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would keep the menu from the player's taps.
    walk.addPlayer("hero", "Leveller", [](net::messages::LocalPlayerInfo& info) {
        info.level = 8;
        info.gold = kGold;
    });
    auto script = walk.startLoggingIn("hero");
    test::PlayerWalk::openHero(*script, "hero1");
    script->screenshot(walk.shotPath("detail"));
    script->step("the detail", test::frameMatchesGolden("heroes/detail.png"));
    script->step("the score caption", walk.shows("战力:"));
    // Two taps inside the half second: one level.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btn_addLv")
        .waitFrames(2)
        .tap(ui::WindowName::mercenaryNewInfoUI, "btn_addLv");
    script->waitUntil("the world's level-up", [&walk](app::ClientApp&) { return levelOf(walk) == 2; });
    script->waitFrames(test::PlayerWalk::kFps * 3 / 4).screenshot(walk.shotPath("level-up-tips"));
    script->waitFrames(test::PlayerWalk::kFps * 2);
    script->step("one level for two taps", [&walk](app::ClientApp&, std::string& why) {
        if (levelOf(walk) == 2)
            return app::PlayerScript::Status::Done;
        why = "the hero is at level " + std::to_string(levelOf(walk));
        return app::PlayerScript::Status::Failed;
    });
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btn_skillUp").waitFrames(test::PlayerWalk::kFps * 2);
    script->screenshot(walk.shotPath("skills"));
    script->step("the skills", test::frameMatchesGolden("heroes/detail-skills.png"));
    script->step("a skill not opened yet", walk.shows("装备品阶达到后开启"));
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btn_addLv_hs01");
    script->waitUntil("the world's skill level", [&walk](app::ClientApp&) { return skillOf(walk) == 2; });
    script->waitFrames(test::PlayerWalk::kFps * 2).screenshot(walk.shotPath("skill-raised"));
    script->tap(ui::WindowName::mercenaryNewInfoUI, "bun_Deatil").waitFrames(test::PlayerWalk::kFps * 2);
    script->screenshot(walk.shotPath("attributes"));
    script->step("the attribute list", test::frameMatchesGolden("heroes/detail-attributes.png"));
    script->step("the strength line", walk.shows("力量        ：12"));
    script->step("the world's figures", [&walk](app::ClientApp&, std::string& why) {
        const auto figures = test::heroFiguresOf(walk, "hero", "m01");
        if (!figures) {
            why = "the world keeps no hero m01";
            return app::PlayerScript::Status::Failed;
        }
        const std::pair<const char*, std::int32_t> lines[] = {{"生命", figures->hp},
                                                              {"物理攻击", figures->physicalAttack},
                                                              {"魔法攻击", figures->magicAttack},
                                                              {"物理防御", figures->physicalDefense},
                                                              {"魔法防御", figures->magicDefense},
                                                              {"治疗", figures->treatmentValue}};
        for (const auto& [label, value] : lines) {
            const std::string text = std::string(label) + "        ：" + std::to_string(value);
            if (value <= 0 || !walk.showsText(text)) {
                why = "the list does not show \"" + text + "\"";
                return app::PlayerScript::Status::Failed;
            }
        }
        return app::PlayerScript::Status::Done;
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const auto* role = walk.state().roleOf("hero", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.gold, kGold - kLevelUpGold - kSkillGold);

    walk.stopClient();
    walk.restartWorld();
    EXPECT_EQ(levelOf(walk), 2);
    EXPECT_EQ(skillOf(walk), 2);
    walk.startClient();
    auto again = walk.script();
    test::PlayerWalk::logIn(*again, "hero", true);
    test::PlayerWalk::openHero(*again, "hero1");
    again->tap(ui::WindowName::mercenaryNewInfoUI, "btn_skillUp").waitFrames(test::PlayerWalk::kFps * 2);
    again->screenshot(walk.shotPath("skills-after-restart"));
    again->step("the skill's level after the restart", walk.shows("Lv.2"));
    ASSERT_TRUE(walk.play(*again)) << walk.why();
}

// The level-up stops at the player's level, on the screen and in the world alike: a hero one level below
// levels up once, then the tap is refused with the reason and nothing is asked; a hero that battles carried
// above the player (up to the player's level and "mercenaryOverRoleLevel") is refused the same way.
TEST(HeroDetailWalk, TheLevelUpStopsAtThePlayersLevel)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string playerId = walk.addPlayer("hero", "Capped", [](net::messages::LocalPlayerInfo& info) {
        info.level = 8;
        info.gold = kGold;
    });
    // The starting heroes, the first one level below the player, the second as battles left it.
    walk.state().setFeatureState(playerId, std::string(world::HeroRosterFeature::NAME),
                                 R"([{"id":"m01","level":7,"equipRank":1,"exp":0,"starNum":1,"growth":60},)"
                                 R"({"id":"m02","level":11,"equipRank":1,"exp":0,"starNum":1,"growth":60},)"
                                 R"({"id":"m03","level":1,"equipRank":1,"exp":0,"starNum":1,"growth":60}])");
    auto script = walk.startLoggingIn("hero");
    test::PlayerWalk::openHero(*script, "hero1");
    const std::string refusal = "英雄等级不能超过主角等级";
    script->tap(ui::WindowName::mercenaryNewInfoUI, "btn_addLv");
    script->waitUntil("the world's level-up to the player's level",
                      [&walk](app::ClientApp&) { return levelOf(walk) == 8; });
    script->waitFrames(test::PlayerWalk::kFps * 2)
        .tap(ui::WindowName::mercenaryNewInfoUI, "btn_addLv")
        .waitUntil("the refusal", [&walk, refusal](app::ClientApp&) { return walk.showsText(refusal); })
        .screenshot(walk.shotPath("level-cap"))
        .waitFrames(test::PlayerWalk::kFps)
        .step("nothing asked of the world", [&walk](app::ClientApp&, std::string& why) {
            if (levelOf(walk) == 8)
                return app::PlayerScript::Status::Done;
            why = "the hero is at level " + std::to_string(levelOf(walk));
            return app::PlayerScript::Status::Failed;
        });
    // The hero above the player.
    script->tap(ui::WindowName::mercenaryNewInfoUI, "closeButton").waitForWindow(ui::WindowName::mercenaryNewUI);
    script->waitFrames(test::PlayerWalk::kFps * 2);
    script->tap(ui::WindowName::mercenaryNewUI, "hero2").waitForWindow(ui::WindowName::mercenaryNewInfoUI);
    script->waitFrames(test::PlayerWalk::kFps * 2)
        .tap(ui::WindowName::mercenaryNewInfoUI, "btn_addLv")
        .waitUntil("the refusal", [&walk, refusal](app::ClientApp&) { return walk.showsText(refusal); });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_EQ(savedNumber(walk, "hero", "m02", "\"level\":"), 11);
    EXPECT_EQ(walk.state().roleOf("hero", walk.serverId())->info.gold, kGold - 800) << "one level-up charged";
}

} // namespace
} // namespace kv
