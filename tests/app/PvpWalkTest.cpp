// A match as a player plays it: a guided new player opens the PvP list, sees the opponents the local world pushed
// and the match-stamina balls, taps an opponent, watches the battle the world resolved and ends on the common
// result screen, whose OK brings the list back with one ball spent.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "battle/playback/BattleManager.h"
#include "battle/results/CommonWinLoseUI.h"
#include "battle/screens/BatterMatchUI.h"
#include "battle/screens/MatchPlayerInfoUI.h"
#include "game/debug/GmconsoleUI.h"
#include "game/player/LocalPlayerManager.h"
#include "hud/guide/NoviceGuideManager.h"
#include "net/messages/hero/battle.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using battle::BattleManager;

const std::string kList(battle::BatterMatchUI::REG_UI_NAME);
const std::string kResult(battle::CommonWinLoseUI::REG_UI_NAME);
const std::string kConsole(game::GmconsoleUI::REG_UI_NAME);

template <class T>
std::shared_ptr<T> shownWindow(std::string_view name)
{
    auto window = std::dynamic_pointer_cast<T>(ui::KvUIManager::getRegedUIInstance(name));
    return window && window->thisUiIsShow() ? window : nullptr;
}

std::int32_t matchSp()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info ? info->matchSp : -1;
}

TEST(PvpWalk, AGuidedPlayerPicksAnOpponentFightsAndComesBackToTheList)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("duelist", "duelist-password", "Duelist");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("duelist", "duelist-password");
    script->waitSettled(PlayerState::World)
        .waitForWindow("headUI")
        .waitUntil("the guide's mask over the town",
                   [](app::ClientApp&) { return hud::NoviceGuideManager::isGuideMask(); });
    // The guide's mask takes a guided player's taps off the bar's partner button: the console opens the list.
    script->key('P');
    script->waitForWindow(kConsole)
        .tap(kConsole, "textimport")
        .type("showUI BatterMatchUI true false")
        .tap(kConsole, "sendButton")
        .waitForWindow(kList);
    auto picked = std::make_shared<std::string>();
    script
        ->waitUntil("the opponents the world pushed",
                    [](app::ClientApp&) {
                        auto list = shownWindow<battle::BatterMatchUI>(kList);
                        return list && list->rolesInfo()[3] && !list->rolesInfo()[3]->playerId().empty();
                    })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("pvp-list"))
        .then([picked] {
            auto list = shownWindow<battle::BatterMatchUI>(kList);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(matchSp(), 10) << "a new player's stamina is full";
            EXPECT_EQ(list->spBallList().size(), 10U);
            EXPECT_EQ(list->txtMyName()->text(), "Duelist");
            *picked = list->rolesInfo()[1]->playerName();
            EXPECT_FALSE(picked->empty());
        });
    // The guide's mask stepped aside for the list: the tap reaches the card.
    script->tap(kList, "playerCard1");
    script->setTimeoutFrames(6000);
    script->waitUntil("the match plays", [](app::ClientApp&) { return BattleManager::isInBattle(); })
        .waitForWindow(kResult)
        .then([picked] {
            const auto& record = BattleManager::currentBattle();
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->battleType, 0U) << "a normal battle";
            EXPECT_EQ(BattleManager::getRightTeamPlayerName(), *picked);
        });
    script
        ->waitUntil("the end of the reveal",
                    [](app::ClientApp&) {
                        auto result = shownWindow<battle::CommonWinLoseUI>(kResult);
                        const auto& record = BattleManager::currentBattle();
                        if (!result || !record)
                            return false;
                        return !record->battleWin || (result->txtGold()->text() == "+" + std::to_string(record->gold) &&
                                                      result->txtExp()->text() == "+" + std::to_string(record->exp));
                    })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("pvp-result"))
        .step("the common result screen", test::frameMatchesGolden("app/pvp-result.png"))
        .then([] {
            auto result = shownWindow<battle::CommonWinLoseUI>(kResult);
            ASSERT_NE(result, nullptr);
            EXPECT_TRUE(result->buttonList()[0]->visible());
            EXPECT_TRUE(result->buttonList()[1]->visible());
        });
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(kResult, "btnOK")
        .waitUntil("the list again",
                   [](app::ClientApp&) {
                       return !BattleManager::isInBattle() && shownWindow<battle::BatterMatchUI>(kList) &&
                              !shownWindow<battle::CommonWinLoseUI>(kResult) && matchSp() == 9;
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("pvp-list-after"))
        .step("back on the list after OK", test::frameMatchesGolden("app/pvp-list-after.png"));
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("duelist", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.matchSp, 9);
    EXPECT_EQ(role->info.battleCount, 1);
    EXPECT_NE(role->features.at("match").find(R"("battles":1)"), std::string::npos);
}

} // namespace
} // namespace kv
