// A fight played as the player sees it: the curtain closes over the town, the HUD shows both sides' bars over
// the battle, the battle ends on the result screen, and its OK takes the player back to the main scene.
// KV_WALK_SHOTS=DIR keeps the screenshots.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "base/JSONUtil.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "battle/results/BattleWinLoseUI.h"
#include "battle/screens/BattleEnergyUI.h"
#include "battle/screens/BattleHitGoldUI.h"
#include "battle/screens/BattleHitNumberTip.h"
#include "battle/screens/BattleLoadingUI.h"
#include "battle/screens/BattleUI.h"
#include "battle/screens/BattleUIHp.h"
#include "battle/screens/BattleUIHpBar.h"
#include "battle/screens/BattleUIMapAwardItem.h"
#include "engine/core/JugglerManager.h"
#include "game/GameContext.h"
#include "game/scenes/GameMainScene.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "platform/files/FileRoot.h"
#include "platform/gpu/GlesContext.h"
#include "scene/display/Image.h"
#include "tests/app/PlayerWalk.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"

namespace kv {
namespace {

using app::PlayerState;
using battle::BattleManager;

template <class T>
std::shared_ptr<T> shownWindow(std::string_view name)
{
    auto window = std::dynamic_pointer_cast<T>(ui::KvUIManager::getRegedUIInstance(name));
    return window && window->parent() && window->thisUiIsShow() ? window : nullptr;
}

TEST(BattleScreensWalk, AFightShowsTheCurtainTheHudAndTheResultWhoseOkReturnsToTheTown)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.addAccount("fighter", "fighter-password", "Fighter");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("fighter", "fighter-password");
    // The town has no road to a fight yet: the guide's GM command stands in for it.
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight");
    script
        ->waitUntil("the curtain",
                    [](app::ClientApp&) { return shownWindow<battle::BattleLoadingUI>("battleLoadingUI") != nullptr; })
        .waitFrames(8)
        .screenshot(walk.shotPath("battle-curtain"))
        .then([] {
            auto curtain = shownWindow<battle::BattleLoadingUI>("battleLoadingUI");
            ASSERT_NE(curtain, nullptr);
            EXPECT_TRUE(curtain->isShow());
            EXPECT_EQ(curtain->txtLeftPlayer()->text(), "Fighter");
            EXPECT_DOUBLE_EQ(curtain->bgUp()->y(), 0) << "the halves meet in 0.4 s";
        });
    script
        ->waitUntil("the battle's steps",
                    [](app::ClientApp&) {
                        return BattleManager::currentBattleMap() &&
                               BattleManager::currentBattleMap()->battleController()->isPlaying();
                    })
        .waitFrames(60)
        .screenshot(walk.shotPath("battle-hud"))
        .then([] {
            EXPECT_EQ(shownWindow<battle::BattleLoadingUI>("battleLoadingUI"), nullptr) << "the curtain closed";
            auto hud = shownWindow<battle::BattleUI>("battleUI");
            ASSERT_NE(hud, nullptr) << "the HUD lies over the battle";
            battle::BattleUIHpBar* left = hud->battleHpBar()->bar(true);
            battle::BattleUIHpBar* right = hud->battleHpBar()->bar(false);
            EXPECT_EQ(left->maxHP(), BattleManager::leftTeamMaxHP());
            EXPECT_EQ(right->maxHP(), BattleManager::rightTeamMaxHP());
            EXPECT_EQ(right->currentHP(), BattleManager::rightTeamHP());
            EXPECT_EQ(hud->battleHpBar()->leftPlayerName()->text(), "Fighter");
            EXPECT_EQ(hud->leftEnergy()->openEnergy(),
                      static_cast<std::int32_t>(BattleManager::currentBattle()->leftTeam->maxEnergy));
        });
    script->setTimeoutFrames(6000);
    script
        ->waitUntil("the result screen",
                    [](app::ClientApp&) { return shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI") != nullptr; })
        .waitFrames(60)
        .screenshot(walk.shotPath("battle-result"))
        .then([] {
            auto result = shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI");
            ASSERT_NE(result, nullptr);
            const auto& record = *BattleManager::currentBattle();
            EXPECT_EQ(result->lastWin(), record.battleWin);
            if (record.battleWin) {
                EXPECT_EQ(result->txtGold()->text(), "+" + std::to_string(record.gold)) << "the count-up ended";
            }
        });
    script->tap("battleWinLoseUI", "commonOKButton")
        .waitUntil("the main scene",
                   [](app::ClientApp&) {
                       const auto& scene = game::GameMainScene::inc();
                       return !BattleManager::isInBattle() && scene && scene->visible();
                   })
        .waitFrames(15)
        .screenshot(walk.shotPath("battle-back-in-town"))
        .then([] {
            EXPECT_EQ(shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI"), nullptr);
            EXPECT_EQ(BattleManager::currentBattleMap(), nullptr);
            EXPECT_EQ(shownWindow<battle::BattleUI>("battleUI"), nullptr) << "the HUD went with the battle";
        });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

// The first treasure box on the HUD, or null.
battle::BattleUIMapAwardItem* firstBox(battle::BattleUI& hud)
{
    for (std::int32_t i = 0; i < hud.numChildren(); ++i) {
        if (auto* box = dynamic_cast<battle::BattleUIMapAwardItem*>(hud.getChildAt(i)))
            return box;
    }
    return nullptr;
}

TEST(BattleScreensWalk, ACampaignFightCountsHitsThrowsGoldAndDropsABoxThePlayerPicksUp)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.addAccount("stager", "stager-password", "Stager");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("stager", "stager-password");
    // The campaign map has no road to a stage yet: the GM command fights a campaign stage instead.
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight 12");
    script->setTimeoutFrames(6000);
    script
        ->waitUntil("the hit counter",
                    [](app::ClientApp&) {
                        auto hud = shownWindow<battle::BattleUI>("battleUI");
                        return hud && hud->hitTipLeft() && hud->hitTipLeft()->hitSprite()->visible() &&
                               hud->getTeamHitNumber(true) >= 2;
                    })
        // Read at once: the next skill's chain starts the count again.
        .then([] {
            auto hud = shownWindow<battle::BattleUI>("battleUI");
            ASSERT_NE(hud, nullptr);
            EXPECT_EQ(hud->hitTipLeft()->hitTxt()->text(), std::to_string(hud->getTeamHitNumber(true)));
            EXPECT_EQ(hud->getTeamHitNumber(false), 0) << "monsters' hits are not counted";
            auto gold = shownWindow<battle::BattleHitGoldUI>("battleHitGoldUI");
            ASSERT_NE(gold, nullptr) << "campaign battles throw hit gold";
        })
        .waitFrames(6)
        .screenshot(walk.shotPath("campaign-hits"));
    script
        ->waitUntil("coins on the floor",
                    [](app::ClientApp&) {
                        auto gold = shownWindow<battle::BattleHitGoldUI>("battleHitGoldUI");
                        return gold && !gold->coins().empty();
                    })
        .waitFrames(40)
        .screenshot(walk.shotPath("campaign-gold"))
        .then([] {
            auto gold = shownWindow<battle::BattleHitGoldUI>("battleHitGoldUI");
            ASSERT_NE(gold, nullptr);
            for (battle::BattleHitGoldCoin* coin : gold->coins()) {
                EXPECT_GE(coin->x(), 0);
                EXPECT_LE(coin->x(), 1152);
                EXPECT_GE(coin->y(), battle::BattleHitGoldUI::COIN_FLOOR_HEIGHT);
            }
        });
    script
        ->waitUntil("a treasure box",
                    [](app::ClientApp&) {
                        auto hud = shownWindow<battle::BattleUI>("battleUI");
                        return hud && firstBox(*hud) && firstBox(*hud)->shadow()->visible();
                    })
        .waitFrames(20)
        .screenshot(walk.shotPath("campaign-box"))
        .then([] {
            auto hud = shownWindow<battle::BattleUI>("battleUI");
            ASSERT_NE(hud, nullptr);
            const scene::Rectangle bounds = firstBox(*hud)->getBounds(hud.get());
            EXPECT_GT(bounds.width, 40) << "the box is drawn, not just its shadow";
        })
        .tap("battleUI", "awardItem")
        .waitFrames(2)
        .then([] {
            auto hud = shownWindow<battle::BattleUI>("battleUI");
            ASSERT_NE(hud, nullptr);
            battle::BattleUIMapAwardItem* box = firstBox(*hud);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->packingUp()) << "the tapped box flies to the corner";
        });
    script
        ->waitUntil("the result screen",
                    [](app::ClientApp&) { return shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI") != nullptr; })
        .waitFrames(30)
        .screenshot(walk.shotPath("campaign-result"));
    script->tap("battleWinLoseUI", "commonOKButton")
        .waitUntil("the main scene",
                   [](app::ClientApp&) {
                       const auto& scene = game::GameMainScene::inc();
                       return !BattleManager::isInBattle() && scene && scene->visible();
                   })
        .then([] {
            EXPECT_EQ(shownWindow<battle::BattleHitGoldUI>("battleHitGoldUI"), nullptr)
                << "the coins went with the battle";
            auto hud = std::dynamic_pointer_cast<battle::BattleUI>(ui::KvUIManager::getRegedUIInstance("battleUI"));
            ASSERT_NE(hud, nullptr);
            EXPECT_EQ(firstBox(*hud), nullptr) << "and so did the boxes";
        });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

// A player of the level the second speed needs taps the speed button in a running fight: the battle runs at
// double time, the button shows the new speed and the choice is saved in the user record on disk.
TEST(BattleScreensWalk, ASpeedTapInARunningFightStoresAndSavesTheSecondSpeed)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.addAccount("racer", "racer-password", "Racer");
    // The demo content opens the second speed at level 5.
    const std::string playerId = walk.state().roleOf("racer", walk.serverId())->info.playerId;
    walk.state().updateRecord(playerId, [](net::messages::LocalPlayerInfo& info) { info.level = 5; });
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("racer", "racer-password");
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight");
    script
        ->waitUntil("the battle's steps",
                    [](app::ClientApp&) {
                        return BattleManager::currentBattleMap() &&
                               BattleManager::currentBattleMap()->battleController()->isPlaying() &&
                               shownWindow<battle::BattleUI>("battleUI");
                    })
        .then([] {
            auto hud = shownWindow<battle::BattleUI>("battleUI");
            ASSERT_NE(hud, nullptr);
            EXPECT_TRUE(hud->speedButtonX1()->visible()) << "a player who never chose starts at the first speed";
            EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple, 1.3);
        })
        .tap("battleUI", "speedButtonX1")
        .then([&walk] {
            auto hud = shownWindow<battle::BattleUI>("battleUI");
            ASSERT_NE(hud, nullptr);
            EXPECT_TRUE(hud->speedButtonX2()->visible());
            EXPECT_FALSE(hud->speedButtonX1()->visible());
            EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple, 2.0);
            EXPECT_EQ(base::JSONUtil::getInt(game::GameContext::userConfig(), {"battleSpeed"}, 0), 2);
            const platform::FileRoot storage(walk.storage(), false);
            const auto saved = storage.read(game::GameContext::USER_RECORD);
            ASSERT_TRUE(saved) << "the user record was saved";
            rapidjson::Document record;
            record.Parse(reinterpret_cast<const char*>(saved->data()), saved->size());
            EXPECT_EQ(base::JSONUtil::getInt(record, {"battleSpeed"}, 0), 2) << "the saved record holds the speed";
        });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

} // namespace
} // namespace kv
