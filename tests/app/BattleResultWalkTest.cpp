// A fight played to its end as the player sees it: the battle result screen with the heroes' experience rows
// and the counted-up gold and experience, whose OK takes the player back to the town with a bonus draw earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "base/JSONUtil.h"
#include "battle/results/CommonWinLoseUI.h"
#include "game/debug/GmconsoleUI.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/battleInfo.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/app/WorldRecords.h"
#include "ui/WindowName.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using Status = PlayerScript::Status;

const std::string kResult(ui::WindowName::battleWinLoseUI);
const std::string kBonus(ui::WindowName::battleBonusUI);

Status fail(std::string& reason, std::string why)
{
    reason = std::move(why);
    return Status::Failed;
}

struct Expected {
    std::int32_t gold = 0;
    std::int32_t exp = 0;
    std::vector<std::string> heroes;
};

// A battle feature's count in the world's state of the account.
std::int32_t battleCount(test::PlayerWalk& walk, const std::string& user, const char* key)
{
    const rapidjson::Document state = test::featureState(walk, user, "battle");
    return base::JSONUtil::getInt(&state, {key}, -1);
}

// The lines a shown window's child reads.
std::vector<std::string> linesOf(app::ClientApp& client, const std::string& window, const std::string& child)
{
    std::vector<std::string> lines;
    std::istringstream in(PlayerScript::textOf(client, window, child).value_or(""));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The three cards dealt face down: each at its full size.
bool cardsDealt(app::ClientApp& client)
{
    const auto first = PlayerScript::boundsOf(client, kBonus, "cardImg0");
    const auto last = PlayerScript::boundsOf(client, kBonus, "cardImg2");
    return first && last && first->width > 0 && last->width >= first->width - 0.5;
}

TEST(BattleResultWalk, AWonFightShowsTheHeroesExactExperienceAndItsOkReturnsToTheTown)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("victor", "victor-password", "Victor");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("victor", "victor-password");
    // The town has no road to a stage yet: the guide's GM command stands in for it.
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight");
    auto expected = std::make_shared<Expected>();
    script->setTimeoutFrames(6000);
    script->waitForWindow(kResult)
        .step("the world's battle, the count-up not started",
              [&walk, expected](app::ClientApp& client, std::string& why) {
                  const auto record = test::lastBattle(walk, "victor");
                  if (!record || !record->leftTeam || !record->battleWin)
                      return fail(why, "the demo fight is won");
                  if (record->battleType != 12U)
                      return fail(why, "the demo fight is a campaign stage");
                  expected->gold = record->gold;
                  expected->exp = record->exp;
                  for (const auto& member : record->leftTeam->teamMember) {
                      if (member && member->roleType == 1)
                          expected->heroes.push_back(member->roleId);
                  }
                  if (expected->heroes.empty())
                      return fail(why, "no hero of the default formation fought");
                  if (!PlayerScript::textOf(client, kResult, "txtGold_hide").value_or("").empty())
                      return fail(why, "the count-up has started at once");
                  return Status::Done;
              })
        .waitFrames(10)
        .screenshot(walk.shotPath("result-reveal"));
    // The reveal ends on the fixed clock: both counts at their exact values, every hero row at its end.
    script
        ->waitUntil(
            "the end of the reveal",
            [expected](app::ClientApp& client) {
                return PlayerScript::textOf(client, kResult, "txtGold_hide") == "+" + std::to_string(expected->gold) &&
                       PlayerScript::textOf(client, kResult, "txtExp_hide") == "+" + std::to_string(expected->exp);
            })
        .waitFrames(30)
        .screenshot(walk.shotPath("result-revealed"))
        .step("the largest chain and the heroes' rows", [&walk, expected](app::ClientApp& client, std::string& why) {
            // The world's skills strike hits: the largest chain's count is the skills' configured hits, not 0.
            const std::string hits = PlayerScript::textOf(client, kResult, "txtMaxHits_hide").value_or("");
            if (hits.empty() || hits.find_first_not_of("0123456789") != std::string::npos || std::stoi(hits) <= 0)
                return fail(why, "the largest hit count reads \"" + hits + "\"");
            if (PlayerScript::countOf(client, kResult, "txtLevel") !=
                static_cast<std::int32_t>(expected->heroes.size()))
                return fail(why, "not one row per hero that fought");
            // The world sent the heroes' new records with the battle: the rows show exactly them.
            const rapidjson::Document roster = test::featureState(walk, "victor", "heroes");
            std::map<std::string, std::int32_t> levels;
            if (roster.IsArray()) {
                for (const auto& hero : roster.GetArray())
                    levels[base::JSONUtil::getStr(&hero, {"id"})] = base::JSONUtil::getInt(&hero, {"level"}, 0);
            }
            std::vector<std::string> want;
            for (const std::string& id : expected->heroes) {
                if (!levels.count(id))
                    return fail(why, "the world holds no hero " + id);
                want.push_back(std::to_string(levels[id]));
                want.push_back("+" + std::to_string(expected->exp));
            }
            std::vector<std::string> shown;
            for (const std::string& line : linesOf(client, kResult, "pointMercenary_hide"))
                shown.push_back(line);
            std::sort(want.begin(), want.end());
            std::sort(shown.begin(), shown.end());
            if (shown != want) {
                std::string all;
                for (const std::string& line : shown)
                    all += line + " ";
                return fail(why, "the hero rows read " + all);
            }
            return Status::Done;
        });
    // A campaign stage's result closes onto the campaign screen (a new player's formation over it); its back
    // button leads to the town.
    script->tap(kResult, "commonOKButton")
        .waitForWindow(ui::WindowName::actMapUI)
        .waitForWindow(ui::WindowName::ContinualSkill)
        .waitFrames(4)
        .tap(ui::WindowName::ContinualSkill, "goBlack")
        .waitUntil(
            "the formation closed",
            [](app::ClientApp& client) { return !PlayerScript::isShown(client, ui::WindowName::ContinualSkill); })
        .tap(ui::WindowName::actMapUI, "backButton")
        .waitUntil("the town again",
                   [](app::ClientApp& client) {
                       return !PlayerScript::isShown(client, ui::WindowName::battleUI) &&
                              PlayerScript::positionOf(client, PlayerScript::kTown, hud::MainMapFuncationTypeList::GO);
                   })
        .step("the result gone", [](app::ClientApp& client, std::string& why) {
            return PlayerScript::isShown(client, kResult) ? fail(why, "the result stayed") : Status::Done;
        });
    // The won battle earned a bonus draw. The town's bonus button lies under the novice guide's mask; the
    // console opens the cards, and the mask steps aside for them.
    script->waitUntil("the draw counted",
                      [&walk](app::ClientApp&) { return battleCount(walk, "victor", "bonusTimes") == 1; });
    const std::string console(game::GmconsoleUI::REG_UI_NAME);
    script->key('P');
    script->waitForWindow(console)
        .tap(console, "textimport")
        .type("showUI battleBonusUI true true")
        .tap(console, "sendButton")
        .waitForWindow(kBonus)
        .waitUntil("the cards dealt", cardsDealt);
    const std::string guide = test::guideText("g0001");
    script->tap(kBonus, "cardImg1")
        .waitUntil("the prize flipped",
                   [](app::ClientApp& client) {
                       return !PlayerScript::textOf(client, kBonus, "iconText1").value_or("").empty();
                   })
        .waitFrames(30)
        .screenshot(walk.shotPath("bonus-card-flipped"))
        .step("the prizes on the cards, the guide behind them",
              [&walk, guide](app::ClientApp& client, std::string& why) {
                  // The picked card shows the prize won, the other two the rest of the offer.
                  for (const char* name : {"iconText0", "iconText1", "iconText2"})
                      if (PlayerScript::textOf(client, kBonus, name).value_or("").empty())
                          return fail(why, std::string("the card ") + name + " shows no prize");
                  if (guide.empty() || !walk.showsText(guide))
                      return fail(why, "the guide no longer stands behind the cards");
                  return Status::Done;
              })
        .waitUntil("the draw spent",
                   [&walk](app::ClientApp&) { return battleCount(walk, "victor", "bonusTimes") == 0; });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const world::WorldState::Player* role = walk.state().roleOf("victor", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_NE(role->features.at("battle").find(R"("bonusDrawn":1)"), std::string::npos) << "the world kept the draw";
}

// The town's bonus button opens the cards and asks the world for them; the world deals from the account's draws.
TEST(BattleResultWalk, TheTownsBonusButtonAsksTheWorldForTheCards)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide's mask, with one draw taken before and one left.
    const std::string playerId =
        walk.addPlayer("bonnie", "Bonnie", [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    walk.state().setFeatureState(playerId, "battle", R"({"bonusTimes":1,"bonusDrawn":1})");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("bonnie", "bonnie-password");
    script->waitSettled(PlayerState::World);
    const std::string strip(hud::FuncationBarUI::REG_UI_NAME);
    script->waitForWindow(strip).waitUntil("the bonus button", [&strip](app::ClientApp& client) {
        return PlayerScript::positionOf(client, strip, "bonusButton").has_value();
    });
    const auto dealt = [&walk] {
        return std::count_if(walk.worldLog().begin(), walk.worldLog().end(),
                             [](const std::string& line) { return line.ends_with(": bonus cards b2 dealt"); });
    };
    script->then([&dealt] { EXPECT_EQ(dealt(), 0); })
        .tap(strip, "bonusButton")
        .waitForWindow(kBonus)
        .waitUntil("the world's cards", [&dealt](app::ClientApp&) { return dealt() == 1; })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("bonus-from-town"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

// The boss's challenge of a stage ends on the common result screen: its OK and Replay stand in one column
// beside the results, OK on top, and the prizes fill the band between the two lines.
TEST(BattleResultWalk, TheChallengesResultStandsItsButtonsInTheirOrderAndItsPrizesBetweenItsLines)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    test::standOnStage(walk, "bossy", "Bossy", 2, "a0102");
    walk.startClient();
    auto script = walk.script();
    const std::string common(battle::CommonWinLoseUI::REG_UI_NAME);
    const std::string campaign(ui::WindowName::actMapUI);
    test::openCampaign(*script, "bossy")
        .tapUntil(campaign, "goButton", "the battle begun",
                  [campaign](app::ClientApp& client) { return !PlayerScript::isShown(client, campaign); });
    script->setTimeoutFrames(6000);
    script->waitForWindow(common)
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("challenge-result"))
        .step("the column and the prizes", [&walk, common](app::ClientApp& client, std::string& why) {
            const auto record = test::lastBattle(walk, "bossy");
            if (!record || record->battleType != 25U || !record->battleWin || record->awardItemMap.empty())
                return fail(why, "the world's challenge was not a won one with prizes");
            const auto ok = PlayerScript::boundsOf(client, common, "btnOK");
            const auto replay = PlayerScript::boundsOf(client, common, "btnRePlay");
            if (!ok || !replay || PlayerScript::positionOf(client, common, "btnNextFloor"))
                return fail(why, "not OK and Replay alone");
            if (std::abs(ok->x - replay->x) > 0.5 || replay->y < ok->y + ok->height)
                return fail(why, "OK does not stand above Replay in one column");
            const auto line1 = PlayerScript::boundsOf(client, common, "line1_hide");
            const auto line2 = PlayerScript::boundsOf(client, common, "line2_hide");
            const auto prizes = PlayerScript::boundsOf(client, common, "pointItems_hide");
            if (!line1 || !line2 || !prizes || prizes->height <= 0)
                return fail(why, "no prizes between two lines");
            if (prizes->y < line1->y + line1->height || prizes->y + prizes->height > line2->y)
                return fail(why, "the prizes are not between the lines");
            const double right = std::max({line1->x + line1->width, prizes->x + prizes->width});
            if (ok->x < right)
                return fail(why, "the buttons stand over the results");
            return Status::Done;
        });
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(common, "btnOK").waitForWindow(campaign).waitUntil("the result gone", [common](app::ClientApp& c) {
        return !PlayerScript::isShown(c, common);
    });
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();
}

} // namespace
} // namespace kv
