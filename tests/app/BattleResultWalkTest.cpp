// A fight played to its end as the player sees it: the battle result screen with the heroes' experience rows
// and the counted-up gold and experience, whose OK takes the player back to the town with a bonus draw earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/PlayerScript.h"
#include "battle/playback/BattleManager.h"
#include "battle/results/BattleBonusUI.h"
#include "battle/results/BattleMercenaryBar.h"
#include "battle/results/BattleWinLoseUI.h"
#include "game/GameContext.h"
#include "game/debug/GmconsoleUI.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/NumberSetting.h"
#include "game/scenes/GameMainScene.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/guide/NoviceGuideManager.h"
#include "kit/ProgressBar.h"
#include "net/GameClient.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "tests/app/PlayerWalk.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"

namespace kv {
namespace {

using app::PlayerState;
using battle::BattleManager;

template <class T>
std::shared_ptr<T> shownWindow(std::string_view name)
{
    auto window = std::dynamic_pointer_cast<T>(ui::KvUIManager::getRegedUIInstance(name));
    return window && window->thisUiIsShow() ? window : nullptr;
}

struct Expected {
    std::int32_t gold = 0;
    std::int32_t exp = 0;
    std::vector<std::string> heroes;
};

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
    script
        ->waitUntil("the result screen",
                    [](app::ClientApp&) { return shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI") != nullptr; })
        .then([expected] {
            auto result = shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI");
            ASSERT_NE(result, nullptr);
            const auto& record = *BattleManager::currentBattle();
            ASSERT_TRUE(record.battleWin) << "the demo fight is won";
            EXPECT_EQ(record.battleType, 12U) << "a campaign stage";
            expected->gold = record.gold;
            expected->exp = record.exp;
            for (const auto& member : record.leftTeam->teamMember) {
                if (member && member->roleType == 1)
                    expected->heroes.push_back(member->roleId);
            }
            ASSERT_FALSE(expected->heroes.empty()) << "the default formation's heroes fought";
            EXPECT_EQ(result->txtGold()->text(), "") << "the count-up has not started";
        })
        .waitFrames(10)
        .screenshot(walk.shotPath("result-reveal"));
    // The reveal ends on the fixed clock: both counts at their exact values, every hero row at its end.
    script
        ->waitUntil("the end of the reveal",
                    [expected](app::ClientApp&) {
                        auto result = shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI");
                        return result && result->txtGold()->text() == "+" + std::to_string(expected->gold) &&
                               result->txtExp()->text() == "+" + std::to_string(expected->exp);
                    })
        .waitFrames(30)
        .screenshot(walk.shotPath("result-revealed"))
        .then([expected] {
            auto result = shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI");
            ASSERT_NE(result, nullptr);
            // The world's skills strike hits: the largest chain's count is the skills' configured hits, not 0.
            EXPECT_GT(BattleManager::getCurrentBattleInfoObject()->maxRoundHit, 0);
            EXPECT_EQ(result->txtMaxHits()->text(),
                      std::to_string(BattleManager::getCurrentBattleInfoObject()->maxRoundHit));
            EXPECT_FALSE(result->returnEff()) << "played to its end, not skipped";
            ASSERT_EQ(result->merbarArray().size(), expected->heroes.size());
            for (const auto& bar : result->merbarArray()) {
                SCOPED_TRACE(bar->mercenaryId());
                const auto info = game::MercenaryManager::getMercenaryInfo(bar->mercenaryId());
                ASSERT_NE(info, nullptr);
                // The world sent the heroes' new records with the battle: the row shows exactly them.
                const std::int32_t need =
                    game::NumberSetting::getMercenaryLevelUpExp(static_cast<std::int32_t>(info->level));
                EXPECT_EQ(bar->txtExp()->text(), "+" + std::to_string(expected->exp));
                EXPECT_EQ(bar->txtLevel()->text(), std::to_string(info->level));
                EXPECT_EQ(bar->currentPercent(), static_cast<std::int32_t>(info->exp * 100 / need));
                EXPECT_EQ(bar->expBar()->value(), bar->currentPercent()) << "the fill ended";
            }
        });
    // A campaign stage's result closes onto the campaign screen (a new player's formation over it); its back
    // button leads to the town.
    script->tap("battleWinLoseUI", "commonOKButton")
        .waitForWindow("actMapUI")
        .waitForWindow("ContinualSkill")
        .waitFrames(4)
        .tap("ContinualSkill", "goBlack")
        .waitUntil("the formation closed",
                   [](app::ClientApp& client) { return !app::PlayerScript::isShown(client, "ContinualSkill"); })
        .tap("actMapUI", "backButton")
        .waitUntil("the town again",
                   [](app::ClientApp&) {
                       const auto& scene = game::GameMainScene::inc();
                       return !BattleManager::isInBattle() && scene && scene->visible();
                   })
        .then([] { EXPECT_EQ(shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI"), nullptr); });
    // The won battle earned a bonus draw. The town's bonus button lies under the novice guide's mask; the
    // console opens the cards, and the mask steps aside for them.
    script->waitUntil("the draw counted", [](app::ClientApp&) {
        auto bonus =
            std::dynamic_pointer_cast<battle::BattleBonusUI>(ui::KvUIManager::getRegedUIInstance("battleBonusUI"));
        return bonus && bonus->battleBonusTimes() == 1;
    });
    const std::string console(game::GmconsoleUI::REG_UI_NAME);
    script->key('P');
    script->waitForWindow(console)
        .tap(console, "textimport")
        .type("showUI battleBonusUI true true")
        .tap(console, "sendButton")
        .waitForWindow("battleBonusUI")
        .waitUntil("the cards dealt", [](app::ClientApp&) {
            auto bonus =
                std::dynamic_pointer_cast<battle::BattleBonusUI>(ui::KvUIManager::getRegedUIInstance("battleBonusUI"));
            return bonus && bonus->canClick();
        });
    script->tap("battleBonusUI", "cardImg1")
        .waitUntil("the prize flipped",
                   [](app::ClientApp&) {
                       auto bonus = std::dynamic_pointer_cast<battle::BattleBonusUI>(
                           ui::KvUIManager::getRegedUIInstance("battleBonusUI"));
                       return bonus && bonus->bonusItemIndex() >= 0;
                   })
        .waitFrames(30)
        .screenshot(walk.shotPath("bonus-card-flipped"))
        .then([] {
            auto bonus =
                std::dynamic_pointer_cast<battle::BattleBonusUI>(ui::KvUIManager::getRegedUIInstance("battleBonusUI"));
            ASSERT_NE(bonus, nullptr);
            EXPECT_EQ(bonus->selectedCardIndex(), 1) << "the card the player tapped";
            EXPECT_TRUE(hud::NoviceGuideManager::isGuideMask()) << "the guide still stands behind the cards";
        })
        .waitUntil("the draw spent", [](app::ClientApp&) {
            auto bonus =
                std::dynamic_pointer_cast<battle::BattleBonusUI>(ui::KvUIManager::getRegedUIInstance("battleBonusUI"));
            return bonus && bonus->battleBonusTimes() == 0;
        });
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
    walk.addAccount("bonnie", "bonnie-password", "Bonnie");
    // Past the novice guide's mask, with one draw taken before and one left.
    const std::string playerId = walk.state().roleOf("bonnie", walk.serverId())->info.playerId;
    walk.state().updateRecord(playerId, [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    walk.state().setFeatureState(playerId, "battle", R"({"bonusTimes":1,"bonusDrawn":1})");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("bonnie", "bonnie-password");
    script->waitSettled(PlayerState::World);
    const std::string strip(hud::FuncationBarUI::REG_UI_NAME);
    script->waitForWindow(strip).waitUntil("the bonus button and its cards", [&strip](app::ClientApp&) {
        auto bar = std::dynamic_pointer_cast<hud::FuncationBarUI>(ui::KvUIManager::getRegedUIInstance(strip));
        return bar && bar->isParsed() && bar->button("bonusButton") && bar->button("bonusButton")->visible() &&
               ui::KvUIManager::getRegedUIInstance("battleBonusUI");
    });
    const auto dealt = [&walk] {
        return std::count_if(walk.worldLog().begin(), walk.worldLog().end(),
                             [](const std::string& line) { return line.ends_with(": bonus cards b2 dealt"); });
    };
    script->then([&dealt] { EXPECT_EQ(dealt(), 0); })
        .tap(strip, "bonusButton")
        .waitForWindow("battleBonusUI")
        .waitUntil("the world's cards", [&dealt](app::ClientApp&) { return dealt() == 1; })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("bonus-from-town"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

} // namespace
} // namespace kv
