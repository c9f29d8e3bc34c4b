// A match as a player plays it: a guided new player opens the PvP list, sees the opponents the local world pushed
// and the match-stamina balls, taps an opponent, watches the battle the world resolved and ends on the common
// result screen, whose OK brings the list back with one ball spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "battle/results/CommonWinLoseUI.h"
#include "battle/screens/BatterMatchUI.h"
#include "battle/screens/BattleUI.h"
#include "game/debug/GmconsoleUI.h"
#include "net/messages/records/player.h"
#include "net/messages/records/remotePlayer.h"
#include "server/features/MatchFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kList(battle::BatterMatchUI::REG_UI_NAME);
const std::string kResult(battle::CommonWinLoseUI::REG_UI_NAME);
const std::string kConsole(game::GmconsoleUI::REG_UI_NAME);
const std::string kHud(battle::BattleUI::REG_UI_NAME);
// The town's first guide, over its mask.
const std::string kTownGuide = "点一下出征营地：整理阵型，然后出发作战！";

std::string readOf(app::ClientApp& client, std::string_view window, std::string_view child)
{
    return PlayerScript::textOf(client, window, child).value_or("");
}

TEST(PvpWalk, AGuidedPlayerPicksAnOpponentFightsAndComesBackToTheList)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("duelist", "duelist-password", "Duelist");
    const auto role = [&walk] { return walk.state().roleOf("duelist", walk.serverId()); };
    const std::vector<net::messages::RemotePlayerInfo> rivals =
        world::MatchFeature::opponents(static_cast<std::int32_t>(role()->info.level), 0);
    ASSERT_EQ(rivals.size(), 4U);
    const std::string picked = rivals[1].name;
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("duelist", "duelist-password");
    script->waitSettled(PlayerState::World)
        .waitForWindow(ui::WindowName::headUI)
        .waitUntil("the guide over the town", [&walk](app::ClientApp&) { return walk.showsText(kTownGuide); });
    // The guide's mask takes a guided player's taps off the bar's partner button: the console opens the list.
    script->key('P');
    script->waitForWindow(kConsole)
        .tap(kConsole, "textimport")
        .type("showUI BatterMatchUI true false")
        .tap(kConsole, "sendButton")
        .waitForWindow(kList);
    script->waitForText(kList, rivals[3].name)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("pvp-list"))
        // Ten full stamina balls, the player's name, the four opponents the world pushed.
        .step("the list with full stamina", test::frameMatchesGolden("app/pvp-list.png"))
        .step("the list as the world sent it", [&](app::ClientApp& client, std::string&) {
            EXPECT_EQ(role()->info.matchSp, 10) << "a new player's stamina is full";
            const std::string shown = PlayerScript::textOf(client, kList).value_or("");
            EXPECT_EQ(readOf(client, kList, "txtMyName"), "Duelist");
            for (const auto& rival : rivals)
                EXPECT_NE(shown.find(rival.name), std::string::npos) << rival.name << " in " << shown;
            return PlayerScript::Status::Done;
        });
    // What the world pays for the match.
    std::int32_t goldBefore = 0;
    std::int32_t expBefore = 0;
    script->then([&] {
        goldBefore = role()->info.gold;
        expBefore = role()->info.exp;
    });
    // The guide's mask stepped aside for the list: the tap reaches the card.
    script->tap(kList, "playerCard1");
    script->setTimeoutFrames(6000);
    script->waitForWindow(kHud)
        .waitUntil("the battle against the second card",
                   [&picked](app::ClientApp& client) { return readOf(client, kHud, "rightPlayerName") == picked; })
        .waitForWindow(kResult);
    // A normal battle against the card tapped; a won one counts its gold and experience up on the result screen.
    script
        ->waitUntil("the end of the reveal",
                    [&](app::ClientApp& client) {
                        if (!walk.logged("match pvp1 against " + picked))
                            return false;
                        if (walk.logged("match pvp1 against " + picked + " lost"))
                            return true;
                        return readOf(client, kResult, "txtGold_hide") ==
                                   "+" + std::to_string(role()->info.gold - goldBefore) &&
                               readOf(client, kResult, "txtExp_hide") ==
                                   "+" + std::to_string(role()->info.exp - expBefore);
                    })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("pvp-result"))
        .step("the common result screen", test::frameMatchesGolden("app/pvp-result.png"))
        .step("OK and replay on the result", [](app::ClientApp& client, std::string& reason) {
            for (const char* button : {"btnOK", "btnRePlay"})
                if (!PlayerScript::positionOf(client, kResult, button)) {
                    reason = std::string(button) + " is not on the result screen";
                    return PlayerScript::Status::Failed;
                }
            return PlayerScript::Status::Done;
        });
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(kResult, "btnOK")
        .waitUntil("the list again",
                   [](app::ClientApp& client) {
                       return !PlayerScript::isShown(client, kHud) && PlayerScript::isShown(client, kList) &&
                              !PlayerScript::isShown(client, kResult);
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("pvp-list-after"))
        // One ball spent.
        .step("back on the list after OK", test::frameMatchesGolden("app/pvp-list-after.png"));
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    ASSERT_NE(role(), nullptr);
    EXPECT_EQ(role()->info.matchSp, 9);
    EXPECT_EQ(role()->info.battleCount, 1);
    EXPECT_NE(role()->features.at("match").find(R"("battles":1)"), std::string::npos);
}

} // namespace
} // namespace kv
